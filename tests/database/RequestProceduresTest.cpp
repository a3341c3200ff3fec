// The procedures of request entry: what each writes for each argument list its
// callers send, read back; free text stored exactly; requests in the request
// list with the worklist's status; numbers taken by two workstations at once.
#include "data/ChargeSlipNumbers.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Turns a brace list of strings into call arguments that are all text, numbers and flags included,
// so "2" and "250.00" reach the procedure as strings and it has to convert them. Where a call
// needs a real date or integer, the test builds its list by hand instead.
QVariantList texts(std::initializer_list<QString> values)
{
    QVariantList out;
    for (const auto &v : values) {
        out.append(v);
    }
    return out;
}

// The out-patient charge of an X-ray exam line, as the save sends it: 21
// arguments, then the 16 of the long form, then the four of site GX.
QVariantList outChargeArgs(int count)
{
    // The order is the procedure's positional order, so tests patch values by index: 0 section
    // type, 2 exam, 3 quantity, 8 charge slip, 18 doctor's name, 22 contrast media, 29 reason, 30
    // brief history. Inserting a value in the middle shifts these indexes in the other tests of
    // the file.
    QVariantList args = texts(
        {u"1"_s,         u"O-1001A"_s, u"XR01"_s,  u"2"_s,    u"250.00"_s, u"H-77"_s,
         u"D1"_s,        u"E5"_s,      u"C517X"_s, u"OPD"_s,  u"1"_s,      u"2"_s,
         u""_s,          u""_s,        u""_s,      u""_s,     u""_s,       u"B"_s,
         u"Cruz, Ana"_s, u"1"_s,       u"XR"_s,    u"W-9"_s,  u"iodine"_s, u"1.1"_s,
         u"yes"_s,       u"no"_s,      u"spine"_s, u"fall"_s, u"none"_s,   u"patient`s pain"_s,
         u"cough"_s,     u"1"_s,       u"1"_s,     u"D2"_s,   u"0"_s,      u"1"_s,
         u"0"_s,         u""_s,        u""_s,      u""_s,     u"T9"_s});
    // A shorter form is a plain prefix of the longest one: 21 keeps indexes 0 to 20, 37 keeps 0 to
    // 36, and 41 keeps everything up to the technologist T9 at index 40.
    return args.mid(0, count);
}

// Each test body runs once per database engine given as its parameter. The tests share the
// sections and doctors set up here and otherwise count on tables without requests, since they
// predict numbers such as XR1 and CT3 outright.
class RequestProceduresTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because db() is used right after it. Only D2 and D3 enter
        // the doctor master; D1, the requesting doctor in the argument lists, is left out, so
        // names such as "Reyes, Jose" can only come from a look-up of D2.
        DbTest::SetUp();
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName)"
                     u" VALUES ('D2', 'Reyes', 'Jose'), ('D3', 'Lim', 'Tess')"_s);
    }
    // Reads a row that must be the only match. The check is an EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value; on no match the test goes on with
    // an empty row and fails at its own field checks, and the SQL in the message tells which query
    // it was.
    db::Row one(const QString &sql, const QVariantList &args = {})
    {
        const auto rows = db().select(sql, args);
        EXPECT_EQ(rows.size(), 1) << sql.toStdString();
        return rows.isEmpty() ? db::Row() : rows.first();
    }
    // Reads a single value as text, so counts are compared with strings such as "3".
    QString text(const QString &sql, const QVariantList &args = {})
    {
        return db().scalar(sql, args).toText();
    }
};

TEST_P(RequestProceduresTest, OutChargeOfEachArgumentListWritesItsRequestAndCharge)
{
    struct Case
    {
        // The number of arguments sent; the expected columns below are what that length must leave
        // in the request.
        int count;
        const char16_t *reason, *reader, *queue, *radTech, *stat, *reference;
    };
    // With 21 arguments the list ends before the reference (index 21), the reason (29) and the
    // reader (33), so these must be blank, while the stat flag becomes "0" and not blank. The
    // 37-argument form fills them, and only the 41-argument form brings the technologist.
    const Case cases[] = {
        {21, u"", u"", u"", u"", u"0", u""},
        {37, u"patient`s pain", u"D2", u"0", u"", u"1", u"W-9"},
        {41, u"patient`s pain", u"D2", u"0", u"T9", u"1", u"W-9"},
    };
    // The argument list carries only the exam code XR01, so the description expected below has to
    // be looked up in this master row.
    db().execute(u"INSERT INTO build_file.tbCoXrayExam (XrayExamID, Description, SectionID)"
                 u" VALUES ('XR01', 'CHEST PA', 'XR')"_s);
    // Predicts the request numbers: section code plus a counter that starts at 1, so the three
    // cases get XR1, XR2 and XR3. A request saved earlier in this test would shift them all.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        const auto answer
            = db().call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, outChargeArgs(c.count));
        ++n;
        const QString requestNum = u"XR"_s + QString::number(n);
        // Stops the test here if the answer is not one row, because the next line takes the first
        // row without checking.
        ASSERT_EQ(answer.size(), 1);
        EXPECT_EQ(answer.first()[u"RequestNum"_s].toText(), requestNum);
        const auto r
            = one(u"SELECT * FROM radiology.tbXRRequest WHERE RequestNum = ?"_s, {requestNum});
        EXPECT_EQ(r[u"RevenueID"_s].toText(), u"XR"_s);
        EXPECT_EQ(r[u"PatientType"_s].toText(), u"O"_s);
        EXPECT_EQ(r[u"IdNum"_s].toText(), u"O-1001A"_s);
        EXPECT_EQ(r[u"HospNum"_s].toText(), u"H-77"_s);
        EXPECT_EQ(r[u"ItemID"_s].toText(), u"XR01"_s);
        EXPECT_EQ(r[u"Description"_s].toText(), u"CHEST PA"_s) << "the exam's own description";
        EXPECT_EQ(r[u"Quantity"_s].toDouble(), 2.0);
        EXPECT_EQ(r[u"Amount"_s].toDouble(), 250.0);
        EXPECT_EQ(r[u"RefNum"_s].toText(), u"C517X"_s);
        EXPECT_EQ(r[u"RoomID"_s].toText(), u"OPD"_s);
        EXPECT_EQ(r[u"RequestDoctorCode"_s].toText(), u"D1"_s);
        EXPECT_EQ(r[u"RequestDoctorName"_s].toText(), u"Cruz, Ana"_s);
        EXPECT_EQ(r[u"UserID"_s].toText(), u"E5"_s);
        // Joining the films checks three columns at once: "1", "2" and a blank give "12". A value
        // that slipped by one position into Film3 would lengthen the text.
        EXPECT_EQ(r[u"Film1"_s].toText() + r[u"Film2"_s].toText() + r[u"Film3"_s].toText(),
                  u"12"_s);
        EXPECT_EQ(r[u"Classification"_s].toText(), u"B"_s);
        EXPECT_EQ(r[u"isPortable"_s].toText(), u"1"_s);
        EXPECT_EQ(r[u"LineDepartment"_s].toText(), u"XR"_s);
        EXPECT_EQ(r[u"ReferenceNum"_s].toText(), QString::fromUtf16(c.reference));
        EXPECT_EQ(r[u"ImagingReason"_s].toText(), QString::fromUtf16(c.reason));
        EXPECT_EQ(r[u"ReaderCode"_s].toText(), QString::fromUtf16(c.reader));
        EXPECT_EQ(r[u"QueueNum"_s].toText(), QString::fromUtf16(c.queue));
        EXPECT_EQ(r[u"RadTechID"_s].toText(), QString::fromUtf16(c.radTech));
        EXPECT_EQ(r[u"isStat"_s].toText(), QString::fromUtf16(c.stat));
        // Like the stat flag, the e-mail flag has a stored default: the short form must leave "0"
        // here, not a blank.
        EXPECT_EQ(r[u"EmailResult"_s].toText(), c.count > 21 ? u"1"_s : u"0"_s);
        // X is the status of a fresh request, which the worklist query further down shows as
        // pending.
        EXPECT_EQ(r[u"Status"_s].toText(), u"X"_s);
        // The exact comparison works only because the tests run against a fixed time; with a
        // moving clock it would fail from one run to the next.
        EXPECT_EQ(r[u"TransDate"_s].toDateTime(), testsupport::kPinnedNow);
        const auto charge
            = one(u"SELECT * FROM billing.tbBillOPDailyOut WHERE RequestNum = ?"_s, {requestNum});
        EXPECT_EQ(charge[u"ChargeKind"_s].toText(), u"E"_s);
        EXPECT_EQ(charge[u"IdNum"_s].toText(), u"O-1001A"_s);
        EXPECT_EQ(charge[u"ItemID"_s].toText(), u"XR01"_s);
        // Read as text and then parsed, so "250" and "250.00" count as the same amount whichever
        // way the bill stores it.
        EXPECT_EQ(charge[u"Amount"_s].toText().toDouble(), 250.0);
        EXPECT_EQ(charge[u"RefNum"_s].toText(), u"C517X"_s);
        EXPECT_EQ(charge[u"RevenueID"_s].toText(), u"XR"_s);
    }
    // Out-patient charges must stay out of the in-patient bill, which is a separate table.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillDailyBill"_s).toInt(), 0);
    // An exam the section's master does not hold is saved without a description.
    QVariantList unknown = outChargeArgs(21);
    // Index 2 is the exam code; the rest of the list stays valid, so only the missing description
    // can differ.
    unknown[2] = u"XR99"_s;
    // Takes the number by position, which also fixes RequestNum as the first column of the answer,
    // where the loop above read it by name.
    const QString unknownNum
        = db().call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, unknown).first()[0].toText();
    // The description must be NULL, not an empty text, and the save itself must still succeed.
    EXPECT_TRUE(db()
                    .scalar(u"SELECT Description FROM radiology.tbXRRequest WHERE RequestNum = ?"_s,
                            {unknownNum})
                    .isNull());
    // The visit's reason and brief history are offered to its next request.
    const auto history
        = db().call(u"RADIOLOGY..Radio_BriefHistory"_s, {u"0"_s, u"O-1001A"_s, u""_s, u""_s});
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first()[u"Reason"_s].toText(), u"patient`s pain"_s);
    EXPECT_EQ(history.first()[u"SurgicalReason"_s].toText(), u"cough"_s);
}

