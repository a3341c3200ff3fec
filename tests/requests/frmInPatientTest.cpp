// The in-patient request window on the demo hospital, signed in as the demo
// administrator in the X-ray section: its three openings (plain, ward request,
// schedule) with what each load puts into the grid, the header and the boxes;
// a clerk who opens it from the main window and picks one of two patients of
// one surname; the hand-overs closed and a plain opening after them; the
// closed-account refusal; the doctor-code box; the window's keys.
#include "requests/inpatient/frmInPatient.h"

#include "MainWindowFixture.h"
#include "data/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

const QString kOpen = u"Open In-Patient Request Entry Form; "_s;
const QString kAbandon = u"Data is not saved. Abandon current entry?"_s;

class frmInPatientTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
        // A second X-ray ward request of the first admission, portable, sent
        // after the demo's skull film.
        db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                     u" RevenueID, ItemID, Description, Quantity, Classification, DoctorID,"
                     u" DoctorName, StationID, Stat, isPortable, Reason, Remarks, RequestBy,"
                     u" RequestDate) VALUES ('NR-0005', '2603000001', '100001', 'XR', 'XR001',"
                     u" 'CHEST PA', 1, 'A', 'D2001', 'Garcia, Jose', 'W2', 'N', '1',"
                     u" 'Rule out fracture', 'Bedside', 'N001', ?)"_s,
                     {testsupport::kPinnedNow.addSecs(3600)});
        startAs(u"9001"_s);
    }
    void TearDown() override
    {
        forms::unregisterWindow(u"frmInPatient"_s);
        MainWindowTest::TearDown();
    }

    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE EmployeeID = ? AND LogOutDate IS NULL"_s,
                    {gEmployeeCode})
            .toText();
    }
    static void showActive(frmInPatient &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activate();
    }
    static void key(QWidget *target, int qtKey, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    }
    // Types the text into the box key by key.
    static void typeInto(QWidget *box, const QString &text)
    {
        for (const QChar ch : text) {
            key(box, ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : Qt::Key_0, ch);
        }
    }
    static QStringList codes(frmInPatient &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            if (!w.grdTable->TextMatrix(r, col::Code).isEmpty()) {
                out << w.grdTable->TextMatrix(r, col::Code);
            }
        }
        return out;
    }
    static bool headerEmpty(frmInPatient &w)
    {
        for (auto *box : {w.txtSname,
                          w.txtFname,
                          w.txtHospNo,
                          w.txtAdmNo,
                          w.txtRoomNo,
                          w.txtDiagnosis,
                          w.txtReason,
                          w.txtBriefKo,
                          w.txtAccountName}) {
            if (!box->text().isEmpty()) {
                return false;
            }
        }
        return true;
    }
    // The header a ward board or the scheduling window fills.
    static QList<std::pair<QString, QVariant>>
    header(const QString &hospNum, const QString &idNum, const QString &last)
    {
        return {{u"txtHospNo"_s, hospNum},
                {u"txtAdmNo"_s, idNum},
                {u"txtSname"_s, last},
                {u"txtFname"_s, u"Juan"_s}};
    }
};

enum class Mode { Plain, Ward, Schedule };

struct OpeningCase
{
    const char *name;
    Mode mode;
    bool loadAllWardItems;
    QString idNum;
    QString item;
    QString reasonTyped;
    // What the load gives.
    QStringList codes;
    QString pending; // the request number, or "schedule" for the schedule's
    bool portable;
    QString reason;
    QString message;
    bool finished; // the later load steps ran
};

