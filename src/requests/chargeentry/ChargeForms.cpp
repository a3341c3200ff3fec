// The forms a charge window prints after its save.

#include "requests/chargeentry/ChargeForms.h"

#include "data/PatientLookups.h"
#include "data/ReportRunner.h"
#include "data/ServerClock.h"
#include "data/frmReport.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/UserRights.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The tax identification number the cost-centre slip names.
constexpr auto kSiteTIN = u"TIN: 000-123-456-000";

const QString kDatabase = u"RADIOLOGY"_s;

} // namespace

namespace chargeentry {

// The user's right and the request must both hold; asking alone prints nothing.
bool mayPrintRequestForm(bool asked)
{
    return gRightPrintRequestForm && asked;
}

QString requestFormTemplate()
{
    return ModFunc::ReportPath(u"RadioConsultationCharged.rpt"_s);
}

QString chargeSlipTemplate()
{
    return ModFunc::ReportPath(u"ChargeSlip_NewFormat.rpt"_s);
}

// The values carry no names, so their order is all that ties them to the template: a change here
// must be matched there. The last place is filled with an empty text.
QVariantList requestFormValues(const QString &slip, const QString &issuer, const QString &hospNum)
{
    return {slip,
            gRevenueID,
            gCompanyName,
            gCompanyAddress,
            gHospitalTitle,
            issuer,
            hospNum,
            QString()};
}

// Also matched by position, and not in the request form's order: here the address comes before the
// company name. The visit is trimmed before it is passed.
QVariantList chargeSlipValues(const QString &slip, const QString &visit)
{
    const QString issuer = Session::currentEmployeeName();
    return {slip, visit.trimmed(), gRevenueID, gCompanyAddress, gCompanyName, issuer, u"0"_s};
}

bool loadRequestForm(const QString &slip, const QString &issuer, const QString &hospNum)
{
    return loadRequestFormValues(requestFormValues(slip, issuer, hospNum), hospNum);
}

// LoadReport's result is read from the global gReportLoaded, so the check must come straight after
// the call. The photo subreport is filled only when gRequestFormPhoto is on, and the hospital
// number selects it.
bool loadRequestFormValues(const QVariantList &values, const QString &hospNum)
{
    ModFunc::LoadReport(requestFormTemplate(), kDatabase, values);
    // A form whose template could not be loaded has no photo to fill.
    if (!gReportLoaded) {
        return false;
    }
    if (gRequestFormPhoto) {
        ModFunc::LoadSubreport(u"PatientPhoto"_s, u"Patient_data"_s, {hospNum});
    }
    return true;
}

// True only when the template was loaded, so the caller knows whether there is a form to show.
bool loadChargeSlip(const QString &slip, const QString &visit)
{
    ModFunc::LoadReport(chargeSlipTemplate(), kDatabase, chargeSlipValues(slip, visit));
    return gReportLoaded;
}

// Takes no form as an argument: it relies on one of the load functions having succeeded just
// before.
void showLoadedForm(bool printAtOnce)
{
    ModFunc::ShowReport(false, u"Radiology Request Form"_s, printAtOnce, 1, {}, {}, {}, {}, {});
}

// Gives "LastName, FirstName MiddleName". An empty code comes back without a query, and a code
// with no employee comes back as it is, so the slip still shows who was entered.
QString nurseName(const QString &employeeCode)
{
    if (employeeCode.isEmpty()) {
        return employeeCode;
    }
    const auto nurse = appDb().first(u"SELECT LastName, FirstName, MiddleName"
                                     u" FROM password.tbPasswordMain"
                                     u" WHERE EmployeeID = ? LIMIT 1"_s,
                                     {employeeCode});
    if (!nurse) {
        return employeeCode;
    }
    return (*nurse)[u"LastName"_s].toText() + u", "_s + (*nurse)[u"FirstName"_s].toText() + u" "_s
           + (*nurse)[u"MiddleName"_s].toText();
}

// An account of blanks counts as none, and the trimmed hospital number takes its place.
QString accountOrHospitalNumber(const QString &visit, const QString &hospNum)
{
    const QString account = StoredProcs::GetAccountDisplay(visit.trimmed());
    return account.trimmed().isEmpty() ? hospNum.trimmed() : account;
}

// The keys must be upper case, because showCostCentreSlip looks them up by the upper-cased
// parameter name. The slip and visit numbers each appear under two keys, one with "@" and one
// without, and both must carry the same value. The remarks title is blank unless the slip comes
// from a ward request.
QVariantMap costCentreValues(const CostCentreSlip &s, const QString &account)
{
    return {
        {u"TITLE"_s, u" COST CENTER SLIP"_s},
        {u"PATIENT"_s, QString(s.lastName + u", "_s + s.firstName + u" "_s + s.middleName)},
        {u"COMPANY"_s, account},
        {u"ADMNO"_s, s.visit},
        {u"ISSUER"_s, Session::currentEmployeeName()},
        {u"REMARKS"_s, QString()},
        {u"USERID"_s, ModFunc::ActingEmployeeCode()},
        // The server's time: every workstation's slip carries the same clock as
        // the charges it lists.
        {u"CHARGEDATE"_s, StoredProcs::GetServerDateTime()},
        {u"HOSPITAL"_s, gCompanyName},
        {u"HOSPITALTITLE"_s, gHospitalTitle},
        {u"ADDRESS"_s, gCompanyAddress},
        {u"TIN"_s, QString::fromUtf16(kSiteTIN)},
        {u"HOSPNUM"_s, s.hospNum},
        {u"ROOMNUM"_s, s.room},
        {u"DOCTOR"_s, s.doctor},
        {u"REQUESTINGNURSE"_s, s.requestingNurse},
        {u"AGE"_s, s.age},
        {u"COSTCENTERNUM"_s, s.slip},
        {u"REMARKSTITLE"_s, s.wardRequest ? u"Remarks"_s : QString()},
        {u"@REFNUM"_s, s.slip},
        {u"@IDNUM"_s, s.visit},
        {u"@REVENUEID"_s, gRevenueID},
    };
}

// Fills the template's parameters by name and shows the slip in a modal window. The nurse's code
// in s is replaced by the name, so the caller's slip is changed, and the account printed on it is
// handed back.
QString showCostCentreSlip(CostCentreSlip &s)
{
    s.requestingNurse = nurseName(s.requestingNurse);
    const QString account = accountOrHospitalNumber(s.visit, s.hospNum);
    const QVariantMap values = costCentreValues(s, account);
    // Always the template of Reports/, never a customised copy.
    gReport = ModFunc::OpenReportTemplate(ModFunc::ReportPath(u"ChargeSlip.rpt"_s));
    // Clears the global report however the function is left, by return or by exception. The window
    // is declared later and so is destroyed first, before the report it shows is released.
    const auto release = qScopeGuard([] { gReport.reset(); });
    gReport->setConnection(&appDb()); // the program's own connection, never a password
    gReport->setUser(gEmployeeCode);
    for (auto &table : gReport->tables()) {
        ModFunc::SetTableLogOn(table, kDatabase);
    }
    gReport->setDefaultSchema(u"radiology"_s);
    // A parameter called "HospNum" is looked up as "HOSPNUM". One with no entry in the map is
    // passed over and gets no value here.
    for (auto &field : gReport->parameterFields()) {
        const auto it = values.constFind(field.name().toUpper());
        if (it != values.constEnd()) {
            field.addCurrentValue(*it);
        }
    }
    frmReport w;
    w.setCaption(u"Charge Slip "_s + s.slip);
    w.load();
    w.crvReport->setFitWidth(false);
    // The report is handed to the viewer only after its connection, tables and parameters are set,
    // since viewReport works from them.
    w.crvReport->setReportSource(gReport);
    w.crvReport->viewReport();
    forms::showModal(w);
    return account;
}

} // namespace chargeentry
