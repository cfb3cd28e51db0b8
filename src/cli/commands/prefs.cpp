// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli prefs [--json]
//
// Every row of the preferences window with its value, in the window's order
// and language. Formats: README.md, "velnor-cli prefs".

#include "cli/commands/commands.h"

#include "cli/datanode.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/tsimodule.h"
#include "operations/preferences/preferences.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
}

// Looks up "TfrmPrefs.<name>.<property>" in the translation module. It falls back to the name
// itself when there is no module, no text, or the text is just the key.
QString caption(QStringView name, const char *property = "text")
{
    const QString key =
        QStringLiteral("TfrmPrefs.") + name.toString() + u'.' + QLatin1String(property);
    const TTsiModule *module = TTsiModule::instance();
    const QString text = module ? module->text(key) : QString();
    return text.isEmpty() || text == key ? name.toString() : text;
}

} // namespace

static int run(Context &context)
{
    TPreferences prefs;
    prefs.load(AppConfig);
    const auto groups = prefGroups();
    const auto rows = prefRows();

    DataNode report = DataNode::list().lines();
    // The row index i is also the index prefs.value() and prefs.enabled() expect, so the rows must
    // stay in prefRows() order.
    for (int i = 0; i < int(rows.size()); ++i) {
        const TPrefRow &row = rows[i];
        // With a subgroup, the group reads "Group / Subgroup", both parts translated.
        QString group = caption(groups[row.group].name);
        if (!row.subGroup.isEmpty())
            group += QStringLiteral(" / ") + caption(row.subGroup);
        const QString rowCaption = caption(row.name);
        const QVariant value = prefs.value(i);

        // The installations row becomes one entry per configured installation, so with none
        // configured it prints nothing. The selected installation has current set to true in JSON
        // and a trailing TAB and "*" in text.
        if (row.kind == TPrefKind::Installations) {
            for (int n = 0; n < prefs.installations.size(); ++n) {
                const bool current = n == prefs.selectedInstallation;
                QString line = group + u'\t' + rowCaption + u'\t' + prefs.installations.at(n);
                if (current)
                    line += QStringLiteral("\t*");
                DataNode &r = report.append(DataNode::object());
                // JSON keeps the untranslated group and row names; only caption, text and the text
                // line are translated.
                r.add(QStringLiteral("group"), groups[row.group].name.toString());
                r.add(QStringLiteral("row"), row.name.toString());
                r.add(QStringLiteral("caption"), rowCaption);
                r.add(QStringLiteral("value"), prefs.installations.at(n));
                r.add(QStringLiteral("current"), current);
                r.text(line);
            }
            continue;
        }

        DataNode &r = report.append(DataNode::object());
        r.add(QStringLiteral("group"), groups[row.group].name.toString());
        r.add(QStringLiteral("row"), row.name.toString());
        r.add(QStringLiteral("caption"), rowCaption);
        QString shown;
        switch (row.kind) {
        case TPrefKind::Check:
            r.add(QStringLiteral("value"), value.toBool());
            // Only check rows report whether they are enabled.
            r.add(QStringLiteral("enabled"), prefs.enabled(i));
            shown = value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
            break;
        case TPrefKind::Spin:
            r.add(QStringLiteral("value"), value.toInt());
            shown = QString::number(value.toInt());
            break;
        case TPrefKind::List:
            r.add(QStringLiteral("value"), value.toInt());
            // A list row shows the caption of its chosen item: value 2 reads the property "item2",
            // and the row name is used when that item is untranslated.
            shown = caption(row.name,
                            QByteArray("item" + QByteArray::number(value.toInt())).constData());
            r.add(QStringLiteral("text"), shown);
            break;
        case TPrefKind::Text:
        case TPrefKind::MultiLineText:
        case TPrefKind::Folder:
        case TPrefKind::Installations:
            r.add(QStringLiteral("value"), value.toString());
            shown = value.toString();
            break;
        }
        // Text: the group, the caption and the shown value, separated by TABs.
        r.text(group + u'\t' + rowCaption + u'\t' + shown);
    }
    context.report(report);
    // Always ExitOk: listing the preferences reports no problems.
    return ExitOk;
}

// prefs takes no positional arguments.
const Command prefsCommand = Command(QStringLiteral("prefs"), {0, 0}, declare, run);

} // namespace cli
