// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/tablecommand.h"

#include "cli/commands/activityarg.h"
#include "cli/datanode.h"
#include "cli/dispatcher.h"

#include "activity/timetables/tablecells.h"

#include <QFileInfo>

namespace cli {

void declareTableOptions(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({QStringLiteral("csv"),
                      QStringLiteral("Write the table as the window exports it (8-bit code page, "
                                     "CR LF) and print nothing."),
                      QStringLiteral("FILE")});
}

bool openTableSource(const Context &context, const QString &given, TableSource &source,
                     int *exitCode)
{
    source.activity = walkActivityArgument(context, given, source.walker, exitCode);
    if (source.activity.isEmpty())
        return false;
    source.builder.setActivity(source.walker.ObjActivity()->FileData.get(), &source.walker.Stat());
    return true;
}

int reportTable(Context &context, const std::function<QString(const QString &lineEnd)> &csv,
                const std::function<DataNode()> &json)
{
    const QCommandLineParser &parser = context.parser;
    if (parser.isSet(QStringLiteral("csv"))) {
        const QString file = QFileInfo(parser.value(QStringLiteral("csv"))).absoluteFilePath();
        QString error;
        if (!writeTableCsv(file, csv(QStringLiteral("\r\n")), &error))
            return context.fail(ExitUsage, file + QStringLiteral(": ") + error);
        return ExitOk;
    }
    if (context.json())
        context.report(json());
    else // LF line ends, also those inside texts (a message's line breaks)
        out(csv(QStringLiteral("\n")).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    return ExitOk;
}

} // namespace cli
