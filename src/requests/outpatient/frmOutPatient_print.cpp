// frmOutPatient: the forms printed after Save/Print: the charge slip and the
// request form, or at the site with its own forms the cost-centre slip and the
// version-2 request form. They print after the commit; a failing form never
// undoes the save.

#include "requests/outpatient/frmOutPatient.h"

#include "data/PatientLookups.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

#include <QDateTime>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The tax identification number the cost-centre slip names.
constexpr auto kSiteTIN = u"TIN: 000-123-456-000";

QString employeeName()
{
    return gCurrentUser ? gCurrentUser->employeename() : QString();
}

} // namespace

void frmOutPatient::PrintChargeSlip(const QString &slip)
{
    const QString database = u"RADIOLOGY"_s;
    const QVariantList slipParams = {slip,
                                     txtOPDNo->text().trimmed(),
                                     gRevenueID,
                                     gCompanyAddress,
                                     gCompanyName,
                                     employeeName(),
                                     u"0"_s};
    const QString slipTemplate = ModFunc::ReportPath(u"ChargeSlip_NewFormat.rpt"_s);
    if (gAutoPrintForms) {
        ModFunc::LoadReport(slipTemplate, database, slipParams);
        ModFunc::ShowReport(false, u"Radiology Request Form"_s, true, 1, {}, {}, {}, {}, {});
    } else {
        ModFunc::LoadAndShowReport(database, slipTemplate, u"CHARGESLIP"_s, false, slipParams);
    }
    if (!(gRightPrintRequestForm && gOPDRequestForm)) {
        return;
    }
    const QVariantList formParams = {slip,
                                     gRevenueID,
                                     gCompanyName,
                                     gCompanyAddress,
                                     gHospitalTitle,
                                     employeeName().toUpper(),
                                     txtHospNo->text(),
                                     QString()};
    const QString formTemplate = ModFunc::ReportPath(u"RadioConsultationCharged.rpt"_s);
    if (gAutoPrintForms) {
        ModFunc::LoadReport(formTemplate, database, formParams);
        if (gRequestFormPhoto && gReportLoaded) {
            ModFunc::LoadSubreport(u"PatientPhoto"_s, u"Patient_data"_s, {txtHospNo->text()});
        }
        ModFunc::ShowReport(false, u"Radiology Request Form"_s, true, 1, {}, {}, {}, {}, {});
    } else {
        ModFunc::LoadAndShowReport(database, formTemplate, u"REQUESTFORM"_s, false, formParams);
    }
}

void frmOutPatient::PrintRequestForm(const QString &slip)
{
    if (gSiteCode != u"DOVRAN") {
        return;
    }
    PrintCostCenterSlip(slip);
    // The request form asks for the user's right to print it here as on the
    // charge-slip path; the cost-centre slip, like the charge slip, does not.
    if (!(gRightPrintRequestForm && gOPDRequestForm)) {
        return;
    }
    ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultation_Version2.rpt"_s),
                        u"RADIOLOGY"_s,
                        {slip,
                         gRevenueID,
                         gCompanyName,
                         gCompanyAddress,
                         gHospitalTitle,
                         employeeName(),
                         txtHospNo->text()});
    ModFunc::ShowReport(
        false, u"Radiology Request Form"_s, gAutoPrintForms, 1, {}, {}, {}, {}, {});
}

void frmOutPatient::PrintCostCenterSlip(const QString &slip)
{
    if (!RequestingNurse.isEmpty()) {
        if (const auto nurse = appDb().first(u"SELECT LastName, FirstName, MiddleName"
                                             u" FROM password.tbPasswordMain"
                                             u" WHERE EmployeeID = ? LIMIT 1"_s,
                                             {RequestingNurse})) {
            RequestingNurse = (*nurse)[u"LastName"_s].toText() + u", "_s
                              + (*nurse)[u"FirstName"_s].toText() + u" "_s
                              + (*nurse)[u"MiddleName"_s].toText();
        }
    }
    Account = StoredProcs::GetAccountDisplay(txtOPDNo->text().trimmed());
    if (Account.trimmed().isEmpty()) {
        Account = txtHospNo->text().trimmed();
    }
    const QHash<QString, QVariant> values = {
        {u"TITLE"_s, u" COST CENTER SLIP"_s},
        {u"PATIENT"_s,
         QString(txtSname->text() + u", "_s + txtFname->text() + u" "_s + txtMname->text())},
        {u"COMPANY"_s, Account},
        {u"ADMNO"_s, txtOPDNo->text()},
        {u"ISSUER"_s, employeeName()},
        {u"REMARKS"_s, QString()},
        {u"USERID"_s, ModFunc::ActingEmployeeCode()},
        {u"CHARGEDATE"_s, QDateTime::currentDateTime()},
        {u"HOSPITAL"_s, gCompanyName},
        {u"ADDRESS"_s, gCompanyAddress},
        {u"HOSPITALTITLE"_s, gHospitalTitle},
        {u"TIN"_s, QString::fromUtf16(kSiteTIN)},
        {u"HOSPNUM"_s, txtHospNo->text()},
        {u"ROOMNUM"_s, txtRoomNo->text()},
        {u"DOCTOR"_s, txtDoctor->text()},
        {u"AGE"_s, txtAge->text()},
        {u"REMARKSTITLE"_s, NursingRequest ? u"Remarks"_s : QString()},
        {u"COSTCENTERNUM"_s, slip},
        {u"REQUESTINGNURSE"_s, RequestingNurse},
    };
    // Always the template of Reports/, never a customised copy.
    gReport = reporting::Report::open(ModFunc::ReportPath(u"ChargeSlip.rpt"_s));
    gReport->setConnection(&appDb()); // the program's own connection, never a password
    gReport->setUser(gEmployeeCode);
    for (auto &table : gReport->tables()) {
        ModFunc::SetTableLogOn(table, u"RADIOLOGY"_s);
    }
    gReport->setDefaultSchema(u"radiology"_s);
    for (auto &field : gReport->parameterFields()) {
        const auto it = values.constFind(field.name().toUpper());
        if (it != values.constEnd()) {
            field.addCurrentValue(*it);
        }
    }
    const auto release = qScopeGuard([] { gReport.reset(); });
    frmReport w;
    w.setCaption(u"Charge Slip "_s + slip);
    w.load();
    w.crvReport->setFitWidth(false);
    w.crvReport->setReportSource(gReport);
    w.crvReport->viewReport();
    forms::showModal(w);
}