TEST_P(RequestProceduresTest, FilmsUsedRewriteTheEightSizesOfTheRequest)
{
    db().call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, outChargeArgs(21));
    // The arguments are section type, request number and the eight film counts. The charge before
    // it stored "1" and "2" in Film1 and Film2, so the zeros matter: Film1 has to go from "1" to "
    // 0", which shows that the call overwrites all sizes and does not merge them.
    db().call(u"RADIOLOGY..spRadio_UpdateFilmsUsed"_s,
              texts({u"1"_s,
                     u"XR1"_s,
                     u" 0"_s,
                     u" 12"_s,
                     u"-3"_s,
                     u" 0"_s,
                     u" 1"_s,
                     u" 0"_s,
                     u" 0"_s,
                     u" 2"_s}));
    const auto r = one(u"SELECT * FROM radiology.tbXRRequest WHERE RequestNum = 'XR1'"_s);
    // The counts must come back as sent, with the leading blank and the minus sign, so the
    // procedure may neither trim them nor turn them into numbers.
    const QStringList films
        = {u" 0"_s, u" 12"_s, u"-3"_s, u" 0"_s, u" 1"_s, u" 0"_s, u" 0"_s, u" 2"_s};
    // Column names count from 1 and the list from 0, so Film2 is compared with films.at(1), which
    // is " 12".
    for (int size = 1; size <= 8; ++size) {
        EXPECT_EQ(r[u"Film"_s + QString::number(size)].toText(), films.at(size - 1)) << size;
    }
    // A request the section does not hold is refused, not reported saved.
    EXPECT_THROW(db().call(u"RADIOLOGY..spRadio_UpdateFilmsUsed"_s,
                           texts({u"1"_s,
                                  u"XR99"_s,
                                  u" 1"_s,
                                  u" 1"_s,
                                  u" 1"_s,
                                  u" 1"_s,
                                  u" 1"_s,
                                  u" 1"_s,
                                  u" 1"_s,
                                  u" 1"_s})),
                 db::Error);
}

