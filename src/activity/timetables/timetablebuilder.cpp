// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity/timetables/timetablebuilder.h"

#include "activity/walk/actstat.h"
#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/statussink.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <array>

namespace {

// A SidingItem of this value names no siding.
constexpr qint64 NoSiding = 4294967295LL;

// Position i holds the node name of TTaskType(i); taskTypeOf turns a match's index straight into
// the type, so this order must follow the enum.
const std::array<const char16_t *, TaskTypeCount> TaskTypeNodes = {
    u"EventTypeAllStops",
    u"EventTypePickUpPassengers",
    u"EventTypePickUp",
    u"EventTypeReachSpeed",
    u"EventTypePickUpWagons",
    u"EventTypeDropOffWagonsAtLocation",
    u"EventTypeAssembleTrain",
    u"EventTypeAssembleTrainAtLocation",
};

bool is(const TrmTreeNonViewNode *node, QStringView name)
{
    return node->Text().compare(name, Qt::CaseInsensitive) == 0;
}

// The value of a node is its first child's text; a block without a child has
// none, which reads as an empty text (and so is no number).
QString valueOf(const TrmTreeNonViewNode *node)
{
    return node->ChildText(0);
}

// The message quotes the value, the expected kind and the node's name, for example "'abc' is not a
// valid integer value (DepartTime)".
[[noreturn]] void notANumber(const TrmTreeNonViewNode *node, const char *kind)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 value (%3)")
                            .arg(valueOf(node), QLatin1String(kind), node->Text()));
}

// A node's value through one of QString's conversions, which are
// locale-free (toDouble reads the C locale's form whatever the user's is).
template <typename Convert>
auto numberOf(const TrmTreeNonViewNode *node, const char *kind, Convert convert)
{
    // Blanks around the value are trimmed first. An empty value, which is also what a node without
    // a child gives, fails the conversion and throws.
    bool ok = false;
    const auto v = convert(valueOf(node).trimmed(), &ok);
    if (!ok)
        notANumber(node, kind);
    return v;
}

qint64 int64Of(const TrmTreeNonViewNode *node)
{
    // Base 10 is fixed, so a leading "0x" or a leading zero is not read as another base.
    return numberOf(node, "integer",
                    [](const QString &s, bool *ok) { return s.toLongLong(ok, 10); });
}

qint32 intOf(const TrmTreeNonViewNode *node)
{
    // A value outside the 32-bit range fails the conversion and throws instead of wrapping.
    return numberOf(node, "integer", [](const QString &s, bool *ok) { return s.toInt(ok, 10); });
}

double floatOf(const TrmTreeNonViewNode *node)
{
    return numberOf(node, "floating point",
                    [](const QString &s, bool *ok) { return s.toDouble(ok); });
}

// For unknown text it sets *known to false and returns the first type only as a placeholder;
// callers must check known before using the type.
TTaskType taskTypeOf(const QString &text, bool *known)
{
    for (int i = 0; i < TaskTypeCount; ++i) {
        if (text.compare(QStringView(TaskTypeNodes[i]), Qt::CaseInsensitive) == 0) {
            *known = true;
            return TTaskType(i);
        }
    }
    *known = false;
    return ttEventTypeAllStops;
}

// Collects only "UiD" children, in document order. One that is not an integer throws
// EConvertError.
QList<qint64> uidsOf(const TrmTreeNonViewNode *wagonList)
{
    QList<qint64> uids;
    for (const TrmTreeNonViewNode *c : wagonList->EnumChilds()) {
        if (is(c, u"UiD"))
            uids.append(int64Of(c));
    }
    return uids;
}

} // namespace

// ---------------------------------------------------------------------------
// Wagon text

qint64 uidConsist(qint64 uid)
{
    // The UID is offset by 2147483648, then split into 65536-wide blocks. For example, uid
    // 2147680261 gives d = 196613, and 196613 / 65536 = 3, so the consist number is 32771;
    // uidWagon gives remainder 5.
    const qint64 d = uid - 2147483648LL;
    return d / 65536 + 32768;
}

qint64 uidWagon(qint64 uid)
{
    return (uid - 2147483648LL) % 65536;
}

namespace {
// Removes the last two characters ("x, ") and trims.
QString cutTail(const QString &text)
{
    // Text shorter than two characters becomes empty.
    return text.left(qMax<qsizetype>(0, text.size() - 2)).trimmed();
}
} // namespace

