// The SOP look-up: a section's procedures by typed text, or one by its code.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SopProceduresTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        const QVariantList rows[] = {
            {u"SOP-01"_s, u"XR"_s, u"Chest positioning"_s, u"QP-7"_s, u"Stand the patient."_s},
            {u"SOP-02"_s, u"XR"_s, u"Contrast 100% check"_s, u"QP-8"_s, QVariant()},
            {u"SOP_03"_s, u"XR"_s, u"Abdomen"_s, QVariant(), u"Lie down."_s},
            {u"SOP-01"_s, u"CT"_s, u"CT chest"_s, u"QP-9"_s, u"Scan."_s},
        };
        for (const auto &r : rows) {
            db().execute(u"INSERT INTO radiology.tbRadSOP (SOPCode, Department, SOPTitle, QPNumber,"
                         u" SOPDescription) VALUES (?, ?, ?, ?, ?)"_s,
                         r);
        }
    }
    QStringList codes(const QString &text, const QString &mode, const QString &section = u"XR"_s)
    {
        QStringList out;
        for (const auto &r : db().call(u"RADIOLOGY..spRadio_LoadSOP"_s, {section, text, mode})) {
            out.append(r[u"SOPCode"_s].toText() + u'/' + r[u"Department"_s].toText());
        }
        return out;
    }
};

TEST_P(SopProceduresTest, SearchByTextOrCode)
{
    // Mode '1': the section's SOPs whose title or code holds the text, any case, by title.
    EXPECT_EQ(codes(u""_s, u"1"_s), (QStringList{u"SOP_03/XR"_s, u"SOP-01/XR"_s, u"SOP-02/XR"_s}));
    EXPECT_EQ(codes(u"CHEST"_s, u"1"_s), QStringList{u"SOP-01/XR"_s});
    EXPECT_EQ(codes(u"sop-0"_s, u"1"_s), (QStringList{u"SOP-01/XR"_s, u"SOP-02/XR"_s}));
    // Wildcard characters in the text are taken as typed.
    EXPECT_EQ(codes(u"100%"_s, u"1"_s), QStringList{u"SOP-02/XR"_s});
    EXPECT_EQ(codes(u"P_0"_s, u"1"_s), QStringList{u"SOP_03/XR"_s});
    EXPECT_EQ(codes(u"' OR 1=1 --"_s, u"1"_s), QStringList());
    // Mode '2': one SOP by its exact code, in the section only.
    const auto one = db().call(u"RADIOLOGY..spRadio_LoadSOP"_s, {u"CT"_s, u"SOP-01"_s, u"2"_s});
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first()[u"SOPTitle"_s].toText(), u"CT chest"_s);
    EXPECT_EQ(one.first()[u"QPNumber"_s].toText(), u"QP-9"_s);
    EXPECT_EQ(one.first()[u"SOPDescription"_s].toText(), u"Scan."_s);
    EXPECT_EQ(codes(u"sop-01"_s, u"2"_s), QStringList());
    EXPECT_THROW(codes(u"x"_s, u"3"_s), db::Error);
}

RIS_INSTANTIATE_DB_TEST(SopProceduresTest);

} // namespace
