// The shared functions object: the e-mail check, the ongoing marker of a
// request, the previous-patient look-up and its picker, the heart station's
// reader rate, inventory types and the cardiology save.
#include "data/clsFunction.h"

#include "data/frmListPrevPatients.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/Fixture.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Exercises the shared functions object, first its address check, which needs no database, then
// its look-ups and updates on two small sections with request tables of their own. The section
// code passed in, or the current one for patient look-ups, decides which table is read or written,
// so the tests plant similar rows in both to catch a mix-up. Dialogs and messages are answered by
// scripts that must be set up before the call that opens them.
TEST(ValidEmail, AddressCheck)
{
    struct Case
    {
        const char *name;
        QString text;
        bool valid;
    };
    const Case cases[] = {
        {"shortest", u"a@b.c"_s, true},
        {"ordinary", u"juan.delacruz@mail.example.ph"_s, true},
        {"domain ending in a dot after a character past its first dot", u"a@b.c."_s, true},
        {"empty", u""_s, false},
        {"nothing before the @", u"@b.c"_s, false},
        {"no @", u"ab.c"_s, false},
        {"no dot in the domain", u"a@bc"_s, false},
        {"domain starting with a dot", u"a@.bc"_s, false},
        {"nothing after the domain's first dot", u"a@b."_s, false},
        {"second @", u"a@b@c.d"_s, false},
        {"double dot", u"a..b@c.d"_s, false},
        {"quote", u"\"a\"@b.c"_s, false},
        {"blank inside", u"a b@c.d"_s, false},
        {"blank at the end", u"a@b.c "_s, false},
        {"comma", u"a,b@c.d"_s, false},
        {"apostrophe", u"o'neil@c.d"_s, false},
        {"backslash", u"a\\b@c.d"_s, false},
        {"upper case kept", u"A@B.C"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clsFunction::ValidEmail(c.text), c.valid);
    }
    for (const QChar ch : u"!#$%^&*()=+{}[]|\\;:'/?>,< "_s) {
        SCOPED_TRACE(QString(ch).toStdString());
        EXPECT_FALSE(clsFunction::ValidEmail(u"a"_s + ch + u"b@c.d"_s));
    }
}

class clsFunctionTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ris::resetProgramValues();
        setAppDb(&db());
        gEmployeeCode = u"E1"_s;
        gRevenueID = u"QA"_s;
        testsupport::Fixture f(db());
        // The section row names its tables from the id, QA giving tbQARequest, and the CREATE
        // TABLE below must build the same name, because the functions find a request's table
        // through this row.
        for (const QString &id : {u"QA"_s, u"QB"_s}) {
            testsupport::SectionRow s;
            s.revenueId = id;
            s.gtype = id == u"QA"_s ? 1 : 2;
            s.form = id;
            s.sectionName = id;
            s.suffix = id.right(1);
            s.requestTable = u"tb"_s + id + u"Request"_s;
            s.resultTable = u"tb"_s + id + u"Result"_s;
            s.historyTable = u"tb"_s + id + u"History"_s;
            f.section(s);
            // The section's request table with the columns these look-ups read.
            db().execute(u"CREATE TABLE radiology.tb"_s + id
                         + u"Request (RequestNum VARCHAR(20), RevenueID VARCHAR(10),"
                           u" PatientType VARCHAR(1), HospNum VARCHAR(20), IdNum VARCHAR(20),"
                           u" LastName VARCHAR(50), FirstName VARCHAR(50), MiddleName VARCHAR(50),"
                           u" Birthdate TIMESTAMP, RoomID VARCHAR(20),"
                           u" RequestDoctorName VARCHAR(150), TransDate TIMESTAMP,"
                           u" isResultOngoing VARCHAR(20), OngoingSince TIMESTAMP)"_s);
        }
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // The last character of idNum decides the kind of visit: 2603001 ends in a digit and is stored
    // as in-patient "I" with room 301, 2603002B as out-patient "O" with a null room. The idNum
    // must not be empty, since back() needs a character. Without an ongoing value the marker is
    // null.
    void addRequest(const QString &section,
                    const QString &requestNum,
                    const QString &hospNum,
                    const QString &idNum,
                    const QString &lastName,
                    const QString &firstName,
                    const QDateTime &when = QDateTime(QDate(2026, 3, 2), QTime(8, 0)),
                    const QVariant &ongoing = {})
    {
        const bool inPatient = idNum.back().isDigit();
        db().execute(u"INSERT INTO radiology.tb"_s + section
                         + u"Request (RequestNum, RevenueID, PatientType, HospNum, IdNum,"
                           u" LastName, FirstName, MiddleName, Birthdate, RoomID,"
                           u" RequestDoctorName, TransDate, isResultOngoing)"
                           u" VALUES (?, ?, ?, ?, ?, ?, ?, 'M', ?, ?, 'Dr. Lim', ?, ?)"_s,
                     {requestNum,
                      section,
                      inPatient ? u"I"_s : u"O"_s,
                      hospNum,
                      idNum,
                      lastName,
                      firstName,
                      QDateTime(QDate(1980, 3, 10), QTime()),
                      inPatient ? QVariant(u"301"_s) : QVariant(),
                      when,
                      ongoing});
    }
    // Reads the marker straight from the section's table, so that a write is not judged by the
    // object's own look-up. A marker that is not set reads as empty text.
    QString mark(const QString &section, const QString &requestNum)
    {
        return db()
            .scalar(u"SELECT isResultOngoing FROM radiology.tb"_s + section
                        + u"Request WHERE RequestNum = ?"_s,
                    {requestNum})
            .toText();
    }
    forms::test::PromptScript prompts;
    forms::test::ModalScript modals;
};

