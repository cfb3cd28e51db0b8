#include "operations/checks/filechecks.h"

#include "core/platform/pathresolver.h"
#include "text/atomicsave.h"
#include "text/textformat.h"

#include <QFile>

#include <algorithm>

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
    case TMSTSEncoding::encAnsi:
        break;
    }
    return QStringLiteral("ANSI");
}

std::optional<TSyntaxCheckData> CheckFileEncoding(const QString &fileName)
{
    TSyntaxCheckData row = CheckFileSyntax(fileName);
    if (row.FileError)
        return row;
    if (row.Status != psSuccessful)
        return std::nullopt;
    // The mark is all that decides; the file was just read whole, so a
    // failure here means it vanished or changed in between.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        row.FileError = true;
        row.IsOK = false;
        row.Status = psError;
        row.Result = fmt(SIMISAFileErrorText(fetCannotOpen), fileName, file.errorString());
        return row;
    }
    const TMSTSEncoding encoding = DetectMSTSEncoding(file.read(3));
    row.Encoding = encoding;
    row.IsOK = encoding == TMSTSEncoding::encUtf16LE;
    row.Result = encoding == TMSTSEncoding::encAnsi
                     ? EncodingName(encoding) + QStringLiteral(" (") + AnsiCodePageName() +
                           QStringLiteral(")")
                     : EncodingName(encoding);
    return row;
}

std::optional<TSyntaxCheckData> CheckFile(TFileCheckKind kind, const QString &fileName)
{
    if (kind == TFileCheckKind::fcEncoding)
        return CheckFileEncoding(fileName);
    return CheckFileSyntax(fileName);
}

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
        if (!ResaveAsUtf16(row.FileName, &outcome.errorText)) {
            outcome.failedFile = row.FileName;
            break;
        }
        outcome.resaved.append(row.FileName);
    }
    return outcome;
}