// Groups runs of UIDs with the same consist number. For example, (32771, 5), (32771, 6), (32772,
// 1) give "32771-[5, 6], 32772-[1, ". The text is left open for closeWagonText, and because
// previous restarts at 0, a second call always opens a new group.
void appendWagons(QString &text, const QList<qint64> &uids)
{
    qint64 previous = 0;
    for (const qint64 uid : uids) {
        const qint64 consist = uidConsist(uid);
        if (consist != previous) {
            if (previous != 0)
                text = cutTail(text) + QStringLiteral("], ");
            text += QString::number(consist) + QStringLiteral("-[");
            previous = consist;
        }
        text += QString::number(uidWagon(uid)) + QStringLiteral(", ");
    }
}

// Empty text closes to a lone "]".
QString closeWagonText(const QString &text)
{
    return cutTail(text) + u']';
}

// ---------------------------------------------------------------------------
// The builder

TTimeTableBuilder::TTimeTableBuilder() = default;
TTimeTableBuilder::~TTimeTableBuilder() = default;

// Both pointers are stored, not owned, and are read by later calls, so they must stay valid. Track
// items already loaded are kept; clearTrackItems drops them.
void TTimeTableBuilder::setActivity(const TrmTreeNonView *activity, const TActStat *stat)
{
    m_activity = activity;
    m_stat = stat;
}

void TTimeTableBuilder::clearTrackItems()
{
    RouteTrkItemsCached.reset();
}

// A loaded tree is reused on every later call. A missing tit file or a failed parse leaves the
// cache null, so the next call tries again and warns or reports again.
bool TTimeTableBuilder::loadTrackItems()
{
    if (RouteTrkItemsCached)
        return true;
    statusSink()->ShowStatus(sTrackItemsLoading, 0);
    const QString tit = m_stat ? m_stat->TitName : QString();
    if (tit.isEmpty() || !fileExists(tit)) {
        prompter()->message(PromptIcon::Warning, fmt(sTrackItemsFileNotFound, tit));
        statusSink()->ClearStatus();
        return false;
    }
    TSIMISAParseMetadata status;
    RouteTrkItemsCached = LoadSIMISAFile(resolvePath(tit), status,
                                         SIMISALoadOption::CheckSignature | SIMISALoadOption::Report);
    statusSink()->ClearStatus();
    return RouteTrkItemsCached != nullptr;
}

// Looks up "/TrItemTable/<kind>/TrItemId/<n>" and accepts the hit only when it is the value n
// under a TrItemId under a kind node.
const TrmTreeNonViewNode *TTimeTableBuilder::trackItem(const QString &kind, qint64 n) const
{
    if (!RouteTrkItemsCached)
        return nullptr;
    const QString path = QStringLiteral("/TrItemTable/") + kind + QStringLiteral("/TrItemId/") +
                         QString::number(n);
    const TrmTreeNonViewNode *value = RouteTrkItemsCached->Items()->LocateNode(path);
    // The index compares keys only: a node found through another path's key
    // is not the item asked for.
    if (!value || value->Text() != QString::number(n) || !value->Parent() ||
        !is(value->Parent(), u"TrItemId") || !value->Parent()->Parent() ||
        !is(value->Parent()->Parent(), kind))
        return nullptr;
    // The value's parent is "TrItemId", whose parent is the item.
    return value->Parent()->Parent();
}

namespace {
// Returns the unquoted first value of the path's node, or empty text when the item has no such
// node.
QString itemText(const TrmTreeNonViewNode *item, const char16_t *child)
{
    const TrmTreeNonViewNode *node = item->FindPathNode(child);
    return node ? StripQuotes(node->ChildText(0), true) : QString();
}
} // namespace

