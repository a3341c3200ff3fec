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
#include "requests/chargeentry/ChargeGrid.h"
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
    if (!cash::approveSendForPayment(codes)) {
        return;
    }
    QString assessmentNum;
    if (SaveAssessment(assessmentNum)) {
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
    QList<cash::AssessmentItem> items;
    for (int row = 1; row < grdTable->Rows(); ++row) {
        const auto cell = [&](int c) { return grdTable->TextMatrix(row, c); };
        cash::AssessmentItem item;
        item.department = cell(col::Department);
        item.code = cell(col::Code);
        item.quantity = cell(col::Quantity);
        item.amount = pricing::leadingNumber(cell(col::Amount));
        for (int f = 0; f < 7; ++f) {
            item.filmCounts[std::size_t(f)] = cell(col::FirstFilm + f);
        }
        item.reader = cell(col::Reader);
        item.readerFee = cell(col::ReaderFee);
        item.wardRequestNum = cell(kWardRequestCol).trimmed();
        items.append(item);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    assessmentNum = cash::CashAssessmentWriter(appDb()).write(request, items);
    return true;
}