TEST_P(clsFunctionTest, OngoingMarkerIsSetAndClearedOnlyForItsOwner)
{
    addRequest(u"QA"_s, u"R1"_s, u"H1"_s, u"2603001"_s, u"Cruz"_s, u"Ana"_s);
    // The {} gives a null date and is there only to reach the last argument, the mark of employee
    // E2.
    addRequest(u"QA"_s, u"R2"_s, u"H1"_s, u"2603001"_s, u"Cruz"_s, u"Ana"_s, {}, u"E2"_s);
    // Same request and patient numbers as in QA, so a mark written to the wrong table would show.
    addRequest(u"QB"_s, u"R1"_s, u"H1"_s, u"2603001"_s, u"Cruz"_s, u"Ana"_s);
    clsFunction f;

    // A variable, not a literal, because the call may change the tag it is given.
    QString tag = u"E1"_s;
    f.UpdateRequestAsOngoingResult(u"R1"_s, u"H1"_s, u"QA"_s, tag);
    EXPECT_EQ(mark(u"QA"_s, u"R1"_s), u"E1"_s);
    // The answer is the employee's code when the mark is theirs, otherwise "N". The hospital
    // number has to match too: H9 gets "N" although R1 is marked for E1.
    EXPECT_EQ(f.isRequestOngoing(u"R1"_s, u"H1"_s, u"QA"_s, u"E1"_s), u"E1"_s);
    EXPECT_EQ(f.isRequestOngoing(u"R1"_s, u"H1"_s, u"QA"_s, u"E2"_s), u"N"_s);
    EXPECT_EQ(f.isRequestOngoing(u"R1"_s, u"H9"_s, u"QA"_s, u"E1"_s), u"N"_s);

    // Another employee's mark is neither overwritten nor cleared.
    tag = u"E1"_s;
    f.UpdateRequestAsOngoingResult(u"R2"_s, u"H1"_s, u"QA"_s, tag);
    EXPECT_EQ(mark(u"QA"_s, u"R2"_s), u"E2"_s);
    tag.clear();
    f.UpdateRequestAsOngoingResult(u"R2"_s, u"H1"_s, u"QA"_s, tag);
    EXPECT_EQ(mark(u"QA"_s, u"R2"_s), u"E2"_s);
    EXPECT_EQ(f.isRequestOngoing(u"R2"_s, u"H1"_s, u"QA"_s, u"E1"_s), u"N"_s);

    // A tag that is not the signed-in employee's becomes empty, and clears.
    tag = u"SOMEONE"_s;
    f.UpdateRequestAsOngoingResult(u"R1"_s, u"H1"_s, u"QA"_s, tag);
    EXPECT_EQ(tag, QString());
    EXPECT_EQ(mark(u"QA"_s, u"R1"_s), QString());

    // Another section's request is marked in its own table; the current
    // section stays.
    tag = u"E1"_s;
    f.UpdateRequestAsOngoingResult(u"R1"_s, u"H1"_s, u"QB"_s, tag);
    EXPECT_EQ(mark(u"QB"_s, u"R1"_s), u"E1"_s);
    EXPECT_EQ(mark(u"QA"_s, u"R1"_s), QString());
    EXPECT_EQ(gRevenueID, u"QA"_s);

    // A section without a row writes nothing and answers "N".
    f.UpdateRequestAsOngoingResult(u"R1"_s, u"H1"_s, u"ZZ"_s, tag);
    EXPECT_EQ(f.isRequestOngoing(u"R1"_s, u"H1"_s, u"ZZ"_s, u"E1"_s), u"N"_s);
}

