#pragma once
// Every command of velnor-cli, one file each in this folder; the dispatcher
// holds the table.

#include "cli/dispatcher.h"

namespace cli {

Command apkCommand();
Command deleteActivityCommand();
Command checkCommand();
Command consistCommand();
Command dbCommand();
Command debugCommand();
Command formatCommand();
Command parseCommand();
Command prefsCommand();
Command savesCommand();
Command treeCommand();
Command unusedConsistsCommand();
Command timetableCommand();
Command worktableCommand();
Command syntaxCommand();
Command encodingCommand();
Command consistsCommand();
Command usedStockCommand();
Command stockCommand();
Command backupCommand();
Command trainsetsCommand();

} // namespace cli