TEST_P(frmInPatientTest, OpeningModes)
{
    const QString schedule = db().scalar(u"SELECT CAST(SequenceNum AS VARCHAR(20))"
                                         u" FROM radiology.tbRadioSchedule"
                                         u" WHERE IDNum = '2603000005' AND RevenueID = 'XR'"_s)
                                 .toText();
    ASSERT_FALSE(schedule.isEmpty());
    const QString kFracture = u"Rule out fracture"_s;
    const OpeningCase cases[] = {
        {"plain", Mode::Plain, false, {}, {}, {}, {}, {}, false, {}, {}, true},
        {"ward, its item",
         Mode::Ward,
         false,
         u"2603000001"_s,
         u"XR002"_s,
         {},
         {u"XR002"_s},
         u"NR-0001"_s,
         false,
         kFracture,
         {},
         true},
        {"ward, every item",
         Mode::Ward,
         true,
         u"2603000001"_s,
         u"XR002"_s,
         {},
         {u"XR002"_s, u"XR001"_s},
         u"NR-0001"_s,
         false,
         kFracture,
         {},
         true},
        {"ward, a portable item",
         Mode::Ward,
         false,
         u"2603000001"_s,
         u"XR001"_s,
         {},
         {u"XR001"_s},
         u"NR-0005"_s,
         true,
         kFracture,
         {},
         true},
        {"ward, reason already typed",
         Mode::Ward,
         false,
         u"2603000001"_s,
         u"XR002"_s,
         u"Typed first"_s,
         {u"XR002"_s},
         u"NR-0001"_s,
         false,
         u"Typed first"_s,
         {},
         true},
        {"schedule",
         Mode::Schedule,
         false,
         u"2603000005"_s,
         {},
         {},
         {},
         schedule,
         false,
         {},
         {},
         true},
        {"ward without its row",
         Mode::Ward,
         false,
         u"2603000001"_s,
         u"XR999"_s,
         {},
         {},
         {},
         false,
         {},
         u"There was a problem retrieving data. (RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs"
         u" '2603000001','0','XR','XR999') Please contact IT Department."_s,
         false},
        {"schedule without a row",
         Mode::Schedule,
         false,
         u"2603000006"_s,
         {},
         {},
         {},
         {},
         false,
         {},
         u"Nothing is booked for this patient today: enter the exams the patient has today,"
         u" or close this window and book them in Patient Scheduling."_s,
         true},
    };
    for (const OpeningCase &c : cases) {
        SCOPED_TRACE(c.name);
        gLoadAllWardItems = c.loadAllWardItems;
        const int opened = trail().count(kOpen);
        auto made = forms::createWindow(u"frmInPatient"_s);
        auto &w = static_cast<frmInPatient &>(*made);
        if (c.mode == Mode::Ward) {
            forms::setInput(w, u"NursingRequest"_s, true);
        } else if (c.mode == Mode::Schedule) {
            forms::setInput(w, u"SchedRequest"_s, true);
        }
        if (c.mode != Mode::Plain) {
            forms::setInput(w, u"IdNum"_s, c.idNum);
            forms::setInput(w, u"ItemID"_s, c.item);
            for (const auto &[name, value] : header(u"100001"_s, c.idNum, u"DELA CRUZ"_s)) {
                forms::setInput(w, name, value);
            }
            forms::setInput(w, u"txtReason"_s, c.reasonTyped);
        }
        {
            PromptScript prompts;
            if (!c.message.isEmpty()) {
                prompts.expect(c.message);
            }
            w.load();
            if (!c.message.isEmpty()) {
                // A patient without a booking today is a notice, not a failure.
                EXPECT_EQ(prompts.shown().front().icon(),
                          c.mode == Mode::Schedule ? forms::vbInformation : forms::vbCritical);
                EXPECT_EQ(prompts.shown().front().title, frmInPatient::kTitle);
            }
        }
        showActive(w);
        EXPECT_EQ(codes(w), c.codes);
        EXPECT_EQ(w.PendingRequestNum, c.pending);
        EXPECT_EQ(w.chkPortable->Value() == forms::vbChecked, c.portable);
        EXPECT_EQ(w.txtReason->text(), c.reason);
        EXPECT_EQ(w.txtSname->isEnabled(), c.mode == Mode::Plain);
        EXPECT_EQ(w.txtDoctorID->text(), c.pending.isEmpty() ? QString() : u"D2001"_s);
        EXPECT_EQ(trail().count(kOpen) - opened, c.finished ? 1 : 0);
        // The later steps hide the transplant box and the additional-diagnosis link.
        EXPECT_EQ(w.cmboTransplan->isVisibleTo(&w), !c.finished);
        EXPECT_EQ(w.lblOpenAddInfo->isVisibleTo(&w), !c.finished);
        // The first activation opens the department column of a request that is
        // no ward request, and a ward request's added lines when the section
        // takes them.
        const auto &locked = w.chargeGrid().ColLocked;
        if (c.mode != Mode::Ward) {
            EXPECT_FALSE(locked[col::Department]);
        } else if (gAddNurseRequests) {
            EXPECT_FALSE(locked[col::Department] || locked[col::Code] || locked[col::Quantity]);
            EXPECT_TRUE(locked[col::Exam] && locked[col::Price] && locked[col::Amount]);
        }
        EXPECT_EQ(w.FirstActivation, 0);
        w.unload();
    }
}

