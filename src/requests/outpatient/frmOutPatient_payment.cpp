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

#include <QApplication>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

void frmOutPatient::cmdSendPayment_Click()
{
    if (!chargeentry::settleAndCheckLines(*this, appDb(), m_grid, kTitle)) {
        return;
    }
    QStringList codes;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        codes << grdTable->TextMatrix(row, col::Code);
    }
    // What Save refuses is not sent to the cashier either.
    if (refuseMissingQuantities(false)
        || chargeentry::refuseQuantityAboveMaximum(
            appDb(), m_grid, u"Outpatient Charges"_s, [this](int row) {
                chargeentry::moveToQuantity(*this, row);
            })) {
        return;
    }
    const cash::GridSend send = cash::gridSend(m_grid, col::Reference);
    if (!cash::approveSendForPayment(codes) || !cash::approveFeesLeftOut(send)) {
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
    cash::AssessmentRequest request;
    request.patientName = txtSname->text().trimmed() + u", "_s + txtFname->text().trimmed() + u" "_s
                          + txtMname->text().trimmed();
    request.idNum = txtOPDNo->text();
    request.hospNum = txtHospNo->text();
    request.doctorCode = txtDoctorID->text();
    request.doctorName = txtDoctor->text();
    request.reason = txtReason->text();
    request.history = txtBriefHistory->text();
    request.wardRequestNum = SourceRequestNum;
    // Each loaded line marks the ward request it came with.
    const QList<cash::AssessmentItem> items = cash::gridSend(m_grid, col::Reference).items;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    assessmentNum = cash::CashAssessmentWriter(appDb()).write(request, items);
    return true;
}
