// The patient scheduling window played as the desk on the demo hospital:
// booking an out-patient's exams (today's two and next week's one), listing
// and printing them, processing the patient into out-patient request entry,
// whose save marks the two schedules it took; an in-patient handed to
// in-patient entry; the entry's refusals; cancelling with its question; the
// section switch; the administrator override at Save.
#include "scheduling/frmScheduling.h"

#include "DayOfWork.h"
#include "OutPatientFixture.h"
#include "PrintedReport.h"
#include "data/DoctorLookups.h"
#include "data/frmReport.h"
#include "lookups/frmPatientList.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/components/LoginDialog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Views.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/CurrentSection.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

#include <utility>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

const QDate kToday = testsupport::kPinnedNow.date();
const QString kTitle = u"Rudozudazo Vidozev Evizuv"_s;
constexpr auto kOutPatient = u"26030001B"; // Mendoza, Liza: hospital number 100002
constexpr auto kInPatient = u"2603000005"; // Santos, Ramon: XR001 booked for 3 PM today

class frmSchedulingTest : public outpatienttest::OutPatientTest
{
protected:
    void SetUp() override
    {
        OutPatientTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
    }
    void TearDown() override
    {
        forms::unregisterWindow(u"frmInPatient"_s);
        OutPatientTest::TearDown();
    }

    std::unique_ptr<frmScheduling> openScheduling()
    {
        auto w = std::make_unique<frmScheduling>();
        w->load();
        return w;
    }
    // Looks the out-patient up and names the requesting doctor by code.
    static void takePatient(frmScheduling &w, const QString &idNum)
    {
        w.SSTab1->setSelectedIndex(1);
        w.txtIdNum->setText(idNum);
        w.cmdFind->click();
        w.txtDoctor->setText(u"D2001"_s);
        w.cmdDoctor->click();
    }
    // Picks the exam by its code (Enter in the code box) and adds the line.
    static void addExam(frmScheduling &w, const QString &code, const QDate &day, const QTime &time)
    {
        w.txtExamID->setText(code);
        w.cmdExam->click();
        w.dtSchedDate->setDate(day);
        w.dtSchedTime->setValue(QDateTime(day, time));
        w.cmdAddGrid->click();
    }
    static QStringList gridLines(const frmScheduling &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdExams->Rows(); ++r) {
            if (!w.grdExams->TextMatrix(r, 0).isEmpty()) {
                out << w.grdExams->TextMatrix(r, 0) + u' ' + w.grdExams->TextMatrix(r, 2) + u' '
                           + w.grdExams->TextMatrix(r, 3);
            }
        }
        return out;
    }
    // The codes of a request window's charge lines.
    static QStringList codes(const forms::FlexGrid &grid)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (!grid.TextMatrix(r, col::Code).isEmpty()) {
                out << grid.TextMatrix(r, col::Code);
            }
        }
        return out;
    }
    // The listed schedules as "hospital number exam".
    static QStringList listed(const frmScheduling &w)
    {
        QStringList out;
        if (w.grdSchedule->Cols() < 16) {
            return out;
        }
        for (int r = 1; r < w.grdSchedule->Rows(); ++r) {
            out << w.grdSchedule->TextMatrix(r, 3) + u' ' + w.grdSchedule->TextMatrix(r, 15);
        }
        return out;
    }
    static void selectListed(frmScheduling &w, const QString &exam)
    {
        for (int r = 1; r < w.grdSchedule->Rows(); ++r) {
            if (w.grdSchedule->TextMatrix(r, 15) == exam) {
                w.grdSchedule->setRow(r);
                w.grdSchedule_Click();
                return;
            }
        }
        ADD_FAILURE() << "no listed schedule of " << exam.toStdString();
    }
    QStringList schedules(const QString &idNum)
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT ExamCode, SchedDate, Status, UserID, DoctorID"
                         u" FROM radiology.tbRadioSchedule WHERE IDNum = ? AND RevenueID = 'XR'"
                         u" ORDER BY SchedDate, ExamCode"_s,
                         {idNum})) {
            out << r[u"ExamCode"_s].toText() + u' '
                       + r[u"SchedDate"_s].toDateTime().date().toString(u"MM/dd"_s) + u' '
                       + r[u"Status"_s].toText() + u' ' + r[u"UserID"_s].toText() + u' '
                       + r[u"DoctorID"_s].toText();
        }
        return out;
    }
    // Books today's two exams and next week's one for the out-patient.
    void bookThree(frmScheduling &w)
    {
        takePatient(w, QString::fromUtf16(kOutPatient));
        addExam(w, u"XR002"_s, kToday, QTime(11, 0));
        addExam(w, u"XR003"_s, kToday, QTime(11, 30));
        addExam(w, u"XR001"_s, kToday.addDays(7), QTime(9, 0));
        PromptScript prompts;
        prompts.expect(u"Record Successfully Saved."_s);
        w.cmdSave->click();
    }

    // The out-patient's XR002 booked for yesterday, and missed.
    void bookMissed()
    {
        db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
                  {QString(),
                   kToday.addDays(-1),
                   u"10:00 AM"_s,
                   u"100002"_s,
                   QString::fromUtf16(kOutPatient),
                   u"REFNNUM"_s,
                   u"XR002"_s,
                   u"9001"_s,
                   u"XR"_s,
                   u"D2001"_s});
    }

    sessiontest::PrintedReport m_printed;
};

