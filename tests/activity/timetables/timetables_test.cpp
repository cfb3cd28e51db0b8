// SPDX-License-Identifier: GPL-3.0-or-later
// Timetables and work tables: stops read from a service, both lookups of a
// service name, track items that are missing, every task kind, the wagon
// text's 64-bit arithmetic, the derived cells, the export, and the boxes of
// the failure cases (through the prompter, with the locale untouched).

#include "activity/timetables/tablecells.h"
#include "activity/timetables/timetablebuilder.h"
#include "activity/walk/actstat.h"
#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/i18n/tsimodule.h"
#include "support/scriptedprompter.h"
#include "text/simisaparser.h"
#include "text/textcodec.h"
#include "text/trmtreenonview.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// write() and activity() both put this header before the text they produce, so every file and
// activity the parser reads starts with it.
const QString Header = QStringLiteral("SIMISA@@@@@@@@@@JINX0a0t______\r\n\r\n");

// Only platforms 10 and 12 and sidings 40 and 42 exist, so the ids 99, 77 and 79 used below take
// the not-found paths. Platform 12 is quoted with single quotes so the tests can check that those
// quotes are stripped too.
const QString TrackItems = QStringLiteral(R"(TrItemTable (
    PlatformItem ( TrItemId ( 10 ) PlatformName ( "Berezovo, 1" ) Station ( "Berezovo" ) )
    PlatformItem ( TrItemId ( 12 ) PlatformName ( 'Sosnovka' ) Station ( "Sosnovka halt" ) )
    SidingItem ( TrItemId ( 40 ) SidingName ( "Oil depot" ) )
    SidingItem ( TrItemId ( 42 ) SidingName ( "Timber" ) )
))");

// One stop: arrival, departure, distance, platform.
QString stop(int arrival, int departure, double distance, int platform)
{
    // SkipCount is always 0 here. QString::arg with a double ignores the default locale unless the
    // marker is %L1, so 1234.5 is written with a point even while the German locale is active.
    return QStringLiteral(" ArrivalTime ( %1 ) DepartTime ( %2 ) SkipCount ( 0 )"
                          " DistanceDownPath ( %3 ) PlatformStartID ( %4 )")
        .arg(arrival)
        .arg(departure)
        .arg(distance)
        .arg(platform);
}

// Each test gets a fresh temporary directory holding route.tit, a stat that points at it, and a
// player service named player_srv. Every prompt and status message is captured in prompts instead
// of being shown.
class TimeTables : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The module is static, so it is built once per process and stays alive for every suite
        // that runs after it.
        static std::unique_ptr<TTsiModule> tsi;
        if (!tsi)
            tsi = std::make_unique<TTsiModule>(
                QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
        // The language is set again for each suite, because every expected message text below is
        // English.
        tsi->setActiveLanguage(TTsiModule::ENGLISH);
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The route name "LINE" set on the next line is what the not-found warnings quote back.
        stat.TitName = write(QStringLiteral("route.tit"), TrackItems);
        stat.RouteName = QStringLiteral("LINE");
        player.Name = QStringLiteral("player_srv");
        // The builder reaches the player service through this pointer, so player must live as long
        // as stat is in use; both are fixture members.
        stat.PlayerService = &player;
    }

    // EXPECT is used instead of ASSERT because gtest's ASSERT macros only compile in functions
    // returning void. The returned path goes straight into stat's file fields.
    QString write(const QString &name, const QString &body)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((Header + body).toUtf8());
        return path;
    }

    // An activity with the player's traffic definition (start time, then
    // `stops`) and the events block `events` (omitted when null).
    void activity(const QString &stops, const QString &events = QString())
    {
        // The start time 25000 opens Player_Traffic_Definition and the stop fragments follow it.
        // The events block is placed after the service definition, inside Tr_Activity_File.
        const QString text = Header + QStringLiteral("Tr_Activity ( Tr_Activity_File (\r\n"
                                                     " Player_Service_Definition ( player_srv\r\n"
                                                     "  Player_Traffic_Definition ( 25000") +
                             stops + QStringLiteral(" )\r\n )\r\n") + events +
                             QStringLiteral("\r\n) )\r\n");
        TSIMISAParseMetadata status;
        // Line breaks are normalised before parsing; on failure the decoded status text is shown
        // with the failed assertion.
        act = ParseSIMISAText(NormalizeLineBreaks(text), status);
        ASSERT_TRUE(act) << SIMISAStatusMessage(status).toStdString();
        // The builder is given raw pointers to the parsed tree and to stat, both owned by the
        // fixture. Each call to activity() replaces act and re-points the builder at the new tree.
        builder.setActivity(act.get(), &stat);
    }

    std::optional<TWorkTableList> work(const QString &events, const QString &stops = QString())
    {
        // A null stops string selects two default stops at platforms 10 and 12, the second 5000 m
        // down the path. An empty but non-null string, as passed by the last passenger test, means
        // no stops at all.
        activity(stops.isNull() ? stop(25200, 25260, 0, 10) + stop(26000, 26100, 5000, 12) : stops,
                 QStringLiteral("Events (") + events + QStringLiteral(")"));
        return builder.ServiceWorkTable(player.Name);
    }

    QTemporaryDir dir;
    TActStat stat;
    TElementInfo player;
    std::unique_ptr<TrmTreeNonView> act;
    TTimeTableBuilder builder;
    ScriptedPrompter prompts;
    // These scopes are declared after prompts, so they are built after it and destroyed before it,
    // and the captured prompter outlives the registrations.
    PrompterScope scope{&prompts};
    StatusSinkScope sinkScope{&prompts};
};

