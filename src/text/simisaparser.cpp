// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/simisaparser.h"

#include "text/parseerrorcollector.h"
#include "text/regularfile.h"
#include "text/textcodec.h"
#include "text/textformat.h"


#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <atomic>
#include <bit>
#include <thread>
#include <vector>

namespace {

// Texts the localization may replace; the built-in ones until it does.
struct LocalizedTexts
{
    const QStringList builtin;
    QStringList current = builtin;

    // Taken only as a whole list of the same size.
    void set(const QStringList &texts)
    {
        if (texts.size() == builtin.size())
            current = texts;
    }
    void reset() { current = builtin; }
    QString at(int index) const
    {
        return index >= 0 && index < current.size() ? current.at(index) : QString();
    }
};

LocalizedTexts &statusTexts()
{
    static LocalizedTexts texts{{
        QStringLiteral("Успешный синтаксический анализ"),
        QStringLiteral("Превышена максимальная глубина вложенности узлов (%d)"),
        QStringLiteral("Сигнатура текстового формата не найдена!"),
        QStringLiteral("На синтаксический анализ передан пустой блок данных!"),
        QStringLiteral("В структуре имеются лишние открывающие скобки в количестве %d!"),
        QStringLiteral("Обнаружена лишняя закрывающая скобка, строка %d, символ %d"),
        QStringLiteral("Отсутствует имя узла, строка %d, символ %d"),
        QStringLiteral("Двоичные файлы не поддерживаются!"),
        QStringLiteral("Неизвестная ошибка синтаксического анализа!"),
    }};
    return texts;
}

LocalizedTexts &fileErrorTexts()
{
    static LocalizedTexts texts{{
        QStringLiteral("Cannot open file \"%s\": %s"),
        QStringLiteral("Cannot read file \"%s\": %s"),
        QStringLiteral("it is a folder"),
        QStringLiteral("it is not a regular file"),
        QStringLiteral("it is larger than 64 MiB, which no MSTS text file is"),
    }};
    return texts;
}

// The reporter and the thread that installed it: a window shows what it
// reports, so reports of other threads (workers whose results say what they
// could not read) never reach it, nor a collector another thread fills.
TParseErrorReporter &reporterSlot()
{
    static TParseErrorReporter reporter;
    return reporter;
}

std::atomic<std::thread::id> &reporterThread()
{
    static std::atomic<std::thread::id> owner{std::this_thread::get_id()};
    return owner;
}

TParseErrorReporter &installReporter(TParseErrorReporter reporter)
{
    reporterThread() = std::this_thread::get_id();
    return reporterSlot() = std::move(reporter);
}

constexpr bool isBlank(char16_t c)
{
    return c == 9 || c == 10 || c == 13 || c == 32;
}

// Every character that can do more than extend the token (blanks,
// parentheses, "+", "#" and the double quote) lies at or below '+'. The scan
// passes the characters above it in runs; the few others at or below it that
// only extend the token ("!", "%", "*", control characters) take the slow way
// one at a time, with the same result.
constexpr char16_t kLastSpecial = u'+';

// The first position from j on whose unit is at most '+', or n.
inline qsizetype nextLowUnit(const char16_t *p, qsizetype j, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi16(kLastSpecial);
    const __m128i zero = _mm_setzero_si128();
    while (j + 8 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + j));
        // Zero where a unit is at most '+' (unsigned).
        const int low = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, limit), zero));
        if (low != 0)
            return j + std::countr_zero(unsigned(low)) / 2;
        j += 8;
    }
#endif
    while (j < n && p[j] > kLastSpecial)
        ++j;
    return j;
}

bool isRawBlockName(QStringView name)
{
    auto same = [](QStringView a, QLatin1StringView lower) {
        if (a.size() != lower.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            char16_t c = a[i].unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
            if (c != char16_t(lower[i].unicode()))
                return false;
        }
        return true;
    };
    return same(name, QLatin1StringView("comment")) || same(name, QLatin1StringView("skip")) ||
           same(name, QLatin1StringView("_skip")) || same(name, QLatin1StringView("_info"));
}

struct ScanResult
{
    TSIMISAParseStatus status;
    int line;
    int col;
};

// The line and column of character at, counted from begin (line `line`,
// column 1): a CR starts the next line at column 0, an LF leaves the column
// alone, any other character moves it on. Only a failure needs them, so the
// scan leaves them to this.
ScanResult positionAt(const char16_t *p, qsizetype begin, qsizetype at, int line,
                      TSIMISAParseStatus status)
{
    int col = 1;
    for (qsizetype k = begin + 1; k <= at; ++k) {
        if (p[k] == u'\r') {
            ++line;
            col = 0;
        } else if (p[k] != u'\n') {
            ++col;
        }
    }
    return {status, line, col};
}

