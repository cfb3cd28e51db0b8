#pragma once
// The colours that several windows share, as 0xAARRGGBB values (the layout of
// QRgb, so QColor::fromRgb(clMissingRow) works in the front ends; the core
// links no Gui).

#include <cstdint>

constexpr std::uint32_t velnorRgb(int r, int g, int b)
{
    return 0xFF000000u | (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8)
        | std::uint32_t(b & 0xFF);
}

// Consist rows of the main lists, the consist-statistics commands, the consist
// information list.
constexpr std::uint32_t clConsistRow = velnorRgb(160, 225, 255);
// Service rows of the main lists, the timetable and work-table commands.
constexpr std::uint32_t clServiceRow = velnorRgb(250, 250, 210);
// Rows of missing or broken items in every list that marks them.
constexpr std::uint32_t clMissingRow = velnorRgb(255, 200, 200);
// The rolling-stock manager's rows.
constexpr std::uint32_t clTrainsetRow = velnorRgb(180, 255, 200);
// Marked (checked or included) rows: saved games, installer, directory tree,
// rolling-stock copy options.
constexpr std::uint32_t clMarkedRow = velnorRgb(210, 250, 210);
// The consist scheme.
constexpr std::uint32_t clSchemeRed = velnorRgb(215, 0, 0);
constexpr std::uint32_t clSchemeOrange = velnorRgb(245, 165, 65);
constexpr std::uint32_t clSchemeBlue = velnorRgb(60, 145, 250);
