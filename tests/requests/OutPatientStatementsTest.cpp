// The statements of the out-patient save: each argument list as the procedures
// take it, and a whole save run through them on the database.
#include "requests/outpatient/OutPatientStatements.h"

#include "platform/db/Connection.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace stmt = OutPatientStatements;

namespace {

// Turns an argument list into text so a whole call can be compared in one expectation. Each value
// goes through toString, so the variant's type is not checked: a number 1 and the text "1" look
// alike here, and so do a null and an empty string.
QStringList texts(const QVariantList &args)
{
    QStringList out;
    for (const auto &a : args) {
        out.append(a.toString());
    }
    return out;
}

// The exam line used by both the argument test and the database test. Its values are chosen to
// expose the text rules: a trailing space in the quantity, spaces around the reference, and
// apostrophes in the doctor's name, the diagnosis, the reason and the history, so that a rule
// applied to the wrong field shows. Each call builds a new value, so a test may change its own
// copy. Changing a value here means changing the expected lists too.
stmt::OutCharge chestXray()
{
    return {
        .gtype = u"1"_s,
        .idNum = u"O-1001A"_s,
        .code = u"XR01"_s,
        .quantity = u"2 "_s,
        .amount = 250,
        .hospNum = u"H-77"_s,
        .doctorCode = u"D1"_s,
        .actingEmployee = u"ADM1"_s,
        .slip = u"C517X"_s,
        .room = u"OPD"_s,
        .films = {u"1"_s, u"2"_s},
        .wardColumn = QString(),
        .doctorName = u"O'Hara, Ann"_s,
        .portable = 1,
        .kind = u"XR"_s,
        .reference = u" NR-4 "_s,
        .diagnosis
        = {u"iodine"_s, u"1.1"_s, u"yes"_s, u"no"_s, u"spine"_s, u"fall"_s, u"patient's allergy"_s},
        .reason = u"patient's request"_s,
        .history = u"fell at home's stairs"_s,
        .stat = 1,
        .readerCode = u"D2"_s,
        .emailCharge = true,
        .queue = std::nullopt,
        .radTechCode = std::nullopt};
}

TEST(OutPatientStatements, ChargeArgumentsInTheirOrder)
{
    // The expected list has 37 places. The films fill seven of them, from index 10 to 16, although
    // only two are given: "1", "2" and five empty texts. The sixth empty text, at index 17, is the
    // ward column. The order matters as much as the values, because the procedure is handed its
    // arguments by position.
    const auto s = stmt::saveOutCharge(chestXray());
    EXPECT_EQ(s.procedure, u"RADIOLOGY..spRadio_SaveOutCharge"_s);
    // Amount with two decimals, quantity as typed, reference trimmed, back-ticks
    // only in the reason and brief history, STAT twice, the constant, the e-mail
    // flag and an empty queue value.
    EXPECT_EQ(texts(s.args),
              (QStringList{u"1"_s,
                           u"O-1001A"_s,
                           u"XR01"_s,
                           u"2 "_s,
                           u"250.00"_s,
                           u"H-77"_s,
                           u"D1"_s,
                           u"ADM1"_s,
                           u"C517X"_s,
                           u"OPD"_s,
                           u"1"_s,
                           u"2"_s,
                           u""_s,
                           u""_s,
                           u""_s,
                           u""_s,
                           u""_s,
                           u""_s,
                           u"O'Hara, Ann"_s,
                           u"1"_s,
                           u"XR"_s,
                           u"NR-4"_s,
                           u"iodine"_s,
                           u"1.1"_s,
                           u"yes"_s,
                           u"no"_s,
                           u"spine"_s,
                           u"fall"_s,
                           u"patient's allergy"_s,
                           u"patient`s request"_s,
                           u"fell at home`s stairs"_s,
                           u"1"_s,
                           u"1"_s,
                           u"D2"_s,
                           u"0"_s,
                           u"1"_s,
                           u""_s}));

    // The optional values change the end of the list. A queue that is set replaces the empty text
    // in the last place, and a technician code makes the list longer.
    auto gx = chestXray();
    gx.queue = u"0"_s;
    gx.radTechCode = u"T9"_s;
    gx.emailCharge = false;
    // Index 34 is the constant "0" after the reader's code, so the tail starts there: the
    // constant, the e-mail flag now "0", the queue "0", then three empty texts that hold places
    // before the code T9. That gives 41 arguments where the plain line gives 37.
    const auto tail = texts(stmt::saveOutCharge(gx).args).mid(34);
    EXPECT_EQ(tail, (QStringList{u"0"_s, u"0"_s, u"0"_s, u""_s, u""_s, u""_s, u"T9"_s}));
}

TEST(OutPatientStatements, ValueRules)
{
    struct AmountCase
    {
        double amount;
        const char16_t *text;
    };
    // Amounts always carry two decimals and are rounded, not cut: 99.999 becomes 100.00, and a
    // zero is written as 0.00 rather than left empty.
    for (const auto &c : {AmountCase{250, u"250.00"},
                          AmountCase{0, u"0.00"},
                          AmountCase{1234.5, u"1234.50"},
                          AmountCase{99.999, u"100.00"}}) {
        EXPECT_EQ(stmt::amountText(c.amount), QString::fromUtf16(c.text));
    }
    // Only the exact word "Routine" gives flag "0" and priority "0". Other text gives flag "1" and
    // is kept whole as the priority, as "Stat 30%" is. The comparison minds the case, so "routine"
    // in small letters counts as not routine.
    EXPECT_EQ(stmt::priorityOf(u"Routine"_s).routineFlag, u"0"_s);
    EXPECT_EQ(stmt::priorityOf(u"Routine"_s).priority, u"0"_s);
    EXPECT_EQ(stmt::priorityOf(u"Stat 30%"_s).routineFlag, u"1"_s);
    EXPECT_EQ(stmt::priorityOf(u"Stat 30%"_s).priority, u"Stat 30%"_s);
    EXPECT_EQ(stmt::priorityOf(u"routine"_s).routineFlag, u"1"_s);

    // Seven different counts, so that a swapped or dropped one would show. They pass through
    // unchanged only for XRAY with the flag false; with the flag true, or for CTSCAN, all of them
    // come back empty.
    const stmt::Films counts = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s};
    EXPECT_EQ(stmt::filmArguments(u"XRAY"_s, false, counts), counts);
    EXPECT_EQ(stmt::filmArguments(u"XRAY"_s, true, counts), stmt::Films{});
    EXPECT_EQ(stmt::filmArguments(u"CTSCAN"_s, false, counts), stmt::Films{});
}

