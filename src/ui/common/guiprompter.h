#pragma once
// The desktop program's Prompter: message boxes and questions with Qt's
// dialogs (captioned with AppName, owned by the active window), file and
// folder choices with QFileDialog, and status, progress and the cancel link in
// the main window's status bar.

#include "core/platform/prompter.h"

#include <QPointer>

class QWidget;

// What the prompter needs of the main window's status area. The main window
// implements it; without one, status and progress calls only let events run.
class StatusSink
{
public:
    virtual ~StatusSink() = default;
    virtual void ShowStatus(const QString &text, int panel) = 0;
    virtual void ClearStatus() = 0;
    virtual void progressBegin(int maximum) = 0;
    virtual void progressSet(int position) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;
    virtual void cancelableBegin() = 0;
    virtual bool cancelablePoll() = 0; // true when the user asked to stop
    virtual void cancelableEnd() = 0;
};

class GuiPrompter : public Prompter
{
public:
    GuiPrompter() = default;

    // Not owned; may be null.
    void setStatusSink(StatusSink *sink) { m_sink = sink; }

    PromptAnswer question(const QString &text, PromptButtons buttons,
                          PromptAnswer defaultAnswer) override;
    void message(PromptIcon icon, const QString &text) override;
    QString chooseFolder(const QString &title, const QString &initialDir) override;
    QString chooseOpenFile(const QString &title, const QString &initialPath,
                           const QString &filter) override;
    QStringList chooseOpenFiles(const QString &title, const QString &initialPath,
                                const QString &filter) override;
    QString chooseSaveFile(const QString &title, const QString &initialPath,
                           const QString &filter) override;
    void showStatus(const QString &text, int panel) override;
    void clearStatus() override;
    void beginProgress(int maximum) override;
    void setProgress(int position) override;
    void stepProgress() override;
    void endProgress() override;
    void beginCancelable() override;
    bool isCancelled() override;
    void endCancelable() override;
    void processEvents() override;

    // The window that owns the boxes: the active window, else the sink's.
    static QWidget *ownerWindow();

private:
    StatusSink *m_sink = nullptr;
};
