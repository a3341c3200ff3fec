/*
 * Checks charge lines and stops at the first refusal, with a message naming the line and, where
 * there is one, the field. figureRefusal decides on a single cell; the Enter checks and the sweep
 * over all coded lines both go through it, so a figure is judged alike in either place. The code
 * and doctor checks look things up in the database and send their refusals through refuseLineCell.
 * None of these functions changes the grid's cells; moving the cursor is left to the caller's
 * moveTo.
 */
#include "requests/chargeentry/LineFigures.h"

#include "data/DoctorLookups.h"
#include "lookups/clsRadiologist.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "pricing/TypedFigures.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace chargeentry {

namespace {

// "Line 2 (CHEST PA)": the line by its number and what it charges.
QString lineFiguresWhere(const ChargeGrid &grid, int row)
{
    const QString exam = grid.cell(row, col::Exam).trimmed();
    return u"Line "_s + QString::number(row)
           + (exam.isEmpty() ? QString() : u" ("_s + exam + u")"_s);
}

// The field by the grid's heading, or by what the column holds when the
// layout hides the heading.
QString lineFiguresField(const ChargeGrid &grid, int column)
{
    const QString heading = grid.cell(0, column).trimmed();
    if (!heading.isEmpty()) {
        return heading;
    }
    // Only figure columns may be passed: whatever is not price, quantity, amount or PFFee is named
    // ReaderFee.
    switch (column) {
    case col::Price:
        return u"Price"_s;
    case col::Quantity:
        return u"Quantity"_s;
    case col::Amount:
        return u"Amount"_s;
    default:
        return column == col::PFFee ? u"PFFee"_s : u"ReaderFee"_s;
    }
}

// "Line 2 (CHEST PA): " and the reason, under the title; the cursor then taken
// to the cell. Always true (refused).
bool refuseLineCell(const ChargeGrid &grid,
                    int row,
                    int column,
                    const QString &reason,
                    const QString &title,
                    const std::function<void(int row, int column)> &moveTo)
{
    forms::MsgBox(lineFiguresWhere(grid, row) + u": "_s + reason, forms::vbExclamation, title);
    // The message box comes first, so the cursor moves only after it; moveTo may be empty.
    if (moveTo) {
        moveTo(row, column);
    }
    return true;
}

bool lineFiguresCoded(const ChargeGrid &grid, int row)
{
    // A code of spaces alone counts as no code, so such a line is skipped by the sweeps.
    return !grid.cell(row, col::Code).trimmed().isEmpty();
}

// The doctor columns of the fees a layout charges, with their fee columns.
QList<std::pair<int, int>> lineFiguresFeeDoctors(const ChargeGrid &grid)
{
    QList<std::pair<int, int>> fees;
    const int reader = grid.columns().reader;
    // The reader's fee lies two columns right of the reader. With the reader in column 10 the fee
    // is in 12, so the grid needs at least 13 columns; otherwise the pair is left out.
    if (grid.options().itemReader && reader + 2 < grid.columns().count) {
        fees.append({reader, reader + 2});
    }
    if (grid.options().itemPF && col::PFFee < grid.columns().count) {
        fees.append({col::PF, col::PFFee});
    }
    return fees;
}

} // namespace

QList<int> figureColumns(const ChargeGrid &grid)
{
    // The order decides which figure is reported first: on a line with a bad price and a bad
    // quantity, the price is named.
    QList<int> columns{col::Price, col::Quantity, col::Amount};
    for (const auto &[doctor, fee] : lineFiguresFeeDoctors(grid)) {
        columns << fee;
    }
    return columns;
}

