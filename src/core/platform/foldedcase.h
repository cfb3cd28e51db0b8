// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Letter case as the path resolver (pathresolver.h) ignores it, for every
// table and comparison of names or paths that must agree with it.

#include <QString>
#include <QStringView>

#include <cstddef>

// A path or name in the form the resolver compares without regard to case
// (QString::toCaseFolded(), quicker for the plain ASCII names MSTS uses). Two
// names are the same ignoring case when their folded forms are equal.
QString foldedCase(const QString &name);
// A hash and an equality that agree with comparing foldedCase() forms, without
// making them: for tables keyed by names or paths ignoring case.
size_t foldedCaseHash(QStringView name);
bool sameFoldedCase(QStringView a, QStringView b);
