// What a charge window's Send for Payment sends to the cashier for its grid:
// exactly what the window's total counted for the lines sent. Each coded line
// goes with its amount and, when the total counted it, its reader's fee; a
// professional fee the total counted is not collected by the cashier, so the
// clerk is told which fees stay out and what is sent, and chooses.
#pragma once

#include "requests/cash/CashAssessmentWriter.h"

#include <QList>
#include <QStringList>

namespace chargeentry {
class ChargeGrid;
struct HeaderBoxes;
} // namespace chargeentry

namespace db {
class Connection;
}

namespace cash {

struct GridSend
{
    QList<AssessmentItem> items;
    QStringList feesLeftOut; // "exam: doctor 112.00", one a fee
    qint64 sentUnits = 0;    // what goes to the cashier, in ten-thousandths
};

// The grid's lines as Send for Payment sends them; the ward request a loaded
// line came with is read from wardRequestColumn.
GridSend gridSend(chargeentry::ChargeGrid &grid, int wardRequestColumn);

// With fees left out, the question whether to send the rest without them;
// true to go on (also when nothing is left out).
bool approveFeesLeftOut(const GridSend &send);

// Send for Payment's two questions about the grid's lines, after the window's
// own checks: the coded lines sent for payment, then the fees left out. True
// to go on.
bool approveGridSend(chargeentry::ChargeGrid &grid, int wardRequestColumn);

// The assessment of a charge window's patient and visit, with its requesting
// doctor, reason and history, from the window's header.
AssessmentRequest assessmentRequest(const chargeentry::HeaderBoxes &header);

// Writes the grid's lines as one assessment of request, under the wait cursor,
// and gives its number; throws on a failure with nothing written.
QString writeGridAssessment(db::Connection &c,
                            const AssessmentRequest &request,
                            chargeentry::ChargeGrid &grid,
                            int wardRequestColumn);

} // namespace cash
