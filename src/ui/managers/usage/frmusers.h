// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TfrmUsers: the activities that use a file or a folder (from the usage
// index), each with its route; a double click or Enter hands one to
// `checkActivity` (the main window checks it as the chooser would).

#include <QDialog>
#include <QStringList>

#include <functional>

class PrefixSearchView;
class QAction;
class QStandardItemModel;

class StatusArea;

class TfrmUsers : public QDialog
{
    Q_OBJECT
public:
    // `subject` names what is used (a file or folder name, for the title);
    // `activities` are full paths.
    TfrmUsers(const QString &subject, const QStringList &activities,
              std::function<void(const QString &activity)> checkActivity, QWidget *parent = nullptr);

    PrefixSearchView *grid() const { return m_grid; }
    const QStringList &activities() const { return m_activities; }
    void actCheckExecute();

    QAction *actCheck = nullptr;

private:
    void retranslate();

    QString m_subject;
    QStringList m_activities;
    std::function<void(const QString &)> m_checkActivity;
    PrefixSearchView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
};

// "Activities using it...": waits for the usage index (progress and stop in
// `status`), then lists the activities that use the file `path`, or with
// `folder` anything under the folder `path`. Nothing shows when the user
// stopped the wait.
void showActivitiesUsing(QWidget *parent, StatusArea *status, const QString &path, bool folder,
                         const std::function<void(const QString &activity)> &checkActivity);
