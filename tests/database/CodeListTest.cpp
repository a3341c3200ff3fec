// The stored code list read and written by its one helper: the text before the
// first bar is no code, codes are never cut or trimmed, and what is written
// reads back as itself.
#include "database/CodeList.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CodeListTest, ReadsEachStoredFormAsTheCodesItHolds)
{
    struct Case
    {
        QString stored;
        QStringList codes;
    };
    const Case cases[] = {
        {u""_s, {}},
        {u"|"_s, {}},
        {u"|4"_s, {u"4"_s}},
        {u"|4|12|30"_s, {u"4"_s, u"12"_s, u"30"_s}},
        // Written without the leading bar: the first piece is no code.
        {u"4|12"_s, {u"12"_s}},
        {u"4"_s, {}},
        {u"|100"_s, {u"100"_s}},
        {u"|CT"_s, {u"CT"_s}},
        {u"|X|NUC"_s, {u"X"_s, u"NUC"_s}},
        {u"|4||12"_s, {u"4"_s, u"12"_s}},
        // Blanks around a code do not count, as at sign-in.
        {u"| 35 |  |"_s, {u"35"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(codelist::codes(c.stored), c.codes);
        if (!c.codes.isEmpty()) {
            EXPECT_EQ(codelist::codes(codelist::write(c.codes)), c.codes);
        }
    }
}

TEST(CodeListTest, WritesOneBarBeforeEveryCodeAndFindsOnlyWholeCodes)
{
    EXPECT_EQ(codelist::write({}), u""_s);
    EXPECT_EQ(codelist::write({u"4"_s, u"12"_s, u"30"_s}), u"|4|12|30"_s);
    EXPECT_TRUE(codelist::contains(u"|1|35|40"_s, u"35"_s));
    EXPECT_FALSE(codelist::contains(u"|1|135"_s, u"35"_s));
    EXPECT_FALSE(codelist::contains(u"|3"_s, u"35"_s));
    EXPECT_FALSE(codelist::contains(u"|035"_s, u"35"_s));
    EXPECT_FALSE(codelist::contains(u"35|1"_s, u"35"_s));
    EXPECT_FALSE(codelist::contains(u"|4||12"_s, u""_s));
}

} // namespace