TEST_P(frmSchedulingTest, TheDeskBooksListsPrintsAndProcessesAnOutPatient)
{
    auto w = openScheduling();
    EXPECT_EQ(listed(*w), QStringList{u"100007 XR001"_s}); // the demo's in-patient, today
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->cmdProcess->isEnabled());

    takePatient(*w, QString::fromUtf16(kOutPatient));
    EXPECT_EQ(w->txtLastname->text(), u"Mendoza"_s);
    EXPECT_EQ(w->txtFirstname->text(), u"Liza"_s);
    EXPECT_EQ(w->txtHospNum->text(), u"100002"_s);
    EXPECT_EQ(w->txtDoctorID->text(), u"D2001"_s);
    EXPECT_EQ(w->txtDoctor->text(), u"DR. Garcia,Jose Luna"_s);
    addExam(*w, u"XR002"_s, kToday, QTime(11, 0));
    EXPECT_TRUE(w->cmdSave->isEnabled());
    addExam(*w, u"XR003"_s, kToday, QTime(11, 30));
    EXPECT_EQ(gridLines(*w),
              (QStringList{u"XR002 03/09/2026 11:00:00 AM"_s, u"XR003 03/09/2026 11:30:00 AM"_s}));
    {
        PromptScript prompts;
        prompts.expect(u"Record Successfully Saved."_s);
        w->cmdSave->click();
        EXPECT_EQ(prompts.shown().last().title, kTitle);
    }
    // Next week the same skull film again: another booking, another schedule.
    takePatient(*w, QString::fromUtf16(kOutPatient));
    addExam(*w, u"XR002"_s, kToday.addDays(7), QTime(9, 0));
    {
        PromptScript prompts;
        prompts.expect(u"Record Successfully Saved."_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(schedules(QString::fromUtf16(kOutPatient)),
              (QStringList{u"XR002 03/09 S 9001 D2001"_s,
                           u"XR003 03/09 S 9001 D2001"_s,
                           u"XR002 03/16 S 9001 D2001"_s}));
    EXPECT_EQ(gridLines(*w), QStringList()); // the search after the save empties the entry
    EXPECT_EQ(w->txtIdNum->text(), QString());
    EXPECT_FALSE(w->cmdSave->isEnabled());

    w->dtEnd->setDate(kToday.addDays(7));
    w->cmdGo->click();
    EXPECT_EQ(
        listed(*w),
        (QStringList{u"100002 XR002"_s, u"100002 XR003"_s, u"100007 XR001"_s, u"100002 XR002"_s}));

    QString caption;
    {
        forms::test::DialogScript dialogs;
        dialogs.expectPrint();
        ModalScript modals;
        modals.on<frmReport>([&caption](frmReport &r) {
            caption = r.caption();
            r.cmdPrint_Click();
            if (r.isLoaded()) {
                r.cmdClose_Click();
            }
        });
        w->cmdViewReport->click();
    }
    EXPECT_EQ(caption, u"SCHEDULE"_s);
    const QString printed = m_printed.text();
    for (const QString &e : {u"SCHEDULES"_s,
                             u"03/09/2026 - 03/16/2026"_s,
                             u"Mendoza, Liza Ramos"_s,
                             u"SKULL APL"_s,
                             u"PLAIN ABDOMEN"_s,
                             u"DR. Garcia, Jose"_s,
                             u"Total schedules: 4"_s}) {
        EXPECT_TRUE(printed.contains(e)) << e.toStdString() << "\n" << printed.toStdString();
    }

    selectListed(*w, u"XR003"_s);
    EXPECT_TRUE(w->cmdProcess->isEnabled());
    ASSERT_EQ(w->grdSchedule->TextMatrix(w->grdSchedule->Row(), 3), u"100002"_s);
    EXPECT_TRUE(w->cmdRevoke->isEnabled());
    bool shown = false;
    ModalScript modals;
    modals.on<frmOutPatient>([&](frmOutPatient &op) {
        shown = true;
        EXPECT_TRUE(op.SchedRequest);
        EXPECT_FALSE(op.CashRequest || op.NursingRequest);
        EXPECT_EQ(op.IdNum, QString::fromUtf16(kOutPatient));
        EXPECT_EQ(op.HospNum, u"100002"_s);
        EXPECT_EQ(op.RequestingNurse, u"9001"_s);
        EXPECT_EQ(op.txtOPDNo->text(), QString::fromUtf16(kOutPatient));
        EXPECT_EQ(op.txtSname->text(), u"Mendoza"_s);
        EXPECT_EQ(op.txtFname->text(), u"Liza"_s);
        EXPECT_EQ(op.txtRoomNo->text(), u"OPD"_s);
        EXPECT_EQ(op.txtDoctorID->text(), u"D2001"_s);
        EXPECT_EQ(op.txtDoctor->text(), ModFunc::GetDoctorName(db(), u"D2001"_s));
        for (QWidget *box : {static_cast<QWidget *>(op.txtHospNo),
                             static_cast<QWidget *>(op.txtOPDNo),
                             static_cast<QWidget *>(op.txtSname),
                             static_cast<QWidget *>(op.txtRoomNo),
                             static_cast<QWidget *>(op.txtAge)}) {
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        }
        // Today's two schedules, not next week's.
        EXPECT_EQ(codes(*op.grdTable), (QStringList{u"XR002"_s, u"XR003"_s}));
        op.cmdSave_Click();
    });
    w->cmdProcess->click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(w->isLoaded()); // the scheduling window went before the request window
    EXPECT_EQ(gNurseRequestDept, u"XR"_s);
    EXPECT_EQ(schedules(QString::fromUtf16(kOutPatient)),
              (QStringList{u"XR002 03/09 X 9001 D2001"_s,
                           u"XR003 03/09 X 9001 D2001"_s,
                           u"XR002 03/16 S 9001 D2001"_s}));

    auto again = openScheduling();
    again->dtEnd->setDate(kToday.addDays(7));
    again->cmdGo->click();
    EXPECT_EQ(listed(*again), (QStringList{u"100007 XR001"_s, u"100002 XR002"_s}));
}

// An admission number ends in a digit: in-patient entry, in schedule mode, with
// the header of the listed row; closed unsaved, the schedule stays booked.
TEST_P(frmSchedulingTest, AnAdmissionGoesToInPatientEntry)
{
    auto w = openScheduling();
    selectListed(*w, u"XR001"_s);
    bool shown = false;
    ModalScript modals;
    modals.on<frmInPatient>([&](frmInPatient &ip) {
        shown = true;
        EXPECT_TRUE(ip.SchedRequest);
        EXPECT_EQ(frmInPatient::IdNum(), QString::fromUtf16(kInPatient));
        EXPECT_EQ(ip.ItemID, QString());
        EXPECT_EQ(ip.RoomClassID, QString());
        EXPECT_EQ(ip.txtAdmNo->text(), QString::fromUtf16(kInPatient));
        EXPECT_EQ(ip.txtHospNo->text(), u"100007"_s);
        EXPECT_EQ(ip.txtSname->text(), u"Santos"_s);
        EXPECT_EQ(ip.txtGender->text(), u"M"_s);
        EXPECT_EQ(ip.txtDoctorID->text(), u"D2001"_s); // the schedule's requesting doctor
        EXPECT_EQ(ip.lblItemID->text(), QString());
        EXPECT_FALSE(ip.txtAdmNo->isEnabled());
        EXPECT_FALSE(ip.txtTown->isEnabled());
        // Its load took the patient's schedule of today.
        EXPECT_EQ(ip.PendingRequestNum,
                  db().scalar(u"SELECT SequenceNum FROM radiology.tbRadioSchedule"
                              u" WHERE IDNum = ?"_s,
                              {QString::fromUtf16(kInPatient)})
                      .toText());
        ip.unload();
    });
    w->grdSchedule_DblClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(db().scalar(u"SELECT Status FROM radiology.tbRadioSchedule WHERE IDNum = ?"_s,
                          {QString::fromUtf16(kInPatient)})
                  .toText(),
              u"S"_s);
}

// The entry's refusals: what Add to Grid and Save say, and what they leave.
TEST_P(frmSchedulingTest, TheEntryRefusesWhatCannotBeBooked)
{
    auto w = openScheduling();
    w->SSTab1->setSelectedIndex(1);
    {
        PromptScript prompts;
        prompts.expect(u"Please Search an exam."_s);
        w->cmdAddGrid->click();
    }
    {
        PromptScript prompts;
        prompts.expect(u"Invalid Date/Time."_s);
        addExam(*w, u"XR002"_s, kToday.addDays(-1), QTime(11, 0));
    }
    // Today passes whatever the time; a later month too.
    addExam(*w, u"XR002"_s, kToday, QTime(6, 0));
    addExam(*w, u"XR003"_s, kToday.addMonths(2), QTime(8, 0));
    {
        PromptScript prompts;
        prompts.expect(u"Exam is already added to grid."_s);
        addExam(*w, u"XR002"_s, kToday.addDays(1), QTime(9, 0));
        EXPECT_EQ(w->txtExamID->text(), QString());
        EXPECT_EQ(w->txtExam->text(), QString());
    }
    // A double-click takes the line back; the next Add rewrites it in place.
    w->grdExams->setRow(1);
    w->grdExams_DblClick();
    EXPECT_EQ(w->ModeForm, u"EDIT"_s);
    EXPECT_EQ(w->txtExamID->text(), u"XR002"_s);
    w->dtSchedDate->setDate(kToday.addDays(3));
    w->cmdAddGrid->click();
    EXPECT_EQ(gridLines(*w),
              (QStringList{u"XR002 03/12/2026 6:00:00 AM"_s, u"XR003 05/09/2026 8:00:00 AM"_s}));
    EXPECT_EQ(w->ModeForm, u"ADD"_s);

    // No patient looked up, then no lines: nothing is booked.
    {
        PromptScript prompts;
        prompts.expect(u"Please Search a patient."_s);
        w->cmdSave->click();
    }
    w->cmdClose->click(); // Reset
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->cmdAddGrid->isEnabled());
    takePatient(*w, QString::fromUtf16(kOutPatient));
    {
        PromptScript prompts;
        prompts.expect(u"Please Add an exam to the grid."_s);
        w->cmdSave_Click();
    }
    EXPECT_TRUE(schedules(QString::fromUtf16(kOutPatient)).isEmpty());
}