std::optional<QString> figureRefusal(const ChargeGrid &grid, int row, int column)
{
    // A column without a figure gives no refusal, so callers can pass whatever column the cursor
    // is in.
    if (!figureColumns(grid).contains(column)) {
        return std::nullopt;
    }
    const QString text = grid.cell(row, column);
    const auto refuse = [&](const QString &rule) {
        return pricing::figureRefusal(
            lineFiguresWhere(grid, row), lineFiguresField(grid, column), rule, text);
    };
    if (column == col::Quantity) {
        // A blanked quantity is refused as any other (a save that asks for a
        // missing quantity by name asks first); the exam's maximum is a check
        // of its own, which names the exam.
        if (text.trimmed().isEmpty()) {
            // Blank has its own wording, since there is no typed text to quote back.
            return lineFiguresWhere(grid, row) + u": the "_s + lineFiguresField(grid, column)
                   + u" is empty; it must be "_s + pricing::quantityRuleText() + u"."_s;
        }
        if (!pricing::typedQuantity(text)) {
            return refuse(pricing::quantityRuleText());
        }
        return std::nullopt;
    }
    // Price, amount and both fees share this one rule; only the quantity has another.
    if (!pricing::typedAmount(text)) {
        return refuse(pricing::amountRuleText());
    }
    return std::nullopt;
}

bool refuseTypedFigure(const ChargeGrid &grid, int row, int column, const QString &title)
{
    const auto refusal = figureRefusal(grid, row, column);
    if (!refusal) {
        return false;
    }
    forms::MsgBox(*refusal, forms::vbExclamation, title);
    return true;
}

bool refuseEnteredFigure(
    db::Connection &c, const ChargeGrid &grid, int row, int column, const QString &title)
{
    // The rule comes first, so the maximum is compared only with a quantity the rule accepts, and
    // the clerk sees one message at most.
    if (refuseTypedFigure(grid, row, column, title)) {
        return true;
    }
    if (column != col::Quantity) {
        return false;
    }
    const auto above = lineAboveMaximum(c, grid, row);
    if (above) {
        sayQuantityAboveMaximum(*above, title);
    }
    return above.has_value();
}

bool refuseTypedFigures(const ChargeGrid &grid,
                        const QString &title,
                        const std::function<void(int row, int column)> &moveTo)
{
    // The columns depend on the layout, not on the line, so they are worked out once for all rows.
    const QList<int> columns = figureColumns(grid);
    for (int row = 1; row < grid.grid().Rows(); ++row) {
        if (!lineFiguresCoded(grid, row)) {
            continue;
        }
        for (const int column : columns) {
            if (refuseTypedFigure(grid, row, column, title)) {
                // refuseTypedFigure shows the message but leaves the cursor, so the move is made
                // here.
                if (moveTo) {
                    moveTo(row, column);
                }
                return true;
            }
        }
    }
    return false;
}

bool refuseCodesNotPriced(db::Connection &c,
                          const ChargeGrid &grid,
                          const QString &title,
                          const std::function<void(int row, int column)> &moveTo)
{
    // The location column comes from the layout, because it is not the same in every grid.
    const int location = grid.columns().location;
    for (int row = 1; row < grid.grid().Rows(); ++row) {
        const QString code = grid.cell(row, col::Code).trimmed();
        const QString department = grid.cell(row, col::Department).trimmed();
        // Passes over lines that carry no exam code to check: uncoded lines, doctor's fee lines,
        // and supplies, known by a filled stock location.
        if (code.isEmpty() || isDoctorFeeDepartment(department)
            || !grid.cell(row, location).trimmed().isEmpty()) {
            continue;
        }
        QString refusal;
        const QList<ExamItem> items = examItemsWithCode(c, department, code);
        if (items.isEmpty()) {
            // No item under the code is a fault only where the department prices exams at all;
            // other departments' codes are let through.
            if (!departmentPricesExams(c, department)) {
                continue;
            }
            refusal = u"no exam of "_s + department + u" has the code \""_s + code + u"\"."_s;
        } else {
            // Takes the name on the line as what the clerk saw priced. Suppose the line shows
            // "CHEST PA" with code X1, but X1 is "SKULL": no item of X1 has the shown name, CHEST
            // PA is then found under C2, and the line is refused as "the code "X1" is SKULL". Had
            // the department no item called CHEST PA, the line would pass.
            const QString shown = grid.cell(row, col::Exam).trimmed();
            const auto isShown = [&](const ExamItem &item) {
                // Case is ignored here and in the code comparison below, so "Chest PA" matches
                // "CHEST PA".
                return item.name.compare(shown, Qt::CaseInsensitive) == 0;
            };
            const auto ofAnotherCode = [&](const ExamItem &item) {
                return item.code.compare(code, Qt::CaseInsensitive) != 0;
            };
            // A name no item of the department carries (a ward's own wording)
            // names no other exam: the code stands.
            if (!shown.isEmpty() && std::none_of(items.begin(), items.end(), isShown)) {
                const QList<ExamItem> named = examItemsNamed(c, department, shown);
                if (std::any_of(named.begin(), named.end(), ofAnotherCode)) {
                    // A code may have several items; the message names the first.
                    refusal = u"the code \""_s + code + u"\" is "_s + items.front().name
                              + u", not the exam priced on the line."_s;
                }
            }
        }
        if (!refusal.isEmpty()) {
            return refuseLineCell(
                grid, row, col::Code, refusal + u" Enter the exam's code again."_s, title, moveTo);
        }
    }
    return false;
}

