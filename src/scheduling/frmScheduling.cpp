// frmScheduling: patient scheduling.
#include "scheduling/frmScheduling.h"

#include "data/InputHelpers.h"
#include "data/ReportRunner.h"
#include "data/ServerClock.h"
#include "lookups/clsAssessInfo.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "scheduling/SchedulingData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Books exams for a patient and lists the schedules of the current section. On the entry tab the
// patient, doctor and exam are looked up, exam lines collect in grdExams, and Save checks them and
// hands them to SchedulingData as one booking. The list is refilled by cmdGo_Click, which also
// resets the entry tab and turns Process and Cancel Exam off until a row is clicked. gRevenueID
// and gSectionForm decide what is listed and which exams can be searched. m_patientIdNum ties the
// patient shown to the number in the box, and a booking needs the two to agree.
constexpr int kDepartmentButtons = 11;
// The grids hold dates as text in this form and the code parses them back with it, so writing and
// reading have to use the same constant. The time form below works the same way.
const QString kDateForm = u"MM/dd/yyyy"_s;
// The exam grid's time text: the workstation's long time of an English desk.
const QString kTimeForm = u"h:mm:ss AP"_s;

// The schedule list's columns that Process, Cancel Exam and a row click read.
namespace listcol {
// Zero-based positions in the rows that SchedulingData::scheduleList returns. They have to stay in
// step with kListHeadings, where index 3 is "Hosp. No." and index 9 is "Seq. No.".
constexpr int Booked = 0;
constexpr int Date = 1;
constexpr int Time = 2;
constexpr int HospNum = 3;
constexpr int IdNum = 4;
constexpr int RequestingNurse = 8;
constexpr int SequenceNum = 9;
} // namespace listcol

// The schedule list's headings, in the procedure's column order: what each
// column holds, in the words of the entry tab.
const QStringList kListHeadings
    = {u"Schedule"_s,     u"Date"_s,      u"Time"_s,        u"Hosp. No."_s, u"Adm/Hosp No"_s,
       u"Patient"_s,      u"Exam"_s,      u"Req. Doctor"_s, u"Booked By"_s, u"Seq. No."_s,
       u"Section"_s,      u"Age"_s,       u"Lastname"_s,    u"Firstname"_s, u"Middlename"_s,
       u"Exam ID"_s,      u"Doctor ID"_s, u"Gender"_s,      u"Address"_s,   u"Town"_s,
       u"Civil Status"_s, u"Barangay"_s};

void information(const QString &text)
{
    forms::MsgBox(text, forms::vbInformation, frmScheduling::kTitle);
}

} // namespace

frmScheduling::frmScheduling(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmScheduling"_s);
    setCaption(u"Patient Scheduling"_s);
    // Creates the controls that connectHandlers then connects, so the two calls cannot change
    // places.
    buildLayout();
    connectHandlers();
}

// Layout

void frmScheduling::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Shape9 = forms::headingBand(
        this, lblHeading, u"Patient Scheduling"_s, false, u"Shape9"_s, u"lblHeading"_s);
    layout->addWidget(Shape9);
    layout->addWidget(forms::sectionButtonRow(optDepartment, this, kDepartmentButtons, true));
    SSTab1 = new forms::TabStrip(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    SSTab1->Add(u"&Scheduled List"_s);
    SSTab1->Add(u"Add New"_s);
    layout->addWidget(SSTab1);
    tabPages = new QStackedWidget(this);
    // Pages are added in the order of the tabs above, because SSTab1_Click uses the tab's index as
    // the page's index: 0 is the list, 1 the entry page.
    tabPages->addWidget(buildListPage());
    tabPages->addWidget(buildEntryPage());
    layout->addWidget(tabPages, 1);
    resize(forms::twipsToPixels(12000, this), forms::twipsToPixels(8000, this));
}

QWidget *frmScheduling::buildListPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *range = new QHBoxLayout;
    dtStart = new forms::DatePicker(page);
    dtStart->setObjectName(u"dtStart"_s);
    dtEnd = new forms::DatePicker(page);
    dtEnd->setObjectName(u"dtEnd"_s);
    cmdGo = new QPushButton(u"Search"_s, page);
    cmdGo->setObjectName(u"cmdGo"_s);
    range->addWidget(new QLabel(u"Schedule Date"_s, page));
    range->addWidget(dtStart);
    range->addWidget(new QLabel(u"to"_s, page));
    range->addWidget(dtEnd);
    range->addWidget(cmdGo);
    range->addStretch();
    layout->addLayout(range);
    fraSchedules = new QGroupBox(u"Schedules"_s, page);
    fraSchedules->setObjectName(u"fraSchedules"_s);
    auto *listLayout = new QVBoxLayout(fraSchedules);
    grdSchedule = new forms::FlexGrid(fraSchedules);
    grdSchedule->setObjectName(u"grdSchedule"_s);
    // The list's fields fill it from column 0, at the positions the procedure
    // gives them.
    grdSchedule->setFixedCols(0);
    listLayout->addWidget(grdSchedule);
    layout->addWidget(fraSchedules, 1);
    auto *buttons = new QHBoxLayout;
    cmdViewReport = new QPushButton(u"Print Grid"_s, page);
    cmdViewReport->setObjectName(u"cmdViewReport"_s);
    cmdProcess = new QPushButton(u"&Process"_s, page);
    cmdProcess->setObjectName(u"cmdProcess"_s);
    cmdRevoke = new QPushButton(u"&Cancel Exam"_s, page);
    cmdRevoke->setObjectName(u"cmdRevoke"_s);
    buttons->addWidget(cmdViewReport);
    buttons->addStretch();
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdRevoke);
    layout->addLayout(buttons);
    return page;
}