TEST_P(clsFunctionTest, GetPatientFindsAVisitAtOnce)
{
    // The admission says room 401 while addRequest stores 301 for an in-patient, so the room found
    // tells which of the two rows it came from.
    testsupport::MasterFiles(db()).admission(
        testsupport::VisitRow(u"2603001"_s, u"H1"_s).account(u"C1"_s).room(u"401"_s));
    addRequest(u"QA"_s, u"R1"_s, u"H1"_s, u"2603001"_s, u"Cruz"_s, u"Ana"_s);
    addRequest(u"QA"_s, u"R2"_s, u"H2"_s, u"2603002B"_s, u"Reyes"_s, u"Ben"_s);
    clsFunction f;
    // The search text may be a visit number, as here, or a hospital number, as with H2 further
    // down.
    QString search = u"2603001"_s;
    ASSERT_TRUE(f.GetPatient(u"I"_s, search));
    EXPECT_EQ(f.HospNum, u"H1"_s);
    EXPECT_EQ(f.IdNum, u"2603001"_s);
    EXPECT_EQ(f.RoomID, u"401"_s); // the admission's room now, not the request's
    EXPECT_EQ(f.AccountNum, u"C1"_s);
    EXPECT_EQ(f.FullName, u"Cruz, Ana M"_s);
    EXPECT_EQ(f.LastName, u"Cruz"_s);
    EXPECT_EQ(f.RequestDoctor, u"Dr. Lim"_s);
    // The 46th birthday is one day away, so subtracting the years alone would give the wrong age.
    EXPECT_EQ(f.Age, u"45"_s); // born 1980-03-10, the server's day 2026-03-09
    EXPECT_EQ(f.SRoomClass(), QString());

    // An out-patient without room or registration row: empty fields, no failure.
    search = u"H2"_s;
    // The same object is used again, so room 401 and account C1 from the first look-up must be
    // cleared and not linger on the new patient.
    ASSERT_TRUE(f.GetPatient(u"O"_s, search));
    EXPECT_EQ(f.IdNum, u"2603002B"_s);
    EXPECT_EQ(f.RoomID, QString());
    EXPECT_EQ(f.AccountNum, QString());
    // Both searches matched a visit directly, so the picker must not have opened.
    EXPECT_TRUE(modals.shown().isEmpty());
}