TEST_F(TimeTables, PlayerStopsOpenedByArrivalAndClosedByPlatform)
{
    // The last arrival has no platform: no row. An unknown platform stays
    // with empty names after a warning that names the route and the number.
    activity(stop(25200, 25260, 100.5, 10) + stop(26000, 26100, 5100.5, 12) +
             stop(27000, 27030, 9000, 99) +
             QStringLiteral(" ArrivalTime ( 28000 ) DepartTime ( 28100 )"));
    const auto table = builder.ServiceTimeTable(QStringLiteral("player_srv"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 3);
    EXPECT_EQ(table->at(0).Station, QStringLiteral("Berezovo"));
    EXPECT_EQ(table->at(0).PlatformName, QStringLiteral("Berezovo, 1"));
    EXPECT_EQ(table->at(1).PlatformName, QStringLiteral("Sosnovka")); // single quotes go too
    EXPECT_DOUBLE_EQ(table->at(1).DistanceDownPath, 5100.5);
    // Row ids count from zero: the third row has id 2.
    EXPECT_EQ(table->at(2).ID, 2);
    EXPECT_EQ(table->at(2).PlatformID, 99);
    EXPECT_TRUE(table->at(2).PlatformName.isEmpty());
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning),
              QStringList{QStringLiteral("Route \"LINE\": track item 99 was not found.")});
    // One missing platform still counts as the track items being loaded.
    EXPECT_TRUE(builder.trackItemsLoaded());
}

TEST_F(TimeTables, PlayerWithStartTimeOnlyHasNoTimetable)
{
    // With only the start time there are no stops, so the lookup fails and shows a single
    // information box.
    activity(QString());
    EXPECT_FALSE(builder.PlayerTimeTable());
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Information), QStringList{sTimeTableAbsent});

    // Messages accumulate in prompts across calls; the second activity adds none, so the list
    // checked above stays at one entry.
    activity(stop(25200, 25260, 0, 10));
    const auto one = builder.PlayerTimeTable();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), 1);
}

