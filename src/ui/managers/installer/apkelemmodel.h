// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installer's file list: the package's entries where PackageInstaller
// keeps them (no copies). Columns: the file name with its check mark, the
// relative name, the size in KB, whether it exists in the working folder and
// differs; refused entries light red, marked ones light green, the others
// cream.

#include "packages/packageinstaller.h"
#include "ui/common/titledtablemodel.h"

class TAPKElemModel : public ListTableModel<QList<TAPKElem>>
{
public:
    TAPKElemModel(const QList<TAPKElem> &files, QObject *parent);

    // The titles in the current language.
    void retranslate();

protected:
    QVariant itemData(const TAPKElem &e, const QModelIndex &index, int role) const override;
};

// A size in KB as the installer shows it.
QString installerKb(qint64 bytes);
