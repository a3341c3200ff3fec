// frmInPatient: the forms Save/Print prints after the commit: the request form
// (for a user with the right to print it, on a ward request or where the
// section prints admission request forms) and the charge slip. A failing form
// never undoes the save.

#include "data/ReportRunner.h"
#include "data/clsFunction.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

using namespace Qt::StringLiterals;

namespace {

void showForm()
{
    ModFunc::ShowReport(false, u"Radiology Request Form"_s, gAutoPrintForms, 1, {}, {}, {}, {}, {});
}

} // namespace

void frmInPatient::PrintRequestFormAndSlip(const QString &slip)
{
    const QString employee = gCurrentUser ? gCurrentUser->employeename() : QString();
    const QString database = u"RADIOLOGY"_s;
    if (gRightPrintRequestForm && (NursingRequest || gAdmRequestForm)) {
        ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultationCharged.rpt"_s),
                            database,
                            {slip,
                             gRevenueID,
                             gCompanyName,
                             gCompanyAddress,
                             gHospitalTitle,
                             employee,
                             txtHospNo->text(),
                             QString()});
        // A form whose template could not be loaded has no photo to open.
        if (gReportLoaded) {
            if (gRequestFormPhoto) {
                ModFunc::LoadSubreport(u"PatientPhoto"_s, u"Patient_data"_s, {txtHospNo->text()});
            }
            showForm();
        }
    }
    ModFunc::LoadReport(ModFunc::ReportPath(u"ChargeSlip_NewFormat.rpt"_s),
                        database,
                        {slip,
                         txtAdmNo->text().trimmed(),
                         gRevenueID,
                         gCompanyAddress,
                         gCompanyName,
                         employee,
                         u"0"_s});
    if (gReportLoaded) {
        showForm();
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Print Request Form from Communication; "_s);
}
