// One length rule for the request windows' boxes: each box whose text is saved
// to a sized column takes at most that many characters, and a save refuses a
// longer text (one pasted in past the box's limit) by the box's caption, with
// nothing written.
#include "CashWindowsFixture.h"
#include "ChargeWindows.h"
#include "DayOfWork.h"
#include "MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "requests/cash/frmAssess.h"
#include "requests/cash/frmWalkIn.h"
#include "requests/cash/frmWalkInUpdate.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/status/frmRequestStatus.h"
#include "state/CurrentSection.h"
#include "support/AccountCheck.h"
#include "support/TextLengthRule.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// Works on the cash windows' fixture and adds the means to get an overlong text into a box and to
// compare row counts before and after a refused save.
class TextLengthRuleTest : public cashtest::CashWindowsTest
{
protected:
    // A text the box's own limit would have cut, as a paste from code puts it
    // past a box whose limit was lifted: the save must not lean on the box.
    static void paste(forms::TextBox *box, const QString &text)
    {
        // The limit has to go first. With it in place the box would cut the text, as it does with
        // a name of 70 letters that ends up as 50, and the save would never see a text that is too
        // long.
        box->setMaxLength(0);
        box->setText(text);
    }
    // Returns the single value of a query as a whole number. It serves for row counts and also for
    // reading the next assessment number.
    int count(const QString &sql) { return int(db().scalar(sql).toInt()); }
};

TEST_P(TextLengthRuleTest, TextLengthRuleTheBoxesTakeWhatTheirColumnsHold)
{
    frmWalkIn walkIn;
    walkIn.load();
    frmWalkInUpdate update;
    update.load();
    frmAssess assess;
    assess.load();
    frmRequestStatus status;
    status.load();
    status.LoadAdditionalInfo();
    const QString master = u"patient_data"_s;
    const QString cashPatient = u"tbCashPatient"_s;
    // Each entry pairs a box with the schema, table and column its text is saved to. The
    // registration and the update window have boxes of their own for the same columns, so both are
    // listed; a limit changed in one window alone would show up here.
    testsupport::expectBoxesTakeTheirColumns(db(), {
        {walkIn.txtSname, master, cashPatient, u"LastName"_s},
        {walkIn.txtFname, master, cashPatient, u"FirstName"_s},
        {walkIn.txtMname, master, cashPatient, u"MiddleName"_s},
        {walkIn.txtHouse, master, cashPatient, u"Address1"_s},
        {walkIn.txtBarangay, master, cashPatient, u"Address2"_s},
        {walkIn.txtAge, master, cashPatient, u"Age"_s},
        {update.txtLastname, master, cashPatient, u"LastName"_s},
        {update.txtFirstname, master, cashPatient, u"FirstName"_s},
        {update.txtMiddlename, master, cashPatient, u"MiddleName"_s},
        {update.txtAge, master, cashPatient, u"Age"_s},
        {update.txtAddress1, master, cashPatient, u"Address1"_s},
        {update.txtAddress2, master, cashPatient, u"Address2"_s},
        {update.txtZipCode, master, cashPatient, u"ZipCode"_s},
        {assess.txtDoctorID, u"billing"_s, u"tbCashAssessment"_s, u"DoctorID"_s},
        {assess.txtDoctor, u"billing"_s, u"tbCashAssessment"_s, u"DoctorName"_s},
        {assess.txtRadTechID, u"billing"_s, u"tbCashAssessment"_s, u"RadTechID"_s},
        {status.txtContactNum, master, u"tbMaster"_s, u"TelNum"_s},
    });
    // Typed past the limit, the box keeps what the column holds.
    walkIn.txtSname->setFocus();
    // Seventy letters go in and fifty remain, the size of LastName: the box cuts the text and does
    // not reject it.
    walkIn.txtSname->setText(QString(70, u'B'));
    EXPECT_EQ(walkIn.txtSname->text(), QString(50, u'B'));
    assess.txtSname->setText(QString());
    assess.unload();
}

