/*
 * Fills the assessment slip's template and hands it to the viewer or printer. The values are
 * gathered by parameter name first, then the template is loaded into the shared report object, and
 * the parameters it declares are matched against them. Loading has to come before filling, and
 * filling before showing.
 */
#include "requests/cash/AssessSlip.h"

#include "data/ReportRunner.h"
#include "data/ServerClock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/reporting/Report.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QDateTime>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace cash {

void showAssessSlip(const AssessSlipValues &slip, bool printDirect)
{
    const QString issuer = Session::currentEmployeeName();
    // Every workstation's slip carries the clock its assessment was written by.
    const QDateTime now = StoredProcs::GetServerDateTime();
    // Keys must be in capitals, because the lookup below raises each field's name to capitals
    // first. The charge date drops its seconds: 14:35:52 goes in as 14:35:00.
    const QVariantMap values = {
        {u"@REFNUM"_s, slip.assessmentNum},
        {u"TITLE"_s, QString(gSectionForm + u" ASSESSMENT NO. "_s + slip.assessmentNum)},
        {u"PATIENT"_s, slip.patient},
        {u"COMPANY"_s, QString()},
        {u"ADMNO"_s, QString()},
        {u"ISSUER"_s, issuer},
        {u"REMARKS"_s, slip.remarks},
        {u"USERID"_s, slip.userId},
        {u"CHARGEDATE"_s, QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()))},
        {u"HOSPITAL"_s, gCompanyName},
        {u"ADDRESS"_s, gCompanyAddress},
        {u"TIN"_s, QString()},
        {u"HOSPNUM"_s, slip.hospNum},
        {u"ROOMNUM"_s, u"OPD"_s},
        {u"DOCTOR"_s, slip.doctor},
        {u"AGE"_s, slip.age},
    };
    ModFunc::LoadReport(ModFunc::ReportPath(u"AssessSlip.rpt"_s), u"RADIOLOGY"_s, {});
    // Without a loaded template there is nothing to fill, so no viewer opens and nothing prints.
    if (!gReportLoaded) {
        return;
    }
    for (auto &field : gReport->parameterFields()) {
        const auto it = values.constFind(field.name().toUpper());
        // A parameter the map does not know is left as the template has it.
        if (it != values.constEnd()) {
            field.addCurrentValue(*it);
        }
    }
    ModFunc::ShowReport(
        false, u"Assessment Slip "_s + slip.assessmentNum, printDirect, 1, {}, {}, {}, {}, {});
}

} // namespace cash
