// The out-patient window's frame: Exit's question and the activity trail, the
// technologist frame by site, a section without set-up, a cash request with
// its O.R. number, a schedule with the set-up's added requests, the requesting
// doctor's code box, and a department button switching the section.
#include "OutPatientFixture.h"
#include "platform/db/Connection.h"
#include "pricing/MarkUpController.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

const QString kExit = u"Exit Out-Patient Request Entry Form; "_s;
const QString kOpen = u"Open Out-Patient Request Entry Form; "_s;

class frmOutPatientFrameTest : public outpatienttest::OutPatientTest
{
protected:
    QString trail()
    {
        return db().scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                           u" WHERE EmployeeID = ? AND LogOutDate IS NULL"_s,
                           {gEmployeeCode})
            .toText();
    }
};

TEST_P(frmOutPatientFrameTest, ExitAsksAndLeavesTheTrail)
{
    auto w = open(u"26030001B"_s);
    EXPECT_EQ(trail().count(kOpen), 1);
    {
        PromptScript prompts;
        prompts.expect(u"Data is not saved. Abandon current entry?"_s, forms::vbNo);
        w->cmdClose->click();
        EXPECT_EQ(prompts.shown().front().icon(), forms::vbQuestion);
    }
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(trail().count(kExit), 0);
    PromptScript prompts;
    prompts.expect(u"Data is not saved. Abandon current entry?"_s, forms::vbYes);
    w->cmdClose->click();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(trail().count(kExit), 2); // Exit's own and the unload's
    EXPECT_FALSE(w->NursingRequest || w->CashRequest || w->SchedRequest);
    EXPECT_FALSE(w->firstActivationDone());

    auto again = open(u"26030001B"_s);
    again->close(); // the close box asks nothing
    EXPECT_FALSE(again->isLoaded());
    EXPECT_EQ(trail().count(kExit), 3);
}

TEST_P(frmOutPatientFrameTest, TechnologistFrameOnlyAtSiteGX)
{
    for (const QString &site : {u"GX"_s, u"PIRAL"_s}) {
        SCOPED_TRACE(site.toStdString());
        gSiteCode = site;
        auto w = open(u"26030001B"_s);
        EXPECT_EQ(w->frRad->isVisibleTo(w.get()), site == u"GX");
    }
}

TEST_P(frmOutPatientFrameTest, SectionWithoutSetUpCannotSave)
{
    db().execute(u"DELETE FROM radiology.tbRadioSetup WHERE Department = 'XR'"_s);
    PromptScript prompts;
    prompts.expect(u"Please contact IT Department for revenue settings.\n*Revenue Markups\n"
                   u"*Request Settings\n*Result security preferences"_s);
    auto w = open(u"26030001B"_s);
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    EXPECT_TRUE(w->grdTable->isEnabled()); // the rest of the window stays usable
    // No mark-up is held, and no mark-up box is greyed for want of a row.
    EXPECT_EQ(w->markUps().settings().stat.value, 0);
    for (const auto *box : {w->chkStat, w->chkPortable, w->chkERPatient, w->chkHoliday}) {
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    }
}

// The mark-ups are read again for a section that has lost its set-up row: the
// window keeps the values and boxes it had.
TEST_P(frmOutPatientFrameTest, MarkUpsKeptWhenTheSetUpRowIsGone)
{
    db().execute(u"UPDATE radiology.tbRadioSetup SET Markup = '150', MarkUpOperator = '+',"
                 u" PMarkUp = '100', Operator = '+', ERPatientMarkUp = '50',"
                 u" ERPatientOperator = '+', HolidayMarkUp = '20', HolidayOperator = '*'"
                 u" WHERE Department = 'XR'"_s);
    auto w = open(u"26030001B"_s);
    db().execute(u"DELETE FROM radiology.tbRadioSetup WHERE Department = 'XR'"_s);
    w->GetMarkUps();
    const pricing::MarkUpSettings &held = w->markUps().settings();
    EXPECT_EQ(held.stat.value, 150);
    EXPECT_EQ(held.portable.value, 100);
    EXPECT_EQ(held.er.value, 50);
    EXPECT_EQ(held.holiday.value, 20);
    EXPECT_EQ(held.holiday.op, u"*"_s);
    for (const auto *box : {w->chkStat, w->chkPortable, w->chkERPatient, w->chkHoliday}) {
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    }
}

