// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/prompter.h"

Prompter::~Prompter() = default;

bool Prompter::askYesNo(const QString &text, bool defaultYes)
{
    // Any answer other than Yes counts as No, including Cancel from a prompter that offers that
    // button.
    return question(text, PromptButtons::YesNo,
                    defaultYes ? PromptAnswer::Yes : PromptAnswer::No) == PromptAnswer::Yes;
}

namespace {

// Until a front end installs its own: nobody to ask, nothing shown.
class DefaultPrompter final : public Prompter
{
public:
    PromptAnswer question(const QString &, PromptButtons buttons,
                          PromptAnswer defaultAnswer) override
    {
        // Cancel is not a YesNo button, so a YesNo question with Cancel as its default is answered
        // No, as closing a YesNo box does.
        if (buttons == PromptButtons::YesNo && defaultAnswer == PromptAnswer::Cancel)
            return PromptAnswer::No;
        return defaultAnswer;
    }
    void message(PromptIcon, const QString &) override {}
    QString chooseFolder(const QString &, const QString &) override { return QString(); }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QStringList chooseOpenFiles(const QString &, const QString &, const QString &) override
    {
        return QStringList();
    }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
};

} // namespace

Prompter *prompter()
{
    // Function-local static: built on the first call and used whenever none is installed, so
    // prompter() never returns null.
    static DefaultPrompter fallback;
    return ProcessWide<Prompter>::get(&fallback);
}

void setPrompter(Prompter *p)
{
    ProcessWide<Prompter>::set(p);
}

bool BrowseForFolder(const QString &title, const QString &initialDir, QString &dir)
{
    // A cancelled chooser returns an empty string, which also clears `dir`.
    dir = prompter()->chooseFolder(title, initialDir);
    return !dir.isEmpty();
}
