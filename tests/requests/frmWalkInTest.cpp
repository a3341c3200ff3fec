// Walk-in registration on the demo hospital: the clerk's road from the
// assessment window's patient search through "Add Walkin" and back with the new
// walk-in; the saved record, its audit row and trail; the birth date refused
// before the counter moves; the age from the birth date; the address pick;
// opening from the cash patient listing and closing without a save.
#include "requests/cash/frmWalkIn.h"

#include "CashWindowsFixture.h"
#include "lookups/frmPatientList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "requests/cash/frmAssess.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

class frmWalkInTest : public cashtest::CashWindowsTest
{
protected:
    void SetUp() override
    {
        CashWindowsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmWalkIn"_s, [] { return std::make_unique<frmWalkIn>(); });
        forms::registerWindow(u"frmPatientList"_s,
                              [] { return std::make_unique<frmPatientList>(); });
    }
    void TearDown() override
    {
        forms::unregisterWindow(u"frmWalkIn"_s);
        forms::unregisterWindow(u"frmPatientList"_s);
        CashWindowsTest::TearDown();
    }
    static void fill(frmWalkIn &w)
    {
        w.txtSname->setText(u"BAUTISTA"_s);
        w.txtFname->setText(u"NENA"_s);
        w.txtMname->setText(u"CRUZ"_s);
        w.txtHouse->setText(u"5 RIZAL ST"_s);
        w.txtBarangay->setText(u"SAN JOSE"_s);
        w.txtBirth->setText(u"12/31/2000"_s);
        w.txtAge->setText(u"25"_s);
        w.optSex(1).setValue(true);
        w.optCivil(2).setValue(true);
    }
    QString counter()
    {
        return db().scalar(u"SELECT lastopd FROM patient_data.tbLastWalkInNum"_s).toText();
    }
};

// The clerk types a name nobody has, the patient list opens, "Add Walkin" opens
// the registration; its save hands the new number back, and the assessment
// window's header shows the new walk-in; its next activation searches once.
TEST_P(frmWalkInTest, ClerkRegistersAWalkInFromTheAssessmentSearch)
{
    gWalkIn = true;
    forms::registerWindow(u"frmAssess"_s, [] { return std::make_unique<frmAssess>(); });
    const auto unregister = qScopeGuard([] { forms::unregisterWindow(u"frmAssess"_s); });
    frmAssess assess;
    assess.load();
    assess.optWalkin->setValue(true);
    assess.txtSname->setText(u"BAUTISTA"_s);
    ModalScript modals;
    modals.on(u"frmPatientList"_s,
              [](forms::Form &list) { static_cast<frmPatientList &>(list).cmdAddWalkIn->click(); });
    modals.on(u"frmWalkIn"_s, [this](forms::Form &f) {
        auto &w = static_cast<frmWalkIn &>(f);
        EXPECT_TRUE(w.FromAssessment());
        fill(w);
        w.cmdSave->click();
    });
    assess.cmdFind_Click();
    EXPECT_EQ(modals.shown(), (QStringList{u"frmPatientList"_s, u"frmWalkIn"_s}));
    EXPECT_EQ(assess.txtHospNum->text(), u"T4"_s);
    EXPECT_EQ(assess.txtSname->text(), u"BAUTISTA"_s);
    EXPECT_EQ(assess.txtFname->text(), u"NENA"_s);
    EXPECT_EQ(assess.txtIDNum->text(), u"CASH"_s);
    EXPECT_EQ(assess.HospitalNumber(), u"T4"_s);
    EXPECT_TRUE(assess.fraExams->isEnabled());
    EXPECT_TRUE(assess.SearchNow());
    assess.Form_Activate();
    EXPECT_FALSE(assess.SearchNow());
    EXPECT_EQ(assess.txtHospNum->text(), u"T4"_s);
    EXPECT_EQ(counter(), u"T4"_s);
    assess.txtSname->setText(QString());
    assess.unload();
}

