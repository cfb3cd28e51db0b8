#include "operations/stocklist/psfile.h"

QString TPSFileList::GetCommaText() const
{
    QString text;
    bool first = true;
    for (const TPSFile &f : *this) {
        if (!first)
            text += QLatin1String(", ");
        first = false;
        text += f.FileName;
    }
    return text;
}

QString TPSFileList::GetQuotedCommaText(QChar quot) const
{
    const QString doubled = QString(quot) + quot;
    QString text;
    bool first = true;
    for (const TPSFile &f : *this) {
        if (!first)
            text += QLatin1String(", ");
        first = false;
        QString name = f.FileName;
        name.replace(quot, doubled);
        text += quot + name + quot;
    }
    return text;
}
