// velnor-cli parse: the syntax check of SIMISA text files, one result per file.

#include "clicommand.h"

#include "text/simisaparser.h"

namespace {

QString jsonString(const QString &s)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// Every file is checked even after a failure; an unreadable file gives ExitUsage ahead of any
// syntax failure, and a syntax failure alone gives ExitProblems.
int runParse(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks the SIMISA syntax of MSTS text files, one result per file."));
    cli::addCommonOptions(parser);
    parser.addOption({QStringLiteral("no-signature"),
                      QStringLiteral("Do not require the SIMISA header line.")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("One JSON object per file and line.")});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Files to check."),
                                 QStringLiteral("FILE..."));
    int code = cli::ExitOk;
    if (!cli::parseArgs(parser, args, &code) || !cli::initCommon(parser, &code))
        return code;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        cli::errLine(QStringLiteral("parse: no file given"));
        cli::err(parser.helpText());
        return cli::ExitUsage;
    }
    const bool checkSignature = !parser.isSet(QStringLiteral("no-signature"));
    const bool json = parser.isSet(QStringLiteral("json"));

    bool anyFailed = false;
    bool anyUnreadable = false;
    for (const QString &file : files) {
        TSIMISAParseMetadata status;
        QString message;
        // CheckOnly is always set; the single flag is wrapped in SIMISALoadOptions so both
        // branches of the conditional have the same type.
        CheckSIMISAFile(file, status, message,
                        checkSignature ? SIMISALoadOption::CheckSignature | SIMISALoadOption::CheckOnly
                                       : SIMISALoadOptions(SIMISALoadOption::CheckOnly));
        // A file that could not be read counts apart from one that failed the syntax check,
        // because the two lead to different exit codes.
        if (status.FileError)
            anyUnreadable = true;
        else if (status.Status != psSuccessful)
            anyFailed = true;
        if (json) {
            // Read errors get the fixed status ioError instead of a parser status name.
            const QString name =
                status.FileError ? QStringLiteral("ioError") : SIMISAStatusName(status.Status);
            // One hand-built JSON object per line: file and message go through jsonString, the
            // status name is placed inside quotes without escaping, and line and col are bare
            // numbers.
            cli::outLine(QStringLiteral("{\"file\": %1, \"status\": \"%2\", \"line\": %3, "
                                        "\"col\": %4, \"message\": %5}")
                             .arg(jsonString(file), name)
                             .arg(status.LineNo)
                             .arg(status.ColNo)
                             .arg(jsonString(message)));
        } else if (status.FileError) {
            // In text mode read errors go to stderr, while every parse result, successful or not,
            // goes to stdout.
            cli::errLine(file + QStringLiteral(": ") + message);
        } else {
            cli::outLine(file + QStringLiteral(": ") + message);
        }
    }
    if (anyUnreadable)
        return cli::ExitUsage;
    return anyFailed ? cli::ExitProblems : cli::ExitOk;
}

} // namespace

VELNOR_CLI_COMMAND("parse", "Check the SIMISA syntax of MSTS text files", runParse);
