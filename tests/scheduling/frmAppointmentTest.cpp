// The appointment book played on the demo hospital's main window: a new
// appointment typed in capitals, a blank name refused, an edit that replaces
// the appointment, present from the SHOW-mode list, revoke under the
// administrator override; the buttons that need a selected row; the trail;
// the main window's commands, its poll showing and hiding its button, and the
// poll restarted by every set-up load.
#include "scheduling/frmAppointment.h"

#include "MainWindowFixture.h"
#include "database/Schema.h"
#include "platform/components/Credentials.h"
#include "platform/components/LoginDialog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "scheduling/SchedulingData.h"
#include "scheduling/SchedulingValues.h"
#include "scheduling/frmEditAppointment.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/TextLengthRule.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <tuple>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

const QString kAlert = u"Message Alert"_s;

class frmAppointmentTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmEditAppointment"_s,
                              [] { return std::make_unique<frmEditAppointment>(); });
        forms::registerWindow(u"frmAppointment"_s,
                              [] { return std::make_unique<frmAppointment>(); });
        startAs(u"9001"_s);
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            forms::unregisterWindow(u"frmEditAppointment"_s);
            forms::unregisterWindow(u"frmAppointment"_s);
        }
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
    QStringList appointments()
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT PatientName, ExamProcedure, Doctor, AppointmentDate, AppTime,"
                         u" ContactNo, RecordedBy, RevenueID, COALESCE(Status, '') AS Status"
                         u" FROM radiology.tbUltraAppointment ORDER BY PatientNo"_s)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) {
                cells << (i == 3 ? r[i].toDateTime().date().toString(u"MM/dd/yyyy"_s)
                                 : r[i].toText());
            }
            out << cells.join(u'|');
        }
        return out;
    }
    static void type(QWidget *box, const QString &text)
    {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(box, &press);
        }
    }
    // Types an appointment through New and Save; when DR. LIM is already
    // booked at that time, the desk is warned and books it all the same.
    void addAppointment(frmAppointment &w,
                        const QString &name,
                        const QDate &day,
                        bool doctorBusy = false)
    {
        w.cmdNew->click();
        w.txtPatientName->setText(name);
        w.txtProcedure->setText(u"CHEST PA"_s);
        w.txtDoctor->setText(u"DR. LIM"_s);
        w.dtpDate->setDate(day);
        w.txtTime->setText(u"09:30 AM"_s);
        w.txtContact->setText(u"0917 555 0101"_s);
        PromptScript prompts;
        if (doctorBusy) {
            prompts.expect(doctorWarning(u"DR. LIM"_s, day, u"09:30 AM"_s), forms::vbYes);
        }
        prompts.expect(u"New Record has been added"_s);
        w.cmdSave->click();
    }
    static QString sameNameQuestion(const QString &name, const QDate &day, const QString &time)
    {
        return name + u" already has an appointment on "_s + day.toString(u"MM/dd/yyyy"_s)
               + u" at "_s + time
               + u". Is this another patient of the same name? Book this one too?"_s;
    }
    static QString doctorWarning(const QString &doctor, const QDate &day, const QString &time)
    {
        return doctor + u" already has an appointment on "_s + day.toString(u"MM/dd/yyyy"_s)
               + u" at "_s + time + u". Book this one too?"_s;
    }
    void requireOverrideBy1001()
    {
        auto clerk = credentials::findEmployee(db(), u"1001"_s);
        ASSERT_TRUE(clerk.has_value());
        credentials::saveEmployee(
            db(),
            *clerk,
            {QStringList{u"IMG"_s, u"00"_s}, QStringList{u"S"_s, u"1"_s}, QStringList{u"30"_s}});
        gLoginID = true;
    }
};

