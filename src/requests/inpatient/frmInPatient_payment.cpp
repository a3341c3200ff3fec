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
#include "requests/chargeentry/LineFigures.h"
#include "requests/chargeentry/PriceListData.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

#include <QApplication>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

void frmInPatient::cmdSendPayment_Click()
{
    if (!chargeentry::settleAndCheckLines(*this, appDb(), m_grid, kTitle)) {
        return;
    }
    QStringList codes;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        codes << grdTable->TextMatrix(row, col::Code);
    }
    // What Save refuses is not sent to the cashier either.
    if (refuseQuantities()
        || chargeentry::refuseQuantityAboveMaximum(appDb(), m_grid, kTitle, [this](int row) {
               chargeentry::moveToQuantity(*this, row);
           })) {
        return;
    }
    const cash::GridSend send = cash::gridSend(m_grid, kWardRequestCol);
    if (!cash::approveSendForPayment(codes) || !cash::approveFeesLeftOut(send)) {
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
    cash::AssessmentRequest request;
    request.patientName = txtSname->text().trimmed() + u", "_s + txtFname->text().trimmed() + u" "_s
                          + txtMname->text().trimmed();
    request.idNum = txtAdmNo->text();
    request.hospNum = txtHospNo->text();
    request.doctorCode = txtDoctorID->text();
    request.doctorName = txtDoctor->text();
    request.reason = txtReason->text();
    request.history = txtBriefKo->text();
    // Each line marks the ward request it came with, as the save does; a line
    // the clerk added marks none.
    const QList<cash::AssessmentItem> items = cash::gridSend(m_grid, kWardRequestCol).items;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    assessmentNum = cash::CashAssessmentWriter(appDb()).write(request, items);
    return true;
}
