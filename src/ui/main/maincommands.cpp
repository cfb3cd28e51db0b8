// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/maincommands.h"

#include "ui/main/frmmain.h"

// A child of the window: its actions are found and translated with the
// window's own.
TMainCommands::TMainCommands(TfrmMain &window) : QObject(&window), m_window(window) {}