TEST_P(frmAppointmentTest, ANewAppointmentIsTypedInCapitalsAndTheDeskGoesOn)
{
    const QDate day = testsupport::kPinnedNow.date().addDays(2);
    frmAppointment w;
    w.load();
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    w.cmdNew->click();
    EXPECT_TRUE(w.Frame1->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    type(w.txtPatientName, u"cruz, ana"_s);
    type(w.txtContact, u"ask for ana"_s);
    EXPECT_EQ(w.txtPatientName->text(), u"CRUZ, ANA"_s);
    EXPECT_EQ(w.txtContact->text(), u"ask for ana"_s);

    // A name of blanks is no name.
    w.txtPatientName->setText(u"   "_s);
    {
        PromptScript prompts;
        prompts.expect(u"Incomplete Record. Please Enter Patient Name"_s);
        w.cmdSave->click();
        EXPECT_EQ(prompts.shown().last().title, kAlert);
        EXPECT_EQ(prompts.shown().last().icon(), forms::vbCritical);
    }
    EXPECT_TRUE(appointments().isEmpty());
    // A time that reads as no time of day.
    w.txtPatientName->setText(u"CRUZ, ANA"_s);
    w.txtTime->setText(u"half past nine"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Please Enter the Time as hh:mm AM/PM"_s);
        w.cmdSave->click();
    }
    EXPECT_TRUE(appointments().isEmpty());

    addAppointment(w, u"CRUZ, ANA"_s, day);
    EXPECT_EQ(appointments(),
              QStringList{u"CRUZ, ANA|CHEST PA|DR. LIM|"_s + day.toString(u"MM/dd/yyyy"_s)
                          + u"|09:30 AM|0917 555 0101|9001|XR|"_s});
    // The date and the time stay for the next one; the rest is empty.
    EXPECT_EQ(w.txtPatientName->text(), QString());
    EXPECT_EQ(w.txtProcedure->text(), QString());
    EXPECT_EQ(w.txtContact->text(), QString());
    EXPECT_EQ(w.dtpDate->Value().date(), day);
    EXPECT_EQ(w.txtTime->text(), u"09:30 AM"_s);
    EXPECT_TRUE(w.cmdSave->isEnabled());

    w.cmdCancel->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(trail().endsWith(u"Open New Appointment;Click New; Click New; Click Save; "
                                 u"Exit New Appointment; Close New Appointment;"_s))
        << trail().toStdString();
}

// Edit opens the chosen appointment in the entry window; its save replaces
// that appointment, and the next one typed there is a new one.
// The boxes take at most what their columns hold: seventy digits typed into
// the contact box leave fifty, and the appointment saves.
TEST_P(frmAppointmentTest, TextLengthRuleTheBoxesTakeWhatTheirColumnsHold)
{
    frmAppointment entry;
    entry.load();
    EXPECT_EQ(entry.txtPatientName->MaxLength(), 100);
    EXPECT_EQ(entry.txtProcedure->MaxLength(), 200);
    EXPECT_EQ(entry.txtDoctor->MaxLength(), 100);
    EXPECT_EQ(entry.txtContact->MaxLength(), 50);
    entry.cmdNew->click();
    entry.txtPatientName->setText(u"CRUZ, ANA"_s);
    entry.txtContact->setFocus();
    type(entry.txtContact, QString(70, u'7'));
    EXPECT_EQ(entry.txtContact->text(), QString(50, u'7'));
    {
        PromptScript prompts;
        prompts.expect(u"New Record has been added"_s);
        entry.cmdSave->click();
    }
    EXPECT_EQ(db().scalar(u"SELECT ContactNo FROM radiology.tbUltraAppointment"_s).toText(),
              QString(50, u'7'));
}

// A contact stored longer than its box takes (written before the size rule,
// or by another program): Edit shows it whole, a save that changes only the
// doctor is refused by the box's caption with nothing written, and once the
// clerk shortens it the save goes through.
TEST_P(frmAppointmentTest, AStoredTextIsNeverCutSilently)
{
    const QDate day = testsupport::kPinnedNow.date().addDays(2);
    ASSERT_EQ(
        database::columnSizes(db(), u"radiology"_s, u"tbUltraAppointment"_s).value(u"contactno"_s),
        50);
    // The database of an older installation held the longer text.
    if (db().engine() == db::Engine::Postgres) {
        db().execute(u"ALTER TABLE radiology.tbUltraAppointment"
                     u" ALTER COLUMN ContactNo TYPE VARCHAR(100)"_s);
    } else {
        for (const db::Row &r : db().select(u"SELECT name FROM radiology.sqlite_master"
                                            u" WHERE type = 'trigger'"
                                            u" AND tbl_name = 'tbUltraAppointment'"_s)) {
            db().execute(u"DROP TRIGGER radiology."_s + r[0].toText());
        }
    }
    const QString contact
        = u"0917 555 0101 / 0918 555 0202 / office 8555 0303 local 1234 ask Ana."_s;
    ASSERT_EQ(contact.size(), 68);
    db().execute(
        u"INSERT INTO radiology.tbUltraAppointment (PatientName, PatientKey, ExamProcedure,"
        u" Doctor, AppointmentDate, AppTime, ContactNo, RecordedBy, RevenueID)"
        u" VALUES ('CRUZ, ANA', 'CRUZ,ANA', 'CHEST PA', 'DR. LIM', ?, '09:30 AM', ?,"
        u" '9001', ?)"_s,
        {day.startOfDay(), contact, gRevenueID});
    const auto stored = [this] {
        return testsupport::storedRows(
            db(), u"SELECT Doctor, ContactNo FROM radiology.tbUltraAppointment"_s);
    };
    const QStringList before = stored();

    gAppointmentMode = u"EDIT"_s;
    frmEditAppointment list;
    list.load();
    list.Command1->click();
    ASSERT_EQ(list.lstAppointment->ItemCount(), 1);
    list.lstAppointment->setSelectedIndex(1);
    bool shown = false;
    ModalScript modals;
    modals.on<frmAppointment>([&](frmAppointment &entry) {
        shown = true;
        EXPECT_EQ(entry.txtContact->text(), contact) << "shown whole";
        entry.txtDoctor->setText(u"DR. SY"_s);
        {
            PromptScript prompts;
            prompts.expectContaining(
                u"Contact No. takes at most 50 characters; 68 were entered."_s);
            entry.cmdSave->click();
        }
        EXPECT_EQ(stored(), before) << "nothing written";
        EXPECT_EQ(entry.txtContact->text(), contact) << "what was typed stays";
        entry.txtContact->setText(contact.left(29));
        {
            PromptScript prompts;
            prompts.expect(u"New Record has been added"_s);
            entry.cmdSave->click();
        }
        entry.cmdCancel->click();
    });
    list.cmdEdit->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(stored(), QStringList{u"DR. SY|"_s + contact.left(29).trimmed()});
}

TEST_P(frmAppointmentTest, AnEditReplacesTheAppointment)
{
    const QDate day = testsupport::kPinnedNow.date().addDays(2);
    {
        frmAppointment entry;
        entry.load();
        addAppointment(entry, u"CRUZ, ANA"_s, day);
        addAppointment(entry, u"GO, BEN"_s, day, true);
    }
    gAppointmentMode = u"EDIT"_s;
    frmEditAppointment list;
    list.load();
    EXPECT_FALSE(list.cmdPresent->isVisibleTo(&list));
    EXPECT_EQ(list.lstAppointment->ItemCount(), 2);
    EXPECT_EQ(list.lstAppointment->headerItem()->text(7), u"Register By"_s);
    for (QPushButton *b : {list.cmdEdit, list.cmdRevoke, list.cmdPresent}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString(); // no row selected
    }
    list.txtName->setText(u"cru"_s);
    list.Command1->click();
    ASSERT_EQ(list.lstAppointment->ItemCount(), 1);
    list.lstAppointment->setSelectedIndex(1);
    EXPECT_TRUE(list.cmdEdit->isEnabled());
    EXPECT_EQ(list.lstAppointment->SubItem(1, 7), u"9001"_s);

    bool shown = false;
    ModalScript modals;
    modals.on<frmAppointment>([&](frmAppointment &entry) {
        shown = true;
        EXPECT_EQ(entry.txtPatientName->text(), u"CRUZ, ANA"_s);
        EXPECT_EQ(entry.dtpDate->Value().date(), day);
        EXPECT_EQ(entry.txtTime->text(), u"09:30 AM"_s);
        EXPECT_FALSE(entry.txtNo->text().isEmpty());
        EXPECT_TRUE(entry.Frame1->isEnabled());
        entry.txtProcedure->setText(u"SKULL APL"_s);
        entry.dtpDate->setDate(day.addDays(1));
        {
            PromptScript prompts;
            prompts.expect(u"New Record has been added"_s);
            entry.cmdSave->click();
        }
        EXPECT_EQ(entry.txtNo->text(), QString());
        addAppointment(entry, u"DIZON, CARLA"_s, day, true);
        entry.cmdCancel->click();
    });
    list.cmdEdit->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(
        appointments(),
        (QStringList{u"CRUZ, ANA|SKULL APL|DR. LIM|"_s + day.addDays(1).toString(u"MM/dd/yyyy"_s)
                         + u"|09:30 AM|0917 555 0101|9001|XR|"_s,
                     u"GO, BEN|CHEST PA|DR. LIM|"_s + day.toString(u"MM/dd/yyyy"_s)
                         + u"|09:30 AM|0917 555 0101|9001|XR|"_s,
                     u"DIZON, CARLA|CHEST PA|DR. LIM|"_s + day.toString(u"MM/dd/yyyy"_s)
                         + u"|09:30 AM|0917 555 0101|9001|XR|"_s}));
    EXPECT_TRUE(list.isLoaded()); // the list stays after Edit

    // A click on a column header sorts by it; a second click the other way.
    list.txtName->setText(QString());
    list.Command1->click();
    list.lstAppointment_ColumnClick(2);
    EXPECT_EQ(list.lstAppointment->SubItem(1, 1), u"CRUZ, ANA"_s);
    list.lstAppointment_ColumnClick(2);
    EXPECT_EQ(list.lstAppointment->SubItem(1, 1), u"GO, BEN"_s);
}

// The list sorts its date and time columns by their value, not their text
// (03/10/2026 before 01/09/2027, 10:00 AM before 01:15 PM); the rows move
// whole, and a second click sorts the other way.
TEST_P(frmAppointmentTest, AppointmentListSortsByDateAndTimeValue)
{
    const QDate soon = testsupport::kPinnedNow.date().addDays(1); // 03/10/2026
    const QDate nextYear(2027, 1, 9);
    const QDate lateThisYear(2026, 12, 31);
    {
        frmAppointment entry;
        entry.load();
        for (const auto &[name, day, time] :
             {std::tuple{u"CRUZ, ANA"_s, nextYear, u"10:00 AM"_s},
              std::tuple{u"GO, BEN"_s, soon, u"10:00 AM"_s},
              std::tuple{u"DIZON, CARLA"_s, lateThisYear, u"11:00 AM"_s},
              std::tuple{u"YU, DAN"_s, soon, u"1:15 PM"_s}}) {
            entry.cmdNew->click();
            entry.txtPatientName->setText(name);
            entry.dtpDate->setDate(day);
            entry.txtTime->setText(time);
            PromptScript prompts;
            prompts.expect(u"New Record has been added"_s);
            entry.cmdSave->click();
        }
    }
    gAppointmentMode = u"EDIT"_s;
    frmEditAppointment list;
    list.load();
    list.Command1->click();
    ASSERT_EQ(list.lstAppointment->ItemCount(), 4);
    const auto rows = [&list](int sub) {
        QStringList out;
        for (int i = 1; i <= list.lstAppointment->ItemCount(); ++i) {
            out << list.lstAppointment->SubItem(i, 1) + u' ' + list.lstAppointment->SubItem(i, sub);
        }
        return out;
    };
    list.lstAppointment_ColumnClick(5);
    EXPECT_EQ(rows(4),
              (QStringList{u"GO, BEN 03/10/2026"_s,
                           u"YU, DAN 03/10/2026"_s,
                           u"DIZON, CARLA 12/31/2026"_s,
                           u"CRUZ, ANA 01/09/2027"_s}));
    list.lstAppointment_ColumnClick(5);
    EXPECT_EQ(rows(4).first(), u"CRUZ, ANA 01/09/2027"_s) << "a second click sorts the other way";
    list.lstAppointment_ColumnClick(6);
    EXPECT_EQ(rows(5),
              (QStringList{u"CRUZ, ANA 10:00 AM"_s,
                           u"GO, BEN 10:00 AM"_s,
                           u"DIZON, CARLA 11:00 AM"_s,
                           u"YU, DAN 01:15 PM"_s}));
}

// The main window's button opens the section's list in SHOW mode; Present asks
// and closes the list; the poll hides the button once none is left.
TEST_P(frmAppointmentTest, PresentFromTheMainWindowsButtonAndThePoll)
{
    {
        frmAppointment entry;
        entry.load();
        addAppointment(entry, u"CRUZ, ANA"_s, testsupport::kPinnedNow.date());
    }
    frmMain &m = main();
    m.tmrAppointment_Timer();
    EXPECT_TRUE(m.cmdAppoint->isVisibleTo(&m));

    bool shown = false;
    ModalScript modals;
    modals.on<frmEditAppointment>([&](frmEditAppointment &list) {
        shown = true;
        EXPECT_FALSE(list.Command1->isEnabled());
        EXPECT_FALSE(list.cmdEdit->isVisibleTo(&list));
        EXPECT_TRUE(list.cmdPresent->isVisibleTo(&list));
        EXPECT_EQ(list.lstAppointment->headerItem()->text(7), QString());
        list.lstAppointment->setSelectedIndex(1);
        {
            PromptScript prompts;
            prompts.expect(u"Are you sure this Patient is present?"_s, forms::vbCancel);
            list.cmdPresent->click();
        }
        EXPECT_TRUE(list.isLoaded());
        PromptScript prompts;
        prompts.expect(u"Are you sure this Patient is present?"_s, forms::vbOK);
        list.cmdPresent->click();
        EXPECT_EQ(prompts.shown().last().title, kAlert);
        EXPECT_FALSE(list.isLoaded());
    });
    m.cmdAppoint->click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(appointments().first().endsWith(u"|P"_s));
    EXPECT_TRUE(trail().contains(u"Open List of Appointment FormClick Present; "
                                 u"Exit List of Appointment Form"_s))
        << trail().toStdString();
    m.tmrAppointment_Timer();
    EXPECT_FALSE(m.cmdAppoint->isVisibleTo(&m));
}

// Revoke asks, then for the administrator's sign-in when the section wants
// it: a refused sign-in leaves the appointment booked.
TEST_P(frmAppointmentTest, RevokeUnderTheAdministratorOverride)
{
    {
        frmAppointment entry;
        entry.load();
        addAppointment(entry, u"CRUZ, ANA"_s, testsupport::kPinnedNow.date());
    }
    requireOverrideBy1001();
    gAppointmentMode = u"EDIT"_s;
    frmEditAppointment list;
    list.load();
    list.lstAppointment->setSelectedIndex(1);
    {
        ModalScript modals;
        modals.on<components::LoginDialog>(mainwindowtest::cancelling());
        PromptScript prompts;
        prompts.expect(u"Are you sure you want to revoke appointment?"_s, forms::vbOK);
        prompts.expect(u"Access denied!"_s);
        list.cmdRevoke->click();
    }
    EXPECT_TRUE(appointments().first().endsWith(u"|XR|"_s));
    {
        ModalScript modals;
        modals.on<components::LoginDialog>(mainwindowtest::signingIn(u"1001"_s));
        PromptScript prompts;
        prompts.expect(u"Are you sure you want to revoke appointment?"_s, forms::vbOK);
        prompts.expect(u"Appointment has been revoked."_s);
        list.cmdRevoke->click();
    }
    EXPECT_TRUE(appointments().first().endsWith(u"|R"_s));
    EXPECT_EQ(list.lstAppointment->ItemCount(), 0); // reloaded by the name search
    EXPECT_FALSE(list.cmdRevoke->isEnabled());
    EXPECT_TRUE(list.isLoaded());
    list.cmdCancel->click();
    EXPECT_EQ(trail().count(u"Exit List of Appointment Form"_s), 2);
}

// With the override on, the entry's save asks for the sign-in first and names
// the administrator who gave it, never an earlier one.
TEST_P(frmAppointmentTest, SaveAsksForTheOverrideAndNamesIt)
{
    requireOverrideBy1001();
    gOverrideEmployeeCode = u"STALE"_s;
    frmAppointment w;
    w.load();
    {
        ModalScript modals;
        modals.on<components::LoginDialog>(mainwindowtest::cancelling());
        PromptScript prompts;
        prompts.expect(u"Access denied!"_s);
        w.cmdNew->click();
        w.txtPatientName->setText(u"CRUZ, ANA"_s);
        w.cmdSave->click();
    }
    EXPECT_TRUE(appointments().isEmpty());
    ModalScript modals;
    modals.on<components::LoginDialog>(mainwindowtest::signingIn(u"1001"_s));
    addAppointment(w, u"CRUZ, ANA"_s, testsupport::kPinnedNow.date());
    ASSERT_EQ(appointments().size(), 1);
    EXPECT_TRUE(appointments().first().contains(u"|1001|XR|"_s));
}

// The same patient cannot be booked twice at one date and time in the
// section, whichever desk booked first, nor moved onto such a time by an
// edit; the same patient at another time, and at that time once the first
// booking is revoked, can. A doctor already booked at that time is a warning
// the desk answers.
TEST_P(frmAppointmentTest, OnePatientOneBookingAtATimeAndTheDoctorsTakenTimeIsWarned)
{
    const QDate day = testsupport::kPinnedNow.date().addDays(1);
    frmAppointment w;
    w.load();
    addAppointment(w, u"CRUZ, ANA"_s, day);

    // Another desk, another doctor: the name's time is taken, and the desk
    // says it is the same patient.
    w.cmdNew->click();
    w.txtPatientName->setText(u"CRUZ, ANA"_s);
    w.txtDoctor->setText(u"DR. SY"_s);
    w.dtpDate->setDate(day);
    w.txtTime->setText(u"9:30 am"_s);
    {
        PromptScript prompts;
        prompts.expect(sameNameQuestion(u"CRUZ, ANA"_s, day, u"09:30 AM"_s), forms::vbNo);
        w.cmdSave->click();
    }
    EXPECT_EQ(appointments().size(), 1);
    EXPECT_EQ(w.txtPatientName->text(), u"CRUZ, ANA"_s) << "what was typed stays";

    // Straight to the procedure, as a second workstation at the same moment.
    EXPECT_THROW(db().call(u"Radiology..spUltra_Appointment"_s,
                           {u"CRUZ, ANA"_s,
                            u"CHEST PA"_s,
                            u"DR. SY"_s,
                            day,
                            u"09:30 AM"_s,
                            QString(),
                            u"9002"_s,
                            gRevenueID}),
                 db::Error);

    // The doctor's time: warned; No books nothing, Yes books.
    w.txtPatientName->setText(u"GO, BEN"_s);
    w.txtDoctor->setText(u"DR. LIM"_s);
    {
        PromptScript prompts;
        prompts.expect(doctorWarning(u"DR. LIM"_s, day, u"09:30 AM"_s), forms::vbNo);
        w.cmdSave->click();
        EXPECT_EQ(prompts.shown().last().title, kAlert);
    }
    EXPECT_EQ(appointments().size(), 1);
    addAppointment(w, u"GO, BEN"_s, day, true);
    EXPECT_EQ(appointments().size(), 2);

    // An edit that moves a booking onto the patient's other booked time is
    // refused: GO, BEN's booking at ten moved to half past nine.
    w.cmdNew->click();
    w.txtPatientName->setText(u"GO, BEN"_s);
    w.txtDoctor->setText(u"DR. SY"_s);
    w.dtpDate->setDate(day);
    w.txtTime->setText(u"10:00 AM"_s);
    {
        PromptScript prompts;
        prompts.expect(u"New Record has been added"_s);
        w.cmdSave->click();
    }
    const QString ten = db().scalar(u"SELECT PatientNo FROM radiology.tbUltraAppointment"
                                    u" WHERE PatientName = 'GO, BEN' AND AppTime = '10:00 AM'"_s)
                            .toText();
    w.txtNo->setText(ten);
    w.txtPatientName->setText(u"GO, BEN"_s);
    w.txtDoctor->setText(u"DR. SY"_s);
    w.txtTime->setText(u"09:30 AM"_s);
    {
        PromptScript prompts;
        prompts.expect(sameNameQuestion(u"GO, BEN"_s, day, u"09:30 AM"_s), forms::vbNo);
        w.cmdSave->click();
    }
    EXPECT_EQ(db().scalar(u"SELECT AppTime FROM radiology.tbUltraAppointment WHERE PatientNo = ?"_s,
                          {ten.toLongLong()})
                  .toText(),
              u"10:00 AM"_s);

    // Revoked, the first booking frees the patient's time.
    db().call(u"Radiology..spUltra_AppointmentStatus"_s,
              {u"R"_s,
               db().scalar(u"SELECT MIN(PatientNo) FROM radiology.tbUltraAppointment"_s).toText()});
    w.txtNo->setText(QString());
    w.txtPatientName->setText(u"CRUZ, ANA"_s);
    w.txtDoctor->setText(u"DR. SY"_s);
    {
        PromptScript prompts;
        prompts.expect(u"New Record has been added"_s);
        w.cmdSave->click();
    }
    EXPECT_EQ(appointments().size(), 4);
}

// The book holds names, not patients: a name that holds the time already is
// asked about, as the doctor's taken time is. No books nothing and keeps what
// was typed; Yes books another patient of that name beside the first, outside
// the key, so a third desk asking again is answered the same way.
TEST_P(frmAppointmentTest, OneAppointmentKeyOnBothEnginesASameNameAtATakenTimeIsAsked)
{
    const QDate day = testsupport::kPinnedNow.date().addDays(1);
    frmAppointment w;
    w.load();
    addAppointment(w, u"DELA CRUZ, MARIA"_s, day);
    const auto typeOther = [&w, &day](const QString &name) {
        w.cmdNew->click();
        w.txtPatientName->setText(name);
        w.txtDoctor->setText(QString()); // no doctor named: only the name's time counts
        w.dtpDate->setDate(day);
        w.txtTime->setText(u"09:30 AM"_s);
    };
    typeOther(u"Dela Cruz,\tMaria"_s);
    {
        PromptScript prompts;
        prompts.expect(sameNameQuestion(u"Dela Cruz,\tMaria"_s, day, u"09:30 AM"_s), forms::vbNo);
        w.cmdSave->click();
        EXPECT_EQ(prompts.shown().last().title, kAlert);
        EXPECT_EQ(prompts.shown().last().buttons & forms::vbDefaultButton2,
                  forms::vbDefaultButton2);
    }
    EXPECT_EQ(appointments().size(), 1);
    EXPECT_EQ(w.txtPatientName->text(), u"Dela Cruz,\tMaria"_s) << "what was typed stays";
    for (const QString &name : {u"DELA CRUZ, MARIA"_s, u"dela cruz , maria"_s}) {
        SCOPED_TRACE(name.toStdString());
        typeOther(name);
        PromptScript prompts;
        prompts.expect(sameNameQuestion(name, day, u"09:30 AM"_s), forms::vbYes);
        prompts.expect(u"New Record has been added"_s);
        w.cmdSave->click();
    }
    const db::Rows rows
        = db().select(u"SELECT PatientNo, DuplicateOf FROM radiology.tbUltraAppointment"
                      u" ORDER BY PatientNo"_s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0][u"DuplicateOf"_s].isNull());
    EXPECT_EQ(rows[1][u"DuplicateOf"_s].toText(), rows[0][u"PatientNo"_s].toText());
    EXPECT_EQ(rows[2][u"DuplicateOf"_s].toText(), rows[0][u"PatientNo"_s].toText());
    EXPECT_EQ(SchedulingData::sectionAppointments(db(), gRevenueID).size(), 3);
}

