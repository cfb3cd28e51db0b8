// SPDX-License-Identifier: GPL-3.0-or-later
// The two formatters of velnor-cli over the data a command reports: JSON laid
// out exactly as QJsonDocument lays it out (scripts compare bytes) but with
// the keys in the order given, and the text forms the commands rely on.

#include "cli/datanode.h"
#include "cli/formatters/jsonformatter.h"
#include "cli/formatters/textformatter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using cli::DataNode;

namespace {

// The same values as a DataNode and as a QJsonValue.
DataNode toData(const QJsonValue &value)
{
    // Converts recursively: arrays become lists and objects become objects. The keys are added in
    // QJsonObject's sorted order, so JsonFormatter, which keeps the order given, can be compared
    // byte for byte with QJsonDocument.
    if (value.isArray()) {
        DataNode list = DataNode::list();
        for (const QJsonValue &item : value.toArray())
            list.append(toData(item));
        return list;
    }
    if (value.isObject()) {
        DataNode object = DataNode::object();
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) // sorted, as QJsonDocument writes
            object.add(it.key(), toData(it.value()));
        return object;
    }
    // Strings, numbers, booleans and null go into DataNode's own QJsonValue constructor.
    return DataNode(value);
}

} // namespace

TEST(JsonFormatter, LaysOutAsQJsonDocumentDoes)
{
    // Covers escapes, control characters, non-ASCII text, whole doubles, very small and very large
    // numbers, null, both booleans, and empty and nested empty containers. Each must come out
    // exactly as QJsonDocument writes it.
    const QJsonObject nested{
        {QStringLiteral("text"), QStringLiteral("quote \" backslash \\ tab \t cr \r ctrl \x01 ünï €")},
        {QStringLiteral("int"), 42},
        {QStringLiteral("negative"), -7},
        {QStringLiteral("double"), 64.372},
        {QStringLiteral("whole double"), 49.0},
        {QStringLiteral("tiny"), 1e-12},
        {QStringLiteral("big"), 1e21},
        {QStringLiteral("null"), QJsonValue()},
        {QStringLiteral("true"), true},
        {QStringLiteral("false"), false},
        {QStringLiteral("empty list"), QJsonArray()},
        {QStringLiteral("empty object"), QJsonObject()},
        {QStringLiteral("list"), QJsonArray{1, 2.5, QStringLiteral("x"), QJsonArray{QJsonArray{}}}},
    };
    // The same object appears at two depths and inside a list, so every indentation level is
    // compared.
    const QJsonObject root{{QStringLiteral("a"), nested},
                           {QStringLiteral("b"), QJsonArray{nested, nested}}};
    EXPECT_EQ(cli::JsonFormatter::indented(toData(root)),
              QJsonDocument(root).toJson(QJsonDocument::Indented));
    const QJsonArray list{nested, 3};
    EXPECT_EQ(cli::JsonFormatter::indented(toData(list)),
              QJsonDocument(list).toJson(QJsonDocument::Indented));
    // An empty list at the root must match QJsonDocument's empty array layout.
    EXPECT_EQ(cli::JsonFormatter::indented(DataNode::list()),
              QJsonDocument(QJsonArray()).toJson(QJsonDocument::Indented));
}

// The keys stay in the order added, so "file" comes before "status" and "line" before "col", which
// sorting would not give. The textOnly summary is dropped from both layouts.
TEST(JsonFormatter, KeysInTheOrderGivenAndTextOnlyLeftOut)
{
    DataNode item = DataNode::object();
    item.add(QStringLiteral("file"), QStringLiteral("a \"b\".srv"));
    item.add(QStringLiteral("status"), QStringLiteral("psSuccessful"));
    item.add(QStringLiteral("summary"), QStringLiteral("only for people")).textOnly();
    item.add(QStringLiteral("line"), 0);
    item.add(QStringLiteral("col"), 0);
    // oneLine puts ", " between members and ": " after each key, and ends with a newline. indented
    // uses four blanks per level, with the quote inside the file name escaped as \".
    EXPECT_EQ(cli::JsonFormatter::oneLine(item),
              QByteArray("{\"file\": \"a \\\"b\\\".srv\", \"status\": \"psSuccessful\", "
                         "\"line\": 0, \"col\": 0}\n"));
    EXPECT_EQ(cli::JsonFormatter::indented(item),
              QByteArray("{\n    \"file\": \"a \\\"b\\\".srv\",\n    \"status\": \"psSuccessful\",\n"
                         "    \"line\": 0,\n    \"col\": 0\n}\n"));
}

