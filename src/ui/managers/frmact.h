#pragma once
// The activity chooser: lists the activities of every route of the current
// installation from their headers and hands the chosen one to the main
// window, which checks it. A modeless tool window created once at start; the
// main window's actCAct shows and hides it. It stays glued to the main
// window's sides when moved close to them.

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QAction;
class TfrmMain;
class TActListModel;

// One activity of the installation.
struct TActData
{
    QString Route;        // the route's folder name
    QString FileName;     // the activity file name with extension
    QString FullFileName; // full path
    QString Activity;     // the activity's name (header Name, quotes removed)
    QString Descr;        // its description as plain text
};

// Chooser columns: 0 FileName, 1 Route, 2 Activity, 3 Descr.
int SortComparerAct(const TActData &item1, const TActData &item2, int key);

class TfrmAct : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAct(TfrmMain *mainWindow);
    ~TfrmAct() override;

    // Rereads every route (each showing does it, and "Refresh").
    void ReadActivities();
    // Applies the route box and "show all" to the full list.
    void Refilter();
    // Sorts by a column (flips its direction) and refilters.
    void SortBy(int column);
    // Chooses the focused row: hands it to the main window, then closes the
    // window when the settings say so.
    void actUpdExecute();

    // The shown activities, in row order.
    QList<const TActData *> shownActivities() const;
    int routeActivityCount(int routeIndex) const;
    bool busy() const { return m_busy; }

    QComboBox *cboRoute = nullptr;
    QCheckBox *chkAll = nullptr;
    QTableView *grdAct = nullptr;
    QLabel *lblCnt = nullptr;
    QPushButton *cmdRefr = nullptr;
    QPushButton *cmdChoose = nullptr;
    QPushButton *cmdOK = nullptr;
    QAction *actUpd = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void updateCount();
    void setControlsEnabled(bool on);
    void freeLists();
    void writePlace();
    void glue();
    void keepOnScreen();

    TfrmMain *m_main;
    std::vector<std::unique_ptr<TActData>> m_all;
    QList<const TActData *> m_shown;
    std::vector<int> m_routeCounts;
    std::array<bool, 4> m_sortDesc{};
    int m_sortColumn = -1;
    TActListModel *m_model = nullptr;
    bool m_busy = false;
    bool m_gluing = false;
    bool m_placeRead = false;
    Qt::MouseButton m_headerButton = Qt::NoButton;
    QString m_lastChosen;
};