bool refuseUnknownFeeDoctors(db::Connection &c,
                             const ChargeGrid &grid,
                             const QString &title,
                             const std::function<void(int row, int column)> &moveTo)
{
    const auto fees = lineFiguresFeeDoctors(grid);
    for (int row = 1; row < grid.grid().Rows(); ++row) {
        if (!lineFiguresCoded(grid, row)) {
            continue;
        }
        // A doctor's fee line charges the doctor its code names: a code the
        // look-up refused charges no fee.
        const QString feeDoctor = grid.cell(row, col::Code).trimmed();
        // The fee line's own code is checked against the doctor master, whereas the reader and PF
        // codes below must be a radiologist's.
        if (isDoctorFeeDepartment(grid.cell(row, col::Department).trimmed())
            && !ModFunc::DoctorExists(c, feeDoctor)) {
            return refuseLineCell(grid,
                                  row,
                                  col::Code,
                                  u"no doctor has the code \""_s + feeDoctor
                                      + u"\" of the fee. Enter a doctor's code."_s,
                                  title,
                                  moveTo);
        }
        for (const auto &[doctor, fee] : fees) {
            const QString code = grid.cell(row, doctor).trimmed();
            // A fee that is not a valid amount is passed over here; linesChargeable runs
            // refuseTypedFigures first, which reports it.
            const auto amount = pricing::typedAmount(grid.cell(row, fee));
            // The radiologist look-up stands last, so it runs only when a doctor is named and the
            // fee is not zero. An unknown reader with a fee of 0 is therefore accepted, as nothing
            // is charged to that code.
            if (!namesDoctor(code) || !amount || amount->isZero()
                || clsRadiologist::IsRadiologist(c, code)) {
                continue;
            }
            // The cursor goes to the doctor's cell, not the fee's, since the code is what has to
            // be corrected.
            return refuseLineCell(grid,
                                  row,
                                  doctor,
                                  u"no doctor has the code \""_s + code + u"\" of the "_s
                                      + lineFiguresField(grid, fee)
                                      + u". Enter a doctor's code, or 0 for none."_s,
                                  title,
                                  moveTo);
        }
    }
    return false;
}

bool entriesToSave(const ChargeGrid &grid, bool codeToo)
{
    for (int row = 1; row < grid.grid().Rows(); ++row) {
        if (!grid.cell(row, col::Exam).isEmpty()
            && (!codeToo || !grid.cell(row, col::Code).isEmpty())) {
            return true;
        }
    }
    forms::MsgBox(u"There are no entries to be saved."_s, forms::vbExclamation, QString());
    return false;
}

} // namespace chargeentry
