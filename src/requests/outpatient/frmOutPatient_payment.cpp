// frmOutPatient: Send for Payment. The priced lines go to the cashier as one
// cash assessment through the shared writer, which marks each line's ward
// request taken under its number; the number, the lines, the ward marks and the
// audit row are one transaction, so a failure leaves nothing and takes no
// number.

#include "data/clsFunction.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUps.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "requests/cash/GridSend.h"
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

void frmOutPatient::cmdSendPayment_Click()
{
    if (!chargeentry::settleAndCheckLines(
            *this, appDb(), m_grid, kTitle, u"Send for Payment"_s)
        || !headerAcceptable(caption(), caption())) {
        return;
    }
    // What Save refuses is not sent to the cashier either.
    if (refuseMissingQuantities(false)
        || chargeentry::refuseQuantityAboveMaximum(
            appDb(), m_grid, u"Outpatient Charges"_s, [this](int row) {
                chargeentry::moveToQuantity(*this, row);
            })) {
        return;
    }
    if (!cash::approveGridSend(m_grid, col::Reference)) {
        return;
    }
    QString assessmentNum;
    if (chargeentry::unlessRefused(kTitle, [&] { return SaveAssessment(assessmentNum); })) {
        m_saved = true;
        gFunctions().Update_LogFile(gEmployeeCode, u"Click Save; "_s);
        unload();
    }
}

QString frmOutPatient::GetAssessmentNumber()
{
    return database::takeAssessmentNumber(appDb(), gRevenueID);
}

bool frmOutPatient::SaveAssessment(QString &assessmentNum)
{
    cash::AssessmentRequest request = cash::assessmentRequest(m_header);
    request.wardRequestNum = SourceRequestNum;
    request.wardRequestsSeen = m_wardSeen;
    assessmentNum = cash::writeGridAssessment(appDb(), request, m_grid, col::Reference);
    return true;
}