// One pass over the body. The token buffer is always a contiguous run of the
// body (every step either appends the current character or empties it), so
// it is kept as a range and only copied when it becomes a node.
template <bool Build>
ScanResult scanBody(const char16_t *p, qsizetype begin, qsizetype n, int line,
                    TrmTreeNonViewNodes *nodes)
{
    using Node = TrmTreeNonViewNode;
    int d = 0;
    qsizetype tokStart = -1;
    qsizetype tokEnd = -1;
    Node *P = nullptr;
    // Without a tree, the texts of P and its ancestors, so that the raw-block
    // test sees the same block name as with one (a closed block's name must
    // not linger: "comment ( a ) \x01 ( b )" has no raw block).
    std::vector<QStringView> openNames;
    // The reader's state: inside a quoted text, right after a glued
    // quote ("+), inside a raw block or a comment.
    enum : unsigned { kQuoted = 1, kGlued = 2, kRaw = 4, kComment = 8 };
    unsigned mode = 0;
    int rawLevel = -1;

    auto takeT = [&]() -> QStringView {
        if (tokStart < 0)
            return {};
        qsizetype a = tokStart, b = tokEnd;
        tokStart = -1;
        while (a < b && p[a] <= 32)
            ++a;
        while (b > a && p[b - 1] <= 32)
            --b;
        return QStringView(p + a, b - a);
    };
    auto append = [&](qsizetype i) {
        if (tokStart < 0)
            tokStart = i;
        tokEnd = i + 1;
    };
    auto flush = [&](Node *parent) {
        const QStringView t = takeT();
        if constexpr (Build) {
            if (!t.isEmpty())
                nodes->AddChild(parent, t);
        }
    };
    // P := the parent of P.
    auto leave = [&] {
        if constexpr (Build) {
            if (P)
                P = P->Parent();
        } else if (!openNames.empty()) {
            openNames.pop_back();
        }
    };

    qsizetype i = begin;
    while (i < n) {
        const char16_t c = p[i];
        if (c > kLastSpecial) {
            // A run of them in one go: the token grows.
            const qsizetype j = nextLowUnit(p, i + 1, n);
            append(i);
            tokEnd = j;
            i = j;
            continue;
        }
        // Blanks end a token, outside quotes, glued texts and raw blocks; a
        // comment ends at the end of its line. They come between most tokens,
        // so they are asked for first.
        if (isBlank(c) && (mode == 0 || (mode == kComment && c == u'\r'))) {
            mode = 0;
            // The blanks that follow find the same state and do nothing: pass
            // them in one go, which is also the look forward for "(".
            qsizetype j = i + 1;
            while (j < n && isBlank(p[j]))
                ++j;
            const QStringView t = takeT();
            if (!t.isEmpty()) {
                Node *N = nullptr;
                if constexpr (Build)
                    N = nodes->AddChild(P, t);
                if (j < n && p[j] == u'(') {
                    if constexpr (Build)
                        P = N;
                    else
                        openNames.push_back(t);
                }
            }
            i = j;
            continue;
        }
        if (c == u'(' && !(mode & kQuoted)) {
            if (d == SIMISAMaxDepth)
                return {psMaxExceeded, SIMISAMaxDepth, 0};
            ++d;
            if (mode & (kRaw | kComment)) {
                append(i);
            } else {
                const QStringView t = takeT();
                qsizetype jumpTo = -1;
                if (!t.isEmpty()) {
                    if constexpr (Build)
                        P = nodes->AddChild(P, t);
                    else
                        openNames.push_back(t);
                } else {
                    qsizetype k = i - 1;
                    while (k >= begin && isBlank(p[k]))
                        --k;
                    if (k < begin || p[k] == u'(' || p[k] == u')')
                        return positionAt(p, begin, i, line, psMissingNode);
                    qsizetype j = i + 1;
                    while (j < n && isBlank(p[j]))
                        ++j;
                    if (j < n && p[j] == u')') {
                        // Blanks between the parentheses: one empty value.
                        if constexpr (Build)
                            nodes->AddChild(P, QString());
                        jumpTo = j;
                    }
                }
                QStringView name;
                if constexpr (Build)
                    name = P ? P->TextView() : QStringView();
                else
                    name = openNames.empty() ? QStringView() : openNames.back();
                if (isRawBlockName(name)) {
                    mode |= kRaw;
                    rawLevel = d;
                }
                if (jumpTo >= 0) {
                    i = jumpTo;
                    continue;
                }
            }
        } else if (c == u')' && !(mode & kQuoted)) {
            --d;
            if (d < 0)
                return positionAt(p, begin, i, line, psExtraRightPar);
            // A raw block or a comment ends only at its own level.
            if ((mode & (kRaw | kComment)) && d + 1 != rawLevel) {
                append(i);
            } else {
                mode &= (mode & kRaw) ? ~unsigned(kGlued | kRaw)
                                      : ~unsigned(kGlued | kComment);
                flush(P);
                leave();
            }
        } else {
            // The two characters before this one in the body (0 before it).
            const char16_t prev1 = i > begin ? p[i - 1] : 0;
            const char16_t prev2 = i - 1 > begin ? p[i - 2] : 0;
            if (c == u'+' && prev1 == u'"') {
                mode |= kGlued;
            } else if (c == u'#' && !(mode & kQuoted) && isBlank(prev1)) {
                mode |= kComment;
                rawLevel = d;
                flush(P);
            } else if (c == u'"' && !(mode & (kRaw | kComment)) &&
                       (prev1 != u'\\' || prev2 == u'\\')) {
                mode ^= kQuoted;
            }
            append(i);
        }
        ++i;
    }
    if (d > 0)
        return {psExtraLeftPar, d, 0};
    flush(nullptr);
    return {psSuccessful, 0, 0};
}

} // namespace

