// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/checks/filechecks.h"

#include "core/i18n/messages.h"
#include "core/platform/pathresolver.h"
#include "text/atomicsave.h"
#include "text/textformat.h"

#include <QFile>

#include <algorithm>

// Always yields a row. IsOK needs both no file error and psSuccessful, so a readable file that
// fails to parse still fails.
TSyntaxCheckData CheckFileSyntax(const QString &fileName)
{
    TSyntaxCheckData row;
    row.FileName = fileName;
    TSIMISAParseMetadata status;
    CheckSIMISAFile(fileName, status, row.Result);
    row.Status = status.Status;
    row.LineNo = status.LineNo;
    row.ColNo = status.ColNo;
    row.FileError = status.FileError;
    row.IsOK = !status.FileError && status.Status == psSuccessful;
    return row;
}

QString EncodingName(TMSTSEncoding encoding)
{
    switch (encoding) {
    case TMSTSEncoding::encUtf16LE:
        return QStringLiteral("UTF-16LE");
    case TMSTSEncoding::encUtf16BE:
        return QStringLiteral("UTF-16BE");
    case TMSTSEncoding::encUtf8:
        return QStringLiteral("UTF-8");
    case TMSTSEncoding::encUtf8NoBom:
        return QStringLiteral("UTF-8-NOBOM");
    case TMSTSEncoding::encAnsi:
        break;
    }
    return QStringLiteral("ANSI");
}

// A file that cannot be read gives a failing row with psError. A file that does not parse gives
// nullopt, and the check runner drops empty rows, so such files do not appear in an encoding
// report.
std::optional<TSyntaxCheckData> CheckFileEncoding(const QString &fileName)
{
    TSyntaxCheckData row;
    row.FileName = fileName;
    // One read serves the parse and the encoding: the encoding of a file
    // without a mark is told by all of its bytes.
    QByteArray bytes;
    if (!ReadSIMISAFileBytes(fileName, bytes, &row.Result)) {
        row.FileError = true;
        row.IsOK = false;
        row.Status = psError;
        return row;
    }
    TSIMISAParseMetadata status;
    ParseSIMISAText(SIMISATextOfBytes(bytes), status,
                    SIMISALoadOption::CheckSignature | SIMISALoadOption::CheckOnly);
    if (status.Status != psSuccessful)
        return std::nullopt;
    row.Status = status.Status;
    row.LineNo = status.LineNo;
    row.ColNo = status.ColNo;
    const TMSTSEncoding encoding = DetectMSTSEncoding(bytes);
    row.Encoding = encoding;
    // Only UTF-16LE counts as correct. Every other encoding gives a failing row that carries
    // Encoding and can therefore be resaved.
    row.IsOK = encoding == TMSTSEncoding::encUtf16LE;
    switch (encoding) {
    case TMSTSEncoding::encAnsi:
        // ANSI rows name the active code page in brackets after "ANSI".
        row.Result = EncodingName(encoding) + QStringLiteral(" (") + AnsiCodePageName() +
                     QStringLiteral(")");
        break;
    case TMSTSEncoding::encUtf8NoBom:
        row.Result = sEncUtf8NoBom;
        break;
    default:
        row.Result = EncodingName(encoding);
        break;
    }
    return row;
}

// Any kind other than fcEncoding runs the syntax check, whose row is always present.
std::optional<TSyntaxCheckData> CheckFile(TFileCheckKind kind, const QString &fileName)
{
    if (kind == TFileCheckKind::fcEncoding)
        return CheckFileEncoding(fileName);
    return CheckFileSyntax(fileName);
}

// Reads the text through the SIMISA reader, then replaces the file atomically with UTF-16LE plus
// BOM. errorText comes from whichever step failed.
bool ResaveAsUtf16(const QString &fileName, QString *errorText)
{
    QString text;
    if (!ReadSIMISAFileText(fileName, text, errorText))
        return false;
    return saveFileAtomically(fileName, EncodeUtf16LEWithBom(text), errorText);
}

TResaveOutcome ResaveFailingRows(const TSyntaxCheckList &rows, const QStringList &roots)
{
    TResaveOutcome outcome;
    for (const TSyntaxCheckData &row : rows) {
        // Only encoding-check rows set Encoding, so syntax rows and unreadable files are never
        // resaved.
        if (row.IsOK || !row.Encoding)
            continue;
        // The save writes through a link: where it leads decides.
        const bool inside = std::any_of(roots.cbegin(), roots.cend(), [&](const QString &root) {
            return isInside(row.FileName, root, PathUse::Content);
        });
        if (!inside) {
            outcome.refused.append(row.FileName);
            continue;
        }
        // The first failed save stops the loop. Later rows are not tried, and `resaved` holds only
        // the files before it.
        if (!ResaveAsUtf16(row.FileName, &outcome.errorText)) {
            outcome.failedFile = row.FileName;
            break;
        }
        outcome.resaved.append(row.FileName);
    }
    return outcome;
}
