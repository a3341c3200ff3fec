// What the walk's steps hand the till (Till.h): the lines a charge window
// shows when Save is pressed, the slip the save used, what the cashier takes
// on an assessment.
#pragma once

#include "Till.h"

#include "data/ChargeSlipNumbers.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/Globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <type_traits>

class frmOutPatient;

namespace dayofwork {

inline qint64 unitsOf(QString text)
{
    return ris::Currency::fromText(text.remove(u',').trimmed())
        .value_or(ris::Currency())
        .units();
}

inline bool examDepartment(const QString &department)
{
    return department == QStringLiteral("XR") || department == QStringLiteral("CT");
}

// The lines a charge window shows when Save is pressed, as the till keeps
// them: an exam line with its discount (none on a line served from the
// receipt, which the cashier took whole, and what the cashier took for it), a
// doctor's fee line (none with a receipt: the save leaves it out), the
// reader's and the professional fee typed on an exam's line (doctorColumns),
// a supply issued from a location.
template <class W>
QList<TillLine> linesShown(W &w, Till &till, bool doctorColumns, const QString &receipt = {})
{
    namespace col = chargeentry::col;
    using K = TillLine::Kind;
    QList<TillLine> out;
    for (int r = 1; r < w.grdTable->Rows(); ++r) {
        const auto cell = [&](int c) { return w.grdTable->TextMatrix(r, c).trimmed(); };
        const QString department = cell(col::Department);
        const QString code = cell(col::Code);
        if (code.isEmpty()) {
            continue;
        }
        TillLine line;
        line.item = code;
        line.section = department;
        line.amount = unitsOf(cell(col::Amount));
        if (chargeentry::isDoctorFeeDepartment(department)) {
            if (!receipt.isEmpty()) {
                continue;
            }
            line.kind = K::Fee;
        } else if (examDepartment(department)) {
            line.kind = K::Exam;
            if (receipt.isEmpty()) {
                // A window without discounts has no such column.
                line.discount
                    = w.grdTable->Cols() > col::Discount ? unitsOf(cell(col::Discount)) : 0;
            } else {
                EXPECT_EQ(w.grdTable->Cols() > col::Discount ? unitsOf(cell(col::Discount)) : 0, 0)
                    << "a second discount shown on " << code.toStdString() << ", paid in full with "
                    << receipt.toStdString();
                line.receipt = receipt;
                const auto taken = till.serve(receipt, code);
                line.cashier = taken.value_or(0);
                line.paidLineKnown = taken.has_value();
            }
            if constexpr (requires { &W::PostSuppliesToStockCard; }) {
                // The exam's own supplies, listed under its line, issued with
                // it (a window that lists them only to show them issues none).
                namespace sup = chargeentry::supplycol;
                for (int s = 1; s < w.grdSupplies->Rows(); ++s) {
                    const auto supply = [&](int c) { return w.grdSupplies->TextMatrix(s, c).trimmed(); };
                    if (!supply(sup::Code).isEmpty() && supply(sup::ExamRow) == QString::number(r)) {
                        line.supplies[supply(sup::Code) + u'|' + supply(sup::Location)]
                            += unitsOf(supply(sup::Quantity));
                    }
                }
            }
            out << line; // the exam, then the fees typed on its line, as the save posts them
            if (doctorColumns && receipt.isEmpty()) {
                for (const auto &[doctorCol, feeCol] :
                     {std::pair{col::Reader, col::ReaderFee}, std::pair{col::PF, col::PFFee}}) {
                    const QString doctor = cell(doctorCol);
                    const qint64 fee = unitsOf(cell(feeCol));
                    if (!doctor.isEmpty() && doctor != QStringLiteral("0") && fee > 0) {
                        TillLine typed;
                        typed.kind = K::Fee;
                        typed.item = doctor;
                        typed.examItem = code;
                        typed.amount = fee;
                        out << typed;
                    }
                }
            }
            continue;
        } else if (!cell(col::LocationID).isEmpty()) {
            line.kind = K::Supply;
            line.quantity = unitsOf(cell(col::Quantity));
            line.location = cell(col::LocationID);
            // A supply the receipt paid is served from it; an exam's own
            // supplies, which no receipt line paid, are charged.
            if (!receipt.isEmpty()) {
                if (const auto taken = till.serve(receipt, code)) {
                    line.receipt = receipt;
                    line.cashier = *taken;
                    line.paidLineKnown = true;
                }
            }
        } else {
            continue;
        }
        out << line;
    }
    return out;
}

// Whether a save of the window draws on the patient's sponsor funds: the
// out-patient window's does (the in-patient window shows the funds and draws
// on none), while the walk has switched the set-up's funds on ("True").
template <class W>
bool drawsOnFunds()
{
    if constexpr (std::is_same_v<W, frmOutPatient>) {
        return gPDAF.trimmed() == QStringLiteral("True");
    }
    return false;
}

// The slip numbers the section counters last gave.
inline QString lastSlips()
{
    return gLastSlipXRay + u'|' + gLastSlipCT;
}

// The slip a save used: its receipt, else the number a counter gave it (for a
// counter that keeps no last number, the account's newest slip).
inline QString savedSlip(db::Connection &c, const QString &before, const QString &receipt,
                         const QString &idNum)
{
    if (!receipt.isEmpty()) {
        return receipt;
    }
    if (gLastSlipXRay != before.section(u'|', 0, 0)) {
        return gLastSlipXRay;
    }
    if (gLastSlipCT != before.section(u'|', 1, 1)) {
        return gLastSlipCT;
    }
    const QString bill = database::isAdmissionNumber(idNum)
                             ? QStringLiteral("billing.tbBillDailyBill")
                             : QStringLiteral("billing.tbBillOPDailyOut");
    return c.scalar(QStringLiteral("SELECT RefNum FROM ") + bill
                        + QStringLiteral(" WHERE TRIM(IDNum) = ? ORDER BY BillID DESC LIMIT 1"),
                    {idNum.trimmed()})
        .toText()
        .trimmed();
}

// Saves the window (`save` presses its button) and, when it saved, gives the
// till the lines it showed; a refused save gives back the receipt lines it
// would have served. True when it saved.
template <class W>
bool saveToTill(db::Connection &c, Till &till, W &w, const QString &idNum, bool doctorColumns,
                const std::function<void()> &save, const QString &receipt = {})
{
    till.open(c, idNum);
    const QString before = lastSlips();
    const QList<TillLine> lines = linesShown(w, till, doctorColumns, receipt);
    save();
    if (w.isLoaded()) {
        for (const TillLine &l : lines) {
            if (!l.receipt.isEmpty() && l.paidLineKnown) {
                till.cashierTook(receipt, l.item, l.cashier);
            }
        }
        return false;
    }
    for (const TillLine &l : lines) {
        EXPECT_TRUE(l.receipt.isEmpty() || l.paidLineKnown)
            << "served a line of " << l.item.toStdString() << " on " << receipt.toStdString()
            << " that the cashier did not take";
    }
    till.charged(idNum, savedSlip(c, before, receipt, idNum), lines, drawsOnFunds<W>());
    return true;
}

// The cashier takes an assessment's open lines with the receipt, each at what
// the assessment asks for it: the patient's money under the line's section
// (a doctor's fee paid at the cashier is the doctor's, no income).
inline void cashierTakes(db::Connection &c, Till &till, const QString &refNum,
                         const QString &receipt)
{
    for (const db::Row &r : c.select(QStringLiteral(
                                         "SELECT ItemID, Amount, IdNum, RevenueID"
                                         " FROM billing.tbCashAssessment"
                                         " WHERE RefNum = ? AND COALESCE(RecordStatus, '')"
                                         " NOT IN ('R', 'C') ORDER BY AssessID"),
                                     {refNum})) {
        const qint64 amount = database::moneyUnits(r[1].variant());
        till.cashierTook(receipt, r[0].toText(), amount);
        const QString section = r[3].toText().trimmed();
        if (!chargeentry::isDoctorFeeDepartment(section)) {
            till.cashierPaid(r[2].toText(), section, amount);
        }
    }
}

} // namespace dayofwork