QWidget *frmScheduling::buildEntryPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    // A locked box is filled by a look-up and not by typing. The patient's details and the exam
    // name are locked, so what they show comes from a found record.
    const auto box = [page](const QString &name, bool locked) {
        auto *b = new forms::TextBox(page);
        b->setObjectName(name);
        b->setLocked(locked);
        return b;
    };
    const auto button = [page](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(name);
        return b;
    };
    txtIdNum = box(u"txtIdNum"_s, false);
    cmdFind = button(u"cmdFind"_s, u"Find"_s);
    txtHospNum = box(u"txtHospNum"_s, true);
    txtLastname = box(u"txtLastname"_s, true);
    txtFirstname = box(u"txtFirstname"_s, true);
    txtMiddlename = box(u"txtMiddlename"_s, true);
    txtAge = box(u"txtAge"_s, true);
    txtDoctorID = box(u"txtDoctorID"_s, false);
    txtDoctor = box(u"txtDoctor"_s, false);
    cmdDoctor = button(u"cmdDoctor"_s, u"..."_s);
    txtExamID = box(u"txtExamID"_s, false);
    txtExam = box(u"txtExam"_s, true);
    cmdExam = button(u"cmdExam"_s, u"..."_s);
    dtSchedDate = new forms::DatePicker(page);
    dtSchedDate->setObjectName(u"dtSchedDate"_s);
    dtSchedTime = new forms::DatePicker(page);
    dtSchedTime->setObjectName(u"dtSchedTime"_s);
    // Still a date picker underneath: its value carries a date as well, so the code takes only the
    // time part from it.
    dtSchedTime->setFormat(forms::dtpTime);
    cmdAddGrid = button(u"cmdAddGrid"_s, u"Add to Grid "_s);
    // clang-format off
    grid->addWidget(new QLabel(u" Adm/Hosp No"_s, page), 0, 0);
    grid->addWidget(txtIdNum,                           0, 1);
    grid->addWidget(cmdFind,                            0, 2);
    grid->addWidget(new QLabel(u" Hosp. No."_s, page),  0, 3);
    grid->addWidget(txtHospNum,                         0, 4);
    grid->addWidget(new QLabel(u" Lastname "_s, page),  1, 0);
    grid->addWidget(txtLastname,                        1, 1);
    grid->addWidget(new QLabel(u" Firstname"_s, page),  1, 3);
    grid->addWidget(txtFirstname,                       1, 4);
    grid->addWidget(new QLabel(u" Middlename "_s, page), 2, 0);
    grid->addWidget(txtMiddlename,                      2, 1);
    grid->addWidget(new QLabel(u" Age/Gender"_s, page), 2, 3);
    grid->addWidget(txtAge,                             2, 4);
    grid->addWidget(new QLabel(u" Req. Doctor"_s, page), 3, 0);
    grid->addWidget(txtDoctorID,                        3, 1);
    grid->addWidget(txtDoctor,                          3, 3, 1, 2);
    grid->addWidget(cmdDoctor,                          3, 5);
    grid->addWidget(new QLabel(u" Exam "_s, page),      4, 0);
    grid->addWidget(txtExamID,                          4, 1);
    grid->addWidget(txtExam,                            4, 3, 1, 2);
    grid->addWidget(cmdExam,                            4, 5);
    grid->addWidget(new QLabel(u" Date "_s, page),      5, 0);
    grid->addWidget(dtSchedDate,                        5, 1);
    grid->addWidget(dtSchedTime,                        5, 3);
    grid->addWidget(cmdAddGrid,                         5, 4);
    // clang-format on
    layout->addLayout(grid);
    // The grid gets its columns and rows from layOutExamGrid, which first runs through the
    // cmdGo_Click call at the end of Form_Load.
    grdExams = new forms::FlexGrid(page);
    grdExams->setObjectName(u"grdExams"_s);
    layout->addWidget(grdExams, 1);
    auto *buttons = new QHBoxLayout;
    // Despite its name this button does not close the window; its handler empties the entry tab.
    cmdClose = button(u"cmdClose"_s, u"&Reset"_s);
    cmdSave = button(u"cmdSave"_s, u"&Save"_s);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    return page;
}

