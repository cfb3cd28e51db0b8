// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's Shell: opens files, folders and web addresses with
// the desktop's default programs (QDesktopServices) and shows a file selected
// in the file manager through the freedesktop FileManager1 D-Bus interface,
// falling back to opening its folder. What cannot be opened (a missing
// file, no program for it, no browser) is said in a warning through the
// prompter, and false is returned. Deleting and moving are the base class's
// (trash through QFile::moveToTrash).

#include "core/platform/shell.h"

class GuiShell : public Shell
{
public:
    bool openPath(const QString &path) override;
    bool revealInFileManager(const QString &path) override;
    bool openUrl(const QString &url) override;
};