TEST_P(RequestProceduresTest, ArgumentsTheDeclarationRefusesWriteNothing)
{
    struct Case
    {
        const char *name;
        QVariantList args;
    };
    // The first three lists start from a valid 37-argument call and spoil one value each, so a
    // refusal can only come from that value. Type "9" is well formed, but the set-up created no
    // section for it.
    QVariantList badQuantity = outChargeArgs(37);
    badQuantity[3] = u"2x"_s;
    QVariantList badType = outChargeArgs(37);
    badType[0] = u"XR"_s;
    QVariantList noSection = outChargeArgs(37);
    noSection[0] = u"9"_s;
    const Case cases[] = {
        {"a quantity that is not a number", badQuantity},
        {"a section type that is not a number", badType},
        {"no section of that type", noSection},
        {"too few arguments", outChargeArgs(20)},
        {"too many arguments", outChargeArgs(41) + QVariantList{u"x"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(db().call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, c.args), db::Error);
    }
    // Counted after all five calls, so one row left by any of them fails the test. The request
    // list spans the sections, as the status test below shows with CT and XR rows, so a request
    // filed under the wrong section would be seen too. The bill is counted as well because a
    // refused call must not leave a charge without its request.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"_s).toInt(), 0);
}

TEST_P(RequestProceduresTest, InChargeOfEachArgumentListGoesToTheInPatientBill)
{
    // Unlike the out-patient list, this one carries the description itself, at index 3. The
    // 23-argument form ends at the second "CT" (index 22), the 36-argument form at the reader D2
    // (35), and the 38-argument form adds "N" and the technologist T9 (37).
    QVariantList args = texts(
        {u"2"_s,  u"100234"_s, u"CT01"_s, u"CT BRAIN"_s, u"1"_s,    u"4500.00"_s,   u"H-9"_s,
         u"D1"_s, u"W3-12"_s,  u"E5"_s,   u"C88S"_s,     u""_s,     u""_s,          u""_s,
         u""_s,   u""_s,       u""_s,     u""_s,         u"A"_s,    u"Cruz, Ana"_s, u"CT"_s,
         u"0"_s,  u"CT"_s,     u"NR-5"_s, u"m"_s,        u"c"_s,    u"e"_s,         u"o"_s,
         u"p"_s,  u"r"_s,      u"x"_s,    u"headache"_s, u"fell"_s, u"1"_s,         u"1"_s,
         u"D2"_s, u"N"_s,      u"T9"_s});
    for (const int count : {23, 36, 38}) {
        SCOPED_TRACE(count);
        const QString requestNum
            = db().call(u"RADIOLOGY..spRadio_SaveInCharge"_s, args.mid(0, count))
                  .first()[u"RequestNum"_s]
                  .toText();
        const auto r
            = one(u"SELECT * FROM radiology.tbCTRequest WHERE RequestNum = ?"_s, {requestNum});
        EXPECT_EQ(r[u"PatientType"_s].toText(), u"I"_s);
        EXPECT_EQ(r[u"Description"_s].toText(), u"CT BRAIN"_s);
        EXPECT_EQ(r[u"RoomID"_s].toText(), u"W3-12"_s);
        EXPECT_EQ(r[u"Classification"_s].toText(), u"A"_s);
        // NR-5 sits at index 23, the first value past the short form, so an off-by-one in reading
        // the longer lists would show here.
        EXPECT_EQ(r[u"WardRequestNum"_s].toText(), count > 23 ? u"NR-5"_s : u""_s);
        EXPECT_EQ(r[u"Precaution"_s].toText(), count > 23 ? u"x"_s : u""_s);
        EXPECT_EQ(r[u"ImagingReason"_s].toText(), count > 23 ? u"headache"_s : u""_s);
        // The technologist is filled only by the 38-argument form; the 36-argument form must leave
        // it blank rather than take a neighbouring value.
        EXPECT_EQ(r[u"RadTechID"_s].toText(), count > 36 ? u"T9"_s : u""_s);
        const auto charge
            = one(u"SELECT * FROM billing.tbBillDailyBill WHERE RequestNum = ?"_s, {requestNum});
        EXPECT_EQ(charge[u"IdNum"_s].toText(), u"100234"_s);
        EXPECT_EQ(charge[u"Amount"_s].toText().toDouble(), 4500.0);
    }
    // Three saves give CT1 to CT3. MAX compares text here, which works while the numbers have one
    // digit; with ten requests "CT9" would sort above "CT10".
    EXPECT_EQ(text(u"SELECT MAX(RequestNum) FROM radiology.tbCTRequest"_s), u"CT3"_s);
}

TEST_P(RequestProceduresTest, RequestOnlyReadsItsFourArgumentLists)
{
    // The eleven values common to the four lists. The item at index 3 is a doctor, D2, and the
    // requesting doctor D1 follows at index 4; two different codes are used so that swapping them
    // would fail the checks below.
    const QVariantList head = texts({u"XR"_s,
                                     u"H-77"_s,
                                     u"O-1001A"_s,
                                     u"D2"_s,
                                     u"D1"_s,
                                     u"1"_s,
                                     u"300.00"_s,
                                     u"OPD"_s,
                                     u"C517X"_s,
                                     u"MD"_s,
                                     u"E5"_s});
    // Seven distinct one-letter values, so a field read one place off gives a visibly wrong
    // letter. The last, "x", is the precaution checked below.
    const QVariantList diagnosis = texts({u"m"_s, u"c"_s, u"e"_s, u"o"_s, u"p"_s, u"r"_s, u"x"_s});
    struct Case
    {
        const char *name;
        QVariantList args;
        const char16_t *stat, *priority, *reason, *precaution, *transplant;
    };
    // The lists are 13, 14, 20 and 22 values long, and nothing but the length tells them apart.
    // Index 11 is the stat flag in the first two, but the diagnosis value "m" in the last two, so
    // the procedure has to settle the length before it reads any field after the head.
    const Case cases[] = {
        {"reader's fee", head + texts({u"1"_s, u"Stat 30%"_s}), u"1", u"Stat 30%", u"", u"", u""},
        {"reader's fee with transplant choice",
         head + texts({u"0"_s, u"0"_s, u"-1"_s}),
         u"0",
         u"0",
         u"",
         u"",
         u"-1"},
        {"supply without reason",
         head + diagnosis + texts({u"0"_s, u"Routine"_s}),
         u"0",
         u"Routine",
         u"",
         u"x",
         u""},
        {"doctor's fee",
         head + diagnosis + texts({u"why"_s, u"hx"_s, u"1"_s, u"Stat"_s}),
         u"1",
         u"Stat",
         u"why",
         u"x",
         u""},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().call(u"RADIOLOGY..spRadio_SaveRequestOnly"_s, c.args);
        // The counter is raised inside the argument, so the four cases read XR1 to XR4, one new
        // request per call.
        const auto r = one(u"SELECT * FROM radiology.tbXRRequest WHERE RequestNum = ?"_s,
                           {QString(u"XR"_s + QString::number(++n))});
        EXPECT_EQ(r[u"ItemID"_s].toText(), u"D2"_s);
        // The call sends no description, so this name must come from the doctor master row for D2.
        EXPECT_EQ(r[u"Description"_s].toText(), u"Reyes, Jose"_s);
        EXPECT_EQ(r[u"LineDepartment"_s].toText(), u"MD"_s);
        EXPECT_EQ(r[u"RequestDoctorCode"_s].toText(), u"D1"_s);
        EXPECT_EQ(r[u"Amount"_s].toDouble(), 300.0);
        EXPECT_EQ(r[u"issupply"_s].toText(), u"1"_s);
        EXPECT_EQ(r[u"isStat"_s].toText(), QString::fromUtf16(c.stat));
        EXPECT_EQ(r[u"StatValue"_s].toText(), QString::fromUtf16(c.priority));
        EXPECT_EQ(r[u"ImagingReason"_s].toText(), QString::fromUtf16(c.reason));
        EXPECT_EQ(r[u"Precaution"_s].toText(), QString::fromUtf16(c.precaution));
        EXPECT_EQ(r[u"TransplantIndex"_s].toText(), QString::fromUtf16(c.transplant));
    }
    // No charge: the doctor charge or the stock card carries it.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"_s).toInt(), 0);
    // An argument list no caller sends is refused rather than read at wrong places.
    EXPECT_THROW(db().call(u"RADIOLOGY..spRadio_SaveRequestOnly"_s, head + diagnosis), db::Error);
}

TEST_P(RequestProceduresTest, DoctorChargesGoToTheBillOfTheirKind)
{
    db().call(u"RADIOLOGY..spRadio_DoctorCharge"_s,
              texts({u"O"_s, u"C1X"_s, u"O-5A"_s, u"D2"_s, u"500.00"_s, u"E5"_s, u"RS"_s}));
    db().call(u"RADIOLOGY..spRadio_DoctorCharge"_s,
              texts({u"I"_s, u"C2X"_s, u"100234"_s, u"D3"_s, u"700.00"_s, u"E6"_s}));
    // This variant has no line department, so MD is expected, and it ends with the hospital and
    // account numbers. The trailing blank of "ACC-9 " must be stored as sent.
    db().call(
        u"RADIOLOGY..spRadio_DoctorCharge1"_s,
        texts({u"O"_s, u"C1X"_s, u"O-5A"_s, u"D3"_s, u"150.00"_s, u"E7"_s, u"H-1"_s, u"ACC-9 "_s}));
    // Ordered by BillID so the rows come in the order they were written: out[0] is the first call
    // and out[1] the third. The second call must be missing, because it belongs to the in-patient
    // bill.
    const auto out = db().select(u"SELECT * FROM billing.tbBillOPDailyOut ORDER BY BillID"_s);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0][u"ChargeKind"_s].toText(), u"D"_s);
    EXPECT_EQ(out[0][u"DoctorID"_s].toText(), u"D2"_s);
    EXPECT_EQ(out[0][u"LineDepartment"_s].toText(), u"RS"_s);
    EXPECT_EQ(out[0][u"UserID"_s].toText(), u"E5"_s);
    EXPECT_EQ(out[1][u"LineDepartment"_s].toText(), u"MD"_s);
    EXPECT_EQ(out[1][u"HospNum"_s].toText(), u"H-1"_s);
    EXPECT_EQ(out[1][u"AccountNum"_s].toText(), u"ACC-9 "_s);
    EXPECT_EQ(out[1][u"Amount"_s].toText().toDouble(), 150.0);
    const auto in = one(u"SELECT * FROM billing.tbBillDailyBill"_s);
    EXPECT_EQ(in[u"IdNum"_s].toText(), u"100234"_s);
    EXPECT_EQ(in[u"LineDepartment"_s].toText(), u"MD"_s);
    // Kind X names neither bill and must be refused, not sent to one of them by default.
    EXPECT_THROW(db().call(u"RADIOLOGY..spRadio_DoctorCharge"_s,
                           texts({u"X"_s, u"C1X"_s, u"O-5A"_s, u"D2"_s, u"1"_s, u"E5"_s})),
                 db::Error);
}