TEST_F(TimeTables, AiServiceFoundAsWrittenOrInQuotes)
{
    // There are three AI services: plain is written bare, quoted is written in quotes, and empty
    // has a start time but no stops.
    stat.TrafFile = write(QStringLiteral("traffic.trf"),
                          QStringLiteral("Traffic_Definition ( tr\r\n"
                                         " Service_Definition ( plain 100") +
                              stop(30000, 30060, 10, 10) +
                              QStringLiteral(" )\r\n Service_Definition ( \"quoted\" 200") +
                              stop(31000, 31060, 20, 12) + stop(32000, 32060, 2020, 10) +
                              QStringLiteral(" )\r\n Service_Definition ( empty 300 )\r\n)"));
    activity(QString());
    const auto plain = builder.ServiceTimeTable(QStringLiteral("plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), 1);
    const auto quoted = builder.ServiceTimeTable(QStringLiteral("quoted"));
    ASSERT_TRUE(quoted);
    ASSERT_EQ(quoted->size(), 2);
    // The first stop of quoted is on platform 12, so its station is the one named in that platform
    // item.
    EXPECT_EQ(quoted->at(0).Station, QStringLiteral("Sosnovka halt"));
    EXPECT_TRUE(prompts.messages.empty());

    EXPECT_FALSE(builder.ServiceTimeTable(QStringLiteral("empty")));
    EXPECT_FALSE(builder.ServiceTimeTable(QStringLiteral("nowhere")));
    // A service the traffic lacks is named as such, not as one without stops.
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Information),
              (QStringList{sServiceHasNoTimeTable,
                           fmt(sServiceNotInActivity, QStringLiteral("nowhere"))}));
}

TEST_F(TimeTables, MissingTrackItemsFileGivesNoTable)
{
    // This file is never written, so loading the track items fails.
    stat.TitName = dir.filePath(QStringLiteral("none.tit"));
    activity(stop(25200, 25260, 0, 10), QStringLiteral("Events ( EventCategoryAction ( "
                                                       "EventTypeAllStops ( ) ) )"));
    EXPECT_FALSE(builder.PlayerTimeTable());
    EXPECT_FALSE(builder.ServiceWorkTable(QStringLiteral("player_srv")));
    // The warning appears once for each of the two calls, which shows that a failed load is
    // retried and reported again.
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning),
              QStringList(2, fmt(sTrackItemsFileNotFound, stat.TitName)));
    EXPECT_FALSE(builder.trackItemsLoaded());
}

