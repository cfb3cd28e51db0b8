// SPDX-License-Identifier: GPL-3.0-or-later
// make-icons OUTDIR: writes the program's icon into OUTDIR as the hicolor
// theme lays it out (OUTDIR/<n>x<n>/apps/velnor.png), for installing.
#include "render/appicon.h"
#include "text/atomicsave.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exactly one argument, OUTDIR, is accepted; a wrong count exits with 2, the same status as
    // every other failure here.
    if (args.size() != 2) {
        std::fputs("usage: make-icons OUTDIR\n", stderr);
        return 2;
    }
    for (const int size : render::appIconSizes()) {
        // For OUTDIR out and size 48 this gives "out/48x48/apps".
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded into memory before anything is saved, so a failed render writes no
        // file for that size.
        if (!QDir().mkpath(dir) || !render::renderAppIcon(size).save(&buffer, "PNG")) {
            std::fprintf(stderr, "make-icons: cannot draw %s\n", qPrintable(dir));
            return 2;
        }
        const QString file = dir + QStringLiteral("/velnor.png");
        QString error;
        // The first failure stops the loop, so icons of sizes already written stay in place.
        if (!saveFileAtomically(file, png, &error)) {
            std::fprintf(stderr, "make-icons: %s\n", qPrintable(error));
            return 2;
        }
    }
    return 0;
}