// The walk-in registration and its update refuse a pasted text by its box,
// before the counter moves or the record changes.
TEST_P(TextLengthRuleTest, TextLengthRuleTheWalkInSavesRefuseAPastedTextByItsBox)
{
    // The counter and the number of walk-ins are read before the window is used, so that the
    // checks after the refusal show neither has moved.
    const QString counter = db().scalar(u"SELECT lastopd FROM patient_data.tbLastWalkInNum"_s)
                                .toText();
    const int walkIns = count(u"SELECT count(*) FROM patient_data.tbCashPatient"_s);
    {
        frmWalkIn w;
        w.load();
        // Name and birth date are filled in properly, so that the street is the only thing left to
        // refuse. At 101 characters it is one over its column.
        w.txtSname->setText(u"BAUTISTA"_s);
        w.txtFname->setText(u"NENA"_s);
        w.txtBirth->setText(u"12/31/2000"_s);
        paste(w.txtHouse, QString(101, u'5'));
        PromptScript prompts;
        prompts.expect(u"House No./Street takes at most 100 characters; 101 were entered."_s);
        w.cmdSave->click();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.txtHouse->text(), QString(101, u'5')) << "what was typed stays";
    }
    EXPECT_EQ(db().scalar(u"SELECT lastopd FROM patient_data.tbLastWalkInNum"_s).toText(),
              counter);
    EXPECT_EQ(count(u"SELECT count(*) FROM patient_data.tbCashPatient"_s), walkIns);

    // The name as stored, to be compared after the refused update.
    const QString before
        = db().scalar(u"SELECT LastName FROM patient_data.tbCashPatient WHERE HospNum = 'T2'"_s)
              .toText();
    frmWalkInUpdate w;
    w.load();
    // The record is brought up the way a clerk does it: choose the kind of search, type the
    // number, press Enter, then Edit. Only after that do the boxes hold a record that can be
    // saved.
    w.cmbSearchBy->setListIndex(1);
    w.txtSearch->setText(u"T2"_s);
    int key = forms::vbKeyReturn;
    w.txtSearch_KeyPress(key);
    w.cmdEdit->click();
    // Stops here if another record or none came up, as the refusal below would then say nothing
    // about T2.
    ASSERT_EQ(w.txtHospNum->text(), u"T2"_s);
    paste(w.txtLastname, QString(51, u'L'));
    {
        PromptScript prompts;
        prompts.expect(u"Last Name takes at most 50 characters; 51 were entered."_s);
        w.cmdSave->click();
    }
    EXPECT_EQ(
        db().scalar(u"SELECT LastName FROM patient_data.tbCashPatient WHERE HospNum = 'T2'"_s)
            .toText(),
        before);
    // A refused update leaves no entry in the audit either.
    EXPECT_TRUE(audits(u"SAVE EDITED"_s).isEmpty());
}