void frmScheduling::connectHandlers()
{
    on(optDepartment, &forms::OptionButton::Click, &frmScheduling::optDepartment_Click);
    on(SSTab1, &forms::TabStrip::Click, &frmScheduling::SSTab1_Click);
    on(txtIdNum, &forms::TextBox::KeyPress, &frmScheduling::txtIdNum_KeyPress);
    on(txtIdNum, &forms::TextBox::Change, &frmScheduling::txtIdNum_Change);
    on(cmdFind, &QPushButton::clicked, &frmScheduling::cmdFind_Click);
    on(txtDoctorID, &forms::TextBox::KeyPress, &frmScheduling::txtDoctorID_KeyPress);
    on(cmdDoctor, &QPushButton::clicked, &frmScheduling::cmdDoctor_Click);
    on(txtExamID, &forms::TextBox::KeyPress, &frmScheduling::txtExamID_KeyPress);
    on(cmdExam, &QPushButton::clicked, &frmScheduling::cmdExam_Click);
    on(cmdAddGrid, &QPushButton::clicked, &frmScheduling::cmdAddGrid_Click);
    on(grdExams, &forms::FlexGrid::DblClick, &frmScheduling::grdExams_DblClick);
    on(cmdClose, &QPushButton::clicked, &frmScheduling::cmdClose_Click);
    on(cmdSave, &QPushButton::clicked, &frmScheduling::cmdSave_Click);
    on(cmdGo, &QPushButton::clicked, &frmScheduling::cmdGo_Click);
    on(grdSchedule, &forms::FlexGrid::Click, &frmScheduling::grdSchedule_Click);
    on(grdSchedule, &forms::FlexGrid::DblClick, &frmScheduling::grdSchedule_DblClick);
    on(grdSchedule, &forms::FlexGrid::MouseUp, &frmScheduling::grdSchedule_MouseUp);
    on(cmdRevoke, &QPushButton::clicked, &frmScheduling::cmdRevoke_Click);
    on(cmdViewReport, &QPushButton::clicked, &frmScheduling::cmdViewReport_Click);
    on(cmdProcess, &QPushButton::clicked, &frmScheduling::cmdProcess_Click);
}

// Opening, tabs and the section buttons

void frmScheduling::Form_Load()
{
    if (gUnifiedSections) {
        QList<QAbstractButton *> buttons;
        for (int i = 1; i <= kDepartmentButtons; ++i) {
            // The section buttons are numbered from 1, so the loop runs from 1 to
            // kDepartmentButtons inclusive.
            buttons.append(&optDepartment(i));
        }
        // Checks the current section's button, whose click switches to it.
        ModFunc::FillDepartmentButtons(buttons);
    }
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbRadioSchedule"_s,
                            {{txtIdNum, u"IDNum"_s},
                             {txtDoctorID, u"DoctorID"_s},
                             {txtExamID, u"ExamCode"_s}});
    grdSchedule->Clear();
    layOutList();
    // The server's clock is read once for all four pickers. The start and end dates are therefore
    // the same day, and the first list covers today only, whatever the workstation's clock says.
    const QDateTime now = StoredProcs::GetServerDateTime(appDb());
    for (forms::DatePicker *picker : {dtEnd, dtSchedDate, dtSchedTime, dtStart}) {
        picker->setValue(now);
    }
    ModeForm = u"ADD"_s;
    cmdSave->setEnabled(false);
    // Comes last because it reads the section chosen and the dates set above.
    cmdGo_Click();
}

// The button's section becomes the program's current section with its set-up,
// and the list follows it at once, so Process and Cancel Exam never act on a
// row of the section left.
void frmScheduling::optDepartment_Click(int Index)
{
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    // The guard is for clicks that arrive while the window is still loading, such as the one made
    // by FillDepartmentButtons: the pickers have not been set by then, and Form_Load fills the
    // list itself at its end.
    if (isLoaded()) {
        cmdGo_Click();
    }
}

void frmScheduling::SSTab1_Click()
{
    tabPages->setCurrentIndex(SSTab1->currentIndex());
    if (SSTab1->currentIndex() == 1) {
        // Coming to the entry tab ends an edit begun by double-clicking an exam line. Adding that
        // exam again is then refused as a duplicate until the line is double-clicked once more.
        ModeForm = u"ADD"_s;
        txtIdNum->setFocus();
    }
}

// The patient

