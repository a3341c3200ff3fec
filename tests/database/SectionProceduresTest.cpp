// The section list procedures: add a section, edit it, read the list back.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Saves sections through the save procedure and checks what is stored afterwards. Both tests first
// store standard sections with Fixture, so a type ID can meet an existing row or a new one. The
// first test reads the result back through the list procedure, by column position. The second
// makes calls that must fail and compares the whole table as read before and after them.
class SectionProceduresTest : public testsupport::DbTest
{
};

TEST_P(SectionProceduresTest, SaveAddsANewTypeIdAndEditsAnExistingOne)
{
    // This row takes type ID 1, so the save with "2" below has to add a row and the save with "1"
    // has to edit this one.
    testsupport::Fixture(db()).standardSection(u"XRAY"_s);
    db().call(u"Radiology..Radiology_SaveRevenues"_s,
              {u"2"_s,
               u"Cath Lab"_s,
               u"CL"_s,
               u"CATH"_s,
               u"IMG9"_s,
               u"CATH LAB"_s,
               u"C"_s,
               u"1"_s,
               u"0"_s,
               u"LCL"_s});
    // Edit of the X-ray row: values as typed, the table names kept.
    db().call(u"RADIOLOGY..RADIOLOGY_SAVEREVENUES"_s,
              {u"1"_s,
               u"O'Brien wing X-ray"_s,
               u"XR"_s,
               u"XRAY"_s,
               u"IMG1"_s,
               u"X-RAY"_s,
               u"X"_s,
               u"0"_s,
               u"1"_s,
               u""_s});

    const auto rows = db().call(u"Radiology..Radiology_GetRevenues"_s);
    ASSERT_EQ(rows.size(), 2);
    const auto &xray = rows[0];
    // The list's order is not the order of the arguments: "XR", the third argument, comes back at
    // index 3, and "CATH", the fourth, at index 2.
    EXPECT_EQ(xray.count(), 11);
    EXPECT_EQ(xray[0].toInt(), 1);
    EXPECT_EQ(xray[1].toText(), u"O'Brien wing X-ray"_s);
    EXPECT_EQ(xray[3].toText(), u"XR"_s);
    // No argument of the edit holds this table name. It comes from the row stored first, so an
    // edit that replaced the whole row would lose it.
    EXPECT_EQ(xray[6].toText(), u"tbXRRequest"_s);
    EXPECT_EQ(xray[8].toText(), u"0"_s);
    EXPECT_EQ(xray[9].toText(), u"1"_s);
    const auto &cath = rows[1];
    EXPECT_EQ(cath[0].toInt(), 2);
    EXPECT_EQ(cath[2].toText(), u"CATH"_s);
    EXPECT_EQ(cath[7].toText(), u"C"_s);
    EXPECT_EQ(cath[10].toText(), u"LCL"_s);
    EXPECT_EQ(cath.name(5), u"Section Name"_s);
}

// A type ID that is not a whole number once stored as 0, 3 or the lowest 64-bit
// number and overwrote a section; now the call fails naming the parameter and
// the sections are as they were.
TEST_P(SectionProceduresTest, AWrongTypeIdIsRefusedAndNoSectionChanges)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    // The rows are compared by index at the end, so both reads need the same fixed order.
    const auto before
        = db().select(u"SELECT * FROM radiology.tbRadiologyRevenues ORDER BY Gtype"_s);
    // 2.5 and 1e300 come both as text and as numbers, since the two reach the procedure as
    // different types.
    const QVariant payloads[]
        = {u"abc"_s, u"' OR 1=1 --"_s, u"2.5"_s, u"1e300"_s, u""_s, 2.5, 1e300, QVariant()};
    for (const QVariant &typeId : payloads) {
        SCOPED_TRACE(typeId.toString().toStdString());
        try {
            db().call(u"Radiology..Radiology_SaveRevenues"_s,
                      {typeId,
                       u"Hostile"_s,
                       u"HX"_s,
                       u"XRAY"_s,
                       u"IMG1"_s,
                       u"HOSTILE"_s,
                       u"H"_s,
                       u"1"_s,
                       u"0"_s,
                       u""_s});
            // FAIL() returns from the test, so one accepted ID ends it at once, with the payload
            // named by the trace.
            FAIL() << "the type ID must be refused";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.description().contains(u"@TypeID"_s)) << e.description().toStdString();
        }
    }
    try {
        // Only two of the ten arguments are given, and the error has to name one that is absent.
        db().call(u"Radiology..Radiology_SaveRevenues"_s, {u"3"_s, u"Nine arguments"_s});
        FAIL() << "a call with arguments missing must be refused";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.description().contains(u"'@RevenueID'"_s)) << e.description().toStdString();
    }
    const auto after = db().select(u"SELECT * FROM radiology.tbRadiologyRevenues ORDER BY Gtype"_s);
    // A fatal check, because the loop below uses the same index on both lists.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].values(), before[i].values());
    }
}

RIS_INSTANTIATE_DB_TEST(SectionProceduresTest);

} // namespace
