// The one length rule in the film windows: each box that feeds a sized column
// takes at most what the column holds, and a save refuses a longer text by the
// box's caption, writing nothing.
#include "FilmsFixture.h"
#include "films/frmBorrow.h"
#include "films/frmBuildFilms.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "platform/forms/Controls.h"
#include "support/TextLengthRule.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// Two tests run the film windows against a database holding one X-ray request. The first compares
// the limit of each listed box with the width of the column it feeds. The second lifts a limit,
// puts in text one character too long, clicks save, and reads the tables back to see that nothing
// was stored. The borrow, inventory and released windows are given the request number before they
// load; the master list needs none.
class FilmsTextLength : public filmstest::FilmsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it fills the database and makes the X-ray section
        // current; the request is added on top of that.
        FilmsTest::SetUp();
        addRequest(u"XR-1"_s);
    }
    QStringList rows(const QString &select) { return testsupport::storedRows(db(), select); }
};

} // namespace

TEST_P(FilmsTextLength, TextLengthRuleTheBoxesTakeWhatTheirColumnsHold)
{
    frmBuildFilms master;
    master.load();
    frmBorrow borrow;
    borrow.RequestNum = u"XR-1"_s;
    borrow.load();
    frmFilmInventory inventory;
    inventory.RequestNum = u"XR-1"_s;
    inventory.load();
    frmFilmsReleased released;
    released.RequestNum = u"XR-1"_s;
    released.load();
    const QString r = u"radiology"_s;
    // The list points at boxes owned by the four windows, so all of them stay loaded until the
    // comparison is done.
    testsupport::expectBoxesTakeTheirColumns(
        db(),
        {{master.txtCode, r, u"tbBuildFilms"_s, u"Code"_s},
         {master.txtDescription, r, u"tbBuildFilms"_s, u"Description"_s},
         {borrow.txtBorrowerCode, r, u"tbRadioBorrowedFilms"_s, u"BorrowerCode"_s},
         {borrow.txtBorrowedBy, r, u"tbRadioBorrowedFilms"_s, u"BorrowedBy"_s},
         {borrow.txtLocation, r, u"tbRadioBorrowedFilms"_s, u"Location"_s},
         {borrow.txtReturnedByCode, r, u"tbRadioBorrowedFilms"_s, u"ReturnedByCode"_s},
         {borrow.txtReturnedBy, r, u"tbRadioBorrowedFilms"_s, u"ReturnedBy"_s},
         {inventory.txtRadCode, r, u"tbRadioRequestFilms"_s, u"RadTechCode"_s},
         {released.txtRadCode, r, u"tbRadioRequestFilms"_s, u"FilmsUserCode"_s},
         {released.txtReceivedBy, r, u"tbRadioRequestFilms"_s, u"FilmsReceivedBy"_s}});
}

// A box whose limit was set aside stands for text put in by code past it.
TEST_P(FilmsTextLength, TextLengthRuleTheFilmSavesRefuseALongerText)
{
    // The audit rows are compared with their state before the saves, so rows already there would
    // not disturb the result.
    const auto audit = [this] { return rows(u"SELECT Action FROM build_file.tbLogUserUpdate"_s); };
    const QStringList auditBefore = audit();
    {
        frmBuildFilms w;
        w.load();
        w.cmdAdd->click();
        // Zero lifts the limit, so 101 characters, one past the 100 allowed, reach the save's own
        // check.
        w.txtDescription->setMaxLength(0);
        w.txtDescription->setText(QString(101, u'D'));
        PromptScript prompts;
        prompts.expect(u"Description takes at most 100 characters; 101 were entered."_s);
        w.cmdSave->click();
        EXPECT_EQ(rows(u"SELECT Code FROM radiology.tbBuildFilms"_s), QStringList());
        EXPECT_TRUE(w.cmdSave->isEnabled()) << "the add stays open with what was typed";
    }
    {
        frmBorrow w;
        w.RequestNum = u"XR-1"_s;
        w.load();
        w.txtBorrowedBy->setMaxLength(0);
        w.txtBorrowedBy->setText(QString(51, u'B'));
        // The location is filled with a text that fits, leaving the borrower's name as the only
        // overlong entry.
        w.txtLocation->setText(u"Ward 3"_s);
        PromptScript prompts;
        prompts.expect(u"Borrowed by takes at most 50 characters; 51 were entered."_s);
        w.cmdSave->click();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(rows(u"SELECT RequestNum FROM radiology.tbRadioBorrowedFilms"_s), QStringList());
    }
    {
        frmFilmsReleased w;
        w.RequestNum = u"XR-1"_s;
        w.load();
        w.txtReceivedBy->setMaxLength(0);
        w.txtReceivedBy->setText(QString(101, u'R'));
        PromptScript prompts;
        prompts.expect(u"Received by takes at most 100 characters; 101 were entered."_s);
        w.cmdSave->click();
        // Only rows with a receiver count, so a row for the request without one would not fail the
        // test.
        EXPECT_EQ(rows(u"SELECT FilmsReceivedBy FROM radiology.tbRadioRequestFilms"
                       u" WHERE FilmsReceivedBy IS NOT NULL"_s),
                  QStringList());
    }
    // One comparison covers all three refused saves.
    EXPECT_EQ(audit(), auditBefore);
}

RIS_INSTANTIATE_DB_TEST(FilmsTextLength);
