// The registered out-patient look-up: one registration at once, the list when
// the number is not unique (pick with the unpaid-bill notice, close), and the
// reading of dates, company and civil status.
#include "lookups/LookupTestSupport.h"
#include "lookups/clsOutpatientSearch.h"
#include "lookups/frmRegisteredOPD.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Three registrations for two patients: 2002B and 2001B belong to H1, 2003B to H2. H2 has no town
// or civil status, which gives the tests their null columns.
class OutpatientSearchTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        db().execute(u"INSERT INTO billing.tbCompany (AccountNum, Company)"
                     u" VALUES ('A-1', 'DEMO HMO')"_s);
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, Town,"
                     u" CivilStatus) VALUES ('H1', 'DELA CRUZ', 'JUANA', 'Demo City', '2'),"
                     u" ('H2', 'SANTOS', 'PEDRO', NULL, NULL)"_s);
        const QDateTime visit(QDate(2026, 12, 3), QTime(15, 7));
        // The dates are bound in row order. 2001B is admitted one month before the others, on 3
        // November 2026, and billed a day later, on 4 November. Only 2002B carries the account of
        // the company.
        db().execute(u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum, AdmDate,"
                     u" BillingDate, OPDStatus, UnpaidBalance) VALUES"
                     u" ('2002B', 'H1', 'A-1', ?, NULL, 'A', NULL),"
                     u" ('2001B', 'H1', 'H1', ?, ?, 'A', 500),"
                     u" ('2003B', 'H2', 'H2', ?, NULL, 'A', NULL)"_s,
                     {visit, visit.addMonths(-1), visit.addMonths(-1).addDays(1), visit});
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(OutpatientSearchTest, ARegistrationNumberFindsItAtOnce)
{
    // No handler is registered, and the check at the end shows that a unique number opened no
    // form.
    ModalScript modals;
    clsOutpatientSearch s;
    ASSERT_TRUE(s.ValidatePatient(u"2002B"_s));
    EXPECT_EQ(s.Idnumber(), u"2002B"_s);
    EXPECT_EQ(s.HospitalNumber(), u"H1"_s);
    EXPECT_EQ(s.company(), u"DEMO HMO"_s);
    EXPECT_EQ(s.AdmDate(), u"12/03/2026"_s);
    // The visit is at 15:07, so this fixes the twelve-hour form with a leading zero and no space
    // before PM.
    EXPECT_EQ(s.AdmTime(), u"03:07PM"_s);
    EXPECT_EQ(s.DcrDate(), QString());
    EXPECT_EQ(s.BillingDate(), QString());
    EXPECT_EQ(s.Town(), u"Demo City"_s);
    EXPECT_EQ(s.CivilStatus(), u"2"_s);

    // The same object searches again, so the billing date must replace the empty one of 2002B.
    ASSERT_TRUE(s.ValidatePatient(u"2001B"_s));
    EXPECT_EQ(s.BillingDate(), u"11/04/2026"_s);
    ASSERT_TRUE(s.ValidatePatient(u"2003B"_s));
    // A null civil status reads as "1", while a null town stays empty.
    EXPECT_EQ(s.CivilStatus(), u"1"_s);
    EXPECT_EQ(s.Town(), QString());
    EXPECT_TRUE(modals.shown().isEmpty());
}

TEST_P(OutpatientSearchTest, TheListPicksWithTheUnpaidBillNotice)
{
    PromptScript prompts;
    // The notice is due although the picked registration, 2002B, has no balance itself: the 500
    // stands on 2001B of the same patient.
    prompts.expectContaining(u"The patient has unpaid bill of "_s);
    ModalScript modals;
    modals.on<frmRegisteredOPD>([](frmRegisteredOPD &w) {
        // The typed number is first searched as a last name among current ones.
        EXPECT_EQ(w.txtSearch->Text(), u"DELA"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(1, 1), u"2002B"_s);
        // Rows() counts the heading, so 2 means one registration. Clearing the check box adds the
        // billed 2001B and makes it 3; SANTOS does not match the search text.
        EXPECT_EQ(w.grdTable->Rows(), 2);
        w.chkCurrent->setValue(forms::vbUnchecked);
        ASSERT_EQ(w.grdTable->Rows(), 3);
        EXPECT_EQ(w.grdTable->TextMatrix(0, 5), u"Adm. Date"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(2, 1), u"2001B"_s);
        // The patient still owes on the billed visit.
        w.grdTable->setRow(1);
        w.cmdSelect->click();
    });
    clsOutpatientSearch s;
    ASSERT_TRUE(s.ValidatePatient(u"DELA"_s));
    EXPECT_EQ(s.Idnumber(), u"2002B"_s);
    EXPECT_EQ(prompts.shown().first().title, u"Message"_s);
}

TEST_P(OutpatientSearchTest, ClosingTheListFindsNothing)
{
    ModalScript modals;
    modals.on<frmRegisteredOPD>([](frmRegisteredOPD &w) {
        // The quotes must be taken as part of the name. Read as SQL, the condition would be true
        // for every patient and the list would fill.
        w.txtSearch->setText(u"NOBODY' OR '1'='1"_s);
        w.LoadPatientList();
        // An empty result still leaves one row under the heading, so the row count alone does not
        // show that nothing was found; the disabled Select button does.
        EXPECT_EQ(w.grdTable->Rows(), 2);
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        w.cmdClose->click();
    });
    clsOutpatientSearch s;
    // An empty number also opens the list, and closing it makes the search fail with no
    // registration number set.
    EXPECT_FALSE(s.ValidatePatient(QString()));
    EXPECT_EQ(s.Idnumber(), QString());
}

RIS_INSTANTIATE_DB_TEST(OutpatientSearchTest);

} // namespace