// Another desk booked the same exam a moment before: the booking is refused
// whole, with the reason, and the desk keeps what it typed.
TEST_P(frmSchedulingTest, ABookingAnotherDeskMadeFirstIsRefusedWhole)
{
    auto w = openScheduling();
    takePatient(*w, QString::fromUtf16(kOutPatient));
    addExam(*w, u"XR002"_s, kToday, QTime(11, 0));
    addExam(*w, u"XR003"_s, kToday, QTime(11, 30));
    db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
              {QString(),
               kToday,
               u"8:00 AM"_s,
               u"100002"_s,
               QString::fromUtf16(kOutPatient),
               u"REFNNUM"_s,
               u"XR003"_s,
               u"1001"_s,
               u"XR"_s,
               u"D2001"_s});
    {
        PromptScript prompts;
        prompts.expect(u"The patient is already scheduled for exam XR003 on 03/09/2026."_s);
        w->cmdSave->click();
        EXPECT_EQ(prompts.shown().last().title, kTitle);
    }
    EXPECT_EQ(schedules(QString::fromUtf16(kOutPatient)),
              QStringList{u"XR003 03/09 S 1001 D2001"_s});
    EXPECT_EQ(gridLines(*w).size(), 2);
    EXPECT_EQ(w->txtHospNum->text(), u"100002"_s);
}

