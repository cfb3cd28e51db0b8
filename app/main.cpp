// SPDX-License-Identifier: GPL-3.0-or-later
// velnor: the desktop program.
#include "text/heapreuse.h"
#include "ui/main/velnorapp.h"

int main(int argc, char **argv)
{
    KeepFreedHeapForReuse();
    return runVelnor(argc, argv);
}