// Walks Node and its following siblings. ArrivalTime opens a stop, and PlatformStartID appends it
// and closes it. A second ArrivalTime before PlatformStartID drops the open stop, so IDs count
// appended stops 0, 1, 2 in table order. Returns nullopt only when track items cannot load; a null
// Node gives an empty table, and a bad number throws EConvertError.
std::optional<TTimeTableList> TTimeTableBuilder::GetTimeTable(const TrmTreeNonViewNode *Node)
{
    if (!loadTrackItems())
        return std::nullopt;
    TTimeTableList table;
    qint32 next = 0;
    std::optional<TTimeTable> stop; // opened by ArrivalTime, closed by PlatformStartID
    const QString routeName = m_stat ? m_stat->RouteName : QString();
    for (const TrmTreeNonViewNode *n = Node; n; n = n->GetNextSibling()) {
        if (is(n, u"ArrivalTime")) {
            stop = TTimeTable();
            stop->ID = next;
            stop->ArrivalTime = intOf(n);
        } else if (!stop) {
            // Values before the first arrival (or after a stop was closed)
            // have no stop to go into.
            continue;
        } else if (is(n, u"DepartTime")) {
            stop->DepartTime = intOf(n);
        } else if (is(n, u"SkipCount")) {
            stop->SkipCount = intOf(n);
        } else if (is(n, u"DistanceDownPath")) {
            stop->DistanceDownPath = floatOf(n);
        } else if (is(n, u"PlatformStartID")) {
            stop->PlatformID = intOf(n);
            if (const TrmTreeNonViewNode *item = trackItem(QStringLiteral("PlatformItem"),
                                                           stop->PlatformID)) {
                stop->PlatformName = itemText(item, u"PlatformName");
                stop->Station = itemText(item, u"Station");
            } else {
                // A platform missing from the route still yields a row, with empty station and
                // platform names.
                prompter()->message(PromptIcon::Warning,
                                    fmt(sTrackItemNotFound, routeName, stop->PlatformID));
            }
            table.append(*stop);
            stop.reset();
            ++next;
        }
    }
    return table;
}

// Null when no activity is set or the path is absent.
const TrmTreeNonViewNode *TTimeTableBuilder::playerTrafficDefinition() const
{
    if (!m_activity)
        return nullptr;
    return m_activity->Items()->LocateNode(
        u"/Tr_Activity/Tr_Activity_File/Player_Service_Definition/Player_Traffic_Definition");
}