// The clerk opens the window with the main window's button, types a surname in
// small letters, picks one of the two patients of that name and reads the
// header; then the window opens for a ward request and for a schedule and is
// closed each time; a plain opening after them starts empty.
TEST_P(frmInPatientTest, ClerkPicksAPatientThenWardAndScheduleHandOvers)
{
    gUseFileNumbers = true;
    db().call(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
              {u"XR"_s, u"XR-7"_s, u"100008"_s, u"Santos"_s, u"Carmen"_s, u"Reyes"_s});
    ModalScript modals;
    modals.on(u"frmInPatient"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmInPatient &>(f);
        showActive(w);
        EXPECT_TRUE(headerEmpty(w));
        {
            PromptScript none; // no admission check: a patient is chosen
            typeInto(w.txtSname, u"santos"_s);
            EXPECT_EQ(w.txtSname->text(), u"SANTOS"_s);
            key(w.txtSname, Qt::Key_Return, u"\r"_s);
        }
        EXPECT_EQ(modals.shown().count(u"frmSearch"_s), 1);
        const QList<std::pair<forms::TextBox *, QString>> expected = {
            {w.txtSname, u"Santos"_s},
            {w.txtFname, u"Carmen"_s},
            {w.txtMname, u"Reyes"_s},
            {w.txtHospNo, u"100008"_s},
            {w.txtAdmNo, u"2603000006"_s},
            {w.txtRoomNo, u"301"_s},
            {w.txtAdmDate, u"03/01/2026"_s},
            {w.txtBirth, u"06/25/1993"_s},
            {w.txtTown, u"Demo City, Demo Province"_s},
            {w.txtGender, u"Female"_s},
            {w.txtDoctorID, u"D2001"_s},
            {w.txtDoctor, u"Garcia, Jose Luna"_s},
            {w.txtAccountName, u"100008 "_s},
            {w.txtDiagnosis, u"For evaluation"_s},
            {w.fraFileNumber->txtFileNumber, u"XR-7"_s},
        };
        for (const auto &[box, text] : expected) {
            EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
        }
        EXPECT_TRUE(w.optSex(1).isChecked());
        EXPECT_FALSE(w.lblExecPackage->isVisibleTo(&w));
        PromptScript prompts;
        prompts.expect(kAbandon, forms::vbYes);
        w.cmdClose->click();
    });
    modals.on<frmSearch>([](frmSearch &list) {
        for (int r = 1; r < list.grdDispWindow->Rows(); ++r) {
            if (list.grdDispWindow->TextMatrix(r, 2) == u"2603000006"_s) {
                list.grdDispWindow->setRow(r);
            }
        }
        list.cmdSelect->click();
    });
    main().btnInRequest_Click();

    const auto closeHandedOver = [&](const QStringList &lines) {
        return [&, lines](forms::Form &f) {
            auto &w = static_cast<frmInPatient &>(f);
            showActive(w);
            EXPECT_EQ(codes(w), lines);
            EXPECT_FALSE(w.txtDiagnosis->text().isEmpty());
            PromptScript prompts;
            prompts.expect(kAbandon, forms::vbYes);
            w.cmdClose->click();
        };
    };
    modals.on(u"frmInPatient"_s, closeHandedOver({u"XR002"_s}));
    auto inputs = header(u"100001"_s, u"2603000001"_s, u"DELA CRUZ"_s);
    inputs.prepend({u"ItemID"_s, u"XR002"_s});
    inputs.prepend({u"IdNum"_s, u"2603000001"_s});
    inputs.prepend({u"NursingRequest"_s, true});
    inputs.append({u"NursingRemarks"_s, u"Patient on oxygen"_s});
    forms::showWindowModal(u"frmInPatient"_s, inputs);

    modals.on(u"frmInPatient"_s, closeHandedOver({}));
    inputs = header(u"100007"_s, u"2603000005"_s, u"SANTOS"_s);
    inputs.prepend({u"ItemID"_s, QString()});
    inputs.prepend({u"IdNum"_s, u"2603000005"_s});
    inputs.prepend({u"SchedRequest"_s, true});
    forms::showWindowModal(u"frmInPatient"_s, inputs);

    modals.on(u"frmInPatient"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmInPatient &>(f);
        showActive(w);
        EXPECT_FALSE(w.NursingRequest || w.SchedRequest);
        EXPECT_EQ(frmInPatient::IdNum(), QString());
        EXPECT_TRUE(w.ItemID.isEmpty() && w.RoomClassID.isEmpty() && w.NursingRemarks.isEmpty());
        EXPECT_TRUE(headerEmpty(w));
        EXPECT_EQ(codes(w), QStringList());
        EXPECT_TRUE(w.txtSname->isEnabled());
        w.cmdClose->click(); // nothing typed: no question
    });
    main().btnInRequest_Click();
    EXPECT_EQ(modals.shown().count(u"frmInPatient"_s), 4);
    EXPECT_EQ(gPatientType, u"INPATIENT"_s);
}

