// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The address the online lookup opens for one file of an activity: the
// configured link (setting "link" of section "online") with its placeholders
// replaced by the file's values, each percent-encoded so that no value can
// change the address around it:
//   %tsfne%   the full path          %tsfnwe%  the file name without extension
//   %tsfe%    the extension          %tsdir%   the name of the file's folder
// Placeholders are matched with their letter case; each may occur any number
// of times.

#include <QString>

QString onlineLookupAddress(const QString &link, const QString &fileName);
