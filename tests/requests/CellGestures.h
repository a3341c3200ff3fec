// The gestures that end a charge cell, played by keys over the demo hospital
// in the four charge windows: the clerk types over a cell of a priced exam
// line (XR001 in line 1) or of a doctor's fee line (line 2), then ends the
// cell with Enter, Tab, Esc, a click on another cell, Save, Save/Print, Send
// for Payment or the close button, and presses Save until the window closes.
// Shared by the gesture tables of the charge windows and the day-of-work walk.
#pragma once

#include "ChargeWindows.h"
#include "DayOfWork.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/CellEntry.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/RadioSetup.h"

#include <gtest/gtest.h>

#include <functional>

namespace cellgestures {

using namespace Qt::StringLiterals;
using dayofwork::Desk;
namespace col = chargeentry::col;
namespace acol = chargeentry::assesscol;

enum class Gesture { Enter, Tab, Esc, Click, Save, Print, SendForPayment, Close };

inline const char *gestureName(Gesture g)
{
    switch (g) {
    case Gesture::Enter:
        return "Enter";
    case Gesture::Tab:
        return "Tab";
    case Gesture::Esc:
        return "Esc";
    case Gesture::Click:
        return "a click on another cell";
    case Gesture::Save:
        return "Save";
    case Gesture::Print:
        return "Save/Print";
    case Gesture::SendForPayment:
        return "Send for Payment";
    case Gesture::Close:
        return "the close button";
    }
    return "";
}

// A cell of one kind, reached from the exam line XR001 (row 1) or a doctor's
// fee line (row 2), and what the clerk types over it.
struct CellKeys
{
    const char *kind;
    int row;
    int column;
    QString typed; // for the type box: the choice
    bool refused;  // Enter refuses it: the line stays as it was
    // Cells to confirm with Enter before it (a reader before the reader's fee).
    QList<std::pair<int, QString>> before = {};
};

// What one road came to.
struct Road
{
    bool closed = false;
    qint64 charged = 0; // added to the books, in ten-thousandths
    QString shown;      // the total shown when the closing press was made
    QString quantity;   // the exam line's code and quantity the grid showed then
    QString code;
    QStringList messages; // every box shown
    // After Enter, Tab or a click: the total and the line's code and figures.
    QString settledTotal;
    QStringList settledLine;
    // The button of the last press (Save after the gesture's own), and whether any.
    Gesture pressed = Gesture::Close;
    bool anyPress = false;
};

// The boxes the roads meet, with the clerk's answers.
inline void answerTheGestures(Desk &desk)
{
    desk.answer(u"was already charged with"_s)
        .answer(u"Requests have been saved."_s)
        .answer(u"Payment will be made first in the cashier"_s, forms::vbYes)
        .answer(u"The cashier does not collect professional fees"_s, forms::vbYes)
        .answer(u"Abandon"_s, forms::vbYes)
        .answer(u"Item does not exists."_s)
        .answer(u"Invalid Code."_s)
        .answer(u"must be "_s)
        .answer(u"quantity for"_s)
        .closing(u"frmPDAF"_s)
        .on(u"frmSearch"_s,
            [](forms::Form &f) { chargewindows::pick(static_cast<frmSearch &>(f)); });
}

// The road: the exam line and the doctor's fee line typed in, the cell
// reached and typed over, the gesture, then Save pressed (Esc first when
// the box still holds a refused entry) until the window closes.
// pressing(window) runs just before each press of Save, Save/Print or Send
// for Payment (the walk's till reads the lines the window shows then).
template <class W, class Open, class Total>
Road play(db::Connection &c,
          Open open,
          const QString &account,
          Total total,
          const CellKeys &cell,
          Gesture gesture,
          const QList<int> &noDoctorCols,
          const std::function<void(W &)> &pressing = {})
{
    const auto charged = [&c](const QString &of) { return chargewindows::chargedUnits(c, of); };
    Road road;
    Desk desk;
    answerTheGestures(desk);
    auto w = open();
    W &win = *w;
    if (!dayofwork::typeLine(
            win, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, noDoctorCols)) {
        ADD_FAILURE() << "the exam line was not taken";
        return road;
    }
    if (cell.row == 2 && !chargewindows::typeFeeLine(win, 2)) {
        ADD_FAILURE() << "the fee line was not taken";
        return road;
    }
    chargewindows::goTo(
        win, cell.row, cell.before.isEmpty() ? cell.column : cell.before.front().first);
    for (const auto &[column, text] : cell.before) {
        EXPECT_EQ(win.grdTable->Col(), column);
        chargewindows::typeKeys(win, text);
        chargewindows::pressKey(win.txtEntry, Qt::Key_Return);
    }
    if (win.grdTable->Row() != cell.row || win.grdTable->Col() != cell.column) {
        ADD_FAILURE() << "the cursor is at " << win.grdTable->Row() << ", "
                      << win.grdTable->Col();
        return road;
    }
    const QString cellBefore = win.grdTable->TextMatrix(cell.row, cell.column);
    const QString totalBefore = total(win);
    const qint64 chargedBefore = charged(account);
    const bool typeBox = cell.column == col::Routine;
    if (typeBox) {
        chargewindows::chooseType(win, cell.typed);
    } else {
        chargewindows::typeKeys(win, cell.typed);
    }
    const int shownBefore = int(desk.shown.size());
    QWidget *box = win.txtEntry;
    if constexpr (requires { win.cmbType; }) {
        if (typeBox) {
            box = win.cmbType;
        }
    }
    const auto press = [&](Gesture pressed, const std::function<void()> &button) {
        road.shown = total(win);
        road.quantity = win.grdTable->TextMatrix(1, col::Quantity);
        road.code = win.grdTable->TextMatrix(1, col::Code);
        road.pressed = pressed;
        road.anyPress = true;
        if (pressing) {
            pressing(win);
        }
        button();
    };
    switch (gesture) {
    case Gesture::Enter:
        chargewindows::pressKey(box, Qt::Key_Return);
        break;
    case Gesture::Tab:
        chargewindows::pressKey(box, Qt::Key_Tab);
        break;
    case Gesture::Esc:
        chargewindows::pressKey(box, Qt::Key_Escape);
        break;
    case Gesture::Click:
        chargewindows::clickCell(win, 1, col::Exam);
        break;
    case Gesture::Save:
        press(Gesture::Save, [&] { win.cmdSave_Click(); });
        break;
    case Gesture::Print:
        press(Gesture::Print, [&] { win.cmdPrint_Click(); });
        break;
    case Gesture::SendForPayment:
        if constexpr (requires { win.cmdSendPayment_Click(); }) {
            press(Gesture::SendForPayment, [&] { win.cmdSendPayment_Click(); });
        }
        break;
    case Gesture::Close:
        win.cmdClose_Click();
        road.closed = !win.isVisible();
        road.charged = charged(account) - chargedBefore;
        road.messages = desk.shown;
        return road;
    }
    if (gesture == Gesture::Enter || gesture == Gesture::Tab || gesture == Gesture::Click) {
        road.settledTotal = total(win);
        for (const int column : {col::Code, col::Exam, col::Price, col::Quantity, col::Amount}) {
            road.settledLine << win.grdTable->TextMatrix(cell.row, column);
        }
    }
    const bool button = gesture == Gesture::Save || gesture == Gesture::Print
                        || gesture == Gesture::SendForPayment;
    if (button) {
        // The first press settles the typing: it writes nothing, since
        // settling changed what the window shows or was refused.
        EXPECT_TRUE(win.isVisible()) << "wrote at once " << road.shown.toStdString();
        EXPECT_EQ(charged(account), chargedBefore);
    }
    if (gesture == Gesture::Esc) {
        EXPECT_EQ(win.grdTable->TextMatrix(cell.row, cell.column), cellBefore);
        EXPECT_EQ(total(win), totalBefore);
    } else if (cell.refused) {
        // Said, and the line as it was; the box keeps the typing.
        EXPECT_GT(desk.shown.size(), shownBefore) << "refused without a word";
        EXPECT_EQ(win.grdTable->TextMatrix(cell.row, cell.column), cellBefore);
        EXPECT_EQ(total(win), totalBefore);
        if (!typeBox) {
            EXPECT_EQ(win.txtEntry->text(), cell.typed);
        }
    } else {
        EXPECT_TRUE(
            chargeentry::sameEntry(cell.typed, win.grdTable->TextMatrix(cell.row, cell.column))
            || (typeBox && win.grdTable->TextMatrix(cell.row, col::Routine) != cellBefore))
            << "the cell shows "
            << win.grdTable->TextMatrix(cell.row, cell.column).toStdString();
    }
    for (int presses = 0; presses < 3 && win.isVisible(); ++presses) {
        if (chargewindows::unsettled(win)) {
            chargewindows::pressKey(box, Qt::Key_Escape); // the clerk gives the typing up
        }
        const qint64 was = charged(account);
        press(Gesture::Save, [&] { win.cmdSave_Click(); });
        if (win.isVisible()) {
            EXPECT_EQ(charged(account), was) << "wrote and stayed open";
        }
    }
    road.closed = !win.isVisible();
    road.charged = charged(account) - chargedBefore;
    road.messages = desk.shown;
    return road;
}

// The total shown as money text ("1,450.00" as "1450.00").
inline QString units(const QString &money)
{
    return ris::Currency::fromText(QString(money).remove(u','))
        .value_or(ris::Currency())
        .toText();
}

// What every road holds to: it closes with a save that charged what was shown
// when it was pressed, or (a refused entry, or a fee's price given up with
// Esc, which leaves a fee the save refuses) it writes nothing; the close button
// writes nothing.
inline void expectChargedAsShown(const Road &r, const CellKeys &cell, Gesture g)
{
    EXPECT_TRUE(r.closed
                || ((cell.refused || (cell.row == 2 && g == Gesture::Esc)) && r.charged == 0))
        << r.messages.join(u" | "_s).toStdString();
    if (g == Gesture::Close) {
        EXPECT_EQ(r.charged, 0);
    } else if (r.closed) {
        EXPECT_EQ(ris::Currency::fromUnits(r.charged).toText(), units(r.shown))
            << r.messages.join(u" | "_s).toStdString();
    }
}

inline const QList<Gesture> kAllGestures = {Gesture::Enter,
                                     Gesture::Tab,
                                     Gesture::Esc,
                                     Gesture::Click,
                                     Gesture::Save,
                                     Gesture::Print,
                                     Gesture::SendForPayment,
                                     Gesture::Close};

// The windows without Send for Payment.
inline const QList<Gesture> kSaveOnlyGestures = {Gesture::Enter,
                                          Gesture::Tab,
                                          Gesture::Esc,
                                          Gesture::Click,
                                          Gesture::Save,
                                          Gesture::Print,
                                          Gesture::Close};

// The cells of an exam line with its reader (code, name and fee from the
// column given), and of a doctor's fee line.
inline QList<CellKeys> examAndFeeCells(int reader)
{
    const int fee = reader + 2;
    return {
        {"code", 1, col::Code, u"XR002"_s, false},
        {"code", 1, col::Code, u"ZZZ999"_s, true},
        {"quantity", 1, col::Quantity, u"3"_s, false},
        {"quantity", 1, col::Quantity, u"1.2.3"_s, true},
        {"reader", 1, reader, u"D1001"_s, false},
        {"reader", 1, reader, u"D2001"_s, true},
        {"reader's fee", 1, fee, u"200"_s, false, {{reader, u"D1001"_s}}},
        {"reader's fee", 1, fee, u"1e3"_s, true, {{reader, u"D1001"_s}}},
        {"price of a fee", 2, col::Price, u"500"_s, false},
        {"price of a fee", 2, col::Price, u"+5"_s, true},
    };
}

// The cells of the out-patient and in-patient grids (one layout).
inline QList<CellKeys> requestCells()
{
    return examAndFeeCells(col::Reader) + QList<CellKeys>{
        {"PF", 1, col::PF, u"D1002"_s, false},
        {"PF's fee", 1, col::PFFee, u"300"_s, false, {{col::PF, u"D1002"_s}}},
        {"type", 1, col::Routine, u"Stat"_s, false},
    };
}

// The late-charge grid: the exam's amount may be typed; a fee's amount is its
// price times the quantity typed after it.
inline QList<CellKeys> lateChargeCells()
{
    return {
        {"code", 1, col::Code, u"XR002"_s, false},
        {"code", 1, col::Code, u"ZZZ999"_s, true},
        {"amount", 1, col::Amount, u"2000"_s, false},
        {"amount", 1, col::Amount, u"1.2.3"_s, true},
        {"quantity of a fee", 2, col::Quantity, u"2"_s, false, {{col::Price, u"500"_s}}},
        {"quantity of a fee", 2, col::Quantity, u"1.2.3"_s, true, {{col::Price, u"500"_s}}},
    };
}

// The assessment with every cell kind: the reader's columns shown (the
// department's option, read at start-up) and the exams' quantity open to
// typing up to five (the price list's and the master's). Gives the step that
// puts them back as they were.
inline std::function<void()> openAssessmentCells(db::Connection &c)
{
    const bool readerShown = gEnableRadioPF;
    const db::Rows listing = c.select(u"SELECT ItemID, OpenQuantity FROM radiology.tbBillExamListing"
                                      u" WHERE RevenueID = 'XR' AND ItemID IN ('XR001', 'XR002')"_s);
    const db::Rows master = c.select(u"SELECT XrayExamID, MaxQty FROM build_file.tbCoXrayExam"
                                     u" WHERE XrayExamID IN ('XR001', 'XR002')"_s);
    gEnableRadioPF = true;
    c.execute(u"UPDATE radiology.tbBillExamListing SET OpenQuantity = '1'"
              u" WHERE RevenueID = 'XR' AND ItemID IN ('XR001', 'XR002')"_s);
    c.execute(u"UPDATE build_file.tbCoXrayExam SET MaxQty = '5'"
              u" WHERE XrayExamID IN ('XR001', 'XR002')"_s);
    return [&c, readerShown, listing, master] {
        gEnableRadioPF = readerShown;
        for (const db::Row &r : listing) {
            c.execute(u"UPDATE radiology.tbBillExamListing SET OpenQuantity = ?"
                      u" WHERE RevenueID = 'XR' AND ItemID = ?"_s,
                      {r[u"OpenQuantity"_s].variant(), r[u"ItemID"_s].toText()});
        }
        for (const db::Row &r : master) {
            c.execute(u"UPDATE build_file.tbCoXrayExam SET MaxQty = ? WHERE XrayExamID = ?"_s,
                      {r[u"MaxQty"_s].variant(), r[u"XrayExamID"_s].toText()});
        }
    };
}

} // namespace cellgestures