// The assessment's save refuses a header text longer than its column before it
// takes a number or writes a line.
TEST_P(TextLengthRuleTest, TextLengthRuleTheAssessmentSaveRefusesALongHeader)
{
    // Both figures are read first, the lines on file and the number the next assessment would
    // take.
    const int lines = count(u"SELECT count(*) FROM billing.tbCashAssessment"_s);
    const int next = count(u"SELECT AssessmentNum FROM billing.tbAssessmentNum"_s);
    cash::AssessmentRequest request;
    request.patientName = u"BAUTISTA, NENA"_s;
    request.idNum = u"CASH"_s;
    request.hospNum = u"T2"_s;
    request.doctorCode = u"D2001"_s;
    // One character more than the 150 the column holds. The request goes straight to the writer
    // without any window, so the refusal has to come from the save itself and not from a box.
    request.doctorName = QString(151, u'D');
    // An ordinary line, so that the request is not refused for having nothing to assess.
    cash::AssessmentItem item;
    item.department = gRevenueID;
    item.code = u"XR001"_s;
    item.quantity = u"1"_s;
    QString refusal;
    // The writer reports the refusal by throwing. If it did not throw, refusal would stay empty
    // and the comparison below would fail.
    try {
        cash::CashAssessmentWriter(db()).write(request, {item});
    } catch (const db::Error &e) {
        refusal = e.description();
    }
    EXPECT_EQ(refusal, u"Requesting Doctor takes at most 150 characters; 151 were entered."_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM billing.tbCashAssessment"_s), lines);
    // The number is unchanged, so the length is checked before a number is taken and a refused
    // save leaves no gap in the sequence.
    EXPECT_EQ(count(u"SELECT AssessmentNum FROM billing.tbAssessmentNum"_s), next);
}

// The request status monitor's additional information refuses a contact
// number longer than the patient's record keeps, and stays open with it.
TEST_P(TextLengthRuleTest, TextLengthRuleTheAdditionalInformationRefusesALongContactNumber)
{
    // Gives the patient a known number, which must first appear in the box and later still be in
    // the record.
    db().execute(u"UPDATE patient_data.tbMaster SET TelNum = '555-0101' WHERE HospNum = '100002'"_s);
    frmRequestStatus w;
    w.load();
    w.show();
    // The panel is filled for the patient whose number stands in this label, so the label is set
    // before the panel is opened.
    w.lblHospnum->setText(u"100002"_s);
    w.lblOpenAddInfo_Click();
    ASSERT_EQ(w.txtContactNum->Text(), u"555-0101"_s);
    paste(w.txtContactNum, QString(31, u'5'));
    {
        PromptScript prompts;
        prompts.expect(u"Contact Number takes at most 30 characters; 31 were entered."_s);
        // Closing the panel is what saves it, so the refusal comes from this click and has to keep
        // the panel open.
        w.lblCloseAddInfo->click();
    }
    // Asks about the panel in relation to its window, so the answer does not depend on whether the
    // window itself is on the screen.
    EXPECT_TRUE(w.frmAddInfo->isVisibleTo(&w));
    EXPECT_EQ(
        db().scalar(u"SELECT TelNum FROM patient_data.tbMaster WHERE HospNum = '100002'"_s).toText(),
        u"555-0101"_s);
}

// Each fixture needs its own instantiation. The one for the charge windows stands at the end.
RIS_INSTANTIATE_DB_TEST(TextLengthRuleTest);

// The charge windows: the header boxes the save writes into the request.
class ChargeWindowsTextLengthTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skip in the base set-up only leaves that function and control comes back here, so the
        // rest must be left out by hand. Signing in would otherwise go ahead without what the base
        // class was to prepare.
        if (IsSkipped()) {
            return;
        }
        startAs(u"9001"_s);
    }

    // Types an exam line, pastes a room number one past its column, and
    // saves: the refusal names the box and nothing is charged.
    template <class W>
    void expectLongRoomRefused(W &w, const QString &idNum, const QList<int> &noDoctor,
                               dayofwork::Desk &desk)
    {
        namespace col = chargeentry::col;
        // The room number is 21 characters long, one more than the 20 the message names.
        const QString refusal = u"Room No. takes at most 20 characters; 21 were entered."_s;
        desk.answer(refusal);
        // A real exam line is entered first, so that the save has something to charge and the room
        // number alone stands in its way. The columns in noDoctor differ by window and are passed
        // on as given.
        ASSERT_TRUE(dayofwork::typeLine(
            w, 1, col::Quantity, col::Price, u"XR"_s, u"XR003"_s, u"1"_s, {}, noDoctor));
        // The billed total and the request numbers are read after the line is typed and just
        // before the save, so a difference can come only from the save.
        const qint64 before = accountcheck::billedUnits(db(), idNum);
        const QStringList requests = testsupport::storedRows(
            db(), u"SELECT RequestNum FROM radiology.tbXRRequest ORDER BY RequestNum"_s);
        w.txtRoomNo->setMaxLength(0);
        w.txtRoomNo->setText(QString(21, u'R'));
        w.cmdSave->click();
        // Compares the whole list, so a second message after the refusal would fail the test as
        // well.
        EXPECT_EQ(desk.shown, QStringList{refusal});
        EXPECT_TRUE(w.isVisible()) << "the window keeps what the clerk entered";
        EXPECT_EQ(accountcheck::billedUnits(db(), idNum), before);
        EXPECT_EQ(testsupport::storedRows(
                      db(), u"SELECT RequestNum FROM radiology.tbXRRequest ORDER BY RequestNum"_s),
                  requests);
    }
};