TEST_F(TimeTables, FailuresEndWithAnErrorBoxAndLeaveTheLocaleAlone)
{
    // The German locale uses a comma as the decimal separator, so a locale-aware reader would
    // accept "1,5". These cases check that such values are rejected.
    const QLocale before = QLocale(QLocale::German, QLocale::Germany);
    QLocale::setDefault(before);
    struct Case
    {
        const char *name;
        QString stops;
        QString events;
    };
    const QString twoStops = stop(25200, 25260, 0, 10) + stop(26000, 26100, 5000, 12);
    // In the fourth case the timetable has only two rows, so StationStop 2 is outside it. In the
    // fifth, "fast" is not a number.
    const Case cases[] = {
        {"departure not a number",
         QStringLiteral(" ArrivalTime ( 1 ) DepartTime ( 1,5 ) PlatformStartID ( 10 )"),
         QStringLiteral("Events ( EventCategoryAction ( EventTypeAllStops ( ) ) )")},
        {"distance with a comma",
         QStringLiteral(" ArrivalTime ( 1 ) DistanceDownPath ( 1,5 ) PlatformStartID ( 10 )"),
         QStringLiteral("Events ( EventCategoryAction ( EventTypeAllStops ( ) ) )")},
        {"unknown outcome", twoStops,
         QStringLiteral("Events ( EventCategoryAction ( EventTypeAllStops ( ) "
                        "Outcomes ( displaymessage ( \"x\" ) ) ) )")},
        {"station stop beyond the timetable", twoStops,
         QStringLiteral("Events ( EventCategoryAction ( EventTypePickUpPassengers ( ) "
                        "StationStop ( 2 ) ) )")},
        {"speed not a number", twoStops,
         QStringLiteral("Events ( EventCategoryAction ( EventTypeReachSpeed ( ) "
                        "Speed ( fast ) ) )")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the messages makes the count of exactly one error box apply to each case on its
        // own.
        prompts.messages.clear();
        activity(c.stops, c.events);
        EXPECT_FALSE(builder.ServiceWorkTable(QStringLiteral("player_srv")));
        EXPECT_EQ(prompts.messagesOf(PromptIcon::Error).size(), 1);
        // The builder must not leave a changed default locale behind after a failure.
        EXPECT_EQ(QLocale(), before);
    }
    // The doubles are read in the C form whatever the user's locale is.
    activity(stop(25200, 25260, 1234.5, 10));
    EXPECT_DOUBLE_EQ(builder.PlayerTimeTable()->at(0).DistanceDownPath, 1234.5);
    // Restoring the C locale keeps the German default from reaching the tests that run later.
    QLocale::setDefault(QLocale::c());
}

TEST_F(TimeTables, EveryTaskKind)
{
    // There are eleven events, but the time and location events are not actions and give no rows,
    // so nine rows are expected. Rows follow the file order rather than the IDs: ID 3 comes after
    // ID 8.
    const auto table = work(QStringLiteral(R"(
        EventCategoryTime ( EventTypeTime ( ) ID ( 9 ) Outcomes ( IncActLevel ( 1 ) ) )
        EventCategoryAction ( EventTypeAllStops ( ) ID ( 1 ) Activation_Level ( 2 )
            Outcomes ( IncActLevel ( 1 ) ) Name ( "All stops" ) )
        EventCategoryAction ( EventTypePickUpPassengers ( ) ID ( 2 )
            Outcomes ( DisplayMessage ( "Board\n"+
                "now" ) ) StationStop ( 1 ) )
        EventCategoryLocation ( EventTypeLocation ( ) ID ( 10 ) )
        EventCategoryAction ( EventTypeReachSpeed ( ) ID ( 4 ) Reversable_Event ( )
            Outcomes ( RestoreActLevel ( 1 ) ) Speed ( 10 ) )
        EventCategoryAction ( EventTypePickUpWagons ( ) ID ( 5 ) Outcomes ( DecActLevel ( 1 ) )
            Wagon_List ( UiD ( 2147549184 ) SidingItem ( 4294967295 )
                         UiD ( 2147549185 ) SidingItem ( 40 ) ) )
        EventCategoryAction ( EventTypeDropOffWagonsAtLocation ( ) ID ( 6 )
            Outcomes ( PlaySound ( "a.wav" ) )
            Wagon_List ( UiD ( 2147549184 ) SidingItem ( 42 ) ) SidingItem ( 42 ) )
        EventCategoryAction ( EventTypeAssembleTrain ( ) ID ( 7 )
            Outcomes ( ActivityFail ( "x" ) )
            Wagon_List ( UiD ( 2147483648 ) UiD ( 2147483649 ) UiD ( 2147549184 ) ) )
        EventCategoryAction ( EventTypeAssembleTrainAtLocation ( ) ID ( 8 )
            Outcomes ( StartIgnoringSpeedLimits ( ) ) Wagon_List ( UiD ( 2147549184 ) ) )
        EventCategoryAction ( EventTypePickUp ( ) ID ( 3 ) Outcomes ( ) )
        EventCategoryAction ( EventTypeSomethingNew ( ) ID ( 12 )
            Outcomes ( DisplayMessage ( "odd" ) ) )
    )"));
    ASSERT_TRUE(table);
    struct Row
    {
        TTaskType type;
        TTaskResult outcome;
        QString text;
        QString result;
    };
    // Speed 10 is multiplied by 3.6 to give 36 km/h. UiD 2147549184 decodes to consist 32769,
    // wagon 0. The unknown event type falls back to ttEventTypeAllStops, with empty text and only
    // the message in its result. The message parts joined by + are concatenated, and its \n comes
    // out as \r\n.
    const Row expected[] = {
        {ttEventTypeAllStops, trIncActLevel, QStringLiteral("Make all stops"),
         QStringLiteral("Raise the activation level")},
        {ttEventTypePickUpPassengers, trDisplayMessage,
         QStringLiteral("Pick up passengers, platform: Sosnovka"),
         QStringLiteral("Show a message (Board\r\nnow)")},
        {ttEventTypeReachSpeed, trRestoreActLevel, QStringLiteral("Reach speed: 36 km/h"),
         QStringLiteral("Restore the activation level")},
        {ttEventTypePickUpWagons, trDecActLevel,
         QStringLiteral("Pick up cars — cars: 32769-[0, 1] (siding \"Oil depot\")"),
         QStringLiteral("Lower the activation level")},
        {ttEventTypeDropOffWagonsAtLocation, trPlaySound,
         QStringLiteral("Drop off cars — cars: 32769-[0] (siding \"Timber\")"),
         QStringLiteral("Play a sound")},
        {ttEventTypeAssembleTrain, trActivityFail,
         QStringLiteral("Assemble the train from cars: 32768-[0, 1], 32769-[0]"),
         QStringLiteral("Activity failed")},
        // The siding of the drop-off before does not carry over.
        {ttEventTypeAssembleTrainAtLocation, trStartIgnoringSpeedLimits,
         QStringLiteral("Assemble the train at a location from cars: 32769-[0]"),
         QStringLiteral("Ignore speed limits")},
        {ttEventTypePickUp, trNothing, QStringLiteral("Pick up cargo"), QStringLiteral("None")},
        {ttEventTypeAllStops, trDisplayMessage, QString(), QStringLiteral(" (odd)")},
    };
    // The size check is an ASSERT so that the loop below never indexes past the end of the table.
    ASSERT_EQ(table->size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const TWorkTable &w = table->at(qsizetype(i));
        EXPECT_EQ(w.TaskType, expected[i].type);
        EXPECT_EQ(w.Outcomes, expected[i].outcome);
        EXPECT_EQ(w.TaskText, expected[i].text);
        EXPECT_EQ(w.TaskResult, expected[i].result);
        // Row numbers count action events only.
        EXPECT_EQ(workTableCells(*table, int(i)).at(0), QString::number(i + 1));
    }
    // Activation_Level ( 2 ) of the first action event becomes ActLevel.
    EXPECT_EQ(table->at(0).ActLevel, 2);
    EXPECT_EQ(table->at(0).ActionName, QStringLiteral("All stops"));
    EXPECT_EQ(table->at(1).Station, QStringLiteral("Sosnovka halt"));
    EXPECT_DOUBLE_EQ(table->at(2).Speed, 36.0);
    EXPECT_TRUE(table->at(2).Reversable);
    // Column 3 of the cells shows the Reversable flag as Yes or No.
    EXPECT_EQ(workTableCells(*table, 2).at(3), QStringLiteral("Yes"));
    EXPECT_EQ(workTableCells(*table, 3).at(3), QStringLiteral("No"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(TimeTables, SidingsNotFoundAreWarnedWithTheirOwnKey)
{
    // The pick-up has two Wagon_Lists whose sidings, 77 and 78, are both missing. The drop-off
    // carries its own SidingItem 79, which is missing as well.
    const auto table = work(QStringLiteral(R"(
        EventCategoryAction ( EventTypePickUpWagons ( )
            Wagon_List ( UiD ( 2147549184 ) SidingItem ( 77 ) )
            Wagon_List ( UiD ( 2147549185 ) SidingItem ( 78 ) ) )
        EventCategoryAction ( EventTypeDropOffWagonsAtLocation ( )
            Wagon_List ( UiD ( 2147549184 ) ) SidingItem ( 79 ) )
    )"));
    ASSERT_TRUE(table);
    // The pick-up looks up its first siding only; its text follows the last list.
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning),
              (QStringList{fmt(sTrackItemNotFound, QStringLiteral("LINE"), 77),
                           fmt(sTrackItemSidingNotFound, QStringLiteral("LINE"), 79)}));
    // Only the second list's wagon 32769-[1] shows up, and no siding name is appended because none
    // was found.
    EXPECT_EQ(table->at(0).TaskText, QStringLiteral("Pick up cars — cars: 32769-[1]"));
    EXPECT_EQ(table->at(1).TaskText, QStringLiteral("Drop off cars — cars: 32769-[0]"));
}

TEST_F(TimeTables, OneActionEventIsATableOfOneRow)
{
    // A single action event, with nothing else around it, is enough for a one-row work table.
    const auto one = work(QStringLiteral("EventCategoryAction ( EventTypeAllStops ( ) )"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), 1);

    // No "Events", or one with nothing in it, is no work table.
    activity(stop(25200, 25260, 0, 10));
    EXPECT_FALSE(builder.ServiceWorkTable(QStringLiteral("player_srv")));
    activity(stop(25200, 25260, 0, 10), QStringLiteral("Events ( )"));
    EXPECT_FALSE(builder.ServiceWorkTable(QStringLiteral("player_srv")));
    EXPECT_FALSE(builder.ServiceWorkTable(QStringLiteral("other")));
    // The three information boxes are in call order: no Events block, then an empty Events block,
    // then a service that is not the player's.
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Information),
              (QStringList{sServiceHasNoWorkTable, sServiceHasNoWorkTable,
                           sOnlyPlayerCanHaveWork}));
}

TEST_F(TimeTables, PassengerTasksWithoutPlayerTimetableWarnOnce)
{
    const auto table = work(QStringLiteral(R"(
        EventCategoryAction ( EventTypePickUpPassengers ( ) StationStop ( 0 ) )
        EventCategoryAction ( EventTypePickUpPassengers ( ) StationStop ( 5 ) )
    )"),
                            QStringLiteral(""));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2);
    EXPECT_EQ(table->at(1).StationStop, 5);
    // The station stop cannot be resolved, so the platform part stays empty while StationStop 5 is
    // still stored. Only one information box appears for both tasks.
    EXPECT_EQ(table->at(1).TaskText, QStringLiteral("Pick up passengers, platform: "));
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Information), QStringList{sWorkTblButNoTimeTbl});
}

