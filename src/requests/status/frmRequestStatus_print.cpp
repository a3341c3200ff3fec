// frmRequestStatus: reprints of the selected request's request form (by site)
// and charge slip, and the nurse request form by named parameters.
#include "data/ActivityLog.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "database/procedures/ReceiptOwners.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "requests/status/RequestStatusData.h"
#include "requests/status/frmRequestStatus.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QLabel>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace requeststatus;

// Loads one of three report templates by site and then shows it through a single ShowReport call.
// Each branch passes its parameters as a plain list matched by position, so the order of values
// must follow the parameter order of that template.
void frmRequestStatus::cmdPrint_Click()
{
    // Row 0 is the heading, so anything below 1 means that no request is selected.
    if (grdRequest->Row() < 1) {
        return;
    }
    PrintRefNum = cell(kRefNum);
    const QString hospNum = lblHospnum->text();
    if (gUnifiedSections) {
        // The row's department is chosen before the parameter lists are built, because they read
        // section globals such as gRevenueID.
        StoredProcs::ChooseDepartment(cell(kRevenueID));
    }
    ActivityLog::Update_LogFile(gEmployeeCode, u"Click Print Request Form; "_s);
    if (gSiteCode == u"DOVRAN"_s) {
        ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultation_Version2.rpt"_s),
                            u"RADIOLOGY"_s,
                            {PrintRefNum,
                             gRevenueID,
                             gCompanyName,
                             gCompanyAddress,
                             gHospitalTitle,
                             Session::currentEmployeeName(),
                             hospNum});
    } else if (gSiteCode == u"BAXU"_s) {
        // This template takes three values only, and it identifies the request by SelectedRefNum
        // and SelectedItemID rather than by PrintRefNum.
        ModFunc::LoadReport(ModFunc::ReportPath(u"RadioNurseRequest.rpt"_s),
                            u"RADIOLOGY"_s,
                            {gRevenueID, SelectedRefNum, SelectedItemID});
    } else {
        // Eight values here against seven for DOVRAN: the employee name is in capitals, and the
        // last value is the item code. When gRequestFormItemCode is off that value is passed empty
        // and not left out, so the parameter count stays the same.
        ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultationCharged.rpt"_s),
                            u"RADIOLOGY"_s,
                            {PrintRefNum,
                             gRevenueID,
                             gCompanyName,
                             gCompanyAddress,
                             gHospitalTitle,
                             Session::currentEmployeeName().toUpper(),
                             hospNum,
                             gRequestFormItemCode ? SelectedItemID : QString()});
        // The photo subreport belongs to the report just loaded, so it is attached only after
        // LoadReport and only when gReportLoaded says the load succeeded.
        if (gRequestFormPhoto && gReportLoaded) {
            ModFunc::LoadSubreport(u"PatientPhoto"_s, u"Patient_data"_s, {hospNum});
        }
    }
    ModFunc::ShowReport(false, u"Exam Request Form"_s, false, 1, {}, {}, {}, {}, {});
}

void frmRequestStatus::mnuRequestFormPrinting_Click()
{
    cmdPrint_Click();
}

void frmRequestStatus::mnuChargeslipPrinting_Click()
{
    PrintChargeSlip();
}

// Reached from the menu and from the double click on the grid's heading, so it checks the selected
// row itself. Unlike the request form, it chooses the row's department whether or not
// gUnifiedSections is set.
void frmRequestStatus::PrintChargeSlip()
{
    if (grdRequest->Row() < 1) {
        return;
    }
    PrintRefNum = cell(kRefNum);
    StoredProcs::ChooseDepartment(cell(kRevenueID));
    // Revoked requests carry "R", possibly padded with blanks, and get no charge slip.
    if (cell(kStatus).trimmed() == u"R"_s) {
        forms::MsgBox(u"Can't print cancelled transaction!"_s, forms::vbOKOnly, QString());
        return;
    }
    // With gPrintCashSlipOnRequest set, the receipt query is not run at all. Otherwise a reference
    // number that isReceiptSlip recognises falls through to the cash basis message below.
    if (gPrintCashSlipOnRequest || !database::isReceiptSlip(appDb(), PrintRefNum)) {
        ActivityLog::Update_LogFile(gEmployeeCode,
                                    u"Click Print Request Form from Communication; "_s);
        ModFunc::LoadAndShowReport(u"RADIOLOGY"_s,
                                   ModFunc::ReportPath(u"ChargeSlip_NewFormat.rpt"_s),
                                   u"Exam Charge Slip"_s,
                                   false,
                                   {PrintRefNum,
                                    lblAdmNo->text().trimmed(),
                                    gRevenueID,
                                    gCompanyAddress,
                                    gCompanyName,
                                    Session::currentEmployeeName(),
                                    u"0"_s});
        return;
    }
    forms::MsgBox(u"Can't print chargeslip for cash basis!"_s, forms::vbOKOnly, QString());
}

// Always the template of Reports/, never a customised copy.
void frmRequestStatus::PrintRequestFormBAXU(const QString &refNum, const QString &itemID)
{
    gReport = ModFunc::OpenReportTemplate(ModFunc::ReportPath(u"RadioNurseRequest.rpt"_s));
    // Clears the shared gReport on every way out, exceptions included. The window w is declared
    // later and is therefore destroyed first, so the viewer is gone before the report is released.
    const auto release = qScopeGuard([] { gReport.reset(); });
    gReport->setConnection(&appDb()); // the program's own connection, never a password
    for (auto &table : gReport->tables()) {
        ModFunc::SetTableLogOn(table, u"RADIOLOGY"_s);
    }
    // Values are matched by parameter name, not by position, so the template may list them in any
    // order. The upper-casing makes "@RefNum" and "@REFNUM" the same; a parameter with another
    // name gets no value here.
    for (auto &field : gReport->parameterFields()) {
        const QString name = field.name().toUpper();
        if (name == u"@REVENUEID"_s) {
            field.addCurrentValue(gRevenueID);
        } else if (name == u"@REFNUM"_s) {
            field.addCurrentValue(refNum);
        } else if (name == u"@ITEMID"_s) {
            field.addCurrentValue(itemID);
        }
    }
    frmReport w;
    w.setCaption(u"Exam Request Form"_s);
    w.load();
    w.crvReport->setFitWidth(false);
    // The connection, table log-ons and parameter values must all be in place before the viewer
    // gets the report and runs it.
    w.crvReport->setReportSource(gReport);
    w.crvReport->viewReport();
    // Must be modal: w is a local and gReport is reset on return, so both have to last until the
    // user closes the window.
    forms::showModal(w);
}