// The number box names the patient booked: a number typed over a looked-up
// patient clears that patient, and a picker closed without a pick leaves none,
// so Save never joins one patient's hospital number to another's visit.
TEST_P(frmSchedulingTest, SaveBooksOnlyThePatientLookedUpByTheNumberInTheBox)
{
    forms::registerWindow(u"frmPatientList"_s, [] { return std::make_unique<frmPatientList>(); });
    const auto unregister = qScopeGuard([] { forms::unregisterWindow(u"frmPatientList"_s); });
    const QString outPatient = QString::fromUtf16(kOutPatient);
    const QString inPatient = QString::fromUtf16(kInPatient);
    auto w = openScheduling();
    const auto patientBoxes = [&w] {
        return QStringList{w->txtHospNum->text(),
                           w->txtLastname->text(),
                           w->txtFirstname->text(),
                           w->txtMiddlename->text(),
                           w->txtAge->text()}
            .join(u'|');
    };
    const QString none = u"||||"_s;
    const auto refusedSave = [&w] {
        PromptScript prompts;
        prompts.expect(u"Please Search a patient."_s);
        w->cmdSave->click();
    };

    // Another patient's number typed over the looked-up one, no look-up.
    takePatient(*w, outPatient);
    addExam(*w, u"XR002"_s, kToday, QTime(11, 0));
    w->txtIdNum->setText(inPatient);
    EXPECT_EQ(patientBoxes(), none);
    refusedSave();
    // One character more is an edit too.
    takePatient(*w, outPatient);
    w->txtIdNum->setText(outPatient + u'X');
    EXPECT_EQ(patientBoxes(), none);
    refusedSave();

    // A number nobody has opens the picker; closed without a pick, nobody is
    // booked.
    takePatient(*w, outPatient);
    {
        ModalScript modals;
        modals.on<frmPatientList>([](frmPatientList &list) { list.cmdCancel_Click(); });
        w->txtIdNum->setText(u"NOSUCH1B"_s);
        w->cmdFind->click();
        EXPECT_EQ(modals.shown(), QStringList{u"frmPatientList"_s});
    }
    EXPECT_EQ(patientBoxes(), none);
    refusedSave();
    EXPECT_TRUE(schedules(outPatient).isEmpty());
    EXPECT_TRUE(db().select(u"SELECT SequenceNum FROM radiology.tbRadioSchedule"
                            u" WHERE IDNum = ? OR IDNum = 'NOSUCH1B' OR IDNum = ''"_s,
                            {inPatient})
                    .size()
                == 1); // only the demo's own booking of the in-patient

    // Looked up again by the number in the box: booked as that patient.
    takePatient(*w, outPatient);
    {
        PromptScript prompts;
        prompts.expect(u"Record Successfully Saved."_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(schedules(outPatient), QStringList{u"XR002 03/09 S 9001 D2001"_s});
}

// The desk processes a patient who missed yesterday's booking and came for
// today's: request entry charges today's exam only, says which booking was
// missed, and its save marks today's schedule done while yesterday's stays
// booked and uncharged.
TEST_P(frmSchedulingTest, AMissedBookingIsShownAndNotChargedWithTodays)
{
    const QString outPatient = QString::fromUtf16(kOutPatient);
    bookMissed();
    auto w = openScheduling();
    takePatient(*w, outPatient);
    addExam(*w, u"XR002"_s, kToday, QTime(11, 0));
    {
        PromptScript prompts;
        prompts.expect(u"Record Successfully Saved."_s);
        w->cmdSave->click();
    }
    selectListed(*w, u"XR002"_s);
    QStringList lines;
    {
        ModalScript modals;
        PromptScript prompts;
        prompts.expect(u"Missed booking, not charged: XR002 of 03/08/2026. Add it to the charges"
                       u" only when the patient has the exam today."_s);
        modals.on<frmOutPatient>([&](frmOutPatient &op) {
            lines = codes(*op.grdTable);
            op.cmdSave_Click();
        });
        w->cmdProcess->click();
    }
    EXPECT_EQ(lines, QStringList{u"XR002"_s});
    EXPECT_EQ(schedules(outPatient),
              (QStringList{u"XR002 03/08 S 9001 D2001"_s, u"XR002 03/09 X 9001 D2001"_s}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"
                          u" WHERE IDNum = ? AND ItemID = 'XR002'"_s,
                          {outPatient})
                  .toInt(),
              1);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The clerk types an exam line into a request window opened from scheduling.
template <class W> void typeExam(W &w, int row, const QString &code)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activate();
    if (w.grdTable->Rows() <= row) {
        w.grdTable->setRows(row + 1);
    }
    ASSERT_TRUE(dayofwork::typeLine(
        w, row, col::Quantity, col::Price, u"XR"_s, code, u"1"_s, {}, {col::Reader, col::PF}))
        << code.toStdString();
}

// An exam the clerk adds by hand closes a booking of it that is due (today's,
// else a missed one), never one of a later day: next week's booking of the
// same exam stays booked for next week, while a missed one is named and the
// line that charges it closes it.
TEST_P(frmSchedulingTest, AHandAddedExamClosesTodaysBookingOnly)
{
    const QString outPatient = QString::fromUtf16(kOutPatient);
    const QString nothingToday = u"Nothing is booked for this patient today: enter the exams the"
                                 u" patient has today, or close this window and book them in"
                                 u" Patient Scheduling."_s;
    {
        auto w = openScheduling();
        takePatient(*w, outPatient);
        addExam(*w, u"XR003"_s, kToday, QTime(11, 30));
        addExam(*w, u"XR002"_s, kToday.addDays(7), QTime(9, 0));
        PromptScript prompts;
        prompts.expect(u"Record Successfully Saved."_s);
        w->cmdSave->click();
    }
    // Today's exam is charged as booked.
    {
        auto w = openScheduling();
        selectListed(*w, u"XR003"_s);
        ModalScript modals;
        modals.on<frmOutPatient>([](frmOutPatient &op) { op.cmdSave_Click(); });
        w->cmdProcess->click();
    }
    // The patient is back the same day for next week's exam, and the clerk
    // charges it by hand from next week's row; then again after a missed
    // booking of it came to light.
    const auto chargeByHand = [&](const QString &note, bool chargedBefore) {
        auto w = openScheduling();
        w->dtStart->setDate(kToday.addDays(-1));
        w->dtEnd->setDate(kToday.addDays(7));
        w->cmdGo->click();
        selectListed(*w, u"XR002"_s);
        ModalScript modals;
        PromptScript prompts;
        prompts.expect(note);
        if (chargedBefore) {
            prompts.expectContaining(u"Patient was already charged with (XR002)"_s);
        }
        modals.on<frmOutPatient>([&](frmOutPatient &op) {
            EXPECT_EQ(codes(*op.grdTable), QStringList());
            typeExam(op, 1, u"XR002"_s);
            op.cmdSave_Click();
        });
        w->cmdProcess->click();
    };
    chargeByHand(nothingToday, false);
    EXPECT_EQ(schedules(outPatient),
              (QStringList{u"XR003 03/09 X 9001 D2001"_s, u"XR002 03/16 S 9001 D2001"_s}));
    bookMissed();
    chargeByHand(u"Missed booking, not charged: XR002 of 03/08/2026. "_s + nothingToday, true);
    EXPECT_EQ(schedules(outPatient),
              (QStringList{u"XR002 03/08 X 9001 D2001"_s,
                           u"XR003 03/09 X 9001 D2001"_s,
                           u"XR002 03/16 S 9001 D2001"_s}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"
                          u" WHERE IDNum = ? AND ItemID = 'XR002'"_s,
                          {outPatient})
                  .toInt(),
              2);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The in-patient window names a missed booking beside today's; the clerk
// types both exams, and the line that charges the missed one closes it, so it
// cannot be processed and charged again.
TEST_P(frmSchedulingTest, TheInPatientWindowNamesMissedBookings)
{
    const QString inPatient = QString::fromUtf16(kInPatient);
    db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
              {QString(),
               kToday.addDays(-1),
               u"10:00 AM"_s,
               u"100007"_s,
               inPatient,
               u"REFNNUM"_s,
               u"XR003"_s,
               u"9001"_s,
               u"XR"_s,
               u"D2001"_s});
    const auto booked = [&] {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT ExamCode, SchedDate, Status FROM radiology.tbRadioSchedule"
                         u" WHERE IDNum = ? ORDER BY SchedDate"_s,
                         {inPatient})) {
            out << r[u"ExamCode"_s].toText() + u' '
                       + r[u"SchedDate"_s].toDateTime().date().toString(u"MM/dd"_s) + u' '
                       + r[u"Status"_s].toText();
        }
        return out;
    };
    ASSERT_EQ(booked(), (QStringList{u"XR003 03/08 S"_s, u"XR001 03/09 S"_s}));
    auto w = openScheduling();
    selectListed(*w, u"XR001"_s);
    {
        ModalScript modals;
        PromptScript prompts;
        prompts.expect(u"Missed booking, not charged: XR003 of 03/08/2026. Add it to the charges"
                       u" only when the patient has the exam today."_s);
        modals.on<frmInPatient>([&](frmInPatient &ip) {
            ip.txtRoomNo->setText(u"F-1"_s);
            typeExam(ip, 1, u"XR001"_s);
            typeExam(ip, 2, u"XR003"_s);
            ip.cmdSave_Click();
        });
        w->cmdProcess->click();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbInformation);
    }
    EXPECT_EQ(booked(), (QStringList{u"XR003 03/08 X"_s, u"XR001 03/09 X"_s}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillDailyBill"
                          u" WHERE IDNum = ? AND ItemID = 'XR003'"_s,
                          {inPatient})
                  .toInt(),
              1);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The list heads its columns in words, not the procedure's field names, and
