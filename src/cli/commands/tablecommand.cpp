// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/tablecommand.h"

#include "cli/commands/activityarg.h"
#include "cli/datanode.h"
#include "cli/dispatcher.h"

#include "activity/timetables/tablecells.h"

#include <QFileInfo>

namespace cli {

// The activity argument is declared here; each command adds its own further arguments after it.
void declareTableOptions(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({QStringLiteral("csv"), sCliTableOptCsv, QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"), sCliArgActivity);
}

bool openTableSource(const Context &context, const QString &given, TableSource &source,
                     int *exitCode)
{
    // If the walk fails, the activity comes back empty with *exitCode already set, and the builder
    // is left untouched.
    source.activity = walkActivityArgument(context, given, source.walker, exitCode);
    if (source.activity.isEmpty())
        return false;
    // The builder is given pointers to the walked activity's file data and to the walker's
    // statistics, both held in source.walker.
    source.builder.setActivity(source.walker.ObjActivity()->FileData.get(), &source.walker.Stat());
    return true;
}

DataNode tableJson(const QString &activity, const QString &service,
                   const QList<std::pair<QString, DataNode>> &head, const QStringList &rowKeys,
                   qsizetype rowCount, const std::function<QList<DataNode>(qsizetype)> &values,
                   const std::function<QStringList(qsizetype)> &cells)
{
    DataNode report = DataNode::object();
    report.add(QStringLiteral("activity"), activity);
    report.add(QStringLiteral("service"), service);
    for (const auto &[key, value] : head)
        report.add(key, value);
    DataNode &rows = report.add(QStringLiteral("rows"), DataNode::list());
    for (qsizetype i = 0; i < rowCount; ++i) {
        DataNode &row = rows.append(DataNode::object());
        const QList<DataNode> fields = values(i);
        // QList::value gives a default DataNode when values(i) has fewer entries than rowKeys;
        // entries beyond rowKeys are dropped.
        for (qsizetype f = 0; f < rowKeys.size(); ++f)
            row.add(rowKeys.at(f), fields.value(f));
        row.add(QStringLiteral("cells"), DataNode::textList(cells(i)));
    }
    return report;
}

int reportTable(Context &context, const std::function<QString(const QString &lineEnd)> &csv,
                const std::function<DataNode()> &json)
{
    const QCommandLineParser &parser = context.parser;
    // --csv wins over --json: with both set, the file is written and nothing is printed.
    if (parser.isSet(QStringLiteral("csv"))) {
        // The path is made absolute so that a write error names the full file.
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