void frmScheduling::txtIdNum_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        // Zero swallows the Enter key, so the box does not process it as well.
        KeyAscii = 0;
        cmdFind_Click();
    }
}

void frmScheduling::txtIdNum_Change()
{
    // Runs for typing and for text set by code. With patient "A100" found, deleting the last 0
    // clears the details at once, and typing it back does not restore them: the patient has to be
    // looked up again.
    if (txtIdNum->text() != m_patientIdNum) {
        clearPatient();
    }
}

void frmScheduling::cmdFind_Click()
{
    clsAssessInfo &info = gAssessInfo();
    const QString typed = txtIdNum->text().trimmed();
    // A match fills the shared gAssessInfo object, from which fillPatient then reads. The picker
    // opens only when the typed number finds nobody.
    if (info.PatientInformationFound(4, 2, typed)) {
        fillPatient(false);
    } else {
        forms::Form &list = forms::defaultInstance(u"frmPatientList"_s, this);
        forms::setInput(list, u"ListOption"_s, 4);
        forms::setInput(list, u"SearchString"_s, typed);
        forms::setInput(list, u"ComboBoxEnable"_s, true);
        forms::showModal(list);
        // Taking the picker's number clears the patient shown before; a
        // picker closed without a pick leaves no patient to book.
        txtIdNum->setText(forms::result(list, u"Idnumber"_s).toString());
        // The second look-up uses the kind of search the picker reports, with "1" standing in when
        // it reports none.
        QString kind = forms::result(list, u"SearchOption1"_s).toString();
        if (kind.isEmpty()) {
            kind = u"1"_s;
        }
        if (!txtIdNum->text().isEmpty()
            && info.PatientInformationFound(qint16(kind.toInt()), 2, txtIdNum->text())) {
            fillPatient(true);
        }
    }
    // The focus moves on to the exam whether or not a patient was found; a booking without one is
    // stopped at Save.
    txtExamID->setFocus();
}

void frmScheduling::fillPatient(bool withAgeAndDoctor)
{
    const clsAssessInfo &info = gAssessInfo();
    // The number first: its change clears the boxes of any earlier patient.
    m_patientIdNum
        = info.Idnumber() == u"CASH"_s && !withAgeAndDoctor ? u"TEMP"_s : info.Idnumber();
    // m_patientIdNum already equals the text set here, so txtIdNum_Change sees no difference and
    // leaves the boxes alone while they are filled. The stored number can differ from the typed
    // one: a direct look-up that finds "CASH" puts "TEMP" in both places, while the picker's path
    // keeps "CASH".
    txtIdNum->setText(m_patientIdNum);
    txtLastname->setText(info.LastName());
    txtFirstname->setText(info.FirstName());
    txtMiddlename->setText(info.MiddleName());
    txtHospNum->setText(info.HospNumber());
    // Only the picker's path brings the age and the requesting doctor. After a direct match these
    // boxes keep what they hold.
    if (withAgeAndDoctor) {
        txtAge->setText(info.Age());
        txtDoctorID->setText(info.ReqDocID());
        txtDoctor->setText(info.ReqDocName());
    }
}

void frmScheduling::clearPatient()
{
    // An empty number marks that no patient is chosen, which cmdSave_Click tests first. The doctor
    // and exam boxes are left alone because they are not part of the patient's details.
    m_patientIdNum.clear();
    for (forms::TextBox *box : {txtHospNum, txtLastname, txtFirstname, txtMiddlename, txtAge}) {
        box->setText(QString());
    }
}

// The requesting doctor

void frmScheduling::txtDoctorID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdDoctor_Click();
    }
}

void frmScheduling::cmdDoctor_Click()
{
    QString criteria = txtDoctor->text();
    // A search that ends without a choice leaves both doctor boxes as they were.
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return;
    }
    const auto &doctor = gCodeSearch->DoctorRecord;
    // Builds the name as "DR. LAST,FIRST MIDDLE", with no space after the comma.
    txtDoctor->setText(u"DR. "_s + doctor.LastName + u","_s + doctor.FirstName + u" "_s
                       + doctor.MiddleName);
    txtDoctorID->setText(doctor.ResultCode);
}

// The exam

void frmScheduling::txtExamID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdExam_Click();
    }
}

void frmScheduling::cmdExam_Click()
{
    // The choice arrives in m_examCode and m_examName, not in the return value. When nothing is
    // chosen, the boxes and buttons stay as they are.
    if (!SearchExam(txtExamID->text())) {
        return;
    }
    txtExam->setText(m_examName);
    txtExamID->setText(m_examCode);
    // Save becomes available once an exam is chosen, before any line is in the grid, so
    // cmdSave_Click still has to check that there are lines.
    cmdSave->setEnabled(true);
    dtSchedDate->setFocus();
    // Reset turns this button off; choosing an exam turns it on again.
    cmdAddGrid->setEnabled(true);
}