// The saved record is the entry as typed, the age the clerk left, and the
// address code of the pick; the audit row names the new number.
TEST_P(frmWalkInTest, SaveWritesTheRecordAuditAndTrail)
{
    frmWalkIn w;
    w.load();
    fill(w);
    m_address->pick = components::codesearch::Address{u"4000"_s, u"CALAMBA"_s, u"LAGUNA"_s};
    w.cmdAddress->click();
    EXPECT_EQ(m_address->asked, QStringList{u"0|"_s});
    EXPECT_EQ(w.txtTown->text(), u"CALAMBA, LAGUNA"_s);
    w.cmdSave->click();
    EXPECT_TRUE(w.NewEntry());
    EXPECT_FALSE(w.isLoaded());
    const auto row = db().first(u"SELECT * FROM patient_data.tbCashPatient WHERE HospNum = 'T4'"_s);
    ASSERT_TRUE(row);
    QStringList got;
    for (const QString &column : {u"LastName"_s,
                                  u"FirstName"_s,
                                  u"MiddleName"_s,
                                  u"Address1"_s,
                                  u"Address2"_s,
                                  u"Address3"_s,
                                  u"ZipCode"_s,
                                  u"Age"_s,
                                  u"Sex"_s,
                                  u"CivilStatusId"_s}) {
        got << (*row)[column].toText();
    }
    EXPECT_EQ(got,
              (QStringList{u"BAUTISTA"_s,
                           u"NENA"_s,
                           u"CRUZ"_s,
                           u"5 RIZAL ST"_s,
                           u"SAN JOSE"_s,
                           u"CALAMBA, LAGUNA"_s,
                           u"4000"_s,
                           u"25"_s,
                           u"F"_s,
                           u"2"_s}));
    EXPECT_EQ((*row)[u"BirthDate"_s].toDate(), QDate(2000, 12, 31));
    EXPECT_EQ(audits(u"SAVE WALK-IN"_s), QStringList{u"SAVE WALK-IN MASTERFILE; WALKINNUM:T4"_s});
    const QString t = trail();
    EXPECT_TRUE(
        t.contains(u"Open Walk-In Patient Entry; Click Save; Exit Walk-In Patient Entry; "_s))
        << t.toStdString();
}

// A birth date that reads as no date is refused before the counter moves; the
// entry stays for the clerk to mend. A save without an address pick sends no
// address code; the window opened from the cash listing hands nothing over.
TEST_P(frmWalkInTest, BirthDateIsCheckedBeforeTheCounterMoves)
{
    frmWalkIn w;
    w.load();
    fill(w);
    w.txtBirth->setText(u"ABC"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Pls enter a valid date to proceed.."_s);
        w.cmdSave->click();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().front().title, u"Message"_s);
        EXPECT_EQ(prompts.shown().front().icon(), forms::vbInformation);
    }
    EXPECT_EQ(counter(), u"T3"_s);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtSname->text(), u"BAUTISTA"_s);
    w.txtBirth->setText(u"2/3/1990"_s);
    w.cmdSave->click();
    EXPECT_TRUE(w.NewEntry());
    EXPECT_EQ(db().scalar(u"SELECT ZipCode FROM patient_data.tbCashPatient"
                          u" WHERE HospNum = 'T4'"_s)
                  .toText(),
              QString());
}

// Enter in the birth-date box fills the age in whole years by the server's
// day (pinned 03/09/2026), then moves on; no date leaves the age as it was.
TEST_P(frmWalkInTest, EnterInBirthDateFillsTheAge)
{
    struct Case
    {
        const char *name;
        QString birth, age;
    };
    const Case cases[] = {
        {"birthday passed this year", u"01/15/2000"_s, u"26"_s},
        {"birthday still to come", u"12/31/2000"_s, u"25"_s},
        {"no date", u"13/45/2000"_s, u"7"_s},
    };
    frmWalkIn w;
    w.load();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.txtAge->setText(u"7"_s);
        w.txtBirth->setText(c.birth);
        int key = forms::vbKeyReturn;
        w.entry_KeyPress(w.txtBirth, key);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(w.txtAge->text(), c.age);
    }
    int key = 'a';
    w.entry_KeyPress(w.txtSname, key);
    EXPECT_EQ(key, int('A'));
    w.cmdClose->click();
}

// Closed without a save: no entry, nothing written but the trail, whose exit
// text comes twice. The address list closed without a choice changes nothing.
TEST_P(frmWalkInTest, CloseWithoutSaveWritesOnlyTheTrail)
{
    frmWalkIn w;
    w.load();
    fill(w);
    w.cmdAddress->click();
    EXPECT_EQ(w.txtTown->text(), QString());
    EXPECT_EQ(w.addressCode(), QString());
    w.cmdClose->click();
    EXPECT_FALSE(w.NewEntry());
    EXPECT_EQ(counter(), u"T3"_s);
    EXPECT_EQ(trail().count(u"Exit Walk-In Patient Entry; "_s), 2);
    EXPECT_TRUE(audits(u"SAVE WALK-IN"_s).isEmpty());
}

RIS_INSTANTIATE_DB_TEST(frmWalkInTest);

} // namespace