// shows dates and times as the exam grid does.
TEST_P(frmSchedulingTest, TheListHeadsItsColumnsAndShowsDatesAsTheOtherLists)
{
    auto w = openScheduling();
    ASSERT_GE(w->grdSchedule->Cols(), 22);
    const QStringList expected = {u"Date"_s,
                                  u"Time"_s,
                                  u"Hosp. No."_s,
                                  u"Adm/Hosp No"_s,
                                  u"Patient"_s,
                                  u"Exam"_s,
                                  u"Req. Doctor"_s,
                                  u"Booked By"_s,
                                  u"Seq. No."_s};
    QStringList headings;
    for (int col = 1; col <= 9; ++col) {
        headings << w->grdSchedule->TextMatrix(0, col);
    }
    EXPECT_EQ(headings, expected);
    ASSERT_EQ(listed(*w), QStringList{u"100007 XR001"_s});
    EXPECT_EQ(w->grdSchedule->TextMatrix(1, 1), u"03/09/2026"_s);
    EXPECT_EQ(w->grdSchedule->TextMatrix(1, 2), u"3:00:00 PM"_s);
}

// A click on a heading of the list, as the mouse gives it.
void clickHeading(forms::FlexGrid &grid, int col)
{
    QAbstractItemView *view = grid.findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    QWidget *vp = view->viewport();
    const QPoint at = view->visualRect(grid.model()->index(0, col)).center();
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type,
                      at,
                      vp->mapToGlobal(at),
                      Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &e);
    }
}

