// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every command of velnor-cli, one file each in this folder; the dispatcher
// holds the table.

#include "cli/dispatcher.h"

namespace cli {

extern const Command apkCommand;
extern const Command deleteActivityCommand;
extern const Command checkCommand;
extern const Command consistCommand;
extern const Command dbCommand;
extern const Command debugCommand;
extern const Command formatCommand;
extern const Command parseCommand;
extern const Command prefsCommand;
extern const Command savesCommand;
extern const Command treeCommand;
extern const Command unusedConsistsCommand;
extern const Command timetableCommand;
extern const Command worktableCommand;
extern const Command syntaxCommand;
extern const Command encodingCommand;
extern const Command consistsCommand;
extern const Command usedStockCommand;
extern const Command stockCommand;
extern const Command backupCommand;
extern const Command trainsetsCommand;
extern const Command usedByCommand;

} // namespace cli