// Two desks edit one appointment from their lists. Desk 2 opens it and types a
// new contact number; meanwhile desk 1 opens it too and moves it to 10:30 AM.
// Desk 2's save is refused by the name of who moved it, keeps the typing and
// writes nothing: the appointment stays at 10:30 AM. A desk whose list is older
// than the move opens the appointment as it is now.
TEST_P(frmAppointmentTest, RightsAndAppointmentsRefuseAStaleSave_TwoDesksEditOneAppointment)
{
    const QDate day = testsupport::kPinnedNow.date().addDays(2);
    {
        frmAppointment entry;
        entry.load();
        addAppointment(entry, u"CRUZ, ANA"_s, day);
    }
    gAppointmentMode = u"EDIT"_s;
    frmEditAppointment desk1;
    frmEditAppointment desk2;
    for (frmEditAppointment *list : {&desk1, &desk2}) {
        list->load();
        ASSERT_EQ(list->lstAppointment->ItemCount(), 1);
        list->lstAppointment->setSelectedIndex(1);
    }
    const QString number = desk1.lstAppointment->ItemText(1);
    const QString who
        = db().scalar(u"SELECT fn_GetEmployeeName('9001')"_s).toText().trimmed() + u" (9001)"_s;
    ModalScript modals;
    modals.on<frmAppointment>([&](frmAppointment &atDesk2) {
        atDesk2.txtContact->setText(u"0918 555 0202"_s);
        desk1.cmdEdit->click(); // desk 1 opens it while desk 2 has it open
        PromptScript prompts;
        prompts.expect(u"Nothing was saved: "_s + who + u" changed appointment "_s + number
                       + u" (the time) since this window was opened. What you entered is still"
                         u" in the window; open the record again to see the change."_s);
        atDesk2.cmdSave->click();
        EXPECT_EQ(atDesk2.txtContact->text(), u"0918 555 0202"_s);
        EXPECT_EQ(atDesk2.txtTime->text(), u"09:30 AM"_s);
        atDesk2.cmdCancel->click();
    });
    modals.on<frmAppointment>([&](frmAppointment &atDesk1) {
        atDesk1.txtTime->setText(u"10:30 AM"_s);
        PromptScript prompts;
        prompts.expect(u"New Record has been added"_s);
        atDesk1.cmdSave->click();
        atDesk1.cmdCancel->click();
    });
    desk2.cmdEdit->click();
    EXPECT_EQ(appointments(),
              QStringList{u"CRUZ, ANA|CHEST PA|DR. LIM|"_s + day.toString(u"MM/dd/yyyy"_s)
                          + u"|10:30 AM|0917 555 0101|9001|XR|"_s});

    // Desk 2's list still shows 09:30 AM; opened now, the appointment reads as
    // stored, and a save goes through.
    ASSERT_EQ(desk2.lstAppointment->SubItem(1, 5), u"09:30 AM"_s);
    modals.on<frmAppointment>([&](frmAppointment &atDesk2) {
        EXPECT_EQ(atDesk2.txtTime->text(), u"10:30 AM"_s);
        atDesk2.txtContact->setText(u"0918 555 0202"_s);
        PromptScript prompts;
        prompts.expect(u"New Record has been added"_s);
        atDesk2.cmdSave->click();
        atDesk2.cmdCancel->click();
    });
    desk2.cmdEdit->click();
    EXPECT_EQ(appointments(),
              QStringList{u"CRUZ, ANA|CHEST PA|DR. LIM|"_s + day.toString(u"MM/dd/yyyy"_s)
                          + u"|10:30 AM|0918 555 0202|9001|XR|"_s});
}

