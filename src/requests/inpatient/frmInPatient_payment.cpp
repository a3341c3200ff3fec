// frmInPatient: Send for Payment. The coded lines of a ward request go to the
// cashier as one cash assessment through the shared writer; the number, the
// lines, the ward marks and the audit row are one transaction.

#include "data/clsFunction.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUps.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "requests/cash/GridSend.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

void frmInPatient::cmdSendPayment_Click()
{
    // Save/Print's header checks: the reason and the requesting doctor.
    if (!chargeentry::settleAndCheckLines(
            *this, appDb(), m_grid, kTitle, u"Send for Payment"_s)
        || !headerAcceptable(true)) {
        return;
    }
    // What Save refuses is not sent to the cashier either.
    if (refuseQuantities()
        || chargeentry::refuseQuantityAboveMaximum(appDb(), m_grid, kTitle, [this](int row) {
               chargeentry::moveToQuantity(*this, row);
           })) {
        return;
    }
    if (!cash::approveGridSend(m_grid, kWardRequestCol)) {
        return;
    }
    QString assessmentNum;
    if (chargeentry::unlessRefused(kTitle, [&] { return SaveAssessment(assessmentNum); })) {
        gFunctions().Update_LogFile(gEmployeeCode, u"Click Save; "_s);
        unload();
    }
}

QString frmInPatient::GetAssessmentNumber()
{
    return database::takeAssessmentNumber(appDb(), gRevenueID);
}

bool frmInPatient::SaveAssessment(QString &assessmentNum)
{
    cash::AssessmentRequest request = cash::assessmentRequest(m_header);
    if (NursingRequest) {
        request.wardRequestNum = PendingRequestNum;
        request.wardRequestsSeen = m_wardSeen;
    }
    assessmentNum = cash::writeGridAssessment(appDb(), request, m_grid, kWardRequestCol);
    return true;
}
