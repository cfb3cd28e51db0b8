// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SIMISA text parser: turns an MSTS text file (a 30-character header
// beginning "SIMISA@@@@@@@@@@JINX", then nested blocks "name ( values ... )")
// into a TrmTreeNonView, or in check-only mode only decides whether the text
// is well formed. The outcome is a status with a line and a column.
//
// Readers never throw on bad content: every failure of the text is a status.
// ParseSIMISAText() throws ESIMISAParseException only when asked to
// (SIMISALoadOption::Raise). A file that cannot be read is not a parse status:
// the loaders return nullptr with status.FileError set and the reason in
// status.FileErrorText.

#include "text/trmtreenonview.h"

#include <QFlags>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

// Order and size are fixed: the status text table and stored values use it.
enum TSIMISAParseStatus : quint8 {
    psSuccessful,
    psMaxExceeded,
    psSigNotFound,
    psEmptyData,
    psExtraLeftPar,
    psExtraRightPar,
    psMissingNode,
    psBinaryFile,
    psError,
};
constexpr int SIMISAParseStatusCount = 9;

struct TSIMISAParseMetadata
{
    TSIMISAParseStatus Status = psError;
    qint32 LineNo = 0;
    qint32 ColNo = 0;
    // Set by the loaders when the file could not be opened or read (Status is
    // then psError and the tree nullptr); the parser itself never sets it.
    bool FileError = false;
    QString FileErrorText;
    // The loaders: the size of the file in bytes when it was read, else -1.
    qint64 FileSize = -1;
};

// How a text or file is parsed. The default, CheckSignature alone, builds the
// whole tree, never throws and reports nothing.
enum class SIMISALoadOption : quint8 {
    // The text begins with the 30-character header, which must carry the
    // signature; the tree's Data() holds the header.
    CheckSignature = 0x01,
    // LoadSIMISAFile: pass a failure (unreadable file or parse status) to the
    // parse-error reporter.
    Report = 0x02,
    // Check the text by the same rules without building a tree; an empty tree
    // is returned on success.
    CheckOnly = 0x04,
    // The tree's path index is built when first read (TrmCustomTreeNonView::
    // SetLazyIndex), for callers that look up few paths by walking the tree.
    LazyIndex = 0x08,
    // ParseSIMISAText: throw ESIMISAParseException on failure. The loaders
    // ignore it and never throw.
    Raise = 0x10,
};
Q_DECLARE_FLAGS(SIMISALoadOptions, SIMISALoadOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(SIMISALoadOptions)

// The deepest nesting the parser accepts.
constexpr int SIMISAMaxDepth = 10000;
constexpr QStringView SIMISASignature = u"SIMISA@@@@@@@@@@JINX";
constexpr int SIMISAHeaderLength = 30;

// "psSuccessful", "psMaxExceeded", ... (the enumerator names).
QString SIMISAStatusName(TSIMISAParseStatus status);

// The status text table: the built-in (Russian) texts until the localization
// replaces them. nineTexts are taken in the order of TSIMISAParseStatus; a
// list of another size is ignored. Interface thread only.
void SetSIMISAStatusTexts(const QStringList &nineTexts);
// Restores the built-in texts.
void ResetSIMISAStatusTexts();
QString SIMISAStatusText(TSIMISAParseStatus status);
// The status text formatted by fmt() (text/textformat.h) with LineNo and
// ColNo, in that order.
QString SIMISAStatusMessage(const TSIMISAParseMetadata &status);

// Why a file could not be read, as the loaders put it in FileErrorText. The
// texts are localized like the status texts; built in are the English ones.
enum TSIMISAFileErrorText : quint8 {
    fetCannotOpen, // "Cannot open file \"%s\": %s" (file name, reason)
    fetCannotRead, // "Cannot read file \"%s\": %s" (file name, reason)
    fetIsFolder,   // "it is a folder" (the reason when the name is a folder)
    fetNotRegular, // the reason when the name is a device, a pipe or a socket
    fetTooLarge,   // the reason when the file is larger than any MSTS text file
};
constexpr int SIMISAFileErrorTextCount = 5;
// Replaces the file-error texts, taken in the order of TSIMISAFileErrorText;
// a list of another size is ignored. Interface thread only.
void SetSIMISAFileErrorTexts(const QStringList &texts);
// Restores the built-in texts.
void ResetSIMISAFileErrorTexts();
QString SIMISAFileErrorText(TSIMISAFileErrorText which);

class ESIMISAParseException : public std::exception
{
public:
    explicit ESIMISAParseException(const TSIMISAParseMetadata &status);
    const TSIMISAParseMetadata &Status() const { return m_status; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    TSIMISAParseMetadata m_status;
    QString m_message;
    QByteArray m_utf8;
};

// The process-wide parse-error reporter, called by LoadSIMISAFile (not quiet)
// with "<file name>:\r\n<status message>". A no-op until a front end installs
// one; an empty function restores the no-op.
using TParseErrorReporter = std::function<void(const QString &)>;
void SetParseErrorReporter(TParseErrorReporter reporter);
void ReportParseError(const QString &message);
// Passes what loading `fileName` gave to the reporter, as LoadSIMISAFile does
// when not quiet: the file error, or a parse status other than success.
void ReportSIMISAStatus(const QString &fileName, const TSIMISAParseMetadata &status);

// Parses text (CR LF line ends, as the loaders give it). status is always
// written; on success LineNo and ColNo keep what they held. Returns the tree
// or nullptr on failure; with SIMISALoadOption::Raise a failure throws
// ESIMISAParseException instead. Report has no effect here.
std::unique_ptr<TrmTreeNonView> ParseSIMISAText(
    const QString &text, TSIMISAParseMetadata &status,
    SIMISALoadOptions options = SIMISALoadOption::CheckSignature);

// Reads a file's bytes as the loaders do: false (with errorText, a file-error
// text) when the file cannot be opened or read, is not a regular file or is
// larger than MSTSTextFileLimit (text/regularfile.h); nothing of such a file
// is read and `bytes` is left as it was.
bool ReadSIMISAFileBytes(const QString &fileName, QByteArray &bytes, QString *errorText = nullptr);
// The text of a file's bytes as the loaders see it: decoded (textcodec.h), line
// breaks normalised to CR LF with a final one.
QString SIMISATextOfBytes(const QByteArray &bytes);
// Both: ReadSIMISAFileBytes() then SIMISATextOfBytes(). fileSize, when given,
// receives the bytes read.
bool ReadSIMISAFileText(const QString &fileName, QString &text, QString *errorText = nullptr,
                        qint64 *fileSize = nullptr);

// Loads and parses a file. Returns the tree or nullptr. With
// SIMISALoadOption::Report a failure, a parse failure or an unreadable file,
// is passed to the parse-error reporter. An unreadable file gives nullptr with
// status.FileError set. Never throws on the file's content.
std::unique_ptr<TrmTreeNonView> LoadSIMISAFile(
    const QString &fileName, TSIMISAParseMetadata &status,
    SIMISALoadOptions options = SIMISALoadOption::CheckSignature);

// Loads and parses a file only for its status. message receives the status
// message (the plain success text on success), or for an unreadable file the
// reason (status.FileError set). Never calls the reporter nor throws.
void CheckSIMISAFile(const QString &fileName, TSIMISAParseMetadata &status, QString &message,
                     SIMISALoadOptions options = SIMISALoadOption::CheckSignature |
                                                 SIMISALoadOption::CheckOnly);
