// frmAssessStatus: the assessment status list.
#include "requests/cash/frmAssessStatus.h"

#include "data/InputHelpers.h"
#include "data/ReportRunner.h"
#include "data/ServerClock.h"
#include "data/clsFunction.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "requests/cash/AssessSlip.h"
#include "requests/cash/AssessStatusData.h"
#include "requests/chargeentry/ChargeForms.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Used twice with the same range: buildLayout makes the section buttons and Form_Load walks
// indexes 1 to 11 through them. A larger value here without the buttons to match would make
// optDepartment(i) ask for a button that was not built.
constexpr int kStatusDepartmentButtons = 11;
// The database name handed to each report load in this window. The stored procedure calls do not
// use it; they carry their database in the procedure name.
const QString kDatabase = u"RADIOLOGY"_s;

// Entries are logged under the signed-in employee's code; the callers end each text with "; ".
void statusTrail(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

} // namespace

frmAssessStatus::frmAssessStatus(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmAssessStatus"_s);
    // Must run before the connections below: buildLayout creates the controls and the menu entry
    // that they attach to.
    buildLayout();
    on(optDepartment, &forms::OptionButton::Click, &frmAssessStatus::optDepartment_Click);
    on(txtLastname, &forms::TextBox::KeyPress, &frmAssessStatus::txtLastname_KeyPress);
    on(chkShowPrevious, &forms::CheckBox::Click, &frmAssessStatus::chkShowPrevious_Click);
    on(grdTable, &forms::FlexGrid::MouseUp, &frmAssessStatus::grdTable_MouseUp);
    on(cmdReprint, &QPushButton::clicked, &frmAssessStatus::cmdReprint_Click);
    on(cmdRevoke, &QPushButton::clicked, &frmAssessStatus::cmdRevoke_Click);
    on(cmdClose, &QPushButton::clicked, &frmAssessStatus::cmdClose_Click);
    on(MnuPrintList, &forms::Menu::Click, &frmAssessStatus::MnuPrintList_Click);
}

// Layout