std::optional<TWorkTableList> TTimeTableBuilder::GetWorkTable(const TrmTreeNonViewNode *Node)
{
    const TrmTreeNonViewNode *player = playerTrafficDefinition();
    // Uses the same test as PlayerTimeTable: fewer than two children means no timetable.
    const bool timetablePresent = player && player->Count() >= 2;
    // Built even when timetablePresent is false, in which case it is an empty table. Its nullopt
    // means track items could not load, and that aborts the whole work table.
    const std::optional<TTimeTableList> timetable =
        GetTimeTable(player ? player->GetFirstChild() : nullptr);
    if (!timetable)
        return std::nullopt;

    const QString routeName = m_stat ? m_stat->RouteName : QString();
    TWorkTableList table;
    bool warnedNoTimetable = false;
    // Only EventCategoryAction children become rows; a null Node gives an empty table.
    for (const TrmTreeNonViewNode *event = Node ? Node->GetFirstChild() : nullptr; event;
         event = event->GetNextSibling()) {
        if (!is(event, u"EventCategoryAction"))
            continue;
        TWorkTable w;
        QString message;
        // A child that repeats overwrites the earlier value. An Outcomes block whose first child
        // is not a known outcome throws, and only a display-message outcome has its text decoded.
        for (const TrmTreeNonViewNode *c : event->EnumChilds()) {
            if (is(c, u"Activation_Level")) {
                w.ActLevel = intOf(c);
            } else if (is(c, u"ID")) {
                w.ID = intOf(c);
            } else if (is(c, u"Name")) {
                w.ActionName = StripQuotes(valueOf(c));
            } else if (is(c, u"Outcomes")) {
                const TrmTreeNonViewNode *outcome = c->GetFirstChild();
                const QString name = outcome ? outcome->Text() : QString();
                if (!TaskResultOfOutcome(name, &w.Outcomes))
                    throw EConvertError(QStringLiteral("'%1' is not an event outcome").arg(name));
                if (w.Outcomes == trDisplayMessage)
                    message = DecodeMSTSString(outcome->ChildText(0));
            } else if (is(c, u"Reversable_Event")) {
                w.Reversable = true;
            }
        }

        // The event's first child names the task type. When that child is absent or unknown, known
        // is false and the switch is skipped, so no task text or result is set here.
        const TrmTreeNonViewNode *typeNode = event->GetFirstChild();
        bool known = false;
        w.TaskType = taskTypeOf(typeNode ? typeNode->Text() : QString(), &known);
        const QString N = taskTypeName(w.TaskType);
        const QString R = taskResultName(w.Outcomes);
        // The siding belongs to this event only.
        QString siding;
        QString wagons;
        // A siding that is not found is warned about and clears siding, so that withSiding then
        // leaves the text without a siding name.
        const auto lookUpSiding = [&](qint64 n, const QString &notFoundFormat) {
            if (const TrmTreeNonViewNode *item = trackItem(QStringLiteral("SidingItem"), n)) {
                siding = itemText(item, u"SidingName");
            } else {
                prompter()->message(PromptIcon::Warning, fmt(notFoundFormat, routeName, n));
                siding.clear();
            }
        };
        const auto withSiding = [&](const QString &text) {
            return siding.isEmpty() ? text : fmt(sWorkPickupWag, text, siding);
        };

        if (known) {
            switch (w.TaskType) {
            case ttEventTypeAllStops:
            case ttEventTypePickUp:
                w.TaskText = N;
                w.TaskResult = R;
                break;
            case ttEventTypePickUpPassengers:
                // Every StationStop sibling rewrites the row, so the last one wins. Without a
                // player timetable, the information message is shown once per work table and the
                // names stay empty; an index outside the timetable throws.
                for (const TrmTreeNonViewNode *c = typeNode; c; c = c->GetNextSibling()) {
                    if (!is(c, u"StationStop"))
                        continue;
                    w.StationStop = intOf(c);
                    if (!timetablePresent) {
                        if (!warnedNoTimetable) {
                            prompter()->message(PromptIcon::Information, sWorkTblButNoTimeTbl);
                            warnedNoTimetable = true;
                        }
                        w.PlatformName.clear();
                        w.Station.clear();
                    } else if (w.StationStop < 0 || w.StationStop >= timetable->size()) {
                        throw EConvertError(
                            QStringLiteral("StationStop %1 is not a stop of the player's timetable")
                                .arg(w.StationStop));
                    } else {
                        w.PlatformName = timetable->at(w.StationStop).PlatformName;
                        w.Station = timetable->at(w.StationStop).Station;
                    }
                    w.TaskText = fmt(sWorkPickup, N, w.PlatformName);
                    w.TaskResult = R;
                }
                break;
            case ttEventTypeReachSpeed:
                for (const TrmTreeNonViewNode *c = typeNode; c; c = c->GetNextSibling()) {
                    if (!is(c, u"Speed"))
                        continue;
                    // Speed is read in metres per second and shown in km/h; for example, 10
                    // becomes 36.
                    w.Speed = floatOf(c) * 3.6;
                    w.TaskText = fmt(sWorkReachSpeed, N, w.Speed);
                    w.TaskResult = R;
                }
                break;
            case ttEventTypePickUpWagons: {
                // Across all wagon lists, only the first SidingItem that names a siding is looked
                // up. Each Wagon_List rebuilds the wagon text, so the last list is the one that
                // ends up in TaskText.
                bool lookedUp = false;
                for (const TrmTreeNonViewNode *c = typeNode; c; c = c->GetNextSibling()) {
                    if (!is(c, u"Wagon_List"))
                        continue;
                    wagons.clear();
                    appendWagons(wagons, uidsOf(c));
                    for (const TrmTreeNonViewNode *s : c->EnumChilds()) {
                        if (lookedUp || !is(s, u"SidingItem"))
                            continue;
                        const qint64 n = int64Of(s);
                        if (n == NoSiding)
                            continue;
                        lookedUp = true;
                        lookUpSiding(n, sTrackItemNotFound);
                    }
                    w.TaskText = withSiding(fmt(sWorkWagNums, N, closeWagonText(wagons)));
                    w.TaskResult = R;
                }
                break;
            }
            case ttEventTypeDropOffWagonsAtLocation:
            case ttEventTypeAssembleTrain:
            case ttEventTypeAssembleTrainAtLocation: {
                // Plain assembling ignores SidingItem; the other two types look up each siding,
                // and the last lookup decides siding.
                const bool dropOff = w.TaskType == ttEventTypeDropOffWagonsAtLocation;
                const bool atLocation = w.TaskType != ttEventTypeAssembleTrain;
                for (const TrmTreeNonViewNode *c = typeNode; c; c = c->GetNextSibling()) {
                    if (is(c, u"Wagon_List")) {
                        // A drop-off adds every list to one text; assembling
                        // takes the last list.
                        if (!dropOff)
                            wagons.clear();
                        appendWagons(wagons, uidsOf(c));
                    } else if (atLocation && is(c, u"SidingItem")) {
                        const qint64 n = int64Of(c);
                        if (n != NoSiding)
                            lookUpSiding(n, sTrackItemSidingNotFound);
                    }
                }
                // With no Wagon_List, the wagon part is a lone "]".
                const QString &format = dropOff ? sWorkWagons : sWorkFromWagons;
                w.TaskText = withSiding(fmt(format, N, closeWagonText(wagons)));
                w.TaskResult = R;
                break;
            }
            }
        }
        // The message is appended even when the task type was unknown.
        if (w.Outcomes == trDisplayMessage)
            w.TaskResult += QStringLiteral(" (") + message + u')';
        table.append(w);
    }
    return table;
}

