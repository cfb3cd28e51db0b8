#pragma once
// The background of a row that shows an element of the open activity, tested
// in this order: a missing file (not static), a service, a consist; any other
// element, and a row without an element, has no colour of its own.

#include "activity/actwalker.h"
#include "core/sharedcolors.h"

#include <QColor>
#include <QVariant>

inline QVariant elementRowBrush(const TElementInfo *el)
{
    if (!el)
        return {};
    if (!el->Exists && !el->Static)
        return QColor::fromRgb(clMissingRow);
    if (el->ElType == etService)
        return QColor::fromRgb(clServiceRow);
    if (el->ElType == etConsist)
        return QColor::fromRgb(clConsistRow);
    return {};
}
