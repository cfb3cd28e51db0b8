#include "cli/output.h"

#include <cstdio>

namespace cli {

namespace {
void write(FILE *f, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
}
} // namespace

void out(const QString &text) { write(stdout, text); }
void err(const QString &text) { write(stderr, text); }
void outLine(const QString &line) { write(stdout, line + u'\n'); }
void errLine(const QString &line) { write(stderr, line + u'\n'); }

} // namespace cli
