// The walk-in master file on the demo hospital: the search by last name and by
// hospital number, the load and save of stored records (sex, civil status, no
// birth date) with what the update writes, the age check of the birth date,
// the address pick, and Save after a save.
#include "requests/cash/frmWalkInUpdate.h"

#include "CashWindowsFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

class frmWalkInUpdateTest : public cashtest::CashWindowsTest
{
protected:
    std::unique_ptr<frmWalkInUpdate> open()
    {
        auto w = std::make_unique<frmWalkInUpdate>();
        w->load();
        return w;
    }
    static void search(frmWalkInUpdate &w, int by, const QString &text)
    {
        w.cmbSearchBy->setListIndex(by);
        w.txtSearch->setText(text);
        int key = forms::vbKeyReturn;
        w.txtSearch_KeyPress(key);
    }
    static QStringList column(const forms::FlexGrid &grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r) {
            out << grid.TextMatrix(r, col);
        }
        return out;
    }
    QStringList stored(const QString &hospNum)
    {
        const auto r = db().first(u"SELECT LastName, Sex, CivilStatusId, BirthDate, Age,"
                                  u" Address3, ZipCode FROM patient_data.tbCashPatient"
                                  u" WHERE HospNum = ?"_s,
                                  {hospNum});
        QStringList out;
        for (int i = 0; i < 7; ++i) {
            out << (i == 3 ? ((*r)[i].isNull() ? u"null"_s
                                               : (*r)[i].toDate().toString(u"MM/dd/yyyy"_s))
                           : (*r)[i].toText());
        }
        return out;
    }
};

TEST_P(frmWalkInUpdateTest, SearchByLastNameOrHospitalNumber)
{
    auto w = open();
    EXPECT_EQ(w->cmbSearchBy->currentText(), u"Last Name"_s);
    EXPECT_TRUE(w->cmdEdit->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    search(*w, 0, u"sa"_s);
    EXPECT_EQ(column(*w->grdTable, 1), QStringList{u"T3"_s});
    EXPECT_EQ(w->grdTable->TextMatrix(0, 2), u"Last Name"_s);
    EXPECT_EQ(w->grdTable->ColWidth(0), 0);
    EXPECT_TRUE(w->cmdEdit->isEnabled());
    search(*w, 1, u"T"_s);
    EXPECT_EQ(column(*w->grdTable, 1), (QStringList{u"T1"_s, u"T2"_s, u"T3"_s}));
    search(*w, 0, u"NOBODY"_s);
    EXPECT_FALSE(w->cmdEdit->isEnabled());
    // A typed letter becomes a capital.
    int key = 'r';
    w->txtSearch_KeyPress(key);
    EXPECT_EQ(key, int('R'));
    w->cmdClose->click();
    EXPECT_EQ(trail().count(u"Exit Update Walk In Update Form; "_s), 2);
}

// Each demo walk-in loaded and saved untouched: the update writes back what
// was stored, an empty or unusual sex or civil status included.
TEST_P(frmWalkInUpdateTest, UntouchedRecordSavesAsStored)
{
    struct Case
    {
        const char *name;
        QString hospNum, sex, civil;
        bool birthDate;
    };
    const Case cases[] = {
        {"male, married, with a birth date", u"T2"_s, u"MALE"_s, u"MARRIED"_s, true},
        {"empty sex and civil status, no birth date", u"T3"_s, u"FEMALE"_s, u"SINGLE"_s, false},
        {"civil status that is no number", u"T1"_s, u"MALE"_s, u"SINGLE"_s, true},
    };
    auto w = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = stored(c.hospNum);
        search(*w, 1, c.hospNum);
        w->cmdEdit->click();
        EXPECT_EQ(w->ssWalkIn->currentIndex(), 1);
        EXPECT_EQ(w->txtHospNum->text(), c.hospNum);
        EXPECT_EQ(w->cmbSex->currentText(), c.sex);
        EXPECT_EQ(w->cmbCivil->currentText(), c.civil);
        EXPECT_EQ(!w->dtpBirthDate->isEmpty(), c.birthDate);
        EXPECT_TRUE(w->cmdSave->isEnabled());
        PromptScript prompts;
        prompts.expect(u"Patient's information has been updated."_s);
        w->cmdSave->click();
        EXPECT_EQ(stored(c.hospNum), before);
        EXPECT_EQ(w->ssWalkIn->currentIndex(), 0);
    }
    EXPECT_EQ(audits(u"SAVE EDITED"_s),
              (QStringList{u"SAVE EDITED WALK-IN DATA; WALKINNUM:T2"_s,
                           u"SAVE EDITED WALK-IN DATA; WALKINNUM:T3"_s,
                           u"SAVE EDITED WALK-IN DATA; WALKINNUM:T1"_s}));
}

