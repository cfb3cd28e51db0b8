// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CONSIST argument of the commands that read one consist: a file, or a
// consist name in TRAINS/CONSISTS of the installation.

#include <QString>

namespace cli {

class Context;
struct Arity;

// The commands take exactly one CONSIST.
Arity consistArity();

// Finds the consist `argument` names ("hb_mixed" finds
// TRAINS/CONSISTS/hb_mixed.con) and the installation it belongs to (--msts,
// else the one the file lies in). On failure prints "<command>: ..." or
// "<argument>: no such consist" and returns false (the caller then returns
// ExitUsage).
bool consistArgument(const Context &context, const QString &argument, QString *file, QString *msts);

} // namespace cli