TEST(OutPatientStatements, FeeAndRequestArguments)
{
    // The two fee calls treat money differently. This one takes a number and formats it, 500 to
    // "500.00", while doctorCharge1 below takes the fee as text and sends "150" as it stands. Both
    // put the "O" in front themselves.
    EXPECT_EQ(texts(stmt::doctorCharge(u"C1"_s, u"O-5A"_s, u"D3"_s, 500, u"ADM1"_s, u"RS"_s).args),
              (QStringList{u"O"_s, u"C1"_s, u"O-5A"_s, u"D3"_s, u"500.00"_s, u"ADM1"_s, u"RS"_s}));
    EXPECT_EQ(
        texts(
            stmt::doctorCharge1(
                u"C1"_s, u"O-5A"_s, u"D2"_s, u"150"_s, u"E5"_s, u"H-1"_s, u"ACC"_s, u"XR7"_s)
                .args),
        (QStringList{u"O"_s,
                     u"C1"_s,
                     u"O-5A"_s,
                     u"D2"_s,
                     u"150"_s,
                     u"E5"_s,
                     u"H-1"_s,
                     u"ACC"_s,
                     u"XR7"_s}));
    // The short form takes 11 fields and sends 13 arguments. "MD" is not among the fields but
    // added by the call, and the single text "Routine" becomes the last two arguments, the flag
    // "0" and the priority "0". The fee doctor D2 comes before the doctor D1.
    const auto shortForm = stmt::saveRequestShort({.revenueID = u"XR"_s,
                                                   .hospNum = u"H-1"_s,
                                                   .idNum = u"O-5A"_s,
                                                   .feeDoctorCode = u"D2"_s,
                                                   .doctorCode = u"D1"_s,
                                                   .examQuantity = u"1"_s,
                                                   .fee = u"150"_s,
                                                   .room = u"OPD"_s,
                                                   .slip = u"C1"_s,
                                                   .signedInEmployee = u"E5"_s,
                                                   .examColumn40 = u"Routine"_s});
    EXPECT_EQ(texts(shortForm.args),
              (QStringList{u"XR"_s,
                           u"H-1"_s,
                           u"O-5A"_s,
                           u"D2"_s,
                           u"D1"_s,
                           u"1"_s,
                           u"150"_s,
                           u"OPD"_s,
                           u"C1"_s,
                           u"MD"_s,
                           u"E5"_s,
                           u"0"_s,
                           u"0"_s}));
    // Only one of the seven diagnosis answers is given, so the other six must still be sent as
    // empty texts to keep the reason and history in their places. The reason gets its back-tick
    // here as in the charge.
    const auto longForm = stmt::saveRequestLong({.revenueID = u"XR"_s,
                                                 .hospNum = u"H-1"_s,
                                                 .idNum = u"O-5A"_s,
                                                 .code = u"D3"_s,
                                                 .doctorCode = u"D1"_s,
                                                 .quantity = u"1"_s,
                                                 .amount = 500,
                                                 .room = u"OPD"_s,
                                                 .slip = u"C1"_s,
                                                 .kind = u"RS"_s,
                                                 .actingEmployee = u"ADM1"_s,
                                                 .diagnosis = {u"m"_s},
                                                 .reason = u"it's"_s,
                                                 .history = u"hx"_s,
                                                 .column40 = u"Stat"_s});
    // The list below is compared only from index 9, so the size is checked as well: 9 arguments
    // before it and 13 in it.
    EXPECT_EQ(longForm.args.size(), 22);
    EXPECT_EQ(texts(longForm.args).mid(9),
              (QStringList{u"RS"_s,
                           u"ADM1"_s,
                           u"m"_s,
                           u""_s,
                           u""_s,
                           u""_s,
                           u""_s,
                           u""_s,
                           u""_s,
                           u"it`s"_s,
                           u"hx"_s,
                           u"1"_s,
                           u"Stat"_s}));
    // The flag only adds "/PRINT" to the action text; the text is the last argument in both cases.
    EXPECT_EQ(stmt::auditLog(u"ADM1"_s, u"XRAY"_s, true, u"H-1"_s, u"O-5A"_s).args.last(),
              QVariant(u"SAVE/PRINT OPD REQUEST; HOSPNUM:H-1; IDNUM:O-5A"_s));
    EXPECT_EQ(stmt::auditLog(u"E5"_s, u"XRAY"_s, false, u"H-1"_s, u"O-5A"_s).args.last(),
              QVariant(u"SAVE OPD REQUEST; HOSPNUM:H-1; IDNUM:O-5A"_s));
}