// Runs the exam search that fits the current section. gSectionForm selects both the kind of search
// and the record the answer is read from, so each branch has to set the two together. True means
// that m_examCode and m_examName hold the new choice.
bool frmScheduling::SearchExam(QString criteria)
{
    gCodeSearch->SearchMode = true;
    const components::codesearch::Records &found = gCodeSearch->clsSearch();
    // This starting value is the kind used by the last branch, for sections without an exam list
    // of their own.
    int kind = 21;
    // Reading is put off until after the search: the lambda captures the records object by
    // reference and picks up the code and name only once SearchListing has filled them.
    std::function<std::pair<QString, QString>()> record;
    if (gSectionForm == u"CTSCAN"_s) {
        kind = 14;
        record = [&found] {
            return std::pair(found.CTExamRecord.ResultCode, found.CTExamRecord.CTExam);
        };
    } else if (gSectionForm == u"XRAY"_s) {
        kind = 29;
        record = [&found] {
            return std::pair(found.XRayExamRecord.ResultCode, found.XRayExamRecord.XRAYExam);
        };
    } else if (gSectionForm == u"ULTRA"_s) {
        kind = 27;
        record = [&found] {
            return std::pair(found.UltraSoundRecord.ResultCode, found.UltraSoundRecord.ULTRAExam);
        };
    } else if (gSectionForm == u"NUCLEAR"_s) {
        kind = 20;
        record = [&found] {
            return std::pair(found.NuclearExamRecord.ResultCode,
                             found.NuclearExamRecord.NuclearExam);
        };
    } else {
        // The general search also needs to know which section it is for, so this is set before the
        // search runs.
        gCodeSearch->OtherSectionID = gRevenueID;
        record = [&found] {
            return std::pair(found.OtherRevenueRecord.ResultCode,
                             found.OtherRevenueRecord.otherrevenue);
        };
    }
    // An item that went while its pick list was open (no current record) is
    // searched for once more with no criterion.
    bool chosen = false;
    try {
        chosen = gCodeSearch->SearchListing(criteria, kind);
    } catch (const db::Error &e) {
        // Only the missing-record error leads to a second try; other database errors go on to the
        // caller.
        if (e.number() != ris::kErrNoCurrentRecord) {
            throw;
        }
        criteria.clear();
        // This call stands outside the try block, so an error in the second search is not caught
        // here and cannot cause a third.
        chosen = gCodeSearch->SearchListing(criteria, kind);
    }
    if (!chosen) {
        return false;
    }
    // Reached only after a choice, so a search that was given up leaves the previous code and name
    // in the members.
    std::tie(m_examCode, m_examName) = record();
    return true;
}

// The exam grid

void frmScheduling::layOutExamGrid()
{
    grdExams->Clear();
    grdExams->setFixedCols(0);
    grdExams->setCols(4);
    // The count includes the heading in row 0, so a booking can hold kExamRows minus one exams.
    grdExams->setRows(kExamRows);
    grdExams->setRowTexts(0, {u"Exam ID"_s, u"Exam Name"_s, u"Exam Date"_s, u"Exam Time"_s});
    grdExams->setColWidth(1, 5000);
}

void frmScheduling::cmdAddGrid_Click()
{
    // Both boxes are needed: the code can be typed, but the locked name box is filled only by a
    // search or by double-clicking a line.
    if (txtExamID->text().isEmpty() || txtExam->text().isEmpty()) {
        information(u"Please Search an exam."_s);
        return;
    }
    // Only the day is compared, and with the server's date; the time of day plays no part.
    if (dtSchedDate->Value().date() < StoredProcs::GetServerDate(appDb())) {
        information(u"Invalid Date/Time."_s);
        return;
    }
    grdExams->setRowTexts(0, {u"Exam ID"_s, u"Exam Name"_s, u"Exam Date"_s, u"Exam Time"_s});
    grdExams->setColWidth(1, 5000);
    // Looks for the line to write: the one with the same exam code, or else the first empty one.
    // With "A" and "B" in rows 1 and 2, adding "C" takes row 3. Adding "B" is refused in ADD mode
    // and overwrites row 2 in EDIT mode. Lines fill from the top without gaps, so the first empty
    // code ends the search.
    int target = -1;
    for (int row = 1; row < grdExams->Rows(); ++row) {
        const QString code = grdExams->TextMatrix(row, 0);
        if (code == txtExamID->text()) {
            if (ModeForm == u"ADD"_s) {
                information(u"Exam is already added to grid."_s);
                // Emptying both boxes makes the user pick another exam before adding again.
                txtExamID->setText(QString());
                txtExam->setText(QString());
                return;
            }
            target = row;
            break;
        }
        if (code.isEmpty()) {
            target = row;
            break;
        }
    }
    // A full grid takes no further line: the booking is saved first.
    if (target < 0) {
        information(u"The grid is full. Please save the exams first."_s);
        return;
    }
    grdExams->setRowTexts(target,
                          {txtExamID->text(),
                           txtExam->text(),
                           dtSchedDate->Value().date().toString(kDateForm),
                           dtSchedTime->Value().time().toString(kTimeForm)});
    // EDIT lasts for one addition, so the next exam is checked for duplicates again.
    ModeForm = u"ADD"_s;
    txtExamID->setText(QString());
    txtExam->setText(QString());
}