TEST_P(RequestProceduresTest, WardRequestsLoadAsGridLinesAndCloseWhenTakenOver)
{
    // Writes one ward request line and its matching log book line, as the procedures tested below
    // close both. An empty status is stored as NULL, which is how a new, untouched line looks.
    const auto ward = [&](const QString &requestNum, const QString &item, const QString &status) {
        db().execute(
            u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
            u" RevenueID, ItemID, Description, Quantity, DoctorID, DoctorName, Stat,"
            u" isPortable, RequestDate, RecordStatus) VALUES (?, '100234', 'H-9', 'XR',"
            u" ?, 'CHEST PA', 1, 'D1', 'Cruz, Ana', 'Y', '1', ?, ?)"_s,
            {requestNum, item, testsupport::kPinnedNow, status.isEmpty() ? QVariant() : status});
        db().execute(u"INSERT INTO station.tbNurseLogBook (RequestNum, IDNum, RevenueID, ItemID)"
                     u" VALUES (?, '100234', 'XR', ?)"_s,
                     {requestNum, item});
    };
    // Three states for one patient: no status and P are both still open, R is already closed. The
    // loader must return the first two only. Both open lines share the number NR-1, so the item
    // code is needed to tell them apart.
    ward(u"NR-1"_s, u"XR01"_s, QString());
    ward(u"NR-1"_s, u"XR02"_s, u"P"_s);
    ward(u"NR-0"_s, u"XR03"_s, u"R"_s);
    // Only XR01 gets a price, so XR02 shows what happens to an item that is not on the price list.
    db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description, RateA)"
                 u" VALUES ('XR', 'XR01', 'CHEST PA VIEW', '450.00')"_s);
    // The last argument filters by item; blank asks for all items of the section, and the call
    // further down with XR02 returns one line.
    const auto all = db().call(u"RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs"_s,
                               texts({u"100234"_s, u"0"_s, u"XR"_s, u""_s}));
    ASSERT_EQ(all.size(), 2);
    const auto &line = all.first();
    // Grid columns 1 to 7, the reference in 10, 22 and 29, then the fields read by name.
    EXPECT_EQ(line[0].toText(), u"XR"_s);
    EXPECT_EQ(line[1].toText(), u"XR01"_s);
    EXPECT_EQ(line[2].toText(), u"CHEST PA"_s);
    // Priced from the price list's first rate; the window prices it again.
    EXPECT_EQ(line[3].toDouble(), 450.0);
    EXPECT_EQ(line[4].toInt(), 1);
    // Quantity 1 times rate 450.00 gives the amount 450 in the next column.
    EXPECT_EQ(line[5].toDouble(), 450.0);
    // An item without a price loads with rate 0 and is neither dropped nor refused.
    EXPECT_EQ(all[1][3].toDouble(), 0.0);
    EXPECT_EQ(line[9].toText(), u"NR-1"_s);
    EXPECT_EQ(line[21].toText(), u"NR-1"_s);
    EXPECT_EQ(line[28].toText(), u"NR-1"_s);
    EXPECT_EQ(line[u"RequestNum"_s].toText(), u"NR-1"_s);
    EXPECT_EQ(line[u"DoctorName"_s].toText(), u"Cruz, Ana"_s);
    EXPECT_EQ(line[u"Stat"_s].toText(), u"Y"_s);
    EXPECT_EQ(line[u"isportable"_s].toText(), u"1"_s);
    EXPECT_EQ(db().call(u"RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs"_s,
                        texts({u"100234"_s, u"0"_s, u"XR"_s, u"XR02"_s}))
                  .size(),
              1);

    // Closes one line by patient, item, section and ward request number. The number is padded with
    // blanks on purpose, so it must be trimmed before it is matched.
    db().call(u"RADIOLOGY..spRadio_InNurseUpdate"_s,
              texts({u"H-9"_s, u"100234"_s, u"XR01"_s, u"XR"_s, u" NR-1 "_s}));
    // Closes a line without a request number, by section, item and patient only; here the item
    // code carries the stray blank.
    db().call(u"Radiology..spRadio_RevokedStatusNurse"_s,
              texts({u"XR"_s, u"XR02 "_s, u"100234"_s}));
    // Three closed lines: XR01 and XR02 from the two calls, plus XR03, which was inserted as R.
    // The log book count below is only 2, because XR03's log line never got a status and neither
    // call may touch it.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM station.tbNurseCommunicationFile"
                   u" WHERE RecordStatus = 'R'"_s),
              u"3"_s);
    EXPECT_EQ(text(u"SELECT ProcessDate FROM station.tbNurseCommunicationFile"
                   u" WHERE ItemID = 'XR01'"_s)
                  .isEmpty(),
              false);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM station.tbNurseLogBook WHERE RecordStatus = 'R'"_s),
              u"2"_s);
    EXPECT_TRUE(db().call(u"RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs"_s,
                          texts({u"100234"_s, u"0"_s, u"XR"_s, u""_s}))
                    .isEmpty());
}

TEST_P(RequestProceduresTest, SchedulesAreBookedAndLoadedAsGridLines)
{
    // Two exams in one section, then one for the same visit in another section below; the loader
    // is asked for XR and must leave CT01 out.
    for (const auto &exam : {u"XR01"_s, u"XR02"_s}) {
        db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
                  {u""_s,
                   QDate(2026, 3, 9), // the pinned day: the loader takes schedules up to today
                   u"9:00:00 AM"_s,
                   u"H-9"_s,
                   u"O-7B"_s,
                   u"REFNNUM"_s,
                   exam,
                   u"E5"_s,
                   u"XR"_s,
                   u"D2"_s});
    }
    db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
              {u""_s,
               QDate(2026, 3, 9),
               u"8:00:00 AM"_s,
               u"H-9"_s,
               u"O-7B"_s,
               u"REFNNUM"_s,
               u"CT01"_s,
               u"E5"_s,
               u"CT"_s,
               u"D2"_s});
    const auto lines = db().call(u"RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs"_s,
                                 texts({u"O-7B"_s, u"0"_s, u"XR"_s}));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0][0].toText(), u"XR"_s);
    EXPECT_EQ(lines[0][1].toText(), u"XR01"_s);
    EXPECT_EQ(lines[0][u"DoctorID"_s].toText(), u"D2"_s);
    EXPECT_EQ(lines[0][u"DoctorName"_s].toText(), u"Reyes, Jose"_s);
    // The request number is available by name and in column 21, and both must hold the same value.
    EXPECT_EQ(lines[0][u"RequestNum"_s].toText(), lines[0][21].toText());
    // A new booking gets status S without the caller sending one.
    EXPECT_EQ(text(u"SELECT Status FROM radiology.tbRadioSchedule WHERE ExamCode = 'CT01'"_s),
              u"S"_s);
}

