/*
 * Turns a charge window's grid into what the cashier is sent, and asks the clerk about it first.
 * gridSend reads the grid row by row into items, an exact sum and the professional fees that stay
 * behind. approveGridSend puts its questions from one reading, while writeGridAssessment reads the
 * grid anew and hands the items to CashAssessmentWriter. The grid must therefore stay unchanged
 * between the approval and the write, or the clerk has agreed to another sum.
 */
#include "requests/cash/GridSend.h"

#include "platform/base/Currency.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/ServedOnce.h"

#include <QApplication>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

namespace cash {

namespace {

// Whole ten-thousandths add up without the drift of doubles: 112.00 counts as 1120000. An amount
// that Currency cannot hold counts as 0.
qint64 unitsOf(double amount)
{
    const auto c = ris::Currency::fromDouble(amount);
    return c ? c->units() : 0;
}

} // namespace

GridSend gridSend(chargeentry::ChargeGrid &grid, int wardRequestColumn)
{
    using chargeentry::LineFee;
    GridSend send;
    // Row 0 is not a line. A row without a code is still put in items, but adds nothing to the sum
    // or to the fees left out.
    for (int row = 1; row < grid.grid().Rows(); ++row) {
        AssessmentItem item;
        item.department = grid.cell(row, col::Department);
        item.code = grid.cell(row, col::Code);
        item.quantity = grid.cell(row, col::Quantity);
        item.amount = grid.number(row, col::Amount);
        for (int f = 0; f < 7; ++f) {
            item.filmCounts[std::size_t(f)] = grid.cell(row, col::FirstFilm + f);
        }
        item.reader = grid.cell(row, col::Reader);
        item.readerFee = grid.cell(row, col::ReaderFee);
        // A reader's fee above 0 that the total did not count is not sent.
        const double readerFee = grid.chargedFee(row, LineFee::Reader);
        if (readerFee <= 0 && grid.number(row, col::ReaderFee) > 0) {
            item.readerFee.clear();
        }
        item.wardRequestNum = grid.cell(row, wardRequestColumn).trimmed();
        item.line = chargeentry::lineName(item.code, grid.cell(row, col::Exam));
        if (!item.code.isEmpty()) {
            // The reader's fee counts as the total charged it, not as the cell reads: an amount of
            // 500 with an uncharged fee of 80 in the cell adds 500 only.
            send.sentUnits += unitsOf(item.amount) + unitsOf(readerFee);
            const double pf = grid.chargedFee(row, LineFee::Professional);
            if (pf > 0) {
                send.feesLeftOut << grid.cell(row, col::Exam).trimmed() + u": "_s
                                        + grid.cell(row, col::PFName).trimmed() + u" "_s
                                        + pricing::amountText(pf);
            }
        }
        send.items.append(item);
    }
    return send;
}

bool approveFeesLeftOut(const GridSend &send)
{
    if (send.feesLeftOut.isEmpty()) {
        return true;
    }
    return forms::MsgBox(
               u"The cashier does not collect professional fees; these are not sent:\n"_s
                   + send.feesLeftOut.join(u'\n') + u"\nSend "_s
                   + pricing::amountText(ris::Currency::fromUnits(send.sentUnits).toDouble())
                   + u" for payment without them?"_s,
               forms::vbYesNo | forms::vbQuestion,
               u"Send Payment"_s)
           == forms::vbYes;
}

bool approveGridSend(chargeentry::ChargeGrid &grid, int wardRequestColumn)
{
    QStringList codes;
    for (int row = 1; row < grid.grid().Rows(); ++row) {
        codes << grid.cell(row, col::Code);
    }
    // The order of the && counts: a no to the first question ends it, and the grid is not read for
    // the second.
    return approveSendForPayment(codes) && approveFeesLeftOut(gridSend(grid, wardRequestColumn));
}

AssessmentRequest assessmentRequest(const chargeentry::HeaderBoxes &header)
{
    // Ward request, remarks, e-mail, technologist and counter keep their defaults; a caller that
    // needs them sets them on the result before the write.
    AssessmentRequest request;
    request.patientName = header.patientName();
    request.idNum = header.idNo->text();
    request.hospNum = header.hospNo->text();
    request.doctorCode = header.doctorCode->text();
    request.doctorName = header.doctorName->text();
    request.reason = header.reason->text();
    request.history = header.history->text();
    return request;
}

QString writeGridAssessment(db::Connection &c,
                            const AssessmentRequest &request,
                            chargeentry::ChargeGrid &grid,
                            int wardRequestColumn)
{
    const QList<AssessmentItem> items = gridSend(grid, wardRequestColumn).items;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back on a throw from write as well as on success.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return CashAssessmentWriter(c).write(request, items);
}

} // namespace cash