// Adds nothing to the base; it gives the database test a suite name of its own to be instantiated
// under at the end.
class OutPatientSaveTest : public testsupport::DbTest
{
};

// A save of an exam line with a reader's fee and a doctor's fee line, from a
// ward request and a schedule, as a sequence of statements.
TEST_P(OutPatientSaveTest, ASaveIsASequenceOfStatements)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s);
    // D2 is the reader whose fee goes through doctorCharge1, D3 the doctor of the separate fee
    // line.
    db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName)"
                 u" VALUES ('D2', 'Reyes', 'Jose'), ('D3', 'Lim', 'Tess')"_s);
    // Stored as NR-4, while the exam line carries the reference with spaces around it; the update
    // must still reach this row.
    db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, RevenueID,"
                 u" ItemID) VALUES ('NR-4', 'O-1001A', 'XR', 'XR01')"_s);
    // The day comes from the database server, and the same value is used for the schedule rows and
    // for scheduleDone, so a difference between the two machines' clocks cannot make them miss
    // each other.
    const QDate today = db().serverDateTime().date();
    // Two scheduled exams of one patient on one day. Only the XR one is saved below; the CT one is
    // there to show that the update does not reach further.
    db().execute(u"INSERT INTO radiology.tbRadioSchedule (RevenueID, IDNum, ExamCode, Status,"
                 u" SchedDate) VALUES ('XR', 'O-1001A', 'XR01', 'S', ?),"
                 u" ('CT', 'O-1001A', 'CT01', 'S', ?)"_s,
                 {today.startOfDay(), today.startOfDay()});
    // An address left from before, which the save must replace and not add to.
    db().execute(u"INSERT INTO radiology.tbRISPatientEmailAddresses (HospNum, EmailAddress,"
                 u" SortOrder) VALUES ('H-77', 'old@example.org', 0)"_s);
    const auto line = chestXray();
    // All the statements are built before the first is sent, so none of their arguments depends on
    // what another did in the database. Their order still matters: the old addresses are deleted
    // before the new one is saved, or the new one would go with them. The charge, the short
    // request and the long request stand in the order in which the rows are read back below.
    const stmt::Statement save[] = {
        stmt::deleteEmailAddresses(u" H-77 "_s),
        stmt::saveEmailAddress(u"H-77"_s, line.slip, u"ana@example.org"_s, 0),
        stmt::saveOutCharge(line),
        stmt::doctorCharge1(
            line.slip, line.idNum, u"D2"_s, u"150"_s, u"E5"_s, line.hospNum, u"ACC"_s, QString()),
        stmt::saveRequestShort({.revenueID = u"XR"_s,
                                .hospNum = line.hospNum,
                                .idNum = line.idNum,
                                .feeDoctorCode = u"D2"_s,
                                .doctorCode = line.doctorCode,
                                .examQuantity = line.quantity,
                                .fee = u"150"_s,
                                .room = line.room,
                                .slip = line.slip,
                                .signedInEmployee = u"E5"_s,
                                .examColumn40 = u"Stat"_s}),
        stmt::inNurseUpdate(line.hospNum, line.idNum, line.code, u"XR"_s, line.reference),
        stmt::scheduleDone(line.idNum, u"XR"_s, line.code, today),
        stmt::doctorCharge(line.slip, line.idNum, u"D3"_s, 500, u"ADM1"_s, u"RS"_s),
        stmt::saveRequestLong({.revenueID = u"XR"_s,
                               .hospNum = line.hospNum,
                               .idNum = line.idNum,
                               .code = u"D3"_s,
                               .doctorCode = line.doctorCode,
                               .quantity = u"1"_s,
                               .amount = 500,
                               .room = line.room,
                               .slip = line.slip,
                               .kind = u"RS"_s,
                               .actingEmployee = u"ADM1"_s,
                               .diagnosis = line.diagnosis,
                               .reason = line.reason,
                               .history = line.history,
                               .column40 = u"Routine"_s}),
        stmt::cashCommunication(u" OR-1 "_s, u"XR"_s),
        stmt::fileNumber(u"XR"_s, u" X42 "_s, line.hospNum, u"Cruz"_s, u"Ana"_s, u""_s),
        stmt::auditLog(u"ADM1"_s, u"XRAY"_s, false, line.hospNum, line.idNum),
    };
    {
        // Everything runs in array order inside one transaction, committed before the checks read
        // the tables.
        db::Transaction tx(db());
        for (const auto &s : save) {
            stmt::run(db(), s);
        }
        tx.commit();
    }
    // Ordered by request number, the rows follow the save: first the exam's own from
    // saveOutCharge, then the reader's from the short form, then D3's from the long form.
    const auto requests = db().select(u"SELECT ItemID, LineDepartment, ImagingReason, StatValue"
                                      u" FROM radiology.tbXRRequest ORDER BY RequestNum"_s);
    // An assertion that stops the test, since the lines below index three rows.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0][u"ImagingReason"_s].toText(), u"patient`s request"_s);
    EXPECT_EQ(requests[1][u"LineDepartment"_s].toText(), u"MD"_s);
    EXPECT_EQ(requests[1][u"StatValue"_s].toText(), u"Stat"_s);
    EXPECT_EQ(requests[2][u"ItemID"_s].toText(), u"D3"_s);
    // Three charges were sent: the exam, the reader's 150 and the doctor's 500.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"_s).toInt(), 3);
    // The query has no filter and so counts on the old address being gone. The delete was given "
    // H-77 " with spaces and still had to match H-77.
    EXPECT_EQ(
        db().scalar(u"SELECT EmailAddress FROM radiology.tbRISPatientEmailAddresses"_s).toText(),
        u"ana@example.org"_s);
    EXPECT_EQ(db().scalar(u"SELECT RecordStatus FROM station.tbNurseCommunicationFile"_s).toText(),
              u"R"_s);
    EXPECT_EQ(db().scalar(u"SELECT Status FROM radiology.tbRadioSchedule WHERE RevenueID = 'XR'"_s)
                  .toText(),
              u"X"_s);
    // Same patient and same day, but another section and exam, so it keeps its status.
    EXPECT_EQ(db().scalar(u"SELECT Status FROM radiology.tbRadioSchedule WHERE RevenueID = 'CT'"_s)
                  .toText(),
              u"S"_s);
    // Sent as " X42 " and stored without the spaces.
    EXPECT_EQ(db().scalar(u"SELECT FileNum FROM radiology.tbRadioFileNumbers"_s).toText(),
              u"X42"_s);
    EXPECT_EQ(db().scalar(u"SELECT Action FROM build_file.tbLogUserUpdate"_s).toText(),
              u"SAVE OPD REQUEST; HOSPNUM:H-77; IDNUM:O-1001A"_s);
}

// A TEST_P body runs only once its suite is instantiated; without this line the save test would
// not be run against a database.
RIS_INSTANTIATE_DB_TEST(OutPatientSaveTest);

} // namespace
