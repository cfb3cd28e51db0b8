#include "core/platform/prompter.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#define VELNOR_ISATTY _isatty
#define VELNOR_FILENO _fileno
#else
#include <unistd.h>
#define VELNOR_ISATTY isatty
#define VELNOR_FILENO fileno
#endif

Prompter::~Prompter() = default;

bool Prompter::askYesNo(const QString &text, bool defaultYes)
{
    return question(text, PromptButtons::YesNo,
                    defaultYes ? PromptAnswer::Yes : PromptAnswer::No) == PromptAnswer::Yes;
}

namespace {
Prompter *g_prompter = nullptr;

Prompter *fallbackPrompter()
{
    static CliPrompter fallback;
    return &fallback;
}

void writeErr(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

QString iconPrefix(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QString();
    case PromptIcon::Warning:
        return QStringLiteral("warning: ");
    case PromptIcon::Error:
        return QStringLiteral("error: ");
    case PromptIcon::Question:
        return QString();
    }
    return QString();
}

QString logKind(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QStringLiteral("information");
    case PromptIcon::Warning:
        return QStringLiteral("warning");
    case PromptIcon::Error:
        return QStringLiteral("error");
    case PromptIcon::Question:
        return QStringLiteral("question");
    }
    return QString();
}

// Message texts use CR LF line breaks (they were written for message boxes);
// a terminal wants LF.
QString forTerminal(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t;
}
} // namespace

Prompter *prompter()
{
    return g_prompter ? g_prompter : fallbackPrompter();
}

void setPrompter(Prompter *p)
{
    g_prompter = p;
}

PrompterScope::PrompterScope(Prompter *p) : m_previous(g_prompter)
{
    g_prompter = p;
}

PrompterScope::~PrompterScope()
{
    g_prompter = m_previous;
}

// ---------------------------------------------------------------------------
// CliPrompter

CliPrompter::CliPrompter(bool assumeYes, bool verbose) : m_assumeYes(assumeYes), m_verbose(verbose)
{
}

PromptAnswer CliPrompter::question(const QString &text, PromptButtons buttons,
                                   PromptAnswer defaultAnswer)
{
    if (m_assumeYes)
        return PromptAnswer::Yes;
    const bool withCancel = buttons == PromptButtons::YesNoCancel;
    if (!withCancel && defaultAnswer == PromptAnswer::Cancel)
        defaultAnswer = PromptAnswer::No;
    const bool interactive = VELNOR_ISATTY(VELNOR_FILENO(stdin)) != 0;
    QString choices = withCancel ? QStringLiteral("y/n/c") : QStringLiteral("y/n");
    const QChar def = defaultAnswer == PromptAnswer::Yes  ? u'Y'
                      : defaultAnswer == PromptAnswer::No ? u'N'
                                                          : u'C';
    choices.replace(def.toLower(), def);
    writeErr(forTerminal(text) + QStringLiteral(" [") + choices + QStringLiteral("] "));
    if (!interactive) {
        writeErr(QStringLiteral("(no terminal: %1; --yes answers yes)\n").arg(def));
        return defaultAnswer;
    }
    for (;;) {
        std::string line;
        int c;
        while ((c = std::fgetc(stdin)) != EOF && c != '\n')
            line.push_back(char(c));
        const QString answer = QString::fromLocal8Bit(line.c_str()).trimmed().toLower();
        if (answer.isEmpty())
            return c == EOF ? (withCancel ? PromptAnswer::Cancel : PromptAnswer::No)
                            : defaultAnswer;
        if (answer.startsWith(u'y'))
            return PromptAnswer::Yes;
        if (answer.startsWith(u'n'))
            return PromptAnswer::No;
        if (withCancel && answer.startsWith(u'c'))
            return PromptAnswer::Cancel;
        writeErr(QStringLiteral("[") + choices + QStringLiteral("] "));
    }
}

void CliPrompter::message(PromptIcon icon, const QString &text)
{
    writeErr(iconPrefix(icon) + forTerminal(text) + u'\n');
}

QString CliPrompter::chooseFolder(const QString &title, const QString &initialDir)
{
    Q_UNUSED(title);
    Q_UNUSED(initialDir);
    return m_preset;
}

QString CliPrompter::chooseOpenFile(const QString &title, const QString &initialPath,
                                    const QString &filter)
{
    Q_UNUSED(title);
    Q_UNUSED(initialPath);
    Q_UNUSED(filter);
    return m_preset;
}

