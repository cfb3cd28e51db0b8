#pragma once
// The SIMISA text parser: turns an MSTS text file (a 30-character header
// beginning "SIMISA@@@@@@@@@@JINX", then nested blocks "name ( values ... )")
// into a TrmTreeNonView, or in check-only mode only decides whether the text
// is well formed. The outcome is a status with a line and a column.
//
// Readers never throw on bad content: every failure of the text is a status.
// ParseSIMISAText() throws ESIMISAParseException only when asked to (noRaise
// false). A file that cannot be read is not a parse status: the loaders return
// nullptr with status.FileError set and the reason in status.FileErrorText.

#include "text/trmtreenonview.h"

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
};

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
// The status text formatted with LineNo and ColNo, in that order ("%d" takes
// the next value; "%%" is a percent sign).
QString SIMISAStatusMessage(const TSIMISAParseMetadata &status);

// Formats a message text the way the status texts are written: "%d" and "%s"
// take the next argument, "%N:d" / "%N:s" the N-th (0-based), "%%" is "%".
// Missing arguments leave the specifier as it is.
QString FormatSIMISAMessage(const QString &format, const QStringList &args);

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
// (the caller owns it; its Data() holds the header when checkSignature is set)
// or nullptr on failure; with noRaise false a failure throws
// ESIMISAParseException instead. With buildTree false the text is checked by
// the same rules and an empty tree is returned on success. With lazyIndex the
// tree's path index is built when first read (TrmCustomTreeNonView::
// SetLazyIndex), for callers that look up few paths by walking the tree.
std::unique_ptr<TrmTreeNonView> ParseSIMISAText(const QString &text, TSIMISAParseMetadata &status,
                                                bool checkSignature = true, bool noRaise = true,
                                                bool buildTree = true, bool lazyIndex = false);

// Reads a file: all bytes, decoded by byte-order mark (else the 8-bit code
// page, see textcodec.h), line breaks normalised to CR LF with a final one.
// Returns false (with errorText) when the file cannot be opened or read.
bool ReadSIMISAFileText(const QString &fileName, QString &text, QString *errorText = nullptr);

// Loads and parses a file. Returns the tree (caller owns it) or nullptr. When
// quiet is false a failure, a parse failure or an unreadable file, is passed
// to the parse-error reporter. An unreadable file gives nullptr with
// status.FileError set. lazyIndex: see ParseSIMISAText().
TrmTreeNonView *LoadSIMISAFile(const QString &fileName, TSIMISAParseMetadata &status,
                               bool checkSignature = true, bool quiet = true,
                               bool buildTree = true, bool lazyIndex = false);

// Loads and parses a file only for its status. message receives the status
// message (the plain success text on success), or for an unreadable file the
// reason (status.FileError set). Never calls the reporter.
void CheckSIMISAFile(const QString &fileName, TSIMISAParseMetadata &status, bool checkSignature,
                     QString &message, bool buildTree = false);