// Changed entries save as the lists read: the first letter of the sex, the
// civil-status index, a cleared birth date as none, a new address code with
// its town; after the save the edit tab is empty and Save waits for a record.
TEST_P(frmWalkInUpdateTest, ChangedRecordSavesAsTheListsRead)
{
    auto w = open();
    search(*w, 1, u"T3"_s);
    w->cmdEdit->click();
    w->txtLastname->setText(u"SANTOS-REYES"_s);
    w->cmbSex->setListIndex(0);
    w->cmbCivil->setListIndex(5);
    w->txtAge->setText(u"40"_s);
    m_address->pick
        = components::codesearch::Address{u"1100"_s, u"QUEZON CITY"_s, u"METRO MANILA"_s};
    int key = forms::vbKeyReturn;
    w->txtZipCode->setText(u"11"_s);
    w->txtZipCode_KeyPress(key);
    EXPECT_EQ(m_address->asked, QStringList{u"0|11"_s});
    EXPECT_EQ(w->txtZipCode->text(), u"1100"_s);
    EXPECT_EQ(w->txtAddress3->text(), u"QUEZON CITY, METRO MANILA"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Patient's information has been updated."_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(stored(u"T3"_s),
              (QStringList{u"SANTOS-REYES"_s,
                           u"M"_s,
                           u"5"_s,
                           u"null"_s,
                           u"40"_s,
                           u"QUEZON CITY, METRO MANILA"_s,
                           u"1100"_s}));
    EXPECT_TRUE(w->txtHospNum->text().isEmpty());
    EXPECT_TRUE(w->dtpBirthDate->isEmpty());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // The search ran again: the corrected name no longer starts with "T3"'s
    // old search, the list shows the number searched.
    EXPECT_EQ(column(*w->grdTable, 2), QStringList{u"SANTOS-REYES"_s});
}

// The age check as the birth-date picker loses the focus: whole years by the
// server's day (pinned 03/09/2026); a differing age box is told and mended.
TEST_P(frmWalkInUpdateTest, BirthDateChecksTheAge)
{
    struct Case
    {
        const char *name;
        QDate birth;
        QString age, message, after;
    };
    const Case cases[] = {
        {"30 years back, box at 25",
         {1996, 3, 9},
         u"25"_s,
         u"The patient's age will be updated to 30."_s,
         u"30"_s},
        {"30 years back, box at 30", {1996, 3, 9}, u"30"_s, QString(), u"30"_s},
        {"birthday still to come",
         {1996, 12, 31},
         u"30"_s,
         u"The patient's age will be updated to 29."_s,
         u"29"_s},
        {"empty age box",
         {2020, 1, 1},
         QString(),
         u"The patient's age will be updated to 6."_s,
         u"6"_s},
    };
    auto w = open();
    search(*w, 1, u"T2"_s);
    w->cmdEdit->click();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w->txtAge->setText(c.age);
        w->dtpBirthDate->setValue(c.birth.startOfDay());
        PromptScript prompts;
        if (!c.message.isEmpty()) {
            prompts.expect(c.message);
        }
        w->dtpBirthDate_LostFocus();
        EXPECT_EQ(w->txtAge->text(), c.after);
    }
    // No date: no check.
    w->dtpBirthDate->setValue(QDateTime());
    w->txtAge->setText(u"3"_s);
    w->dtpBirthDate_LostFocus();
    EXPECT_EQ(w->txtAge->text(), u"3"_s);
}

// A record another workstation changed after it was loaded is not overwritten:
// the save says who changed it and keeps what the clerk typed.
TEST_P(frmWalkInUpdateTest, SaveRefusesARecordChangedSinceItsLoad)
{
    auto w = open();
    search(*w, 1, u"T2"_s);
    w->cmdEdit->click();
    w->txtLastname->setText(u"DELA CRUZ JR"_s);
    db().execute(u"UPDATE patient_data.tbCashPatient SET Age = '48', UpdatedBy = '1001'"
                 u" WHERE HospNum = 'T2'"_s);
    {
        PromptScript prompts;
        prompts.expect(u"The walk-in's record was changed by 1001 since it was loaded."
                       u" Edit it again to see the change."_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(stored(u"T2"_s).mid(0, 5),
              (QStringList{u"DELA CRUZ"_s, u"M"_s, u"2"_s, u"06/15/1978"_s, u"48"_s}));
    EXPECT_EQ(w->txtLastname->text(), u"DELA CRUZ JR"_s);
    EXPECT_EQ(w->ssWalkIn->currentIndex(), 1);
    EXPECT_TRUE(audits(u"SAVE EDITED"_s).isEmpty());
    // Loaded again, it saves, and the master names the clerk as its changer.
    w->cmdEdit->click();
    PromptScript prompts;
    prompts.expect(u"Patient's information has been updated."_s);
    w->cmdSave->click();
    EXPECT_EQ(db().scalar(u"SELECT UpdatedBy FROM patient_data.tbCashPatient"
                          u" WHERE HospNum = 'T2'"_s)
                  .toText(),
              u"9001"_s);
}

RIS_INSTANTIATE_DB_TEST(frmWalkInUpdateTest);

} // namespace
