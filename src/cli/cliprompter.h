// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// velnor-cli's prompter and status sink: questions and messages on stderr.
// With assumeYes (--yes) every question is answered Yes; otherwise a question
// is asked on the terminal when stdin is one and answered with its default
// when it is not. Choices of folders and files return the preset answer
// (empty = cancelled) since there is nobody to pick. Status is printed only
// when verbose; progress is counted, never shown; nothing cancels.

#include "core/platform/prompter.h"
#include "core/platform/statussink.h"

class CliPrompter : public Prompter, public StatusSink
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

    void ShowStatus(const QString &text, int panel) override;
    void ClearStatus() override;
    void progressBegin(int maximum) override;
    void progressSet(int position) override;
    void progressStep() override;
    void progressEnd() override;
    void cancelableBegin() override;
    bool cancelablePoll() override;
    void cancelableEnd() override;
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
