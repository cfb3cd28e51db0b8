// SPDX-License-Identifier: GPL-3.0-or-later
// The online lookup's address: placeholders replaced, values percent-encoded.

#include "core/msts/onlinelookup.h"

#include <gtest/gtest.h>

// Each case feeds a link template and an MSTS file path to onlineLookupAddress. Per the first
// case, %tsfne% becomes the whole path, %tsfnwe% the file name without extension, %tsfe% the
// extension and %tsdir% the name of the file's folder.
TEST(OnlineLookup, PlaceholdersGetEncodedValues)
{
    struct Case
    {
        const char *name;
        QString link;
        QString file;
        QString expected;
    };
    // In the second case, the name x?y#z=1% and the folder A&B Stock keep their ?, #, =, %, & and
    // space only as %3F, %23, %3D, %25, %26 and %20, so the query keeps exactly its two
    // parameters.
    const Case cases[] = {
        {"all four", QStringLiteral("https://db.example/?f=%tsfne%&n=%tsfnwe%&e=%tsfe%&d=%tsdir%"),
         QStringLiteral("/msts/TRAINS/TRAINSET/VL80S/vl80s_a.eng"),
         QStringLiteral("https://db.example/?f=%2Fmsts%2FTRAINS%2FTRAINSET%2FVL80S%2Fvl80s_a.eng"
                        "&n=vl80s_a&e=eng&d=VL80S")},
        {"values that would change the address are encoded",
         QStringLiteral("https://db.example/q?n=%tsfnwe%&d=%tsdir%"),
         QStringLiteral("/m/TRAINSET/A&B Stock/x?y#z=1%.wag"),
         QStringLiteral("https://db.example/q?n=x%3Fy%23z%3D1%25&d=A%26B%20Stock")},
        {"no placeholders", QStringLiteral("https://db.example/"), QStringLiteral("/m/a.eng"),
         QStringLiteral("https://db.example/")},
        {"placeholder twice", QStringLiteral("%tsfe%-%tsfe%"), QStringLiteral("/m/a.sms"),
         QStringLiteral("sms-sms")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(onlineLookupAddress(c.link, c.file), c.expected) << c.name;
}