// The schedule list: the section's booked schedules of the days asked, with the
// patient from the master or the walk-ins, in the columns the list reads.
TEST_P(RequestProceduresTest, ScheduleListOfASectionAndDays)
{
    // H-9 is in the patient master and T-1 only among the walk-ins, with different column names
    // for the address. The list has to bring both into the same output columns.
    db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName,"
                 u" Age, Sex, CivilStatus, HouseStreet, Barangay, Town)"
                 u" VALUES ('H-9', 'Cruz', 'Ana', 'Lim', '41', 'F', 'M', '12 Rizal St',"
                 u" 'San Roque', 'Tarlac')"_s);
    db().execute(u"INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName, Age,"
                 u" Sex, Address1, Address2, Address3, CivilStatusId)"
                 u" VALUES ('T-1', 'Go', 'Ben', '7', 'M', 'Purok 2', 'Poblacion', 'Capas', 'S')"_s);
    const auto book = [this](const QString &hospNum,
                             const QString &idNum,
                             const QDate &day,
                             const QString &time,
                             const QString &exam,
                             const QString &section) {
        db().call(
            u"RADIOLOGY..spRadio_SaveSchedule"_s,
            {u""_s, day, time, hospNum, idNum, u"REFNNUM"_s, exam, u"E5"_s, section, u"D2"_s});
    };
    // Booked out of date order on purpose: T-1 on the 12th comes first here but must be listed
    // second. Of the six bookings, the one on the 13th is outside the range, CT01 is another
    // section's, and XR03 and XR04 lose their booked status below, which leaves two.
    book(u"T-1"_s, u"CASH"_s, QDate(2026, 3, 12), u"8:00:00 AM"_s, u"XR02"_s, u"XR"_s);
    book(u"H-9"_s, u"O-7B"_s, QDate(2026, 3, 10), u"9:00:00 AM"_s, u"XR01"_s, u"XR"_s);
    book(u"H-9"_s, u"O-7B"_s, QDate(2026, 3, 13), u"9:00:00 AM"_s, u"XR01"_s, u"XR"_s);
    book(u"H-9"_s, u"O-7B"_s, QDate(2026, 3, 10), u"9:00:00 AM"_s, u"CT01"_s, u"CT"_s);
    book(u"H-9"_s, u"O-7B"_s, QDate(2026, 3, 11), u"9:00:00 AM"_s, u"XR03"_s, u"XR"_s);
    book(u"H-9"_s, u"O-7B"_s, QDate(2026, 3, 11), u"10:00:00 AM"_s, u"XR04"_s, u"XR"_s);
    // The status is changed afterwards because the save sends none. Both exam codes occur in a
    // single booking, so each update hits just that row.
    db().execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'C' WHERE ExamCode = 'XR03'"_s);
    db().execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'X' WHERE ExamCode = 'XR04'"_s);

    // Both days are included: the rows expected lie on the 10th and the 12th themselves.
    const auto rows = db().call(u"RADIOLOGY..spRadio_GetSchedule"_s,
                                {u"XR"_s, QDate(2026, 3, 10), QDate(2026, 3, 12)});
    ASSERT_EQ(rows.size(), 2);
    struct Column
    {
        int index;
        QString first, second;
    };
    // Indexes count from 0, and the address parts are not next to each other: 18 is the street or
    // Address1, 19 the town or Address3, 21 the barangay or Address2, with the civil status in
    // between. Columns 12 to 14 are last, first and middle name; the walk-in has no middle name
    // and must give an empty text.
    const Column columns[] = {
        {3, u"H-9"_s, u"T-1"_s},
        {4, u"O-7B"_s, u"CASH"_s},
        {8, u"E5"_s, u"E5"_s},
        {11, u"41"_s, u"7"_s},
        {12, u"Cruz"_s, u"Go"_s},
        {13, u"Ana"_s, u"Ben"_s},
        {14, u"Lim"_s, u""_s},
        {15, u"XR01"_s, u"XR02"_s},
        {16, u"D2"_s, u"D2"_s},
        {17, u"F"_s, u"M"_s},
        {18, u"12 Rizal St"_s, u"Purok 2"_s},
        {19, u"Tarlac"_s, u"Capas"_s},
        {20, u"M"_s, u"S"_s},
        {21, u"San Roque"_s, u"Poblacion"_s},
    };
    for (const auto &col : columns) {
        SCOPED_TRACE(col.index);
        EXPECT_EQ(rows[0][col.index].toText(), col.first);
        EXPECT_EQ(rows[1][col.index].toText(), col.second);
    }
    EXPECT_EQ(rows[0][1].toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(rows[0][7].toText(), u"Reyes, Jose"_s);
    // Cancel Exam finds the row by its number in column 9.
    EXPECT_EQ(text(u"SELECT ExamCode FROM radiology.tbRadioSchedule WHERE SequenceNum = ?"_s,
                   {rows[1][9].toInt()}),
              u"XR02"_s);
}

TEST_P(RequestProceduresTest, CashAssessmentsAndTheirNumbers)
{
    // Saves one assessment line: 14 values with a real date, then 16 texts, 30 in all. The visit
    // number comes before the hospital number here, while the doctor's procedure below takes them
    // the other way round.
    const auto entry = [&](const QString &number, const QString &item) {
        QVariantList args = {u"1"_s,
                             u"Cruz, Ana "_s,
                             QDate(2026, 3, 9),
                             u"XR"_s,
                             item,
                             u"1"_s,
                             u"250.00"_s,
                             u"E5"_s,
                             number,
                             u"O-5A"_s,
                             u"H-1"_s,
                             u"D1"_s,
                             u"Dr. O'Hara"_s,
                             u"XR"_s};
        args += texts({u"1"_s,
                       u""_s,
                       u""_s,
                       u""_s,
                       u""_s,
                       u""_s,
                       u""_s,
                       u"why"_s,
                       u"hx"_s,
                       u"0"_s,
                       u"0"_s,
                       u""_s,
                       u"D2"_s,
                       u"0"_s,
                       u"1"_s,
                       u"0"_s});
        db().call(u"RADIOLOGY..spRadio_AssessmentEntry"_s, args);
    };
    // The counter skips numbers a saved assessment already carries.
    db().execute(u"UPDATE billing.tbAssessmentNum SET AssessmentNum = 56"_s);
    entry(u"XR56"_s, u"XR09"_s);
    EXPECT_EQ(database::takeAssessmentNumber(db(), u"XR"_s), u"XR57"_s);
    entry(u"XR58"_s, u"XR09"_s);
    EXPECT_EQ(database::takeAssessmentNumber(db(), u"XR"_s), u"XR59"_s);
    EXPECT_EQ(database::takeAssessmentNumber(db(), u"CT"_s), u"CT60"_s);

    entry(u"XR57"_s, u"XR01"_s);
    // Adds the doctor's fee to the same assessment, XR57. The section sent is MD, yet the stored
    // line must carry XR, and the hospital number must not land in the visit column despite the
    // reversed order.
    db().call(u"RADIOLOGY..spRadio_AssessmentEntryDoctor"_s,
              {u"1"_s,
               u"Cruz, Ana "_s,
               QDate(2026, 3, 9),
               u"MD"_s,
               u"D2"_s,
               u"1"_s,
               u"200.00"_s,
               u"E6"_s,
               u"XR57"_s,
               u"H-1"_s,
               u"O-5A"_s,
               u"D1"_s,
               u"Dr. O`Hara"_s,
               u"D2"_s,
               u"200.00"_s});
    const auto lines = db().select(u"SELECT * FROM billing.tbCashAssessment WHERE RefNum = 'XR57'"
                                   u" ORDER BY AssessID"_s);
    ASSERT_EQ(lines.size(), 2);
    // The trailing blank and, two lines below, the apostrophe in the doctor's name must survive
    // unchanged.
    EXPECT_EQ(lines[0][u"PatientName"_s].toText(), u"Cruz, Ana "_s);
    EXPECT_EQ(lines[0][u"TransDate"_s].toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(lines[0][u"DoctorName"_s].toText(), u"Dr. O'Hara"_s);
    EXPECT_EQ(lines[0][u"Film1"_s].toText(), u"1"_s);
    EXPECT_EQ(lines[0][u"ReaderCode"_s].toText(), u"D2"_s);
    EXPECT_EQ(lines[0][u"EmailCharge"_s].toText(), u"1"_s);
    EXPECT_EQ(lines[1][u"isDoctorFee"_s].toText(), u"1"_s);
    EXPECT_EQ(lines[1][u"SectionID"_s].toText(), u"XR"_s);
    EXPECT_EQ(lines[1][u"HospNum"_s].toText(), u"H-1"_s);
    EXPECT_EQ(lines[1][u"IdNum"_s].toText(), u"O-5A"_s);

    // Paid at the cashier under receipt OR-12; the section serves one line.
    db().execute(u"UPDATE billing.tbCashAssessment SET ORNumber = 'OR-12' WHERE RefNum = 'XR57'"_s);
    // Serving goes by receipt, item and section, so only the XR01 line gets a served date. The
    // next call takes receipt and section without an item and marks both lines X, the doctor's fee
    // included, which works because that line is filed under XR. The unpaid XR56 and XR58 lines
    // stay out of both counts.
    db().call(u"RADIOLOGY..spRadio_CashUpdate"_s, texts({u"OR-12"_s, u"XR01"_s, u"XR"_s}));
    db().call(u"RADIOLOGY..Radio_UpdateCashCommunicationFile"_s, texts({u"OR-12"_s, u"XR"_s}));
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM billing.tbCashAssessment WHERE ServedDate IS NOT NULL"_s),
              u"1"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM billing.tbCashAssessment WHERE RecordStatus = 'X'"_s),
              u"2"_s);

    // Without its counter row the function must fail; starting again from 1 could hand out numbers
    // already in use.
    db().execute(u"DELETE FROM billing.tbAssessmentNum"_s);
    EXPECT_THROW(database::takeAssessmentNumber(db(), u"XR"_s), db::Error);
}