QString SIMISAStatusName(TSIMISAParseStatus status)
{
    static const char *const names[SIMISAParseStatusCount] = {
        "psSuccessful",    "psMaxExceeded",   "psSigNotFound",
        "psEmptyData",     "psExtraLeftPar",  "psExtraRightPar",
        "psMissingNode",   "psBinaryFile",    "psError",
    };
    if (int(status) >= SIMISAParseStatusCount)
        return QString();
    return QString::fromLatin1(names[status]);
}

void SetSIMISAStatusTexts(const QStringList &nineTexts)
{
    statusTexts().set(nineTexts);
}

void ResetSIMISAStatusTexts()
{
    statusTexts().reset();
}

QString SIMISAStatusText(TSIMISAParseStatus status)
{
    return statusTexts().at(status);
}

QString SIMISAStatusMessage(const TSIMISAParseMetadata &status)
{
    return fmt(SIMISAStatusText(status.Status), status.LineNo, status.ColNo);
}

void SetSIMISAFileErrorTexts(const QStringList &texts)
{
    fileErrorTexts().set(texts);
}

void ResetSIMISAFileErrorTexts()
{
    fileErrorTexts().reset();
}

QString SIMISAFileErrorText(TSIMISAFileErrorText which)
{
    return fileErrorTexts().at(which);
}

ESIMISAParseException::ESIMISAParseException(const TSIMISAParseMetadata &status)
    : m_status(status), m_message(SIMISAStatusMessage(status)), m_utf8(m_message.toUtf8())
{
}

void SetParseErrorReporter(TParseErrorReporter reporter)
{
    installReporter(std::move(reporter));
}

void ReportParseError(const QString &message)
{
    if (reporterThread().load() != std::this_thread::get_id())
        return;
    if (const TParseErrorReporter &r = reporterSlot())
        r(message);
}

// Beside the reporter slot it stands in for.
ParseErrorCollector::ParseErrorCollector() : m_previous(std::move(reporterSlot()))
{
    installReporter([this](const QString &message) {
        if (!m_seen.contains(message)) {
            m_seen.insert(message);
            m_messages.append(message);
        }
    });
}

ParseErrorCollector::~ParseErrorCollector()
{
    installReporter(std::move(m_previous));
}

