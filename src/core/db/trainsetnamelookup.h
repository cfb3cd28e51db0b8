// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display name of a rolling-stock file as the activity walker asks for it
// (TActWalker::setDisplayNameLookup), over the rolling-stock database.

#include <QString>

#include <functional>

class TVNDatabase;

// The returned lookup gives the name in the language active when it is called
// (AppConfig.ActiveLanguage), or empty when the database does not know the
// file or fails on it, so that the walker shows the file name. db is not
// owned and must outlive the lookup.
std::function<QString(const QString &fileName)> trainsetNameLookup(TVNDatabase *db);