TEST(TextFormatter, LinesRowsLabelsAndWhatIsLeftOut)
{
    // A keyed record as `consist` prints it: null gives no line, numbers in
    // their shortest form, a labelled list one line per item.
    DataNode consist = DataNode::object().lines().keyed();
    // A keyed record prints each member as its key, a tab and its value.
    consist.add(QStringLiteral("ok"), false);
    // A null member produces no line at all.
    consist.add(QStringLiteral("missing"), DataNode());
    DataNode &lengths = consist.add(QStringLiteral("FLength"), DataNode::list());
    // Numbers take their shortest form, so 0.0 prints as "0" and 3.0 as "3".
    for (double v : {19.5, 0.0, 26.46, 3.0})
        lengths.append(v);
    // The label "car" stands in place of the key on each item's line. Each car is printed on its
    // own line.
    DataNode &cars = consist.add(QStringLiteral("WagonData"), DataNode::list().lines())
                         .label(QStringLiteral("car"));
    for (bool flip : {false, true}) {
        DataNode &car = cars.append(DataNode::object());
        // text() sets what the text form shows, so ftype 0 prints as "engine".
        car.add(QStringLiteral("ftype"), 0).text(QStringLiteral("engine"));
        car.add(QStringLiteral("Axes"), 6);
        // With flip false the text is empty, so the line ends in a tab: "car\tengine\t6\t".
        car.add(QStringLiteral("Flip"), flip).text(flip ? QStringLiteral("flip") : QString());
    }
    // jsonOnly keeps this member out of the text form.
    consist.add(QStringLiteral("internal"), 1).jsonOnly();

    // Padded columns as `check` prints them, then a summary only text shows.
    DataNode check = DataNode::object().lines();
    check.add(QStringLiteral("total"), 2).jsonOnly();
    DataNode &elements = check.add(QStringLiteral("elements"), DataNode::list().lines());
    for (const char *status : {"ok", "MISSING"}) {
        // A row joins its fields with a blank. width() pads a field before the separator: "ok"
        // padded to 8 plus one blank gives "ok" and 7 blanks, while "MISSING" gives 2 blanks.
        DataNode &e = elements.append(DataNode::object().row(QStringLiteral(" ")));
        // A textOnly field can still be padded and shown in a row.
        e.add(QStringLiteral("status"), QString::fromLatin1(status)).width(8).textOnly();
        e.add(QStringLiteral("kind"), QStringLiteral("etPath")).width(11);
        e.add(QStringLiteral("file"), QStringLiteral("/p"));
    }
    check.add(QStringLiteral("summary"), QStringLiteral("2 files")).textOnly();

    const struct
    {
        const char *name;
        DataNode data;
        QString text;
    } cases[] = {
        {"consist", consist,
         QStringLiteral("ok\tfalse\nFLength\t19.5\t0\t26.46\t3\n"
                        "car\tengine\t6\t\ncar\tengine\t6\tflip\n")},
        {"check", check,
         QStringLiteral("ok       etPath      /p\nMISSING  etPath      /p\n2 files\n")},
        {"empty list", DataNode::list().lines(), QString()},
        {"scalar", DataNode(QStringLiteral("one")), QStringLiteral("one\n")},
    };
    for (const auto &c : cases) {
        // Names the case in any failure message.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cli::TextFormatter::format(c.data), c.text);
    }
}
