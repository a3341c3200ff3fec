// frmAppointment: the appointment entry window.
#include "scheduling/frmAppointment.h"

#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "scheduling/SchedulingData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Used both to prefill the time and to rewrite what was typed before saving, so that one time of
// day always gives one text. The checks for taken times compare that text: "14:30" and "2:30 pm"
// must both become "02:30 PM".
const QString kNewTimeForm = u"hh:mm AP"_s;

void noteAppointment(const QString &text)
{
    ActivityLog::Update_LogFile(gEmployeeCode, text);
}

// The typed time of day: "hh:mm AM/PM" as New writes it, or the 24-hour form;
// an empty box is no time. None when the text reads as no time.
std::optional<QTime> typedTime(const QString &text, bool &empty)
{
    const QString t = text.trimmed().toUpper();
    // Reported apart from the result, since a blank box and an unreadable text both return none,
    // yet cmdSave_Click accepts the first and refuses the second.
    empty = t.isEmpty();
    // The first form that fits wins. "2:30PM" needs the form without a space, and "14:30" fits
    // none of the AM/PM forms and falls through to the 24-hour ones.
    for (const QString &form : {u"h:mm AP"_s, u"hh:mm AP"_s, u"h:mmAP"_s, u"H:mm"_s, u"HH:mm"_s}) {
        const QTime time = QTime::fromString(t, form);
        if (time.isValid()) {
            return time;
        }
    }
    return std::nullopt;
}

} // namespace

frmAppointment::frmAppointment(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmAppointment"_s);
    buildLayout();
    on(cmdNew, &QPushButton::clicked, &frmAppointment::cmdNew_Click);
    on(cmdSave, &QPushButton::clicked, &frmAppointment::cmdSave_Click);
    on(cmdCancel, &QPushButton::clicked, &frmAppointment::cmdCancel_Click);
    // The contact and time boxes are left out, so their text is not raised to capitals by this
    // handler.
    for (forms::TextBox *box : {txtPatientName, txtProcedure, txtDoctor}) {
        on(box, &forms::TextBox::KeyPress, &frmAppointment::txtUpper_KeyPress);
    }
}

void frmAppointment::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    auto *band = new QHBoxLayout(Shape2);
    lblTitle = new QLabel(u"New Appointment"_s, Shape2);
    lblTitle->setObjectName(u"lblTitle"_s);
    band->addWidget(lblTitle);
    forms::colorscheme::markBand(Shape2);
    layout->addWidget(Shape2);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *grid = new QGridLayout(Frame1);
    const auto box = [this](const QString &name) {
        auto *b = new forms::TextBox(Frame1);
        b->setObjectName(name);
        return b;
    };
    txtPatientName = box(u"txtPatientName"_s);
    dtpDate = new forms::DatePicker(Frame1);
    dtpDate->setObjectName(u"dtpDate"_s);
    txtTime = new forms::MaskedEdit(Frame1);
    txtTime->setObjectName(u"txtTime"_s);
    txtTime->setFormat(u"hh:mm AM/PM"_s);
    txtProcedure = box(u"txtProcedure"_s);
    txtDoctor = box(u"txtDoctor"_s);
    txtContact = box(u"txtContact"_s);
    txtNo = box(u"txtNo"_s);
    // Locked because its content steers the save: a number here replaces that appointment, and a
    // blank one adds a new appointment.
    txtNo->setLocked(true);
    Label6 = new QLabel(u"Procedure"_s, Frame1);
    Label6->setObjectName(u"Label6"_s);
    forms::colorscheme::markBandText(Label6);
    // clang-format off
    grid->addWidget(new QLabel(u"Patient Name"_s, Frame1), 0, 0);
    grid->addWidget(txtPatientName,                        0, 1, 1, 3);
    grid->addWidget(new QLabel(u"Date"_s, Frame1),         1, 0);
    grid->addWidget(dtpDate,                               1, 1);
    grid->addWidget(new QLabel(u"Time"_s, Frame1),         1, 2);
    grid->addWidget(txtTime,                               1, 3);
    grid->addWidget(Label6,                                2, 0);
    grid->addWidget(txtProcedure,                          2, 1, 1, 3);
    grid->addWidget(new QLabel(u"Doctor"_s, Frame1),       3, 0);
    grid->addWidget(txtDoctor,                             3, 1, 1, 3);
    grid->addWidget(new QLabel(u"Contact No."_s, Frame1),  4, 0);
    grid->addWidget(txtContact,                            4, 1);
    grid->addWidget(txtNo,                                 4, 3);
    // clang-format on
    layout->addWidget(Frame1);

    auto *buttons = new QHBoxLayout;
    cmdNew = new QPushButton(u"&New"_s, this);
    cmdNew->setObjectName(u"cmdNew"_s);
    cmdSave = new QPushButton(u"&Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdCancel = new QPushButton(u"&Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    buttons->addStretch();
    for (QPushButton *b : {cmdNew, cmdSave, cmdCancel}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Entry and saving start switched off; cmdNew_Click turns both on together.
    Frame1->setEnabled(false);
    cmdSave->setEnabled(false);
    resize(forms::twipsToPixels(6500, this), forms::twipsToPixels(4200, this));
}

void frmAppointment::Form_Load()
{
    // Pairs each free-text box with the column it is saved in; another text box saved to this
    // table needs its pair here too. The time is left out because cmdSave_Click rewrites it in a
    // fixed form.
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbUltraAppointment"_s,
                            {{txtPatientName, u"PatientName"_s},
                             {txtProcedure, u"ExamProcedure"_s},
                             {txtDoctor, u"Doctor"_s},
                             {txtContact, u"ContactNo"_s}});
    noteAppointment(u"Open New Appointment;"_s);
}