TEST(WagonText, SixtyFourBitArithmetic)
{
    // A UiD is (consist - 32768) * 65536 + wagon + 2^31. For 2147549184: minus 2147483648 gives
    // 65536, which divides to 1, so the consist is 32769 and the wagon is 0.
    EXPECT_EQ(uidConsist(2147549184LL), 32769);
    EXPECT_EQ(uidWagon(2147549184LL), 0);
    EXPECT_EQ(uidConsist(2147549185LL), 32769);
    EXPECT_EQ(uidWagon(2147549185LL), 1);
    // Below the base the division truncates toward zero and the remainder
    // keeps the sign.
    EXPECT_EQ(uidConsist(2147483647LL), 32768);
    EXPECT_EQ(uidWagon(2147483647LL), -1);
    EXPECT_EQ(uidConsist(0), 0);
    EXPECT_EQ(uidConsist(4294967295LL), 65535);
    EXPECT_EQ(uidWagon(4294967295LL), 65535);

    const auto uid = [](qint64 consist, qint64 wagon) {
        return (consist - 32768) * 65536 + wagon + 2147483648LL;
    };
    QString text;
    // Consecutive wagons of the same consist are gathered into one bracket. A change of consist
    // closes the bracket with "], ", and closeWagonText adds the final "]".
    appendWagons(text, {uid(32770, 0), uid(32770, 1), uid(32770, 2), uid(32773, 0)});
    EXPECT_EQ(closeWagonText(text), QStringLiteral("32770-[0, 1, 2], 32773-[0]"));
    EXPECT_EQ(closeWagonText(QString()), QStringLiteral("]"));
    // Each list restarts the grouping.
    QString two;
    appendWagons(two, {uid(32770, 0)});
    appendWagons(two, {uid(32770, 1)});
    // The second call starts a new group without closing the first, which gives the unbalanced
    // text shown.
    EXPECT_EQ(closeWagonText(two), QStringLiteral("32770-[0, 32770-[1]"));
    // Consists below 32768 come out of the truncating division as written.
    QString low;
    appendWagons(low, {uid(2, 0), uid(2, 1)});
    // uid(2, 1) is 131073. Its offset, -2147352575, divided by 65536 truncates to -32765, so the
    // consist comes out as 3, and the remainder is -65535.
    EXPECT_EQ(closeWagonText(low), QStringLiteral("2-[0], 3-[-65535]"));
}

