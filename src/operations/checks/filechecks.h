// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks of one file behind the syntax and encoding reports, and the
// re-save as UTF-16 that mends what the encoding check finds. Safe to call
// from several threads at once (they read the parser's text tables and the
// 8-bit code page, which the interface thread must not change meanwhile).

#include "operations/checks/syntaxcheckdata.h"

#include <QStringList>

#include <optional>

// Which check a walk runs on every file.
enum class TFileCheckKind : quint8 { fcSyntax, fcEncoding };

// Parses the file with the signature checked and no nodes built. A file that
// cannot be read is a failing row whose Result says why.
TSyntaxCheckData CheckFileSyntax(const QString &fileName);

// The encoding of a file that parses, from its byte-order mark or, without
// one, from its bytes (textcodec.h); only UTF-16 little-endian is OK. No row (nullopt) for a file that does not parse; a file
// that cannot be read is a failing row, as in the syntax check.
std::optional<TSyntaxCheckData> CheckFileEncoding(const QString &fileName);

// Either check; nullopt only when the encoding check leaves the file out.
std::optional<TSyntaxCheckData> CheckFile(TFileCheckKind kind, const QString &fileName);

// "UTF-16LE", "UTF-16BE", "UTF-8", "UTF-8-NOBOM", "ANSI": the stable names of
// the command line.
QString EncodingName(TMSTSEncoding encoding);

// Rewrites the file as UTF-16 little-endian with a byte-order mark, every line
// ended by CR LF, decoding it as the loaders do. Written through the atomic
// save: on failure the file is as it was, false is returned and errorText
// (when given) says why.
bool ResaveAsUtf16(const QString &fileName, QString *errorText = nullptr);

// What re-saving the failing rows of an encoding report did.
struct TResaveOutcome
{
    QStringList resaved;   // in row order
    QStringList refused;   // left alone: written, they would change a file outside the roots
    QString failedFile;    // the file that stopped the re-save, or empty
    QString errorText;     // why it could not be written
};

// Re-saves, in order, every failing row that has an encoding (an unreadable
// file has none and is passed over), stopping at the first file that cannot
// be re-saved; the files before it stay re-saved. `roots` are the files and
// folders the check was given: a row whose real path (links resolved, the
// file's own link too) lies in none of them is refused, not written, and the
// re-save goes on. The rows are not re-checked.
TResaveOutcome ResaveFailingRows(const TSyntaxCheckList &rows, const QStringList &roots);
