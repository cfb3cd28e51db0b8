// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The package installer: opens an activity package, shows its route data
// beside the working folder's, lists the packaged files with whether each
// exists there and differs, lets the user mark, preview and install them.
// The reading, comparing and writing are PackageInstaller's
// (packages/packageinstaller.h); this window shows them. Modal; the main
// window opens it with actUnAPK, and "velnor -i FILE" opens it alone.

#include "packages/packageinstaller.h"
#include "ui/common/markactions.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QTreeWidget;
class StatusArea;
class TAPKElemModel;
class WindowPlace;

class TfrmInstall : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInstall(QWidget *parent = nullptr);
    ~TfrmInstall() override;

    // The one way a package is opened (open command, rescan, working folder,
    // history, drop, start-up argument). An empty path does nothing.
    void OpenPackage(const QString &path);

    // The five marking commands.
    void CheckHandler(MarkOperation operation);
    // Sorts the file list by a column (nothing for an empty package).
    void SortBy(int column);
    // Files dropped from the file manager: exactly one is opened; several
    // open none and warn sOnlyOneFile.
    void dropFiles(const QStringList &files);
    // Rebuilds the history submenu from the settings.
    void BuildHistoryMenu();

    const PackageInstaller &installer() const { return m_installer; }
    QString workingFolder() const { return m_installer.workingFolder; }
    void setWorkingFolder(const QString &folder) { m_installer.workingFolder = folder; }

    QTabWidget *pages = nullptr;
    QTreeWidget *lvwInfo = nullptr;
    QTableView *lvwElem = nullptr;
    QPlainTextEdit *txtFile = nullptr;
    QLabel *lblPackage = nullptr;
    QLabel *lblPreview = nullptr;
    QMenu *mnuHistory = nullptr;
    QAction *actOpen = nullptr;
    QAction *actSetWrkFldr = nullptr;
    QAction *actRescan = nullptr;
    QAction *actInstall = nullptr;
    QAction *actPreview = nullptr;
    QAction *actOpenInstalled = nullptr;
    MarkActions marks;
    QAction *actClearHistory = nullptr;
    QAction *actUndo = nullptr;
    QAction *actClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    QMenuBar *createMenus();
    void retranslate();
    void updateActions();
    void fillInfo();
    void showWorkingFolder();
    void writeSettings();
    QList<int> selectedRows() const;
    QString existingFile(int row) const;

    void actOpenExecute();
    void actSetWrkFldrExecute();
    void actInstallExecute();
    void actPreviewExecute();
    void actOpenInstalledExecute();
    void actClearHistoryExecute();
    void actUndoExecute();

    PackageInstaller m_installer;
    TAPKElemModel *m_model = nullptr;
    WindowPlace *m_place = nullptr;
    StatusArea *m_status = nullptr;
    QAction *m_historySeparator = nullptr;
    bool m_opened = false; // the last open read a package
};