// This fixture reuses the English module, the temporary directory and the captured prompter of
// TimeTables.
class TimeTableCells : public TimeTables
{
};

TTimeTable row(int arrival, int departure, double distance, int skip = 0)
{
    TTimeTable r;
    r.ArrivalTime = arrival;
    r.DepartTime = departure;
    r.DistanceDownPath = distance;
    r.SkipCount = skip;
    r.Station = QStringLiteral("St");
    r.PlatformName = QStringLiteral("Pl");
    return r;
}

TEST_F(TimeTableCells, DerivedColumns)
{
    const TTimeTableList one{row(25200, 25260, 1500, 2)};
    // 25200 s reads as 07:00:00 and a 60 s stop as 00:01:00. The three "to next" cells are empty
    // because there is no next row. 1500 m shows as 1.50 km, and SkipCount 2 shows as stop number
    // 3.
    EXPECT_EQ(timeTableCells(one, 0),
              (QStringList{QStringLiteral("St"), QStringLiteral("Pl"), QStringLiteral("07:00:00"),
                           QStringLiteral("00:01:00"), QStringLiteral("07:01:00"), QString(),
                           QString(), QString(), QStringLiteral("1.50 km"), QStringLiteral("3")}));

    // Next arrival at the departure: no speed, a zero time.
    const TTimeTableList same{row(100, 200, 0), row(200, 300, 1000)};
    // The next arrival equals this departure, so the time is zero and the speed cell stays empty
    // instead of dividing by zero.
    EXPECT_EQ(timeTableCells(same, 0).at(5), QStringLiteral("00:00:00"));
    EXPECT_EQ(timeTableCells(same, 0).at(6), QStringLiteral("1.00 km"));
    EXPECT_TRUE(timeTableCells(same, 0).at(7).isEmpty());

    const TTimeTableList moving{row(0, 0, 0), row(100, 100, 1000)};
    // 1000 m in 100 s is 10 m/s, which is 36.0 km/h.
    EXPECT_EQ(timeTableCells(moving, 0).at(7), QStringLiteral("36.0 km/h"));

    // A departure before the arrival, and hours past a day.
    const TTimeTableList odd{row(90000, 89910, 0)};
    // 90000 s shows as 25 hours, with no wrap at a day.
    EXPECT_EQ(timeTableCells(odd, 0).at(2), QStringLiteral("25:00:00"));
    // The stop lasts -90 s: the hours truncate to 0, and the minutes and seconds each keep the
    // sign, giving -1 and -30.
    EXPECT_EQ(timeTableCells(odd, 0).at(3), QStringLiteral("00:-01:-30"));
}