// The late-charge window has one box for an admission number and one for an out-patient number.
// Both end in the same IdNum column and so both must keep to its size.
TEST_P(ChargeWindowsTextLengthTest, TextLengthRuleTheChargeWindowsBoxesTakeWhatTheirColumnsHold)
{
    dayofwork::Desk desk;
    auto out = chargewindows::outPatient();
    auto in = chargewindows::inPatient();
    auto late = chargewindows::lateCharge();
    const QString radiology = u"radiology"_s;
    const QString request = u"tbrequestmaster"_s;
    testsupport::expectBoxesTakeTheirColumns(db(), {
        {out->txtOPDNo, radiology, request, u"IdNum"_s},
        {out->txtHospNo, radiology, request, u"HospNum"_s},
        {out->txtRoomNo, radiology, request, u"RoomID"_s},
        {out->txtDoctorID, radiology, request, u"RequestDoctorCode"_s},
        {out->txtDoctor, radiology, request, u"RequestDoctorName"_s},
        {out->txtRadTechID, radiology, request, u"RadTechID"_s},
        {out->txtORNo, radiology, request, u"RefNum"_s},
        {in->txtAdmNo, radiology, request, u"IdNum"_s},
        {in->txtHospNo, radiology, request, u"HospNum"_s},
        {in->txtRoomNo, radiology, request, u"RoomID"_s},
        {in->txtDoctorID, radiology, request, u"RequestDoctorCode"_s},
        {in->txtDoctor, radiology, request, u"RequestDoctorName"_s},
        {in->txtRadTechID, radiology, request, u"RadTechID"_s},
        {late->txtHospNo, radiology, request, u"HospNum"_s},
        {late->txtAdmNo, radiology, request, u"IdNum"_s},
        {late->txtOPDNo, radiology, request, u"IdNum"_s},
        {late->txtRoomNo, radiology, request, u"RoomID"_s},
        {late->txtDoctorID, radiology, request, u"RequestDoctorCode"_s},
        {late->txtDoctor, radiology, request, u"RequestDoctorName"_s},
        {late->txtORNo, radiology, request, u"RefNum"_s},
    });
    // Opening the three windows and reading their limits must not have brought up any message.
    EXPECT_TRUE(desk.shown.isEmpty()) << desk.shown.join(u" | "_s).toStdString();
}

TEST_P(ChargeWindowsTextLengthTest, TextLengthRuleTheOutPatientSaveRefusesALongRoomByItsBox)
{
    dayofwork::Desk desk;
    auto w = chargewindows::outPatient();
    // Takes an out-patient visit number and no columns to be treated apart in the line.
    expectLongRoomRefused(*w, u"26030001B"_s, {}, desk);
}

TEST_P(ChargeWindowsTextLengthTest, TextLengthRuleTheInPatientSaveRefusesALongRoomByItsBox)
{
    dayofwork::Desk desk;
    // The answer for the search window is arranged before the charge window is made, so it is
    // ready whenever that window opens the search. The handler receives a plain form, hence the
    // cast to the search window's own type.
    desk.on(u"frmSearch"_s, [](forms::Form &f) { chargewindows::pick(static_cast<frmSearch &>(f)); });
    auto w = chargewindows::inPatient();
    // The in-patient line names its Reader and PF columns here, where the other two windows pass
    // an empty list.
    expectLongRoomRefused(
        *w, u"2603000005"_s, {chargeentry::col::Reader, chargeentry::col::PF}, desk);
}

TEST_P(ChargeWindowsTextLengthTest, TextLengthRuleTheLateChargeSaveRefusesALongRoomByItsBox)
{
    dayofwork::Desk desk;
    auto w = chargewindows::lateCharge();
    // The late charge is tried with a visit number of the out-patient form, ending in a letter as
    // in the out-patient test above.
    expectLongRoomRefused(*w, u"26020005B"_s, {}, desk);
}

// Without this line the charge windows' tests would be defined but not run, as the instantiation
// further up covers the cash windows' fixture only.
RIS_INSTANTIATE_DB_TEST(ChargeWindowsTextLengthTest);

} // namespace