// The list sorts its dates and times by their value and shows them as before:
// 03/09/2026 before 01/09/2027, 9:00 AM before 10:00 AM.
TEST_P(frmSchedulingTest, ScheduleListSortsByDateAndTimeValue)
{
    const QDate nextYear(2027, 1, 9);
    const std::pair<QDate, QString> bookings[] = {
        {nextYear, u"10:00:00 AM"_s},
        {kToday.addDays(1), u"9:00:00 AM"_s},
        {kToday, u"10:00:00 AM"_s},
        {kToday, u"9:00:00 AM"_s},
    };
    int n = 1;
    for (const auto &[day, time] : bookings) {
        db().call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
                  {QString(),
                   day,
                   time,
                   QString(u"10000"_s + QString::number(n)),
                   QString(u"ID"_s + QString::number(n)),
                   u"REFNNUM"_s,
                   u"XR002"_s,
                   u"9001"_s,
                   u"XR"_s,
                   u"D2001"_s});
        ++n;
    }
    auto w = openScheduling();
    w->show();
    w->dtEnd->setDate(nextYear.addDays(1));
    w->cmdGo->click();
    const auto column = [&w](int col) {
        QStringList out;
        for (int r = 1; r < w->grdSchedule->Rows(); ++r) {
            out << w->grdSchedule->TextMatrix(r, col);
        }
        return out;
    };
    clickHeading(*w->grdSchedule, 1);
    EXPECT_EQ(column(1),
              (QStringList{u"03/09/2026"_s,
                           u"03/09/2026"_s,
                           u"03/09/2026"_s,
                           u"03/10/2026"_s,
                           u"01/09/2027"_s}));
    clickHeading(*w->grdSchedule, 1);
    EXPECT_EQ(column(1).first(), u"01/09/2027"_s) << "a second click sorts the other way";
    clickHeading(*w->grdSchedule, 2);
    EXPECT_EQ(column(2),
              (QStringList{u"9:00:00 AM"_s,
                           u"9:00:00 AM"_s,
                           u"10:00:00 AM"_s,
                           u"10:00:00 AM"_s,
                           u"3:00:00 PM"_s}));
    // The rows moved whole: each keeps its own hospital number beside its time.
    for (int r = 1; r < w->grdSchedule->Rows(); ++r) {
        if (w->grdSchedule->TextMatrix(r, 3) == u"100003"_s) {
            EXPECT_EQ(w->grdSchedule->TextMatrix(r, 1), u"03/09/2026"_s);
            EXPECT_EQ(w->grdSchedule->TextMatrix(r, 2), u"10:00:00 AM"_s);
        }
    }
}