QStringList CliPrompter::chooseOpenFiles(const QString &title, const QString &initialPath,
                                         const QString &filter)
{
    Q_UNUSED(title);
    Q_UNUSED(initialPath);
    Q_UNUSED(filter);
    return m_preset.isEmpty() ? QStringList() : QStringList{m_preset};
}

QString CliPrompter::chooseSaveFile(const QString &title, const QString &initialPath,
                                    const QString &filter)
{
    Q_UNUSED(title);
    Q_UNUSED(initialPath);
    Q_UNUSED(filter);
    return m_preset;
}

void CliPrompter::showStatus(const QString &text, int panel)
{
    if (m_verbose && panel == 0 && !text.isEmpty())
        writeErr(forTerminal(text) + u'\n');
}

void CliPrompter::clearStatus() {}

void CliPrompter::beginProgress(int maximum)
{
    m_progressMax = maximum;
    m_progress = 0;
}

void CliPrompter::setProgress(int position)
{
    m_progress = position;
}

void CliPrompter::stepProgress()
{
    ++m_progress;
}

void CliPrompter::endProgress()
{
    m_progressMax = 0;
    m_progress = 0;
}

void CliPrompter::beginCancelable() {}

bool CliPrompter::isCancelled()
{
    return false;
}

void CliPrompter::endCancelable() {}

void CliPrompter::processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------
// ScriptedPrompter

PromptAnswer ScriptedPrompter::question(const QString &text, PromptButtons buttons,
                                        PromptAnswer defaultAnswer)
{
    messages.push_back({PromptIcon::Question, text});
    log.append(QStringLiteral("question: ") + text);
    if (answers.empty())
        return defaultAnswer;
    PromptAnswer a = answers.front();
    answers.pop_front();
    if (a == PromptAnswer::Cancel && buttons == PromptButtons::YesNo)
        a = PromptAnswer::No; // a Yes/No box has no Cancel: closing it means No
    return a;
}

void ScriptedPrompter::message(PromptIcon icon, const QString &text)
{
    messages.push_back({icon, text});
    log.append(logKind(icon) + QStringLiteral(": ") + text);
}

QString ScriptedPrompter::chooseFolder(const QString &title, const QString &initialDir)
{
    Q_UNUSED(initialDir);
    log.append(QStringLiteral("folder: ") + title);
    if (choices.empty())
        return QString();
    QString c = choices.front();
    choices.pop_front();
    return c;
}

QString ScriptedPrompter::chooseOpenFile(const QString &title, const QString &initialPath,
                                         const QString &filter)
{
    Q_UNUSED(initialPath);
    Q_UNUSED(filter);
    log.append(QStringLiteral("file: ") + title);
    if (choices.empty())
        return QString();
    QString c = choices.front();
    choices.pop_front();
    return c;
}

QStringList ScriptedPrompter::chooseOpenFiles(const QString &title, const QString &initialPath,
                                              const QString &filter)
{
    Q_UNUSED(initialPath);
    Q_UNUSED(filter);
    log.append(QStringLiteral("files: ") + title);
    if (multiChoices.empty())
        return QStringList();
    QStringList c = multiChoices.front();
    multiChoices.pop_front();
    return c;
}

QString ScriptedPrompter::chooseSaveFile(const QString &title, const QString &initialPath,
                                         const QString &filter)
{
    return chooseOpenFile(title, initialPath, filter);
}

void ScriptedPrompter::showStatus(const QString &text, int panel)
{
    if (panel < 0 || panel > 1)
        return;
    status[panel] = text;
    log.append(QStringLiteral("status%1: ").arg(panel) + text);
}

void ScriptedPrompter::clearStatus()
{
    status[0].clear();
    status[1].clear();
}

void ScriptedPrompter::beginProgress(int maximum)
{
    progressMax = maximum;
    progress = 0;
}

void ScriptedPrompter::setProgress(int position)
{
    progress = position;
}

void ScriptedPrompter::stepProgress()
{
    ++progress;
}

void ScriptedPrompter::endProgress()
{
    progressMax = 0;
}

void ScriptedPrompter::beginCancelable()
{
    polls = 0;
}

bool ScriptedPrompter::isCancelled()
{
    ++polls;
    return cancelAfterPolls >= 0 && polls > cancelAfterPolls;
}

void ScriptedPrompter::endCancelable() {}

QStringList ScriptedPrompter::messagesOf(PromptIcon icon) const
{
    QStringList out;
    for (const Message &m : messages)
        if (m.icon == icon)
            out.append(m.text);
    return out;
}
