#pragma once
// Everything an operation asks of or tells the user goes through a Prompter:
// questions, message boxes, folder and file choices, progress steps and status
// texts, and the cancel flag of long work. The desktop program installs one
// built on Qt dialogs and the main window's status bar; velnor-cli installs
// CliPrompter (stderr, --yes); tests install ScriptedPrompter. So operations run
// headless and are tested without a display.
//
// Message boxes carry the program's caption (the localized AppName); callers
// pass only the text.

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

enum class PromptIcon { Information, Warning, Error, Question };
enum class PromptButtons { YesNo, YesNoCancel };
enum class PromptAnswer { Yes, No, Cancel };

class Prompter
{
public:
    virtual ~Prompter();

    // A question box with the question icon. `defaultAnswer` is the default
    // button (No before destructive operations). Closing the box without a
    // choice gives Cancel for YesNoCancel and No for YesNo.
    virtual PromptAnswer question(const QString &text, PromptButtons buttons = PromptButtons::YesNo,
                                  PromptAnswer defaultAnswer = PromptAnswer::No) = 0;
    // A box with one OK button.
    virtual void message(PromptIcon icon, const QString &text) = 0;

    // Folder chooser (folders only) with `title` as its text, opening at
    // `initialDir` when it is given. Returns the chosen folder, or an empty
    // string when the user cancels.
    virtual QString chooseFolder(const QString &title, const QString &initialDir) = 0;
    // File choices; `filter` is in Qt's form ("Packages (*.apk);;All files (*)").
    // Empty results mean cancelled.
    virtual QString chooseOpenFile(const QString &title, const QString &initialPath,
                                   const QString &filter) = 0;
    virtual QStringList chooseOpenFiles(const QString &title, const QString &initialPath,
                                        const QString &filter) = 0;
    virtual QString chooseSaveFile(const QString &title, const QString &initialPath,
                                   const QString &filter) = 0;

    // Status text in a panel of the status area (0 the operation, 1 the file
    // being worked on); also lets pending events run. clearStatus() empties
    // panels 0 and 1.
    virtual void showStatus(const QString &text, int panel = 0) = 0;
    virtual void clearStatus() = 0;
    // Progress of long work: begin with the number of steps, then step or set
    // the position, then end (hides the bar).
    virtual void beginProgress(int maximum) = 0;
    virtual void setProgress(int position) = 0;
    virtual void stepProgress() = 0;
    virtual void endProgress() = 0;
    // Cancellable work: beginCancelable() shows the cancel control and clears the
    // flag, isCancelled() polls it (letting pending events run), endCancelable()
    // hides the control.
    virtual void beginCancelable() = 0;
    virtual bool isCancelled() = 0;
    virtual void endCancelable() = 0;
    // Lets pending events run (the window stays alive during long work).
    virtual void processEvents() = 0;

    // Convenience: a Yes/No question, true only for Yes.
    bool askYesNo(const QString &text, bool defaultYes = false);
};

// The process-wide prompter. Never null: until one is installed a CliPrompter
// that answers every question with its default is used. setPrompter() does not
// take ownership; pass nullptr to go back to the fallback.
Prompter *prompter();
void setPrompter(Prompter *p);

// Installs a prompter for the life of a scope and restores the previous one.
class PrompterScope
{
public:
    explicit PrompterScope(Prompter *p);
    ~PrompterScope();
    PrompterScope(const PrompterScope &) = delete;
    PrompterScope &operator=(const PrompterScope &) = delete;

private:
    Prompter *m_previous;
};

// velnor-cli: questions and messages on stderr. With assumeYes (--yes) every
// question is answered Yes; otherwise a question is asked on the terminal when
// stdin is one and answered with its default when it is not. Choices of folders
// and files return the preset answer (empty = cancelled) since there is nobody
// to pick. Status and progress are printed only when verbose.
class CliPrompter : public Prompter
{
public:
    explicit CliPrompter(bool assumeYes = false, bool verbose = false);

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

    void setAssumeYes(bool on) { m_assumeYes = on; }
    void setVerbose(bool on) { m_verbose = on; }
    // The answer of the next folder / file choices (for example from an option).
    void setPresetChoice(const QString &path) { m_preset = path; }

private:
    bool m_assumeYes;
    bool m_verbose;
    QString m_preset;
    int m_progressMax = 0;
    int m_progress = 0;
};

// Tests: answers come from queues filled beforehand and everything asked or
// shown is recorded, in order, in log() as "kind: text" lines
// ("question: ...", "information: ...", "warning: ...", "error: ...",
// "folder: <title>", "file: <title>", "files: <title>", "status0: ...").
class ScriptedPrompter : public Prompter
{
public:
    // Queued answers; an empty queue gives the question's default / a cancelled
    // choice.
    std::deque<PromptAnswer> answers;
    std::deque<QString> choices;          // folders and single files
    std::deque<QStringList> multiChoices; // chooseOpenFiles
    // isCancelled() turns true after this many polls (-1: never).
    int cancelAfterPolls = -1;

    struct Message
    {
        PromptIcon icon;
        QString text;
    };
    std::vector<Message> messages; // message() calls and questions (icon Question)
    QStringList log;
    QString status[2];
    int progressMax = 0;
    int progress = 0;
    int polls = 0;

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
    void processEvents() override {}

    // Messages of one icon kind, in order.
    QStringList messagesOf(PromptIcon icon) const;
};
