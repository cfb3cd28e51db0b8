// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rolling-stock files of the required-rolling-stock list: one entry per
// file that an activity's consists name, with its rolling-stock id in the
// database.

#include <QChar>
#include <QList>
#include <QString>

class TPSFile
{
public:
    QString FileName; // the file's name without extension, as the consist names it
    QString FileDir;  // its folder under TRAINS/TRAINSET
    // Its rolling-stock id in the database (COM_TRAINSET.FID), -1 when the
    // database does not know the name.
    qint32 FileID = -1;
};

class TPSFileList : public QList<TPSFile>
{
public:
    using QList<TPSFile>::QList;

    // Every FileName joined with ", "; empty for an empty list.
    QString GetCommaText() const;
    // The same, each name enclosed in `quot` with every `quot` inside doubled:
    // names a and b'c with ' give "'a', 'b''c'".
    QString GetQuotedCommaText(QChar quot) const;
};
