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

} // namespace cash