TEST_P(RequestProceduresTest, EmailAddressesAndFileNumbers)
{
    // The last argument is the sort order. The address saved second has order 0 and must come out
    // first, and both must remain, so a second address is added and does not replace the first. "
    // H-1 " has to be trimmed, or the query for H-1 would find one row only.
    db().call(u"radiology..spRadio_SaveEmailAddresses"_s,
              {u" H-1 "_s, u"C1X"_s, u"ana@example.org"_s, 1});
    db().call(u"radiology..spRadio_SaveEmailAddresses"_s,
              texts({u"H-1"_s, u"C1X"_s, u"a.cruz@example.org"_s, u"0"_s}));
    const auto addresses = db().select(u"SELECT EmailAddress FROM"
                                       u" radiology.tbRISPatientEmailAddresses"
                                       u" WHERE HospNum = 'H-1' ORDER BY SortOrder"_s);
    ASSERT_EQ(addresses.size(), 2);
    EXPECT_EQ(addresses[0][0].toText(), u"a.cruz@example.org"_s);

    // A patient's file number in a section is stored once and replaced.
    db().call(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
              texts({u"XR"_s, u" X41 "_s, u" H-1 "_s, u"Cruz"_s, u"Ana"_s, u""_s}));
    db().call(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
              texts({u"XR"_s, u"X42"_s, u"H-1"_s, u"Cruz"_s, u"Ana Marie"_s, u"L"_s}));
    db().call(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
              texts({u"CT"_s, u"S7"_s, u"H-1"_s, u"Cruz"_s, u"Ana"_s, u""_s}));
    const auto xr = one(u"SELECT * FROM radiology.tbRadioFileNumbers WHERE RevenueID = 'XR'"_s);
    EXPECT_EQ(xr[u"FileNum"_s].toText(), u"X42"_s);
    EXPECT_EQ(xr[u"FirstName"_s].toText(), u"Ana Marie"_s);
    // One row for XR and one for CT: replacing applies within a section, not across the patient's
    // sections.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM radiology.tbRadioFileNumbers"_s), u"2"_s);

    // The section's counter: read, advanced, refused when it is no number.
    EXPECT_TRUE(db().call(u"Radiology..Sp_RadioFileNoSetup"_s, texts({u"XR"_s})).isEmpty());
    EXPECT_THROW(db().call(u"Radiology..Sp_RadioFileNoSetup"_s, texts({u"XR"_s, u"1"_s})),
                 db::Error);
    // Three counters: a plain number, NULL and a text that is no number. NULL counts as 0, so the
    // first advance for CT gives 1.
    db().execute(u"INSERT INTO radiology.tbRadioSetup (Department, FileNumber, FileNoPrefix)"
                 u" VALUES ('XR', '41', 'X'), ('CT', NULL, 'S'), ('US', '4a', 'U')"_s);
    const auto read = db().call(u"Radiology..Sp_RadioFileNoSetup"_s, texts({u"XR"_s}));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first()[u"FileNumber"_s].toInt(), 41);
    EXPECT_EQ(read.first()[u"FileNoPrefix"_s].toText(), u"X"_s);
    // The advance returns the new value, 42. It also shows that the read before it left the
    // counter at 41.
    EXPECT_EQ(db().call(u"Radiology..Sp_RadioFileNoSetup"_s, texts({u"XR"_s, u"1"_s}))
                  .first()[u"FileNumber"_s]
                  .toInt(),
              42);
    EXPECT_EQ(database::advanceFileNumber(db(), u"CT"_s), 1);
    EXPECT_THROW(database::advanceFileNumber(db(), u"US"_s), db::Error);
    // The refused advance must leave the stored value as it was.
    EXPECT_EQ(text(u"SELECT FileNumber FROM radiology.tbRadioSetup WHERE Department = 'US'"_s),
              u"4a"_s);
}