// Present and Revoke of an appointment another desk marked meanwhile say that
// it is no longer booked, change nothing, and show what is still booked.
TEST_P(frmAppointmentTest, MarkingAnAppointmentNoLongerBookedSaysSo)
{
    const QDate day = testsupport::kPinnedNow.date();
    {
        frmAppointment entry;
        entry.load();
        addAppointment(entry, u"CRUZ, ANA"_s, day);
        addAppointment(entry, u"GO, BEN"_s, day, true);
    }
    const QString kGone = u"The appointment is no longer booked; nothing was changed."_s;
    for (const QString &mode : {u"EDIT"_s, u"SHOW"_s}) {
        SCOPED_TRACE(mode.toStdString());
        gAppointmentMode = mode;
        frmEditAppointment list;
        list.load();
        ASSERT_GE(list.lstAppointment->ItemCount(), 1);
        list.lstAppointment->setSelectedIndex(1);
        const QString number = list.lstAppointment->ItemText(1);
        db().execute(u"UPDATE radiology.tbUltraAppointment SET Status = 'P' WHERE PatientNo = ?"_s,
                     {number.toLongLong()});
        QPushButton *button = mode == u"SHOW"_s ? list.cmdPresent : list.cmdRevoke;
        {
            PromptScript prompts;
            prompts.expect(mode == u"SHOW"_s ? u"Are you sure this Patient is present?"_s
                                             : u"Are you sure you want to revoke appointment?"_s,
                           forms::vbOK);
            prompts.expect(kGone);
            button->click();
        }
        EXPECT_TRUE(list.isLoaded());
        for (int i = 1; i <= list.lstAppointment->ItemCount(); ++i) {
            EXPECT_NE(list.lstAppointment->ItemText(i), number);
        }
        EXPECT_EQ(db().scalar(u"SELECT Status FROM radiology.tbUltraAppointment"
                              u" WHERE PatientNo = ?"_s,
                              {number.toLongLong()})
                      .toText(),
                  u"P"_s);
    }
}