// A booking added before midnight and saved after it is dated by a check at
// Save: a line now dated yesterday is refused, named, and nothing is booked;
// the clerk moves it to today and saves.
TEST_P(frmSchedulingTest, BookingDateAtSaveIsCheckedAgainAfterMidnight)
{
    const QString outPatient = QString::fromUtf16(kOutPatient);
    appDb().pinClock(QDateTime(kToday, QTime(23, 55)));
    auto w = openScheduling();
    takePatient(*w, outPatient);
    addExam(*w, u"XR002"_s, kToday, QTime(23, 58));
    appDb().pinClock(QDateTime(kToday.addDays(1), QTime(0, 5)));
    {
        PromptScript prompts;
        prompts.expect(u"Invalid Date/Time.\nXR002 is dated 03/09/2026, before today"
                       u" (03/10/2026). Double-click the line, choose its date and add it again."_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(schedules(outPatient), QStringList()) << "nothing booked for a day past";
    w->grdExams->setRow(1);
    w->grdExams_DblClick();
    w->dtSchedDate->setDate(kToday.addDays(1));
    w->cmdAddGrid->click();
    {
        PromptScript prompts;
        prompts.expect(u"Record Successfully Saved."_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(schedules(outPatient), QStringList{u"XR002 03/10 S 9001 D2001"_s});
}

// A patient who comes a day late for his only booking is told what the clerk
// can do (the missed booking, not charged; the exams of today typed by hand),
// and the request window is open for it.
TEST_P(frmSchedulingTest, BookingDateAtSaveAMissedOnlyBookingSaysWhatTheClerkCanDo)
{
    const QString outPatient = QString::fromUtf16(kOutPatient);
    bookMissed();
    auto w = openScheduling();
    w->dtStart->setDate(kToday.addDays(-1));
    w->cmdGo->click();
    selectListed(*w, u"XR002"_s);
    bool opened = false;
    {
        ModalScript modals;
        PromptScript prompts;
        prompts.expect(u"Missed booking, not charged: XR002 of 03/08/2026. Nothing is booked"
                       u" for this patient today: enter the exams the patient has today, or"
                       u" close this window and book them in Patient Scheduling."_s);
        modals.on<frmOutPatient>([&](frmOutPatient &op) {
            opened = true;
            EXPECT_TRUE(op.grdTable->isEnabled()) << "the exams can be typed";
            EXPECT_EQ(codes(*op.grdTable), QStringList());
            op.unload();
        });
        w->cmdProcess->click();
        ASSERT_EQ(prompts.shown().size(), 1) << "one notice, no failure";
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbInformation);
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(schedules(outPatient), QStringList{u"XR002 03/08 S 9001 D2001"_s});
}

// Cancel Exam asks first (No by default), cancels the listed row of its own
// section, and says it did only when the row was still booked.
TEST_P(frmSchedulingTest, CancelExamAsksAndTellsWhatItDid)
{
    auto w = openScheduling();
    bookThree(*w);
    selectListed(*w, u"XR002"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Cancel the selected schedule?"_s, forms::vbNo);
        w->cmdRevoke->click();
        EXPECT_EQ(prompts.shown().last().buttons & forms::vbDefaultButton2,
                  forms::vbDefaultButton2);
    }
    EXPECT_EQ(schedules(QString::fromUtf16(kOutPatient)).first(), u"XR002 03/09 S 9001 D2001"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Cancel the selected schedule?"_s, forms::vbYes);
        prompts.expect(u"Record Successfully Cancelled."_s);
        w->cmdRevoke->click();
    }
    EXPECT_EQ(schedules(QString::fromUtf16(kOutPatient)).first(), u"XR002 03/09 C 9001 D2001"_s);
    EXPECT_FALSE(w->cmdRevoke->isEnabled()); // the search after it
    EXPECT_EQ(listed(*w), (QStringList{u"100002 XR003"_s, u"100007 XR001"_s}));

    // Another desk processed the listed row meanwhile.
    selectListed(*w, u"XR003"_s);
    db().execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'X' WHERE ExamCode = 'XR003'"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Cancel the selected schedule?"_s, forms::vbYes);
        prompts.expect(u"The schedule is no longer booked; nothing was cancelled."_s);
        w->cmdRevoke->click();
    }
    EXPECT_EQ(schedules(QString::fromUtf16(kOutPatient))[1], u"XR003 03/09 X 9001 D2001"_s);
}

// A row click enables Process and Cancel Exam only on a complete row; a
// section switch lists the new section at once, so neither acts on a row of
// the section left.
TEST_P(frmSchedulingTest, TheSectionSwitchListsTheNewSection)
{
    auto w = openScheduling();
    selectListed(*w, u"XR001"_s);
    EXPECT_TRUE(w->cmdProcess->isEnabled());
    w->optDepartment(2).setProperty("Tag", u"US"_s);
    w->optDepartment(2).show();
    w->optDepartment(2).setValue(true);
    EXPECT_EQ(gRevenueID, u"US"_s);
    EXPECT_FALSE(w->cmdProcess->isEnabled());
    EXPECT_FALSE(w->cmdRevoke->isEnabled());
    EXPECT_EQ(listed(*w), QStringList{u"100002 US001"_s});
    // Today's other sections hold nothing for a hospital number alone.
    w->grdSchedule->setTextMatrix(1, 4, QString());
    w->grdSchedule->setRow(1);
    w->grdSchedule_Click();
    EXPECT_FALSE(w->cmdProcess->isEnabled());
}

// With the administrator override on, Save asks for the sign-in first and
// records the administrator who gave it.
TEST_P(frmSchedulingTest, TheOverrideIsAskedAtSaveAndRecorded)
{
    auto w = openScheduling(); // its load takes the section's set-up
    requireOverrideBy1001();
    takePatient(*w, QString::fromUtf16(kOutPatient));
    addExam(*w, u"XR002"_s, kToday, QTime(11, 0));
    {
        ModalScript modals;
        modals.on<components::LoginDialog>(mainwindowtest::cancelling());
        PromptScript prompts;
        prompts.expect(u"Access denied!"_s);
        w->cmdSave->click();
    }
    EXPECT_TRUE(schedules(QString::fromUtf16(kOutPatient)).isEmpty());
    {
        ModalScript modals;
        modals.on<components::LoginDialog>(mainwindowtest::signingIn(u"1001"_s));
        PromptScript prompts;
        prompts.expect(u"Record Successfully Saved."_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(schedules(QString::fromUtf16(kOutPatient)),
              QStringList{u"XR002 03/09 S 1001 D2001"_s});
}

// A code search whose picked item went meanwhile: "no current record" for the
// typed criterion, then the item for the empty one.
class VanishingPickSearch : public components::clsCodeSearch
{
public:
    QStringList criteria;
    void Initialize_Classes() override {}
    bool SearchListing(QString &criterion, int kind) override
    {
        criteria << criterion + u'/' + QString::number(kind);
        if (!criterion.isEmpty()) {
            throw db::Error(ris::kErrNoCurrentRecord, u"pick"_s, u"No current record."_s);
        }
        XRayExamRecord.ResultCode = u"XR003"_s;
        XRayExamRecord.XRAYExam = u"PLAIN ABDOMEN"_s;
        return true;
    }
};

TEST_P(frmSchedulingTest, AnExamGoneFromThePickListIsSearchedAgainUnfiltered)
{
    auto w = openScheduling();
    auto fake = std::make_unique<VanishingPickSearch>();
    VanishingPickSearch *search = fake.get();
    std::unique_ptr<components::clsCodeSearch> saved = std::exchange(gCodeSearch, std::move(fake));
    w->txtExamID->setText(u"ABD"_s);
    w->cmdExam->click();
    const auto used = std::exchange(gCodeSearch, std::move(saved)); // keeps the fake alive
    EXPECT_EQ(search->criteria, (QStringList{u"ABD/29"_s, u"/29"_s}));
    EXPECT_EQ(w->txtExamID->text(), u"XR003"_s);
    EXPECT_EQ(w->txtExam->text(), u"PLAIN ABDOMEN"_s);
    EXPECT_TRUE(w->cmdAddGrid->isEnabled());
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmSchedulingTest);
