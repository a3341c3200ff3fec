// frmRequestFormPackage: prepaid and package request forms.
#include "requests/ward/frmRequestFormPackage.h"

#include "data/ActivityLog.h"
#include "data/ReportRunner.h"
#include "lookups/BusyPointer.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeForms.h"
#include "requests/ward/WardBand.h"
#include "requests/ward/WardData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The list's columns the window reads.
constexpr int kHospNumColumn = 1;
// Both the prepaid and the package list are read with this one index, so the two queries must
// agree on the slip's column; a shift in either would mark and print by the wrong value.
constexpr int kSlipColumn = 8;

const QString kHeading = u"Pending Requests"_s;

} // namespace

frmRequestFormPackage::frmRequestFormPackage(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRequestFormPackage"_s);
    setCaption(kHeading);
    // The control pointers are null until buildLayout has run, so it must come before the
    // connections.
    buildLayout();
    on(cmdAccept, &QPushButton::clicked, &frmRequestFormPackage::cmdAccept_Click);
    on(cmdPrint, &QPushButton::clicked, &frmRequestFormPackage::cmdPrint_Click);
    on(cmdClose, &QPushButton::clicked, &frmRequestFormPackage::cmdClose_Click);
    on(optDepartment, &forms::OptionButton::Click, &frmRequestFormPackage::optDepartment_Click);
    resize(980, 520);
}

void frmRequestFormPackage::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    // Label6 is kept because the window caption is built from its text: Form_Load writes the
    // mode's title into it and optDepartment_Click reads it back.
    Label6 = ward::addTitleBand(this, layout, kHeading, &optDepartment);

    grdRequest = new forms::FlexGrid(this);
    grdRequest->setObjectName(u"grdRequest"_s);
    grdRequest->setSelectionMode(forms::flexSelectionByRow);
    // One heading row and one blank row, the same shape LoadRequests restores when it finds no
    // request.
    grdRequest->setRows(2);
    grdRequest->setFixedRows(1);
    grdRequest->setFixedCols(1);

    cmdAccept = new QPushButton(u"Recognized"_s, this);
    cmdAccept->setObjectName(u"cmdAccept"_s);
    cmdPrint = new QPushButton(u"&Print Request Form"_s, this);
    cmdPrint->setObjectName(u"cmdPrint"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    layout->addWidget(grdRequest, 1);
    layout->addLayout(buttons);
}

bool frmRequestFormPackage::isPrepaid() const
{
    // The comparison is exact and case-sensitive, and is made anew at each use. Mode therefore has
    // to be set before Form_Load; changing it later switches the query and the marking but leaves
    // the title as it was.
    return Mode == u"PREPAID_MODULE"_s;
}

QString frmRequestFormPackage::cell(int col) const
{
    const int row = grdRequest->Row();
    // Row 0 is the heading and counts as no selection. With 2 rows, row 1 is read, while 0 and 2
    // give an empty string; for the slip column that makes the callers stop without a message.
    if (row < 1 || row >= grdRequest->Rows() || col >= grdRequest->Cols()) {
        return {};
    }
    return grdRequest->TextMatrix(row, col);
}

// Load and closing

void frmRequestFormPackage::Form_Load()
{
    const lookups::BusyPointer busy;
    if (gUnifiedSections) {
        // Checks the current section's button, whose click loads the list.
        ward::fillDepartmentButtons(optDepartment);
    }
    gFromPendingRequest = u"1"_s;
    // The mode's trailing space joins it to the heading: " Package " and "Pending Requests" give "
    // Package Pending Requests". This runs after the department fill, so the plain title replaces
    // a caption set by a click there.
    Label6->setText((isPrepaid() ? u" Industrial/Package "_s : u" Package "_s) + kHeading);
    setCaption(Label6->text());
    ActivityLog::Update_LogFile(gEmployeeCode, u"Open Pending Request Form; "_s);
}

void frmRequestFormPackage::Form_Unload(int & /*Cancel*/)
{
    ActivityLog::Update_LogFile(gEmployeeCode, u"Exit Pending Request Form; "_s);
}

void frmRequestFormPackage::cmdClose_Click()
{
    ActivityLog::Update_LogFile(gEmployeeCode, u"Exit Pending Request Form; "_s);
    unload();
}