// The main window's button blinks for appointments of today and later only:
// one of yesterday left unmarked does not keep it blinking.
TEST_P(frmAppointmentTest, TheButtonCountsAppointmentsFromTodayOn)
{
    const QDate today = testsupport::kPinnedNow.date();
    {
        frmAppointment entry;
        entry.load();
        addAppointment(entry, u"CRUZ, ANA"_s, today.addDays(-1));
    }
    frmMain &m = main();
    m.tmrAppointment_Timer();
    EXPECT_FALSE(m.cmdAppoint->isVisibleTo(&m));
    {
        frmAppointment entry;
        entry.load();
        addAppointment(entry, u"GO, BEN"_s, today.addDays(3));
    }
    m.tmrAppointment_Timer();
    EXPECT_TRUE(m.cmdAppoint->isVisibleTo(&m));
}

// The main window's two commands of the book, under right 32, and the poll's
// minute started again by every set-up load.
TEST_P(frmAppointmentTest, TheMainWindowsCommandsAndThePollsRestart)
{
    frmMain &m = main();
    EXPECT_EQ(m.cmdAppointmentList->text(), u"Appointment List"_s);
    EXPECT_EQ(m.cmdNewAppointment->text(), u"New Appointment"_s);
    EXPECT_EQ(m.cmdAppointmentList->isEnabled(), m.cmdAppointment->isEnabled());
    EXPECT_EQ(m.cmdNewAppointment->isEnabled(), m.cmdAppointment->isEnabled());

    QStringList opened;
    ModalScript modals;
    modals.on<frmEditAppointment>([&](frmEditAppointment &list) {
        opened << u"list "_s + gAppointmentMode;
        EXPECT_TRUE(list.Command1->isEnabled());
        EXPECT_TRUE(list.cmdEdit->isVisibleTo(&list));
        EXPECT_FALSE(list.cmdPresent->isVisibleTo(&list));
        list.cmdCancel->click();
    });
    modals.on<frmAppointment>([&](frmAppointment &entry) {
        opened << u"entry"_s;
        EXPECT_FALSE(entry.cmdSave->isEnabled());
        entry.cmdCancel->click();
    });
    m.cmdAppointmentList_Click();
    m.cmdNewAppointment_Click();
    EXPECT_EQ(opened, (QStringList{u"list EDIT"_s, u"entry"_s}));

    m.tmrAppointment->stop();
    StoredProcs::LoadRadioSetup(gRevenueID);
    EXPECT_TRUE(m.tmrAppointment->isActive());
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmAppointmentTest);