void frmAppointment::Form_Unload(int & /*Cancel*/)
{
    noteAppointment(u"Close New Appointment;"_s);
}

void frmAppointment::txtUpper_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        // Zero swallows the Enter key, which serves here only to move to the next control.
        KeyAscii = 0;
        focusNextChild();
    }
}

// New starts another appointment: the number of one opened for editing goes,
// so the next save adds rather than replaces it.
void frmAppointment::cmdNew_Click()
{
    // The clock is read once for both boxes; two readings around midnight could pair the old date
    // with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    dtpDate->setDate(now.date());
    txtTime->setText(now.time().toString(kNewTimeForm));
    txtNo->setText(QString());
    // These values belong to the appointment whose number was just cleared, so the two are dropped
    // together. The name, procedure, doctor and contact boxes keep their text.
    loaded = {};
    Frame1->setEnabled(true);
    cmdSave->setEnabled(true);
    noteAppointment(u"Click New; "_s);
}

void frmAppointment::cmdSave_Click()
{
    // A name of blanks is no name: it would be saved empty.
    if (txtPatientName->text().trimmed().isEmpty()) {
        forms::MsgBox(u"Incomplete Record. Please Enter Patient Name"_s, forms::vbCritical, kTitle);
        return;
    }
    bool noTime = false;
    const auto time = typedTime(txtTime->text(), noTime);
    // Only unreadable text is refused. A blank time passes on as an empty timeText, for which both
    // checks for taken times answer false, so no question comes up.
    if (!time && !noTime) {
        forms::MsgBox(u"Please Enter the Time as hh:mm AM/PM"_s, forms::vbCritical, kTitle);
        return;
    }
    const QString doctor = txtDoctor->text().trimmed();
    const QString timeText = time ? time->toString(kNewTimeForm) : QString();
    const QString patient = txtPatientName->text().trimmed();
    const QString day = dtpDate->Value().date().toString(u"MM/dd/yyyy"_s);
    // The book holds names, not patients: a name that holds the time already
    // may be another patient of that name, which only the desk can tell.
    const bool sameName = SchedulingData::patientTimeTaken(
        appDb(), gRevenueID, patient, dtpDate->Value().date(), timeText, txtNo->text());
    // The question appears only when the name holds the time, and No is the default button, so a
    // hasty Enter does not book twice. Past this point a true sameName therefore means the desk
    // answered Yes.
    if (sameName
        && forms::MsgBox(patient + u" already has an appointment on "_s + day + u" at "_s + timeText
                             + u". Is this another patient of the same name? Book this one"
                               u" too?"_s,
                         forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
                         kTitle)
               != forms::vbYes) {
        return;
    }
    // Asked separately from the name, as a doctor can be taken by a different patient. This Yes is
    // not passed on to the save, unlike the one for the name.
    if (SchedulingData::doctorTimeTaken(
            appDb(), gRevenueID, doctor, dtpDate->Value().date(), timeText, txtNo->text())
        && forms::MsgBox(doctor + u" already has an appointment on "_s + day + u" at "_s + timeText
                             + u". Book this one too?"_s,
                         forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
                         kTitle)
               != forms::vbYes) {
        return;
    }
    // Approval comes after the checks and questions, so nobody is asked to approve a save that the
    // desk then gives up.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    SchedulingData::Appointment a;
    a.patientName = patient;
    a.procedure = txtProcedure->text().trimmed();
    a.doctor = doctor;
    a.date = dtpDate->Value().date();
    a.time = timeText;
    a.contact = txtContact->text().trimmed();
    // The record carries the acting employee's code, while the activity log entries of this window
    // use gEmployeeCode.
    a.employee = ModFunc::ActingEmployeeCode();
    a.revenueID = gRevenueID;
    a.number = txtNo->text().trimmed();
    // Tells the procedure that the desk has already confirmed another patient of this name.
    a.sameNameAsked = sameName;
    // The loaded values go along only when a number is present, since a new appointment has no
    // stored row to compare. If the save throws, the lines below do not run and the typed text
    // stays in the boxes.
    SchedulingData::saveAppointment(
        appDb(), a, a.number.isEmpty() ? database::LoadedRecord() : loaded);
    // The save has just changed the stored row, so the values read earlier no longer match it.
    loaded = {};
    noteAppointment(u"Click Save; "_s);
    forms::MsgBox(u"New Record has been added"_s, forms::vbInformation, kTitle);
    // Clearing the number matters most: left in place, it would make the next save replace this
    // appointment. Date and time stay, and Save stays enabled, so the next patient can be entered
    // without pressing New.
    for (forms::TextBox *box : {txtPatientName, txtDoctor, txtProcedure, txtContact, txtNo}) {
        box->setText(QString());
    }
}

void frmAppointment::cmdCancel_Click()
{
    // Records the button press; Form_Unload writes its own entry for the closing.
    noteAppointment(u"Exit New Appointment; "_s);
    unload();
}