// An account billed today is closed to charges; a bill of another day or none
// lets the request go on.
TEST_P(frmInPatientTest, AccountClosedTodayRefusesThePatient)
{
    struct Case
    {
        const char *name;
        QVariant billed;
        bool refused;
    };
    const Case cases[] = {
        {"billed today", QDateTime(testsupport::kPinnedNow.date(), QTime(0, 5)), true},
        {"billed yesterday",
         QDateTime(testsupport::kPinnedNow.date().addDays(-1), QTime(23, 55)),
         false},
        {"not billed", QVariant(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"UPDATE patient_data.tbPatient SET BillingDate = ? WHERE IDNum = ?"_s,
                     {c.billed, u"2603000007"_s});
        auto made = forms::createWindow(u"frmInPatient"_s);
        auto &w = static_cast<frmInPatient &>(*made);
        w.load();
        showActive(w);
        PromptScript prompts;
        if (c.refused) {
            prompts.expect(u"Cannot post charges. The patient's account has been already closed."
                           u" Please contact billing for further instructions."_s);
        }
        w.txtSname->setText(u"2603000007"_s); // the admission number finds it at once
        bool cancel = false;
        w.txtSname_Validate(cancel);
        EXPECT_EQ(w.isLoaded(), !c.refused);
        EXPECT_EQ(w.txtAdmNo->text(), u"2603000007"_s);
        if (!c.refused) {
            EXPECT_EQ(w.txtDoctorID->text(), u"D2002"_s);
            w.unload();
        } else {
            EXPECT_EQ(prompts.shown().front().icon(), forms::vbExclamation);
        }
    }
}

// Without outside doctors only a lone 0 is kept out of the doctor-code box;
// with them a 0 and Enter open the name box for an outside doctor.
TEST_P(frmInPatientTest, DoctorCodeBoxAndItsZero)
{
    struct Case
    {
        const char *name;
        bool outside;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"a lone 0, no outside doctors", false, u"0"_s, QString()},
        {"a code holding zeros", false, u"D2001"_s, u"D2001"_s},
        {"a lone 0 with outside doctors", true, u"0"_s, u"0"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gOutsideDoctors = c.outside;
        auto made = forms::createWindow(u"frmInPatient"_s);
        auto &w = static_cast<frmInPatient &>(*made);
        w.load();
        showActive(w);
        typeInto(w.txtDoctorID, c.typed);
        EXPECT_EQ(w.txtDoctorID->text(), c.kept);
        w.unload();
    }
    gOutsideDoctors = true;
    auto made = forms::createWindow(u"frmInPatient"_s);
    auto &w = static_cast<frmInPatient &>(*made);
    w.load();
    showActive(w);
    w.txtDoctorID->setText(u"0"_s);
    // The focus leaves the empty name box for the doctor's name: its search
    // runs, and the clerk closes the list without a patient.
    ModalScript modals;
    modals.on<frmSearch>([](frmSearch &list) { list.cmdCancel->click(); });
    PromptScript prompts;
    prompts.expect(u"Enter a Valid Patient!"_s);
    key(w.txtDoctorID, Qt::Key_Return, u"\r"_s);
    EXPECT_FALSE(w.txtDoctor->isReadOnly());
    w.unload();
}

// An apostrophe typed into any box of the window arrives as a back-tick; text
// put there by code keeps it. F12 opens the procedures list; the SOP link does
// only with a hospital number.
TEST_P(frmInPatientTest, WindowKeys)
{
    auto made = forms::createWindow(u"frmInPatient"_s);
    auto &w = static_cast<frmInPatient &>(*made);
    w.load();
    showActive(w);
    for (forms::TextBox *box : {w.txtReason, w.txtBriefKo, w.fraEmail->txtEmailChargeSlip}) {
        box->setText(QString());
        key(box, Qt::Key_Apostrophe, u"'"_s);
        EXPECT_EQ(box->text(), u"`"_s) << box->objectName().toStdString();
    }
    w.txtPReason->setText(u"patient's"_s);
    EXPECT_EQ(w.txtPReason->text(), u"patient's"_s);

    ModalScript modals;
    modals.on(u"frmSOP"_s, [](forms::Form &f) { f.unload(); });
    modals.on(u"frmSOP"_s, [](forms::Form &f) { f.unload(); });
    key(w.txtReason, Qt::Key_F12, QString());
    EXPECT_EQ(modals.shown().size(), 1);
    w.Label12->click(); // no patient yet
    EXPECT_EQ(modals.shown().size(), 1);
    w.txtHospNo->setText(u"100001"_s);
    w.Label12->click();
    EXPECT_EQ(modals.shown().size(), 2);

    // An e-mail box is checked on Enter: an empty or wrong address is emptied.
    for (const auto &[typed, kept] : {std::pair{QString(), QString()},
                                      std::pair{u"not an address"_s, QString()},
                                      std::pair{u"ana@example.org"_s, u"ana@example.org"_s}}) {
        forms::TextBox &box = w.fraEmail->txtEmailAdd(1);
        box.setText(typed);
        PromptScript prompts;
        if (kept.isEmpty()) {
            prompts.expect(u"Invalid Email address"_s);
        }
        key(&box, Qt::Key_Return, u"\r"_s);
        EXPECT_EQ(box.text(), kept);
    }

    // An empty admission box is announced each time it is left, blanks are not.
    {
        PromptScript prompts;
        prompts.expect(u"Enter a Valid Patient!"_s);
        bool cancel = false;
        w.txtAdmNo_Validate(cancel);
        EXPECT_FALSE(cancel);
    }
    w.txtAdmNo->setText(u" "_s);
    bool cancel = false;
    w.txtAdmNo_Validate(cancel);
    w.unload();
}

RIS_INSTANTIATE_DB_TEST(frmInPatientTest);

} // namespace