void frmScheduling::grdExams_DblClick()
{
    // Cleared before the row is checked, so double-clicking the heading or an empty line leaves
    // the boxes empty.
    txtExamID->setText(QString());
    txtExam->setText(QString());
    const int row = grdExams->Row();
    if (row < 1 || grdExams->TextMatrix(row, 0).isEmpty()) {
        return;
    }
    // Lets cmdAddGrid_Click overwrite the line with this exam code instead of refusing it as a
    // duplicate. The line stays in the grid until then, so abandoning the edit loses nothing.
    ModeForm = u"EDIT"_s;
    txtExamID->setText(grdExams->TextMatrix(row, 0));
    txtExam->setText(grdExams->TextMatrix(row, 1));
    dtSchedDate->setDate(QDate::fromString(grdExams->TextMatrix(row, 2), kDateForm));
    const QTime time = QTime::fromString(grdExams->TextMatrix(row, 3), kTimeForm);
    // Only the time is replaced; the picker keeps the date part it already had.
    dtSchedTime->setValue(QDateTime(dtSchedTime->Value().date(), time));
}

void frmScheduling::cmdClose_Click()
{
    // Empties the grid too, so exam lines not yet saved are dropped. Both buttons then wait for
    // the next exam look-up.
    ResetEntry();
    cmdSave->setEnabled(false);
    cmdAddGrid->setEnabled(false);
    txtIdNum->setFocus();
}

void frmScheduling::ResetEntry()
{
    // Emptying txtIdNum sets off txtIdNum_Change, which clears m_patientIdNum along with the
    // details. After a reset, Save therefore asks for a new patient look-up.
    for (forms::TextBox *box : {txtIdNum,
                                txtHospNum,
                                txtLastname,
                                txtFirstname,
                                txtMiddlename,
                                txtAge,
                                txtDoctorID,
                                txtDoctor,
                                txtExamID,
                                txtExam}) {
        box->setText(QString());
    }
    const QDateTime now = StoredProcs::GetServerDateTime(appDb());
    // The date returns to the server's today, while the time the user last chose stays for the
    // next booking.
    dtSchedDate->setValue(QDateTime(now.date(), dtSchedDate->Value().time()));
    // Rebuilds the grid and so drops its lines. cmdGo_Click comes through here, which means that a
    // new search or a change of section also discards exams not yet saved.
    layOutExamGrid();
    ModeForm = u"ADD"_s;
}

// The booking: a looked-up patient and at least one exam line, all saved or
// none, so a refused line never leaves half a booking behind.
void frmScheduling::cmdSave_Click()
{
    SchedulingData::Booking booking;
    for (int row = 1; row < grdExams->Rows(); ++row) {
        const QString code = grdExams->TextMatrix(row, 0);
        // Lines are filled from the top, so the first empty code marks the end of the booking.
        if (code.isEmpty()) {
            break;
        }
        // The grid's text is the only store of the lines, so date and time are parsed back in the
        // forms cmdAddGrid_Click wrote them in.
        booking.lines.append({code,
                              QDate::fromString(grdExams->TextMatrix(row, 2), kDateForm),
                              QTime::fromString(grdExams->TextMatrix(row, 3), kTimeForm)});
    }
    // Only the patient the look-up found by the number now in the box.
    if (m_patientIdNum.isEmpty() || txtIdNum->text() != m_patientIdNum
        || txtHospNum->text().trimmed().isEmpty()) {
        information(u"Please Search a patient."_s);
        return;
    }
    if (booking.lines.isEmpty()) {
        information(u"Please Add an exam to the grid."_s);
        return;
    }
    // The date is checked again at Save: a line added before midnight and
    // saved after it would be booked for a day already past, and request entry
    // would take it as missed at once.
    const QDate today = StoredProcs::GetServerDate(appDb());
    for (const SchedulingData::ScheduleLine &line : booking.lines) {
        // A date that could not be parsed is an invalid QDate, which compares as earlier than a
        // valid one, so such a line is stopped here too.
        if (line.date < today) {
            information(u"Invalid Date/Time.\n"_s + line.examCode + u" is dated "_s
                        + line.date.toString(kDateForm) + u", before today ("_s
                        + today.toString(kDateForm)
                        + u"). Double-click the line, choose its date and add it again."_s);
            return;
        }
    }
    // Asked only after all the checks have passed, so nobody has to approve a booking that would
    // then be refused. Without approval the entry stays as it is.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    booking.hospNum = txtHospNum->text();
    booking.idNum = txtIdNum->text();
    booking.doctorID = txtDoctorID->text();
    booking.employee = ModFunc::ActingEmployeeCode();
    booking.revenueID = gRevenueID;
    const bool saved
        = runHandler([&] { SchedulingData::saveBooking(appDb(), booking); },
                     forms::ErrorBox{{}, {}, forms::vbOKOnly | forms::vbExclamation, kTitle});
    // After a failed save the patient and the lines remain on screen, so the user can correct them
    // or try again.
    if (!saved) {
        return;
    }
    information(u"Record Successfully Saved."_s);
    // Reads the list again so that the new booking shows if its date lies in the chosen range.
    cmdGo_Click();
    ResetEntry();
    // cmdGo_Click does not touch this button, so it is switched off here until the next exam is
    // chosen.
    cmdSave->setEnabled(false);
}