TEST_P(frmOutPatientFrameTest, CashRequestWithItsORNumber)
{
    auto made = forms::createWindow(u"frmOutPatient"_s);
    auto &w = static_cast<frmOutPatient &>(*made);
    forms::setInput(w, u"IdNum"_s, u"26030001B"_s);
    w.load();
    forms::setInput(w, u"txtORNo"_s, u"OR-5521"_s);
    auto &g = w.chargeGrid();
    g.setCell(1, col::Department, u"XR"_s);
    g.setCell(1, col::Code, u"XR002"_s);
    g.setCell(1, col::Amount, u"600.00"_s);
    forms::setInput(w, u"NursingRequest"_s, false);
    forms::setInput(w, u"CashRequest"_s, true);
    gAddNurseRequests = true;
    showActive(w);
    EXPECT_EQ(w.txtTotal->text(), u"600.00"_s);
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    // Added lines: department, code and quantity open; description, price and
    // amount locked.
    EXPECT_FALSE(g.ColLocked[col::Department] || g.ColLocked[col::Code]
                 || g.ColLocked[col::Quantity]);
    EXPECT_TRUE(g.ColLocked[col::Exam] && g.ColLocked[col::Price] && g.ColLocked[col::Amount]);
    w.hide();
}

TEST_P(frmOutPatientFrameTest, ScheduleOpensWithTheGridDisabled)
{
    db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
              {0, testsupport::kPinnedNow.date(), u"10:00:00 AM"_s, u"100002"_s, u"26030001B"_s,
               u"REF-1"_s, u"XR002"_s, u"9001"_s, u"XR"_s, u"D2001"_s});
    for (const bool addRequests : {false, true}) {
        SCOPED_TRACE(addRequests);
        auto made = forms::createWindow(u"frmOutPatient"_s);
        auto &w = static_cast<frmOutPatient &>(*made);
        forms::setInput(w, u"SchedRequest"_s, true);
        forms::setInput(w, u"IdNum"_s, u"26030001B"_s);
        w.load();
        EXPECT_EQ(w.chargeGrid().cell(1, col::Code), u"XR002"_s);
        EXPECT_EQ(w.chargeGrid().cell(1, col::FixedRate), u"Y"_s);
        EXPECT_FALSE(w.grdTable->isEnabled());
        // The schedule's exam lists its build supplies at once.
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, chargeentry::supplycol::Code), u"FLM1014"_s);
        gAddNurseRequests = addRequests;
        showActive(w);
        EXPECT_EQ(w.grdTable->isEnabled(), addRequests);
        w.hide();
    }
}

TEST_P(frmOutPatientFrameTest, RequestingDoctorCodeBox)
{
    auto w = open(u"26030001B"_s);
    gOutsideDoctors = true;
    w->txtDoctorID->setText(u"0"_s);
    w->txtDoctor->setText(u"old"_s);
    w->txtDoctor->setLocked(true);
    key(w->txtDoctorID, Qt::Key_Return, u"\r"_s);
    EXPECT_FALSE(w->txtDoctor->Locked()); // an outside doctor's name is typed
    EXPECT_EQ(w->txtDoctor->text(), QString());

    gOutsideDoctors = false;
    w->txtDoctorID->setText(u"D2"_s);
    w->txtDoctorID->setFocus();
    w->txtDoctorID->setCursorPosition(2);
    key(w->txtDoctorID, Qt::Key_0, u"0"_s);
    EXPECT_EQ(w->txtDoctorID->text(), u"D2"_s); // no 0 in a code without outside doctors
    w->txtDoctorID->setText(u"D2001"_s);
    key(w->txtDoctorID, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(w->txtDoctor->text(), u"Garcia, Jose Luna"_s);
    EXPECT_TRUE(w->txtDoctor->Locked());
}

TEST_P(frmOutPatientFrameTest, DepartmentButtonSwitchesTheSection)
{
    auto w = open(u"26030001B"_s);
    w->chargeGrid().setCell(1, col::Code, u"XR002"_s);
    // The demo administrator works in the X-ray section only.
    w->optDepartment(2).setProperty("Tag", u"XR"_s);
    w->optDepartment(2).show();
    w->optDepartment(2).setValue(true);
    EXPECT_EQ(gRevenueID, u"XR"_s);
    EXPECT_FALSE(gSectionName.isEmpty());
    EXPECT_EQ(w->caption(), gSectionName + u" REQUESTS STATUS"_s);
    EXPECT_EQ(w->chargeGrid().cell(1, col::Code), QString()); // typed lines are gone
    EXPECT_EQ(trail().count(kOpen), 2);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmOutPatientFrameTest);
