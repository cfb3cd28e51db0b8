// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Enumerations shared across the program: kinds of files an activity refers to,
// what the walker follows, kinds and outcomes of activity events, and the kinds
// of entries in the saved-games tree. Their order is fixed: tables of names and
// stored sets are indexed by it.

#include <cstdint>
#include <initializer_list>

enum TElementType : std::uint8_t {
    etActivity,
    etService,
    etConsist,
    etTraffic,
    etPath,
    etSound,
    etCab,
    etEng,
    etWag,
    etSd,
    etShape,
};
constexpr int ElementTypeCount = 11;

enum TCheckElement : std::uint8_t {
    ceServices,
    ceConsists,
    cePath,
    ceTrainset,
    ceCab,
    ceSounds,
    ceShape,
    ceShapeDef,
};

// A set of TCheckElement, bit n for the n-th value.
class TCheckElementSet
{
public:
    constexpr TCheckElementSet() = default;
    constexpr TCheckElementSet(std::initializer_list<TCheckElement> elements)
    {
        for (TCheckElement e : elements)
            m_bits |= std::uint8_t(1u << e);
    }
    constexpr bool contains(TCheckElement e) const { return m_bits & (1u << e); }
    constexpr void insert(TCheckElement e) { m_bits |= std::uint8_t(1u << e); }
    constexpr void remove(TCheckElement e) { m_bits &= std::uint8_t(~(1u << e)); }
    constexpr std::uint8_t bits() const { return m_bits; }
    constexpr bool operator==(const TCheckElementSet &) const = default;

private:
    std::uint8_t m_bits = 0;
};

enum TTaskType : std::uint8_t {
    ttEventTypeAllStops,
    ttEventTypePickUpPassengers,
    ttEventTypePickUp,
    ttEventTypeReachSpeed,
    ttEventTypePickUpWagons,
    ttEventTypeDropOffWagonsAtLocation,
    ttEventTypeAssembleTrain,
    ttEventTypeAssembleTrainAtLocation,
};
constexpr int TaskTypeCount = 8;

enum TTaskResult : std::uint8_t {
    trNothing,
    trIncActLevel,
    trDecActLevel,
    trActivateEvent,
    trRestoreActLevel,
    trDisplayMessage,
    trPlaySound,
    trActivitySuccess,
    trActivityFail,
    trStartIgnoringSpeedLimits,
    trStopIgnoringSpeedLimits,
};
constexpr int TaskResultCount = 11;

enum TSavedItemType : std::uint8_t { sitFolder, sitActivity, sitPeriod, sitFile };
