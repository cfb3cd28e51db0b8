// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replacing a file as a whole: the new content goes to a temporary file beside
// the target, which takes the target's place only when every byte was written.
// Every file the program replaces is saved this way, so that a full disk, a
// missing folder or a write-protected target never leaves half a file.

#include <QByteArrayView>
#include <QString>

// Writes `data` to `fileName`, replacing it. False when the file could not be
// opened, not every byte was written or the replacement failed; then the old
// file (if any) is left as it was and `errorText` (when given) says why.
bool saveFileAtomically(const QString &fileName, QByteArrayView data,
                        QString *errorText = nullptr);