TEST_P(RequestProceduresTest, LookUpsOfRequestEntry)
{
    // T3 shares the last name Santos but is inactive, so it must be missing from each search. The
    // underscore in T_4 is there for the pattern test below.
    db().execute(u"INSERT INTO radiology.tbRadTechnologists (RadTechID, LastName, FirstName,"
                 u" MiddleName, Active) VALUES ('T1', 'Santos', 'Mia', 'R', '1'),"
                 u" ('T2', 'Sanchez', 'Leo', NULL, '1'), ('T3', 'Santos', 'Old', NULL, '0'),"
                 u" ('T_4', 'Uy', 'Bo', NULL, '1')"_s);
    const auto techs = [&](const QString &text) {
        QStringList out;
        for (const auto &r : db().call(u"Radiology..spRadio_SelectRadTech"_s, {text})) {
            out.append(r[0].toText() + u'=' + r[1].toText());
        }
        return out;
    };
    // The search ignores case and sorts by name, so Sanchez precedes Santos although T1 was
    // inserted first. A NULL middle name must not turn the whole name into NULL; it leaves
    // "Sanchez, Leo " with its trailing blank.
    EXPECT_EQ(techs(u"san"_s), (QStringList{u"T2=Sanchez, Leo "_s, u"T1=Santos, Mia R"_s}));
    // In a LIKE pattern the underscore stands for any character, so taken as a pattern "T_" would
    // also match T1 and T2. Only T_4 may come back, which also shows that the code is searched as
    // well as the name.
    EXPECT_EQ(techs(u"T_"_s), QStringList{u"T_4=Uy, Bo "_s});
    // An empty search lists the active technologists: T1, T2 and T_4.
    EXPECT_EQ(techs(u""_s).size(), 3);

    // Build supplies of an exam: added, replaced, listed, removed.
    const auto add = [&](const QString &item, const QString &qty) {
        db().call(u"Radiology..Radio_SaveBuildSupplies"_s,
                  texts({u"1"_s,
                         u"XR"_s,
                         u"XR01"_s,
                         u"PH"_s,
                         item,
                         u"Film 14x17"_s,
                         qty,
                         u"LPH"_s,
                         u"S"_s}));
    };
    add(u"F1417"_s, u"1"_s);
    // The same item again with another quantity must update its line: two supplies are listed, not
    // three, and F1417 has quantity 2, not 1 or 3.
    add(u"F1417"_s, u"2"_s);
    add(u"GLV"_s, u"1"_s);
    const auto supplies
        = db().call(u"Radiology..Radio_SaveBuildSupplies"_s, texts({u"0"_s, u"XR"_s, u"XR01"_s}));
    ASSERT_EQ(supplies.size(), 2);
    EXPECT_EQ(supplies[0][u"RevenueID"_s].toText(), u"PH"_s);
    EXPECT_EQ(supplies[0][u"ItemID"_s].toText(), u"F1417"_s);
    EXPECT_EQ(supplies[0][u"Quantity"_s].toDouble(), 2.0);
    EXPECT_EQ(supplies[0][u"Location"_s].toText(), u"LPH"_s);
    EXPECT_EQ(supplies[0][u"ExamCode"_s].toText(), u"XR01"_s);
    // No item is named, so both supplies of the exam go at once.
    db().call(u"Radiology..Radio_SaveBuildSupplies"_s, texts({u"2"_s, u"XR"_s, u"XR01"_s}));
    EXPECT_TRUE(
        db().call(u"Radiology..Radio_SaveBuildSupplies"_s, texts({u"0"_s, u"XR"_s, u"XR01"_s}))
            .isEmpty());

    // The latest charge of an item to a visit in a section.
    EXPECT_TRUE(db().call(u"Radiology..sp_Check_CurrentCharges"_s,
                          texts({u"O-1001A"_s, u"XR"_s, u"XR01"_s}))
                    .isEmpty());
    db().call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, outChargeArgs(37));
    // The visit is sent with a trailing blank and must still match the charge saved as "O-1001A".
    const auto charged = db().call(u"Radiology..sp_Check_CurrentCharges"_s,
                                   texts({u"O-1001A "_s, u"XR"_s, u"XR01"_s}));
    ASSERT_EQ(charged.size(), 1);
    EXPECT_EQ(charged.first()[u"Amount"_s].toDouble(), 250.0);
    EXPECT_EQ(charged.first()[u"DateCharge"_s].toDateTime(), testsupport::kPinnedNow);

    // The brief history: none for an unknown visit; the admitting module's chief
    // complaint and diagnosis with the reason kept by mode '1'.
    EXPECT_TRUE(db().call(u"RADIOLOGY..Radio_BriefHistory"_s, texts({u"0"_s, u"X-1"_s})).isEmpty());
    // The visit's diagnosis and complaint live in two tables, and the reason and history come from
    // the mode "1" call below. The read has to bring them together into one row.
    db().execute(u"INSERT INTO patient_data.tbPatient (IDNum, HospNum, AdmissionDiagnosis)"
                 u" VALUES ('1000', 'H-9', 'Pneumonia')"_s);
    db().execute(u"INSERT INTO patient_data.tbPatientHistory (IDNum, ChiefComplaint)"
                 u" VALUES ('1000', 'Cough')"_s);
    db().call(u"RADIOLOGY..Radio_BriefHistory"_s, texts({u"1"_s, u"1000"_s, u"r"_s, u"h"_s}));
    // Reading needs only the mode and the visit; the two text arguments can be left out.
    const auto history = db().call(u"RADIOLOGY..Radio_BriefHistory"_s, texts({u"0"_s, u"1000"_s}));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first()[u"ChiefComplaint"_s].toText(), u"Cough"_s);
    EXPECT_EQ(history.first()[u"AdmDiagnosis"_s].toText(), u"Pneumonia"_s);
    EXPECT_EQ(history.first()[u"ImagingReason"_s].toText(), u"r"_s);
    EXPECT_EQ(history.first()[u"SurgicalReason"_s].toText(), u"h"_s);
}

// Free text goes in and comes out exactly as the caller sent it.
TEST_P(RequestProceduresTest, HostileTextIsStoredExactly)
{
    // Each text tests a different way of getting damaged: quote characters, a text that would end
    // a string literal and begin a new statement, several scripts plus an emoji that takes two
    // UTF-16 units, and 10,004 characters whose quote comes near the end, so a cut-off would lose
    // it.
    const QString hostile[] = {
        u"O'Brien's `quoted` text"_s,
        u"'); DROP TABLE radiology.tbXRRequest; --"_s,
        u"Ελληνικά, русский, 日本語, emoji 🩻"_s,
        QString(10000, u'x') + u"'end"_s,
    };
    for (const auto &t : hostile) {
        SCOPED_TRACE(t.left(40).toStdString());
        // The doctor's name has a column of 150 characters; the rest are free text.
        const QString name = t.size() <= 150 ? t : u"Dr. O'Hara"_s;
        QVariantList args = outChargeArgs(37);
        args[18] = name;
        args[22] = t; // contrast media
        args[29] = t; // reason
        args[30] = t; // brief history
        const QString requestNum = db().call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, args)
                                       .first()[u"RequestNum"_s]
                                       .toText();
        const auto r = one(u"SELECT RequestDoctorName, Media, ImagingReason, BriefHistory"
                           u" FROM radiology.tbXRRequest WHERE RequestNum = ?"_s,
                           {requestNum});
        EXPECT_EQ(r[0].toText(), name);
        // Column 0 is the name, checked above; 1 to 3 are the media, reason and history, which
        // must all equal the full text.
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(r[i].toText(), t);
        }
        db().call(u"radiology..spRadio_SaveEmailAddresses"_s, {u"H-X"_s, u"C"_s, t, 0});
        EXPECT_EQ(text(u"SELECT EmailAddress FROM radiology.tbRISPatientEmailAddresses"
                       u" WHERE HospNum = 'H-X'"_s),
                  t);
        // Clears the address so that the next round reads its own text and not the one left by
        // this round.
        db().execute(u"DELETE FROM radiology.tbRISPatientEmailAddresses"_s);
        // All rounds write to the same visit, so the read must return the text just saved and not
        // that of an earlier round.
        db().call(u"RADIOLOGY..Radio_BriefHistory"_s, {u"1"_s, u"O-9A"_s, t, t});
        EXPECT_EQ(db().call(u"RADIOLOGY..Radio_BriefHistory"_s, {u"0"_s, u"O-9A"_s})
                      .first()[u"SurgicalReason"_s]
                      .toText(),
                  t);
    }
}

