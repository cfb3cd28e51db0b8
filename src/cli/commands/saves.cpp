// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli saves [--json] [--broken] [--tree]
//
// The saved games of the installation as the saved-games manager shows them:
// the list view's rows, or with --tree the tree view's nodes. Formats:
// README.md, "velnor-cli saves".

#include "cli/commands/commands.h"

#include "cli/datanode.h"

#include "core/config/appconfigurator.h"
#include "operations/saves/savedgames.h"

namespace cli {

namespace {

// Registers the --broken and --tree switches, which take no value, plus --json; run() reads both
// switches back by these exact names.
void declare(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("broken"),
                      sCliSavesOptBroken});
    parser.addOption({QStringLiteral("tree"),
                      sCliSavesOptTree});
    addJsonOption(parser);
}

// One text line of a tree node: its column texts, the first indented by two
// blanks per level so that the shape shows.
DataNode treeLine(const TrmTreeNonViewNode *node)
{
    // The text line is kept out of the JSON, which gets its own per-folder objects in
    // treeReport().
    DataNode line = DataNode::object().textOnly();
    // Each column's text is stored under its index as a key ("0", "1", ...), in column order, so
    // the text line shows the columns left to right.
    for (int c = 0; c < TSavedGames::TreeColumns; ++c) {
        QString text = TSavedGames::TreeText(node, c);
        // For example, a node at Level 2 gets four blanks before its first column.
        if (c == 0)
            text.prepend(QString(2 * node->Level(), u' '));
        line.add(QString::number(c), text);
    }
    return line;
}

// One list holds both outputs: first a text-only line for every node of the enumerated subtree,
// then JSON-only objects for the folders, so text and JSON show the same tree in different shapes.
DataNode treeReport(const TrmTreeNonView &tree)
{
    DataNode report = DataNode::list().lines();
    for (const TrmTreeNonViewNode *node : tree.Items()->EnumSubtree())
        report.append(treeLine(node));
    // The JSON reads the tree as four levels: folders (children of the first top node), then their
    // activities, months and files.
    for (TrmTreeNonViewNode *folder :
         TrmTreeNonViewNode::ChildRange(tree.Items()->GetFirstNode())) {
        DataNode &f = report.append(DataNode::object().jsonOnly());
        f.add(QStringLiteral("folder"), folder->Text());
        DataNode &activities = f.add(QStringLiteral("activities"), DataNode::list());
        for (TrmTreeNonViewNode *activity : folder->EnumChilds()) {
            // The activity level's node data is taken to be a TSavedData, which supplies the
            // activity's existence flag.
            const auto *a = static_cast<const TSavedData *>(activity->Data());
            DataNode &an = activities.append(DataNode::object());
            an.add(QStringLiteral("name"), activity->Text());
            an.add(QStringLiteral("exists"), a->ActivityExists);
            DataNode &months = an.add(QStringLiteral("months"), DataNode::list());
            for (TrmTreeNonViewNode *month : activity->EnumChilds()) {
                DataNode &m = months.append(DataNode::object());
                m.add(QStringLiteral("text"), month->Text());
                DataNode &files = m.add(QStringLiteral("files"), DataNode::list());
                for (TrmTreeNonViewNode *file : month->EnumChilds())
                    files.append(file->Text());
            }
        }
    }
    return report;
}

// One row per saved game; in text the row's columns are joined by a tab.
DataNode listReport(const QList<TSavedData *> &rows)
{
    DataNode report = DataNode::list().lines();
    for (const TSavedData *d : rows) {
        DataNode &r = report.append(DataNode::object().row(QStringLiteral("\t")));
        // shown(column) is the list view's text for that column, so a text row reads as the window
        // does even where the JSON value has another form.
        auto shown = [d](int column) { return TSavedGames::ListText(d, column); };
        r.add(QStringLiteral("route"), d->RouteDir);
        r.add(QStringLiteral("activity"), d->ActivityOrPath);
        // A save that is not valid gets a null time in JSON, while its text still comes from
        // column 2.
        r.add(QStringLiteral("time"), d->Valid ? DataNode(d->timeText()) : DataNode()).text(shown(2));
        r.add(QStringLiteral("size"), double(d->FileSize)).text(shown(3));
        r.add(QStringLiteral("ext"), d->FileExt);
        r.add(QStringLiteral("exists"), d->ActivityExists).text(shown(5));
        r.add(QStringLiteral("file"), TSavedGames::FileOf(d)).jsonOnly();
        // The file and validity fields are JSON-only, so the text row keeps the list view's
        // columns.
        r.add(QStringLiteral("valid"), d->Valid).jsonOnly();
    }
    return report;
}

} // namespace

// A scan must run before the matching Show call; --broken is passed to that call.
static int run(Context &context)
{
    const bool broken = context.parser.isSet(QStringLiteral("broken"));
    TSavedGames saves(AppConfig.MSTSDir);
    if (context.parser.isSet(QStringLiteral("tree"))) {
        saves.ScanTree();
        context.report(treeReport(saves.ShowTree(broken)));
    } else {
        saves.ScanList();
        context.report(listReport(saves.ShowList(broken)));
    }
    // Name problems from the scan go out through errLine after the report and do not change the
    // exit code, which is ExitOk.
    for (const QString &problem : std::as_const(saves.NameProblems))
        errLine(problem);
    return ExitOk;
}

// Takes no positional arguments ({0, 0}) and requires an installation.
const Command savesCommand =
    Command(QStringLiteral("saves"), {0, 0}, declare, run).needingInstallation();

} // namespace cli
