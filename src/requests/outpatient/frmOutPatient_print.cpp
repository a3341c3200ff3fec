// frmOutPatient: the forms printed after Save/Print: the charge slip and the
// request form, or at the site with its own forms the cost-centre slip and the
// version-2 request form. They print after the commit; a failing form never
// undoes the save.

#include "requests/outpatient/frmOutPatient.h"

#include "data/ReportRunner.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "requests/chargeentry/ChargeForms.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

using namespace Qt::StringLiterals;
namespace cf = chargeentry;

void frmOutPatient::PrintChargeSlip(const QString &slip)
{
    const QString database = u"RADIOLOGY"_s;
    if (gAutoPrintForms) {
        if (cf::loadChargeSlip(slip, txtOPDNo->text())) {
            cf::showLoadedForm(true);
        }
    } else {
        ModFunc::LoadAndShowReport(database,
                                   cf::chargeSlipTemplate(),
                                   u"CHARGESLIP"_s,
                                   false,
                                   cf::chargeSlipValues(slip, txtOPDNo->text()));
    }
    if (!cf::mayPrintRequestForm(gOPDRequestForm)) {
        return;
    }
    const QString issuer = Session::currentEmployeeName().toUpper();
    if (gAutoPrintForms) {
        if (cf::loadRequestForm(slip, issuer, txtHospNo->text())) {
            cf::showLoadedForm(true);
        }
    } else {
        // Shown for the clerk to print, without the photo.
        ModFunc::LoadAndShowReport(database,
                                   cf::requestFormTemplate(),
                                   u"REQUESTFORM"_s,
                                   false,
                                   cf::requestFormValues(slip, issuer, txtHospNo->text()));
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
    if (!cf::mayPrintRequestForm(gOPDRequestForm)) {
        return;
    }
    // The request form's first seven values, with the employee's name as stored.
    ModFunc::LoadReport(
        ModFunc::ReportPath(u"RadioConsultation_Version2.rpt"_s),
        u"RADIOLOGY"_s,
        cf::requestFormValues(slip, Session::currentEmployeeName(), txtHospNo->text()).mid(0, 7));
    cf::showLoadedForm(gAutoPrintForms);
}

void frmOutPatient::PrintCostCenterSlip(const QString &slip)
{
    auto s = cf::costCentreSlipOf(*this, slip, txtOPDNo->text());
    Account = cf::showCostCentreSlip(s);
    RequestingNurse = s.requestingNurse;
}