QString ParseErrorCollector::joined() const
{
    QString text = m_messages.join(QStringLiteral("\n\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::unique_ptr<TrmTreeNonView> ParseSIMISAText(const QString &text, TSIMISAParseMetadata &status,
                                                SIMISALoadOptions options)
{
    const bool checkSignature = options.testFlag(SIMISALoadOption::CheckSignature);
    const bool noRaise = !options.testFlag(SIMISALoadOption::Raise);
    const bool buildTree = !options.testFlag(SIMISALoadOption::CheckOnly);
    status.Status = psError;
    auto fail = [&](TSIMISAParseStatus s, int line, int col) -> std::unique_ptr<TrmTreeNonView> {
        status.Status = s;
        status.LineNo = line;
        status.ColNo = col;
        if (!noRaise)
            throw ESIMISAParseException(status);
        return nullptr;
    };

    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    {
        qsizetype k = 0;
        while (k < n && p[k] <= 32)
            ++k;
        if (k == n)
            return fail(psEmptyData, 0, 0);
    }

    int line = 1;
    qsizetype begin = checkSignature ? SIMISAHeaderLength : 0;
    while (begin < n - 1 && isBlank(p[begin])) {
        if (p[begin] == u'\r')
            ++line;
        ++begin;
    }
    begin = std::min(begin, n);

    QString header;
    if (checkSignature) {
        if (!QStringView(text).contains(SIMISASignature))
            return fail(psSigNotFound, 0, 0);
        header = text.left(SIMISAHeaderLength);
        if (header.contains(QLatin1StringView("0d1b")))
            return fail(psBinaryFile, 0, 0);
    }

    auto tree = std::make_unique<TrmTreeNonView>();
    // The nodes are keyed in one go, when the index is first read: a tree
    // that is only walked never pays for it.
    tree->SetLazyIndex(true);
    tree->SetData(header);
    const ScanResult r = buildTree ? scanBody<true>(p, begin, n, line, tree->Items())
                                   : scanBody<false>(p, begin, n, line, nullptr);
    if (r.status != psSuccessful) {
        tree.reset();
        return fail(r.status, r.line, r.col);
    }
    tree->SetLazyIndex(options.testFlag(SIMISALoadOption::LazyIndex));
    tree->Items()->Squeeze();
    status.Status = psSuccessful;
    return tree;
}

bool ReadSIMISAFileBytes(const QString &fileName, QByteArray &bytes, QString *errorText)
{
    const TRegularFileRead read = readRegularFile(fileName, MSTSTextFileLimit, &bytes);
    if (read.ok())
        return true;
    if (errorText) {
        const TSIMISAFileErrorText what =
            read.status == TRegularFileStatus::CannotRead ? fetCannotRead : fetCannotOpen;
        *errorText = fmt(SIMISAFileErrorText(what), fileName, regularFileReason(read));
    }
    return false;
}

QString SIMISATextOfBytes(const QByteArray &bytes)
{
    return NormalizeLineBreaks(DecodeMSTSBytes(bytes));
}

bool ReadSIMISAFileText(const QString &fileName, QString &text, QString *errorText,
                        qint64 *fileSize)
{
    QByteArray bytes;
    if (!ReadSIMISAFileBytes(fileName, bytes, errorText))
        return false;
    if (fileSize)
        *fileSize = bytes.size();
    text = SIMISATextOfBytes(bytes);
    return true;
}

namespace {
// Reads the file for the loaders; an unreadable file is recorded in status.
bool readForLoad(const QString &fileName, TSIMISAParseMetadata &status, QString &text)
{
    status.FileError = false;
    status.FileErrorText.clear();
    status.FileSize = -1;
    if (ReadSIMISAFileText(fileName, text, &status.FileErrorText, &status.FileSize))
        return true;
    status.Status = psError;
    status.FileError = true;
    return false;
}
} // namespace

std::unique_ptr<TrmTreeNonView> LoadSIMISAFile(const QString &fileName,
                                               TSIMISAParseMetadata &status,
                                               SIMISALoadOptions options)
{
    QString text;
    std::unique_ptr<TrmTreeNonView> tree;
    if (readForLoad(fileName, status, text))
        tree = ParseSIMISAText(text, status, options & ~SIMISALoadOptions(SIMISALoadOption::Raise));
    if (options.testFlag(SIMISALoadOption::Report))
        ReportSIMISAStatus(fileName, status);
    return tree;
}

void ReportSIMISAStatus(const QString &fileName, const TSIMISAParseMetadata &status)
{
    if (status.FileError)
        ReportParseError(status.FileErrorText);
    else if (status.Status != psSuccessful)
        ReportParseError(fileName + QStringLiteral(":\r\n") + SIMISAStatusMessage(status));
}

void CheckSIMISAFile(const QString &fileName, TSIMISAParseMetadata &status, QString &message,
                     SIMISALoadOptions options)
{
    QString text;
    if (!readForLoad(fileName, status, text)) {
        message = status.FileErrorText;
        return;
    }
    ParseSIMISAText(text, status, options & ~SIMISALoadOptions(SIMISALoadOption::Raise));
    message = SIMISAStatusMessage(status);
}