// The worklist computes a request's status from the request list: pending,
// draft, verified, released, cancelled (and a result e-mailed only shows pending).
TEST_P(RequestProceduresTest, RequestsShowInTheRequestListWithTheWorklistStatus)
{
    // Gives XR1 to XR6, one request for each status tested; the in-patient save below adds CT1,
    // which stays without a result.
    for (int i = 0; i < 6; ++i) {
        db().call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, outChargeArgs(37));
    }
    db().call(u"RADIOLOGY..spRadio_SaveInCharge"_s,
              texts({u"2"_s,   u"100234"_s, u"CT01"_s, u"CT BRAIN"_s, u"1"_s,    u"4500.00"_s,
                     u"H-9"_s, u"D1"_s,     u"W3"_s,   u"E5"_s,       u"C88S"_s, u""_s,
                     u""_s,    u""_s,       u""_s,     u""_s,         u""_s,     u""_s,
                     u"A"_s,   u"Cruz"_s,   u""_s,     u"0"_s,        u"CT"_s}));
    // Adds a result and copies its status to the request, so that the two tables agree. An empty
    // QVariant for the verify date or the release flag is stored as NULL.
    const auto result = [&](const QString &requestNum,
                            const QString &status,
                            const QVariant &verifyDate,
                            const QVariant &released) {
        db().execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, Status, ResultDate,"
                     u" VerifyDate, isReleased, TranscribedByID, VerifyByID, RadCode)"
                     u" VALUES (?, 'XR', ?, ?, ?, ?, 'E5', 'D2', 'D2')"_s,
                     {requestNum, status, testsupport::kPinnedNow, verifyDate, released});
        db().execute(u"UPDATE radiology.tbXRRequest SET Status = ? WHERE RequestNum = ?"_s,
                     {status, requestNum});
    };
    const QVariant verified = testsupport::kPinnedNow.addSecs(600);
    result(u"XR2"_s, u"Y"_s, {}, {});
    result(u"XR3"_s, u"V"_s, verified, {});
    result(u"XR4"_s, u"V"_s, verified, u"1"_s);
    // Release value "2" matches neither the verified nor the released branch of the query and
    // falls through to its ELSE, so XR5 shows X although it is verified.
    result(u"XR5"_s, u"V"_s, verified, u"2"_s);
    // XR6 gets no result row; its swfin value C alone makes it show R.
    db().execute(u"UPDATE radiology.tbXRRequest SET swfin = 'C', Status = 'R'"
                 u" WHERE RequestNum = 'XR6'"_s);
    // The branches are tried in order, so a request with status X shows X whatever its other
    // fields say. COALESCE makes a NULL release flag count as unreleased; comparing NULL with ''
    // directly would never be true, and XR3 would drop to X. The upper date limit is exclusive, so
    // the range covers the whole of 9 March.
    const auto rows = db().select(
        u"SELECT RequestNum, RevenueID, LastName, TranscribedBy, VerifiedBy, RadCode, CASE"
        u" WHEN A.Status = 'X' THEN 'X' WHEN A.swfin = 'C' THEN 'R'"
        u" WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL"
        u" AND COALESCE(A.isReleased, '') = '' THEN 'V'"
        u" WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL AND A.isReleased = '1' THEN 'Re'"
        u" WHEN A.Status = 'Y' AND A.VerifyDate IS NULL THEN 'Y' ELSE 'X' END AS Shown"
        u" FROM radiology.tbRadiologyRequests A WHERE A.TransDate >= ? AND A.TransDate < ?"
        u" ORDER BY A.RevenueID, A.RequestNum"_s,
        {QDate(2026, 3, 9), QDate(2026, 3, 10)});
    QStringList shown;
    for (const auto &r : rows) {
        shown.append(r[u"RequestNum"_s].toText() + u'=' + r[u"Shown"_s].toText());
    }
    EXPECT_EQ(
        shown,
        (QStringList{
            u"CT1=X"_s, u"XR1=X"_s, u"XR2=Y"_s, u"XR3=V"_s, u"XR4=Re"_s, u"XR5=X"_s, u"XR6=R"_s}));
    // Sorted by section and then number, CT1 is row 0, so row 3 is XR3 and row 1 is XR1.
    EXPECT_EQ(rows[3][u"TranscribedBy"_s].toText(), u"E5"_s);
    EXPECT_EQ(rows[3][u"VerifiedBy"_s].toText(), u"D2"_s);
    // Without a result the reader named on the request is the radiologist.
    EXPECT_EQ(rows[1][u"RadCode"_s].toText(), u"D2"_s);
    // A result that was only entered, never edited, must read "0" here and not NULL.
    EXPECT_EQ(text(u"SELECT EditCount FROM radiology.tbRadiologyResults"
                   u" WHERE RequestNum = 'XR4' AND RevenueID = 'XR'"_s),
              u"0"_s);
}

// Two workstations save requests at once: every request and slip number is
// handed out once.
TEST_P(RequestProceduresTest, TwoConnectionsGetDistinctRequestAndSlipNumbers)
{
    // A location that several connections can open, since each workstation in the race needs its
    // own.
    const QString location = sharedLocation();
    // For SQLite the shared location has to be given its section here before the race starts.
    if (GetParam() == db::Engine::Sqlite) {
        auto c = db::Connection::open(location);
        testsupport::Fixture(*c).standardSection(u"XRAY"_s);
    }
    {
        auto c = db::Connection::open(location);
        // Stores a charge slip numbered 500 before either workstation asks for a number.
        c->execute(u"INSERT INTO radiology.tbXROpd (CSlip) VALUES ('500')"_s);
    }
    constexpr int kEach = 60;
    const ChargeSlips::SlipSection xray{u"DEMO"_s, false, u"XRAY"_s, u"XR"_s, u"X"_s};
    QStringList requests[2];
    QStringList slips[2];
    // Both workers run this body 60 times. The index tells them apart, so each appends to its own
    // lists and the lists need no lock.
    ASSERT_TRUE(
        testsupport::raceTwoWorkstations(location, kEach, [&](db::Connection &c, int which, int) {
            // Taking the slip number and saving the request that carries it form one transaction,
            // so they are committed together. This is also the hard case for the counters, as the
            // other connection may ask for a number while this one is still uncommitted.
            db::Transaction tx(c);
            const QString slip = ChargeSlips::takeNext(c, xray, false).slipNumber;
            QVariantList args = outChargeArgs(37);
            args[8] = slip;
            requests[which].append(c.call(u"RADIOLOGY..spRadio_SaveOutCharge"_s, args)
                                       .first()[u"RequestNum"_s]
                                       .toText());
            slips[which].append(slip);
            tx.commit();
        }));
    const QStringList allRequests = requests[0] + requests[1];
    const QStringList allSlips = slips[0] + slips[1];
    // A set drops repeats, so with 120 numbers taken a single number handed out twice would leave
    // 119.
    EXPECT_EQ(QSet<QString>(allRequests.begin(), allRequests.end()).size(), 2 * kEach);
    EXPECT_EQ(QSet<QString>(allSlips.begin(), allSlips.end()).size(), 2 * kEach);
    auto check = db::Connection::open(location);
    // Counted again over a fresh connection: the numbers returned to the callers must also be the
    // ones committed in the table.
    EXPECT_EQ(
        check->scalar(u"SELECT COUNT(DISTINCT RequestNum) FROM radiology.tbXRRequest"_s).toInt(),
        2 * kEach);
    // NextNum is the number to be handed out next, so after 120 requests it must be 121; a higher
    // value would mean a number was used up without a request.
    EXPECT_EQ(check
                  ->scalar(u"SELECT NextNum FROM radiology.tbRadioRequestNum"
                           u" WHERE RevenueID = 'XR'"_s)
                  .toInt(),
              2 * kEach + 1);
}

// TEST_P only defines the test bodies; they run through this instantiation, which supplies the
// engines that GetParam() returns.
RIS_INSTANTIATE_DB_TEST(RequestProceduresTest);

} // namespace