// A department button makes its section the program's current one.
void frmRequestFormPackage::optDepartment_Click(int Index)
{
    // The section must change first: LoadRequests filters by gRevenueID and the caption starts
    // with gSectionName.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    LoadRequests();
    setCaption(gSectionName + u" "_s + Label6->text());
}

// The list

void frmRequestFormPackage::LoadRequests()
{
    // Cleared before the query runs, so the previous section's requests are not left on show if
    // the query throws.
    grdRequest->Clear();
    const db::Rows rows = isPrepaid() ? ward::prepaidRequests(appDb(), gRevenueID)
                                      : ward::packageRequests(appDb(), gRevenueID);
    if (rows.isEmpty()) {
        grdRequest->Clear();
        grdRequest->setRows(2);
        // With no request there is no slip to act on, so both commands go off until a later load
        // finds rows.
        cmdAccept->setEnabled(false);
        cmdPrint->setEnabled(false);
        return;
    }
    grdRequest->bind(rows);
    cmdAccept->setEnabled(true);
    cmdPrint->setEnabled(true);
}

// Recognition and printing

void frmRequestFormPackage::cmdAccept_Click()
{
    const QString slip = cell(kSlipColumn).trimmed();
    if (slip.isEmpty()) {
        return;
    }
    // The request is marked before its form is printed, and a failed marking stops the printing.
    // The marking is not undone if the form then cannot be loaded; cmdPrint can still print that
    // row, since the list is not reloaded here.
    if (!Update_PrintStatus(slip)) {
        return;
    }
    ActivityLog::Update_LogFile(gEmployeeCode, u"Click Reognized the Prepaid Request; "_s);
    PrintRequestForm();
}

bool frmRequestFormPackage::Update_PrintStatus(const QString &chargeSlip)
{
    try {
        if (isPrepaid()) {
            ward::markPrepaidPrinted(appDb(), chargeSlip, gRevenueID);
        } else {
            // Package marking also records the employee code; the prepaid call takes the slip and
            // section alone.
            ward::markPackagePrinted(appDb(), chargeSlip, gRevenueID, gEmployeeCode);
        }
        return true;
    } catch (...) {
        // Catching everything here turns a database error into a message and a false result, so
        // cmdAccept_Click can simply stop. std::current_exception() has a value only inside the
        // handler.
        forms::MsgBox(u"Failed to recognize. "_s + forms::errorText(std::current_exception()),
                      forms::vbCritical,
                      ModFunc::ReportMessageTitle());
        return false;
    }
}

void frmRequestFormPackage::cmdPrint_Click()
{
    PrintRequestForm();
}

void frmRequestFormPackage::PrintRequestForm()
{
    // Shared by both buttons; reached from cmdPrint it prints without touching the printed mark.
    const QString slip = cell(kSlipColumn).trimmed();
    if (slip.isEmpty()) {
        return;
    }
    const QString hospNum = cell(kHospNumColumn);
    const QString issuer = Session::currentEmployeeName();
    if (!chargeentry::loadRequestForm(slip, issuer, hospNum)) {
        return;
    }
    // The subreports belong to the form just loaded, so they are filled after loadRequestForm
    // succeeds and before the form is shown. Both get the slip, section and hospital number in
    // that order.
    if (gSiteCode == u"QEL"_s) {
        for (const QString &name : {u"ItemCharged"_s, u"ItemCharged2"_s}) {
            ModFunc::LoadSubreport(name, u"RADIOLOGY"_s, {slip, gRevenueID, hospNum});
        }
    }
    chargeentry::showLoadedForm(false);
}

// Look-ups offered with the window

QString frmRequestFormPackage::GetRequestingDoctor(const QString &chargeSlip,
                                                   const QString &patientType)
{
    const auto rows
        = appDb().call(u"Radiology..spRadio_GetRequestingDoctor"_s, {chargeSlip, patientType});
    // The first row is the one used, even if the procedure returns several.
    return rows.isEmpty() ? QString() : rows.first()[u"DoctorName"_s].toText();
}

QString frmRequestFormPackage::GetPackageName(const QString &packageID)
{
    const auto rows = appDb().call(u"Radiology..spRadio_GetPackageName"_s, {packageID});
    return rows.isEmpty() ? QString() : rows.first()[u"Package"_s].toText();
}

QString frmRequestFormPackage::GetEmployeeName(const QString &employeeCode)
{
    return ward::employeeName(appDb(), employeeCode);
}
