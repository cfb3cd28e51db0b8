#pragma once
// Everything velnor-cli prints is UTF-8.

#include <QString>

namespace cli {

void out(const QString &text); // stdout, as is
void err(const QString &text); // stderr, as is
void outLine(const QString &line);
void errLine(const QString &line);

} // namespace cli
