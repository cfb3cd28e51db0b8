// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a text tree back as indented SIMISA text: each block on its own line
// with its plain values, nested blocks one indent unit deeper, a closing
// parenthesis at the end of a one-line block or on a line of its own under
// the block's name. Node texts are written exactly as stored.

#include <QString>

class TrmTreeNonViewNode;

// Formats node and, with allSiblings, every sibling after it. With withHeader
// the text starts with the tree's Data() (the file header) and lineBreak.
// The result is trimmed of leading and trailing characters up to code 32.
// Nothing is written for a null node (result is left empty). Any depth works.
void FormatSIMISATree(const TrmTreeNonViewNode *node, bool allSiblings, bool withHeader,
                      const QString &indent, const QString &lineBreak, QString &result);

// The form the structure-formatting command uses: the first root with all
// its siblings and the header, a TAB per level, CR LF line breaks.
QString FormatSIMISATree(const TrmTreeNonViewNode *firstRoot);
