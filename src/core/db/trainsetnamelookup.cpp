// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/trainsetnamelookup.h"

#include "core/config/appconfigurator.h"
#include "core/db/vndatabase.h"

std::function<QString(const QString &fileName)> trainsetNameLookup(TVNDatabase *db)
{
    return [db](const QString &fileName) {
        try {
            // AppConfig.ActiveLanguage is read at each call, so a language change takes effect
            // without making a new lookup.
            return db->GetTrainsetName(fileName, AppConfig.ActiveLanguage);
        } catch (const EDBError &) {
            // Only EDBError becomes an empty name; any other exception propagates to the walker.
            return QString();
        }
    };
}