// ---------------------------------------------------------------------------
// What the commands ask for

bool TTimeTableBuilder::isPlayerService(const QString &serviceName) const
{
    // Names are compared exactly, with case counting.
    return m_stat && m_stat->PlayerService && serviceName == m_stat->PlayerService->Name;
}

QString TTimeTableBuilder::playerServiceName() const
{
    return m_stat && m_stat->PlayerService ? m_stat->PlayerService->Name : QString();
}

// An EConvertError raised while building is shown as an error and turned into nullopt.
std::optional<TTimeTableList> TTimeTableBuilder::PlayerTimeTable()
{
    try {
        const TrmTreeNonViewNode *player = playerTrafficDefinition();
        if (!player || player->Count() < 2) {
            prompter()->message(PromptIcon::Information, sTimeTableAbsent);
            return std::nullopt;
        }
        return GetTimeTable(player->GetFirstChild());
    } catch (const EConvertError &e) {
        prompter()->message(PromptIcon::Error, e.message());
        return std::nullopt;
    }
}

// The service is looked up under its name first unquoted, then quoted, because the lookup key is
// the name's text as stored. The hit is the name value, and its parent is the service's block.
std::optional<TTimeTableList> TTimeTableBuilder::timeTableOfService(const QString &serviceName)
{
    const QString trafFile = m_stat ? m_stat->TrafFile : QString();
    TSIMISAParseMetadata status;
    const std::unique_ptr<TrmTreeNonView> traffic =
        LoadSIMISAFile(resolvePath(trafFile), status,
                       SIMISALoadOption::CheckSignature | SIMISALoadOption::Report);
    if (!traffic)
        return std::nullopt;
    const QString path = QStringLiteral("/Traffic_Definition/Service_Definition/");
    const TrmTreeNonViewNode *found = traffic->Items()->LocateNode(QString(path + serviceName));
    if (!found)
        found = traffic->Items()->LocateNode(QString(path + u'"' + serviceName + u'"'));
    if (!found) {
        prompter()->message(PromptIcon::Information, fmt(sServiceNotInActivity, serviceName));
        return std::nullopt;
    }
    // The block holds the name, the start time, then the stops.
    const TrmTreeNonViewNode *block = found->Parent();
    // At least four children are needed; GetTimeTable starts at the third child, the first past
    // the name and start time, and walks on from there.
    if (!block || block->Count() < 4) {
        prompter()->message(PromptIcon::Information, sServiceHasNoTimeTable);
        return std::nullopt;
    }
    return GetTimeTable(block->Child(2));
}

// The player service goes through PlayerTimeTable, which catches its own conversion errors; any
// other service's errors are caught here.
std::optional<TTimeTableList> TTimeTableBuilder::ServiceTimeTable(const QString &serviceName)
{
    if (isPlayerService(serviceName))
        return PlayerTimeTable();
    try {
        return timeTableOfService(serviceName);
    } catch (const EConvertError &e) {
        prompter()->message(PromptIcon::Error, e.message());
        return std::nullopt;
    }
}

// Only the player service can have a work table.
std::optional<TWorkTableList> TTimeTableBuilder::ServiceWorkTable(const QString &serviceName)
{
    if (serviceName != playerServiceName()) {
        prompter()->message(PromptIcon::Information, sOnlyPlayerCanHaveWork);
        return std::nullopt;
    }
    // One event is a table of one row: "Events" holds only events, so any
    // event at all makes a table (an empty one when none is an action).
    const TrmTreeNonViewNode *events =
        m_activity ? m_activity->Items()->LocateNode(u"/Tr_Activity/Tr_Activity_File/Events")
                   : nullptr;
    bool anyEvent = false;
    // The scan stops at the first child whose name starts with "EventCategory". Events holding no
    // such child gets the no-work-table message.
    for (const TrmTreeNonViewNode *c = events ? events->GetFirstChild() : nullptr; c && !anyEvent;
         c = c->GetNextSibling())
        anyEvent = c->Text().startsWith(QLatin1String("EventCategory"), Qt::CaseInsensitive);
    if (!anyEvent) {
        prompter()->message(PromptIcon::Information, sServiceHasNoWorkTable);
        return std::nullopt;
    }
    try {
        return GetWorkTable(events);
    } catch (const EConvertError &e) {
        prompter()->message(PromptIcon::Error, e.message());
        return std::nullopt;
    }
}
