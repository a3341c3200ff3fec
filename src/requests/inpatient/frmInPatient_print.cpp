// frmInPatient: the forms Save/Print prints after the commit: the request form
// (for a user with the right to print it, on a ward request or where the
// section prints admission request forms) and the charge slip; and the
// cost-centre slip of a saved request, which the clerk views before printing.
// A failing form never undoes the save.

#include "data/clsFunction.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "requests/chargeentry/ChargeForms.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

using namespace Qt::StringLiterals;
namespace cf = chargeentry;

void frmInPatient::PrintRequestFormAndSlip(const QString &slip)
{
    const QString employee = Session::currentEmployeeName();
    if (cf::mayPrintRequestForm(NursingRequest || gAdmRequestForm)
        && cf::loadRequestForm(slip, employee, txtHospNo->text())) {
        cf::showLoadedForm(gAutoPrintForms);
    }
    if (cf::loadChargeSlip(slip, txtAdmNo->text())) {
        cf::showLoadedForm(gAutoPrintForms);
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Print Request Form from Communication; "_s);
}

void frmInPatient::PrintCostCenterSlip(const QString &slip)
{
    auto s = cf::costCentreSlipOf(*this, slip, txtAdmNo->text());
    cf::showCostCentreSlip(s);
    // The nurse's name stands for her code from now on.
    RequestingNurse = s.requestingNurse;
}