void frmAssessStatus::buildLayout()
{
    mnuReport = new forms::Menu(u"Report"_s, this);
    MnuPrintList = mnuReport->add(u"Print List"_s);
    forms::menuBarOf(this)->addMenu(mnuReport->menu());

    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    auto *band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(kHeading, Shape2);
    Label6->setObjectName(u"Label6"_s);
    band->addWidget(Label6);
    auto *departments = new QHBoxLayout;
    // The buttons go into the optDepartment control array from index 1. Their click handler
    // receives that index and reads the section from the button's Tag.
    forms::addSectionButtons(optDepartment, Shape2, departments, 1, kStatusDepartmentButtons, true);
    band->addLayout(departments);
    forms::colorscheme::markBand(Shape2);
    forms::colorscheme::markBandText(Label6);
    layout->addWidget(Shape2);

    auto *search = new QGridLayout;
    Label1 = new QLabel(u"Patient Name"_s, this);
    Label2 = new QLabel(u"(Lastname, FirstName, MiddleName)"_s, this);
    txtLastname = new forms::TextBox(this);
    txtLastname->setObjectName(u"txtLastname"_s);
    optLastName = new forms::OptionButton(u"&Last Name"_s, this);
    optLastName->setObjectName(u"optLastName"_s);
    optHospNum = new forms::OptionButton(u"&HospNum"_s, this);
    optHospNum->setObjectName(u"optHospNum"_s);
    // One search field at a time, whether or not the window is on screen yet.
    auto *field = new QButtonGroup(this);
    field->addButton(optLastName);
    field->addButton(optHospNum);
    chkShowPrevious = new forms::CheckBox(u"&Show Previous Assessments"_s, this);
    chkShowPrevious->setObjectName(u"chkShowPrevious"_s);
    // clang-format off
    search->addWidget(Label1,          0, 0);
    search->addWidget(txtLastname,     0, 1);
    search->addWidget(optLastName,     0, 2);
    search->addWidget(optHospNum,      0, 3);
    search->addWidget(Label2,          1, 1);
    search->addWidget(chkShowPrevious, 1, 2, 1, 2);
    // clang-format on
    layout->addLayout(search);

    grdTable = new forms::FlexGrid(this);
    grdTable->setObjectName(u"grdTable"_s);
    // The stretch factor of 1 gives the list the spare height when the window grows.
    layout->addWidget(grdTable, 1);
    auto *hint
        = lblLabel.add(new QLabel(u"Double-click on the grid you want to be reprint"_s, this), 0);
    hint->setObjectName(u"lblLabel"_s);
    layout->addWidget(hint);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdReprint = new QPushButton(u"&Print Charge Slip"_s, this);
    cmdReprint->setObjectName(u"cmdReprint"_s);
    cmdRevoke = new QPushButton(u"&Revoke"_s, this);
    cmdRevoke->setObjectName(u"cmdRevoke"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    for (QPushButton *b : {cmdReprint, cmdRevoke, cmdClose}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Needs grdTable, so it comes after the grid has been created.
    initialGrid();
    // Twips are 1/1440 inch, so the window opens at about 8.3 by 4.9 inches on whatever resolution
    // the screen has.
    resize(forms::twipsToPixels(12000, this), forms::twipsToPixels(7000, this));
}

// Before the first search that finds lines: the headings of the list's first
// columns.
void frmAssessStatus::initialGrid()
{
    const QStringList headings = {u"TransNum "_s,
                                  u"Patient Name "_s,
                                  u"Code "_s,
                                  u"Description "_s,
                                  u"Assess # "_s,
                                  u"Amount "_s,
                                  u"Status"_s};
    // Column 0 gets no heading, hence one column more than there are headings: 7 headings give 8
    // columns, "TransNum " lands in column 1 and "Status" in column 7. Reprint needs more than 10
    // columns and Revoke more than 8, so both do nothing while the grid still has this shape.
    grdTable->setCols(int(headings.size()) + 1);
    // One heading row and one blank row; the row count is raised before the heading row is fixed,
    // so that an ordinary row remains under it.
    grdTable->setRows(2);
    grdTable->setFixedRows(1);
    for (int c = 0; c < headings.size(); ++c) {
        grdTable->setTextMatrix(0, c + 1, headings[c]);
    }
    setColumnWidths();
}

// Runs for the opening grid and again after each load, because the two have different column
// counts. The Cols() test stops the loop early on the narrow one: with 8 columns only widths 0 to
// 7 are applied.
void frmAssessStatus::setColumnWidths()
{
    // A width of 0 hides a column but keeps its text readable. Revoke depends on this: it passes
    // the hidden columns 1 and 8 to its procedure. Changing the order of the list's columns means
    // changing these widths and the column numbers in ColorRows, cmdReprint_Click and
    // cmdRevoke_Click together.
    const int widths[] = {100, 0, 4000, 0, 3000, 1250, 1000, 1000, 0, 2000, 1000, 1500, 0};
    for (int c = 0; c < 13 && c < grdTable->Cols(); ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
}

// Opening and the sections

void frmAssessStatus::Form_Load()
{
    // LoadList only looks at optHospNum to choose the search field, so this makes the last name
    // the field of the first search.
    optLastName->setValue(true);
    QList<QAbstractButton *> buttons;
    for (int i = 1; i <= kStatusDepartmentButtons; ++i) {
        buttons.append(&optDepartment(i));
    }
    // Checks the current section's button, whose click switches to it.
    ModFunc::FillDepartmentButtons(buttons);
    statusTrail(u"Open Assessment Status; "_s);
    ColorRows();
}

// Switching the section does not search again; the lines on screen stay until the next LoadList,
// which reads gRevenueID at that moment.
void frmAssessStatus::optDepartment_Click(int Index)
{
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    // Comes after ChooseDepartment so that the heading shows the name of the section just chosen.
    Label6->setText(gSectionName + u" "_s + kHeading);
    // Form_Load can trigger this click before the window is on screen, when the box cannot take
    // the focus yet.
    if (txtLastname->isVisible()) {
        txtLastname->setFocus();
    }
}

// The search

void frmAssessStatus::txtLastname_KeyPress(int &KeyAscii)
{
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    // An empty search is accepted only while previous assessments are not asked for. Enter on an
    // empty box loads the list with the tick off, and shows the message with it on.
    if (!txtLastname->text().trimmed().isEmpty() || !chkShowPrevious->isChecked()) {
        LoadList();
    } else {
        forms::MsgBox(u"Please enter a search text."_s, forms::vbCritical, u"MESSAGE"_s);
    }
}

// Ticking and unticking both search again, and both need a text. With an empty box the list stays
// as it was, but the new tick counts at the next search.
void frmAssessStatus::chkShowPrevious_Click()
{
    if (!txtLastname->text().trimmed().isEmpty()) {
        LoadList();
    } else {
        forms::MsgBox(u"Please enter a search text."_s, forms::vbInformation, QString());
    }
}

void frmAssessStatus::LoadList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the cursor back on every way out, including an exception thrown by the
    // query.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    cash::AssessStatusSearch search;
    search.revenueID = gRevenueID;
    search.text = txtLastname->text();
    search.byHospNum = optHospNum->isChecked();
    search.previous = chkShowPrevious->isChecked();
    // The day comes from the server, so a wrong clock on the workstation does not change which
    // assessments are listed.
    search.day = StoredProcs::GetServerDate(appDb());
    const db::Rows rows = cash::assessmentStatusList(appDb(), search);
    const bool found = !rows.isEmpty();
    if (found) {
        grdTable->bind(rows);
    } else {
        grdTable->Clear();
    }
    // Both commands act on the grid's current row, so they are off when the search found nothing.
    cmdReprint->setEnabled(found);
    cmdRevoke->setEnabled(found);
    // The widths and the red rows follow the new contents, so both are applied after the grid has
    // been bound or cleared.
    setColumnWidths();
    ColorRows();
}

// Paints the lines whose status in column 7 is exactly "REVOKED", ignoring blanks around it. The
// colour is set on the current cell, so the loop has to move the current row and column to each
// cell it paints, starting at column 1.
void frmAssessStatus::ColorRows()
{
    for (int r = grdTable->FixedRows(); r < grdTable->Rows(); ++r) {
        if (grdTable->Cols() <= 7 || grdTable->TextMatrix(r, 7).trimmed() != u"REVOKED") {
            continue;
        }
        grdTable->setRow(r);
        for (int c = 1; c < grdTable->Cols(); ++c) {
            grdTable->setCol(c);
            grdTable->setCellForeColor(QColor(255, 0, 0));
        }
    }
}

void frmAssessStatus::grdTable_MouseUp(int /*Button*/, int /*Shift*/, int /*x*/, int /*y*/)
{
    // Only a release over the heading row sorts, by the column under the mouse. Row 0 is the
    // heading that initialGrid fixes.
    if (grdTable->MouseRow() == 0 && grdTable->MouseCol() >= 0) {
        ModFunc::SortGridByColumn(grdTable->MouseCol(), *grdTable);
    }
}

// Reprint

void frmAssessStatus::cmdReprint_Click()
{
    // The assessment number is in column 5 and the patient's number in column 10, so the grid must
    // have at least 11 columns and the current row must lie below the headings.
    const int row = grdTable->Row();
    if (row < grdTable->FixedRows() || grdTable->Cols() <= 10) {
        return;
    }
    const QString number = grdTable->TextMatrix(row, 5);
    const QString idNum = grdTable->TextMatrix(row, 10);
    const QString issuer = Session::currentEmployeeName();
    // With gClientForm set, the reprint is recorded on the assessment and in the user log before
    // the slip is shown, and the method ends here: the other charge slip and the request form
    // below are not printed.
    if (gClientForm) {
        appDb().call(u"Radiology.dbo.spRadio_AssessmentReprint"_s, {number});
        appDb().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
                     {Session::currentEmployeeCode(),
                      gSectionForm,
                      QString(u"REPRINT ASSESSMENT SLIP; REFNUM:"_s + number)});
        statusTrail(u"Click Reprint; "_s);
        ModFunc::LoadAndShowReport(kDatabase,
                                   ModFunc::ReportPath(u"ChargeSlip.rpt"_s),
                                   u"CHARGESLIP"_s,
                                   false,
                                   {number, u"CASH"_s, gRevenueID});
        return;
    }
    // ShowReport is not told which report to show, so each LoadReport must be followed by its own
    // ShowReport before the next one is loaded.
    ModFunc::LoadReport(chargeentry::chargeSlipTemplate(),
                        kDatabase,
                        {number, idNum, gRevenueID, gCompanyAddress, gCompanyName, issuer, u"1"_s});
    ModFunc::ShowReport(false, u"Assessment Slip"_s, false, 1, {}, {}, {}, {}, {});
    // The cash request form is a request form: it needs the right to print
    // one here as after a save.
    if (!chargeentry::mayPrintRequestForm(gCashRequestForm)) {
        return;
    }
    ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultationChargedCash.rpt"_s),
                        kDatabase,
                        {number, gRevenueID, gCompanyName, gCompanyAddress, gHospitalTitle});
    ModFunc::ShowReport(false, u"Radiology Request Form"_s, false, 1, {}, {}, {}, {}, {});
}

