// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cliprompter.h"

#include "cli/formatters/terminaltext.h"
#include "cli/output.h"

#include "core/i18n/messages.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>


namespace {

void writeErr(const QString &text)
{
    // The text goes through visibleText in line layout before encoding, and stderr is flushed so a
    // prompt shows before stdin is read.
    const QByteArray bytes = cli::visibleText(text, cli::TerminalLayout::Lines).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// The message with the word a box shows as its icon.
QString withIcon(PromptIcon icon, const QString &text)
{
    // Warning and Error are wrapped in their localized labels; Information and Question are
    // printed without a prefix.
    switch (icon) {
    case PromptIcon::Warning:
        return fmt(sCliWarning, text);
    case PromptIcon::Error:
        return fmt(sCliError, text);
    case PromptIcon::Information:
    case PromptIcon::Question:
        break;
    }
    return text;
}

// Message texts use CR LF line breaks (they were written for message boxes);
// a terminal wants LF.
QString forTerminal(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Lone CRs are replaced only after the CR LF pairs, so "a\r\nb" gives one break, not two.
    t.replace(u'\r', u'\n');
    return t;
}

} // namespace

CliPrompter::CliPrompter(bool assumeYes, bool verbose) : m_assumeYes(assumeYes), m_verbose(verbose)
{
}

PromptAnswer CliPrompter::question(const QString &text, PromptButtons buttons,
                                   PromptAnswer defaultAnswer)
{
    // --yes answers Yes before anything is printed, even when No is the default.
    if (m_assumeYes)
        return PromptAnswer::Yes;
    const bool withCancel = buttons == PromptButtons::YesNoCancel;
    // Cancel cannot be the default without a third choice, so it falls back to No.
    if (!withCancel && defaultAnswer == PromptAnswer::Cancel)
        defaultAnswer = PromptAnswer::No;
    const bool interactive = cli::isTerminal(stdin);
    QString choices = withCancel ? QStringLiteral("y/n/c") : QStringLiteral("y/n");
    const QChar def = defaultAnswer == PromptAnswer::Yes  ? u'Y'
                      : defaultAnswer == PromptAnswer::No ? u'N'
                                                          : u'C';
    // The default's letter is shown in upper case: default No with cancel gives "y/N/c".
    choices.replace(def.toLower(), def);
    writeErr(forTerminal(text) + QStringLiteral(" [") + choices + QStringLiteral("] "));
    // Without a terminal the question and a note with the default's letter are printed, and the
    // default is returned without reading stdin.
    if (!interactive) {
        writeErr(fmt(sCliNoTerminal, QString(def)) + u'\n');
        return defaultAnswer;
    }
    for (;;) {
        std::string line;
        int c;
        while ((c = std::fgetc(stdin)) != EOF && c != '\n')
            line.push_back(char(c));
        const QString answer = QString::fromLocal8Bit(line.c_str()).trimmed().toLower();
        // An empty line takes the default; end of input with nothing typed gives Cancel when it is
        // offered, else No.
        if (answer.isEmpty())
            return c == EOF ? (withCancel ? PromptAnswer::Cancel : PromptAnswer::No)
                            : defaultAnswer;
        if (answer.startsWith(u'y'))
            return PromptAnswer::Yes;
        if (answer.startsWith(u'n'))
            return PromptAnswer::No;
        if (withCancel && answer.startsWith(u'c'))
            return PromptAnswer::Cancel;
        // Any other reply reprints only the choices and reads another line.
        writeErr(QStringLiteral("[") + choices + QStringLiteral("] "));
    }
}

void CliPrompter::message(PromptIcon icon, const QString &text)
{
    writeErr(withIcon(icon, forTerminal(text)) + u'\n');
}

// The titles, folders and filters are for a dialog; --yes has no dialog.
QString CliPrompter::chooseFolder(const QString &, const QString &)
{
    return m_preset;
}

QString CliPrompter::chooseOpenFile(const QString &, const QString &, const QString &)
{
    return m_preset;
}

QStringList CliPrompter::chooseOpenFiles(const QString &, const QString &, const QString &)
{
    // An empty preset means cancelled, so it gives an empty list rather than a list holding one
    // empty path.
    return m_preset.isEmpty() ? QStringList() : QStringList{m_preset};
}

QString CliPrompter::chooseSaveFile(const QString &title, const QString &initialPath,
                                    const QString &filter)
{
    return chooseOpenFile(title, initialPath, filter);
}

void CliPrompter::ShowStatus(const QString &text, int panel)
{
    // Only non-empty text for panel 0 is printed, and only in verbose mode.
    if (m_verbose && panel == 0 && !text.isEmpty())
        writeErr(forTerminal(text) + u'\n');
}

void CliPrompter::ClearStatus() {}

void CliPrompter::progressBegin(int maximum)
{
    m_progressMax = maximum;
    m_progress = 0;
}

void CliPrompter::progressSet(int position)
{
    m_progress = position;
}

void CliPrompter::progressStep()
{
    ++m_progress;
}

void CliPrompter::progressEnd()
{
    m_progressMax = 0;
    m_progress = 0;
}

void CliPrompter::cancelableBegin() {}

bool CliPrompter::cancelablePoll()
{
    // Nothing on the command line can cancel a running operation.
    return false;
}

void CliPrompter::cancelableEnd() {}

void CliPrompter::processEvents()
{
    // Event processing is skipped when no application object exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