// The schedule list

void frmScheduling::layOutList()
{
    // Pairs of column and width. A width of 0 hides a column whose value is still needed: column
    // 3, the hospital number, is hidden yet grdSchedule_Click reads it. Columns not named here
    // keep the width they have.
    const int widths[][2] = {{0, 0},
                             {1, 1000},
                             {2, 1200},
                             {3, 0},
                             {4, 1000},
                             {5, 1500},
                             {6, 1500},
                             {7, 1500},
                             {8, 500},
                             {9, 2500},
                             {10, 0},
                             {11, 0},
                             {12, 0},
                             {13, 0},
                             {16, 1000}};
    for (const auto &w : widths) {
        // A cleared or empty grid may have fewer columns than the table names, and entries beyond
        // the last one are skipped.
        if (w[0] < grdSchedule->Cols()) {
            grdSchedule->setColWidth(w[0], w[1]);
        }
    }
}

void frmScheduling::cmdGo_Click()
{
    // Runs before the query, so the entry tab is reset even when the listing fails.
    ResetEntry();
    const bool listed = runHandler(
        [&] {
            // The rows are read before the grid is cleared: if the query fails, control leaves the
            // lambda here and the earlier list stays on screen.
            const db::Rows rows = SchedulingData::scheduleList(
                appDb(), gRevenueID, dtStart->Value().date(), dtEnd->Value().date());
            grdSchedule->Clear();
            if (rows.isEmpty()) {
                // Only the heading row remains, and the grid is turned off because it has no row
                // to act on.
                grdSchedule->setRows(1);
                layOutList();
                grdSchedule->setEnabled(false);
                cmdViewReport->setEnabled(false);
            } else {
                // Binding comes first because it puts the rows in the grid. showListDates then
                // rewrites some of that text, and layOutList sizes the columns that now exist.
                grdSchedule->bind(rows);
                showListDates(rows);
                layOutList();
                grdSchedule->setEnabled(true);
                cmdViewReport->setEnabled(true);
            }
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly, QString()});
    Q_UNUSED(listed);
    // Done after a failure as well: whatever the list shows now, a row has to be clicked before
    // Process or Cancel Exam can act.
    cmdProcess->setEnabled(false);
    cmdRevoke->setEnabled(false);
}

// The list's headings and its dates and times in the forms the exam grid and
// the other lists show, rather than the procedure's field names and ISO text.
void frmScheduling::showListDates(const db::Rows &rows)
{
    // Bounded by both counts, so a result with fewer or more columns than there are headings is
    // still handled.
    for (int col = 0; col < grdSchedule->Cols() && col < kListHeadings.size(); ++col) {
        grdSchedule->setTextMatrix(0, col, kListHeadings.at(col));
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        const db::Row &row = rows.at(r);
        // Pairs result row r with the grid line at the same place below the heading. This holds
        // only right after binding, before a heading click has sorted the lines.
        const int line = grdSchedule->FixedRows() + r;
        const QDateTime when = row[0].toDateTime();
        const QDate day = row[1].toDateTime().date();
        const QTime time = QTime::fromString(row[2].toText(), u"HH:mm:ss"_s);
        grdSchedule->setTextMatrix(line, 0, when.isValid() ? when.toString(kDateForm) : QString());
        grdSchedule->setTextMatrix(line, 1, day.isValid() ? day.toString(kDateForm) : QString());
        // The time "14:05:00" becomes "2:05:00 PM". Text that is not in the HH:mm:ss form stays as
        // bound, unlike an invalid date, which becomes an empty cell.
        if (time.isValid()) {
            grdSchedule->setTextMatrix(line, 2, time.toString(kTimeForm));
        }
    }
}