TEST_F(TimeTableCells, ExportKeepsTextsAsTheyAreInTheCodePage)
{
    TWorkTable w;
    w.TaskText = QStringLiteral("Погрузка; вагоны\r\nдва");
    const TWorkTableList table{w};
    const QString csv = workTableCsv(table, QStringLiteral("\r\n"));
    // Fields are joined with ';' and are neither quoted nor escaped, so the task's own ';' and
    // line break appear in the output as they are.
    EXPECT_EQ(csv, QStringLiteral("No.;Task;Outcome;Reversible\r\n1;Погрузка; вагоны\r\nдва;;No\r\n"));
    const QString file = dir.filePath(QStringLiteral("out.csv"));
    QString error;
    ASSERT_TRUE(writeTableCsv(file, csv, &error));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file holds the ANSI code page bytes of the text, and decoding them gives the same text
    // back.
    EXPECT_EQ(bytes, EncodeAnsi(csv));
    EXPECT_EQ(DecodeAnsi(bytes), csv);
    // Writing into a directory that does not exist fails and fills in the error text.
    EXPECT_FALSE(writeTableCsv(dir.filePath(QStringLiteral("no/such/dir/out.csv")), csv, &error));
    EXPECT_FALSE(error.isEmpty());

    // An empty table still yields the header line, ended with the line break that was passed in.
    EXPECT_EQ(timeTableCsv({}, QStringLiteral("\n")),
              QStringLiteral("Station;Platform;Arrival;Stop;Departure;Time to next;"
                             "Distance to next;Average speed;From start;Stop no.\n"));
}

} // namespace