// Revoke

bool frmAssessStatus::CanRevokeAssessment(const QString &assessmentNum)
{
    return cash::canRevokeAssessment(appDb(), assessmentNum);
}

void frmAssessStatus::PrintAssessmentSlip(const QString &assessmentNum)
{
    // The list has neither the hospital number nor the doctor, and the name
    // kept at the last reprint may be another assessment's: all three are read
    // from the assessment itself.
    const cash::AssessmentHolder holder = cash::assessmentHolder(appDb(), assessmentNum);
    cash::AssessSlipValues slip;
    slip.assessmentNum = assessmentNum;
    slip.patient = holder.patientName;
    // The slip carries the user who is signed in now; the patient, hospital number and doctor come
    // from the assessment.
    slip.userId = Session::currentEmployeeCode();
    slip.hospNum = holder.hospNum;
    slip.doctor = holder.doctorName;
    cash::showAssessSlip(slip, false);
}

void frmAssessStatus::cmdRevoke_Click()
{
    // Approval is asked first, before the row is looked at, so a refusal ends the command with
    // nothing read or changed.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    const int row = grdTable->Row();
    if (row < grdTable->FixedRows() || grdTable->Cols() <= 8) {
        return;
    }
    const QString number = grdTable->TextMatrix(row, 5).trimmed();
    if (number.isEmpty()) {
        return;
    }
    // Shared by the check before the question and the one after the procedure, so the user sees
    // the same message whichever of them refuses.
    const auto refuse = [] {
        forms::MsgBox(u"You cannot revoke this Assessment."_s, forms::vbInformation, kTitle);
    };
    // An early check that spares the user the question. It does not decide the matter: a line may
    // be paid at another workstation while the question is open, so the procedure's own answer is
    // tested below.
    if (!CanRevokeAssessment(number)) {
        refuse();
        return;
    }
    if (forms::MsgBox(
            u"Are you sure to revoke assessment?"_s, forms::vbYesNo | forms::vbCritical, QString())
        != forms::vbYes) {
        return;
    }
    // The procedure revokes only an assessment none of whose lines is paid,
    // revoked, cancelled or expired, in the one statement that checks it.
    const db::Rows result = appDb().call(
        u"RADIOLOGY..spAssess_Revoke"_s,
        {grdTable->TextMatrix(row, 1), grdTable->TextMatrix(row, 5), grdTable->TextMatrix(row, 8)});
    // No row back, or a Revoked value of 0, means that nothing was revoked. The success message,
    // the log entry and the reload are then skipped.
    if (result.isEmpty() || result.front()[u"Revoked"_s].toInt() == 0) {
        refuse();
        return;
    }
    forms::MsgBox(u"Assessment has been revoked."_s, forms::vbInformation, QString());
    statusTrail(u"Click Revoke; "_s);
    // Reads the list again with the current search, so the line's new status comes from the
    // database and ColorRows can paint it.
    LoadList();
}

// Print List and closing

void frmAssessStatus::MnuPrintList_Click()
{
    // The day is the server's, as every workstation's list of the same day.
    const QDate today = StoredProcs::GetServerDate(appDb());
    // Prints the current section's list for today, passing the day twice. The search text, the
    // tick and the lines in the grid have no effect on it.
    ModFunc::LoadReport(ModFunc::ReportPath(u"ReportAssessmentAll.RPT"_s),
                        kDatabase,
                        {u"A"_s, today, today, gRevenueID, gCompanyName, gCompanyAddress});
    ModFunc::ShowReport(false, u"LIST OF ASSESSMENTS"_s, false, 1, {}, {}, {}, {}, {});
}

void frmAssessStatus::cmdClose_Click()
{
    // Closes the pair begun by the "Open Assessment Status; " entry of Form_Load.
    statusTrail(u"Exit Assessment Status; "_s);
    unload();
}