QString frmScheduling::listCell(int col) const
{
    const int row = grdSchedule->Row();
    // The heading, a missing selection and a column the list does not have all give an empty text,
    // which the callers take to mean that there is nothing to act on.
    if (row < grdSchedule->FixedRows() || row >= grdSchedule->Rows()
        || col >= grdSchedule->Cols()) {
        return {};
    }
    return grdSchedule->TextMatrix(row, col);
}

void frmScheduling::grdSchedule_Click()
{
    // A row needs both numbers before it can be processed or cancelled. This only switches the
    // buttons on; cmdGo_Click switches them off again.
    if (!listCell(listcol::HospNum).isEmpty() && !listCell(listcol::IdNum).isEmpty()) {
        cmdProcess->setEnabled(true);
        cmdRevoke->setEnabled(true);
    }
}

void frmScheduling::grdSchedule_DblClick()
{
    // The button's state stands for a usable row, so a double-click does nothing where Process
    // itself could not be pressed.
    if (cmdProcess->isEnabled()) {
        cmdProcess_Click();
    }
}

// A click on a heading sorts the list by that column. Dates and times sort by
// their value and keep the text they are shown in: for the sort each cell
// holds its value as digits (yyyyMMdd, HHmmss), which the grid compares as
// numbers, and gets its text back afterwards.
void frmScheduling::grdSchedule_MouseUp(int /*Button*/, int /*Shift*/, int /*x*/, int /*y*/)
{
    const int col = grdSchedule->MouseCol();
    // Only the heading row sorts; releases over data rows or outside the columns are ignored.
    if (grdSchedule->MouseRow() != 0 || col < 0) {
        return;
    }
    const bool dates = col == listcol::Booked || col == listcol::Date;
    const bool times = col == listcol::Time;
    const QString shownForm = dates ? kDateForm : kTimeForm;
    const QString valueForm = dates ? u"yyyyMMdd"_s : u"HHmmss"_s;
    const auto convert = [&](const QString &from, const QString &to) {
        for (int r = grdSchedule->FixedRows(); r < grdSchedule->Rows(); ++r) {
            const QString text = grdSchedule->TextMatrix(r, col);
            // As shown, "01/09/2027" would come before "03/10/2026"; as 20270109 and 20260310 they
            // sort by date. "9:30:00 AM" becomes 093000 and "2:05:00 PM" becomes 140500.
            const QString converted = dates ? QDate::fromString(text, from).toString(to)
                                            : QTime::fromString(text, from).toString(to);
            // Text that does not parse converts to nothing, and the cell is then left alone. Empty
            // or unusual cells therefore come through both conversions unchanged.
            if (!converted.isEmpty()) {
                grdSchedule->setTextMatrix(r, col, converted);
            }
        }
    };
    if (dates || times) {
        convert(shownForm, valueForm);
    }
    // Has to stand between the two conversions: the first puts sortable digits in the cells, the
    // second restores the shown form after the rows have moved.
    ModFunc::SortGridByColumn(col, *grdSchedule);
    if (dates || times) {
        convert(valueForm, shownForm);
    }
}

// Cancel Exam: asked first, and told only when the schedule was still booked
// in this section.
void frmScheduling::cmdRevoke_Click()
{
    const QString number = listCell(listcol::SequenceNum).trimmed();
    // No sequence number means that no data row is selected, so the question is not asked.
    if (number.isEmpty() || !cmdRevoke->isEnabled()) {
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit does not cancel a
    // schedule.
    if (forms::MsgBox(u"Cancel the selected schedule?"_s,
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      kTitle)
        != forms::vbYes) {
        return;
    }
    if (SchedulingData::cancelSchedule(appDb(), gRevenueID, number)) {
        information(u"Record Successfully Cancelled."_s);
    } else {
        information(u"The schedule is no longer booked; nothing was cancelled."_s);
    }
    // Reloads after either answer, since a schedule that is no longer booked means that the list
    // on screen is out of date.
    cmdGo_Click();
}

void frmScheduling::cmdViewReport_Click()
{
    const QString path = ModFunc::ReportPath(u"Report_Schedule.rpt"_s);
    // Without the report file nothing is opened.
    if (!ModFunc::FileExists(path)) {
        return;
    }
    // The values in braces are passed by position, so their order has to match what the report
    // expects. The dates come from the pickers as they stand now, so a range changed since the
    // last Search is the one sent to the report, even though the list still shows the old one.
    ModFunc::LoadAndShowReport(u"RADIOLOGY"_s,
                               path,
                               u"SCHEDULE"_s,
                               false,
                               {gRevenueID,
                                dtStart->Value().date().toString(kDateForm),
                                dtEnd->Value().date().toString(kDateForm),
                                gCompanyName,
                                gCompanyAddress});
}