TEST_P(clsFunctionTest, GetPatientThroughThePicker)
{
    addRequest(u"QA"_s,
               u"R1"_s,
               u"H1"_s,
               u"2603001"_s,
               u"Cruz"_s,
               u"Ana"_s,
               QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    addRequest(u"QA"_s,
               u"R2"_s,
               u"H3"_s,
               u"2603003"_s,
               u"Cruz"_s,
               u"Carlos"_s,
               QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
    // Two rows that must stay off the list: Dina's visit number ends in a letter, which makes her
    // an out-patient, and Eva is in the table of section QB.
    addRequest(u"QA"_s, u"R3"_s, u"H4"_s, u"2603004B"_s, u"Cruz"_s, u"Dina"_s);
    addRequest(u"QB"_s, u"R4"_s, u"H5"_s, u"2603005"_s, u"Cruz"_s, u"Eva"_s);
    QStringList listed;
    // The typed name finds nobody at once; the picker lists the section's
    // in-patients named so, latest first; a search for a name that matches
    // nobody keeps the list; the user picks the second row.
    modals.on<frmListPrevPatients>([&](frmListPrevPatients &w) {
        EXPECT_EQ(w.caption(), u"Inpatient List"_s);
        EXPECT_EQ(w.txtTextSearch->Text(), u"cruz"_s);
        // Row 0 holds the headings, so patients start at row 1; column 2 is the visit number.
        for (int r = 1; r < w.gridList->Rows(); ++r) {
            listed << w.gridList->TextMatrix(r, 2);
        }
        w.txtTextSearch->setText(u"nobody"_s);
        int key = forms::vbKeyReturn;
        w.txtTextSearch_KeyPress(key);
        // Still three rows, the headings and the two patients, after Enter on a name without a
        // match.
        EXPECT_EQ(w.gridList->Rows(), 3);
        int down = forms::vbKeyDown;
        w.txtTextSearch_KeyDown(down, 0);
        // Latest first puts Carlos of 5 March in row 1 and Ana of 1 March in row 2, so this picks
        // Ana.
        w.gridList->setRow(2);
        w.cmdSelect->click();
    });
    clsFunction f;
    f.HospNum = u"before"_s;
    QString search = u"cruz"_s;
    ASSERT_TRUE(f.GetPatient(u"I"_s, search));
    EXPECT_EQ(listed, (QStringList{u"2603003"_s, u"2603001"_s}));
    // The caller's search text is replaced by the visit number of the chosen row.
    EXPECT_EQ(search, u"2603001"_s);
    EXPECT_EQ(f.HospNum, u"H1"_s);
    EXPECT_EQ(f.FirstName, u"Ana"_s);
}

TEST_P(clsFunctionTest, CancelledPickerLeavesThePatientAsItWas)
{
    addRequest(u"QA"_s, u"R3"_s, u"H4"_s, u"2603004B"_s, u"Cruz"_s, u"Dina"_s);
    // Two scripts are queued for the same form and used in order: this one for the search "CRUZ",
    // which finds "Cruz" despite the case, the next for "nobody".
    modals.on<frmListPrevPatients>([](frmListPrevPatients &w) {
        EXPECT_EQ(w.caption(), u"OutPatient/CashPatient List"_s);
        EXPECT_EQ(w.gridList->TextMatrix(1, 2), u"2603004B"_s);
        w.cmdCancel->click();
    });
    modals.on<frmListPrevPatients>([](frmListPrevPatients &w) {
        // Nobody matches: the list keeps its headings and one empty row.
        EXPECT_EQ(w.gridList->TextMatrix(0, 2), u"Idnum"_s);
        // A double click picks the current row, but here that row is empty, so the look-up must
        // end like a cancelled one.
        w.gridList_DblClick();
    });
    clsFunction f;
    f.HospNum = u"before"_s;
    QString search = u"CRUZ"_s;
    EXPECT_FALSE(f.GetPatient(u"O"_s, search));
    search = u"nobody"_s;
    EXPECT_FALSE(f.GetPatient(u"O"_s, search));
    // Without a choice, the search text and the patient fields keep what they held before the
    // call.
    EXPECT_EQ(search, u"nobody"_s);
    EXPECT_EQ(f.HospNum, u"before"_s);
    EXPECT_EQ(f.IdNum, QString());
}

TEST_P(clsFunctionTest, ReaderRateInventoryTypeAndCardiology)
{
    // Fee B differs from A so that the class letter's effect shows, and E is null to test a
    // missing rate.
    db().execute(u"INSERT INTO build_file.tbCoHSExam (HSExamID, ProfFeeA, ProfFeeB, ProfFeeE)"
                 u" VALUES ('ECG', '150', '175.5', NULL)"_s);
    testsupport::MasterFiles(db()).location(u"PH01"_s, u"PH"_s);
    clsFunction f;
    EXPECT_EQ(f.ReaderRate(u"HS"_s, u"ECG"_s, u"B"_s), *ris::Currency::fromText(u"175.5"_s));
    // Class F has no fee column in this row and gets the rate of class A, 150. A null fee and an
    // unknown exam both give zero instead of an error.
    EXPECT_EQ(f.ReaderRate(u"HS"_s, u"ECG"_s, u"F"_s), *ris::Currency::fromText(u"150"_s));
    EXPECT_EQ(f.ReaderRate(u"HS"_s, u"ECG"_s, u"E"_s), ris::Currency());
    EXPECT_EQ(f.ReaderRate(u"HS"_s, u"NONE"_s, u"A"_s), ris::Currency());
    // Only the section differs from the calls above; for XR the look-up raises an error and does
    // not answer zero.
    EXPECT_THROW(f.ReaderRate(u"XR"_s, u"ECG"_s, u"A"_s), db::Error);

    // The blanks around the code are ignored in the look-up, while an unknown location gives an
    // empty type.
    EXPECT_EQ(f.Get_InventoryType(u" PH01 "_s), u"PH"_s);
    EXPECT_EQ(f.Get_InventoryType(u"NONE"_s), QString());

    // The expected message has to be registered before the call that shows it. The save reports
    // the absent module to the user and does not throw.
    prompts.expect(u"ERROR : The cardiology module is not installed."_s);
    f.SaveRequestItems(u"1"_s,
                       u"2"_s,
                       u"3"_s,
                       u"4"_s,
                       u"5"_s,
                       6.5,
                       7,
                       u"8"_s,
                       u"9"_s,
                       u"10"_s,
                       u"11"_s,
                       u"12"_s,
                       u"13"_s);
    EXPECT_EQ(prompts.shown().first().title, u"Message"_s);
    // Both calls must return the same address: callers share one object and with it the patient
    // fields it holds.
    EXPECT_EQ(&gFunctions(), &gFunctions());
}

RIS_INSTANTIATE_DB_TEST(clsFunctionTest);

} // namespace
