// Every way a charge cell ends, in the four charge windows, typed by keys over
// the demo hospital: the clerk types over a cell of a priced exam line or of a
// doctor's fee line, then ends the cell with Enter, Tab, Esc, a click on
// another cell, Save, Save/Print, Send for Payment or the close button. Enter,
// Tab and a click settle the typing as Enter does (taken, or refused with a
// message and the line as it was); Esc puts back what the cell showed; a
// button first settles, and when that changed what the window shows it
// writes nothing and waits. Whatever the road, the save that closes the window
// charges exactly the total the window showed when it was pressed, the exam's
// quantity as the grid showed it, and a refused code is charged to nobody.
#include "ChargeWindows.h"
#include "DayOfWork.h"
#include "MainWindowFixture.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;
using dayofwork::Desk;
namespace col = chargeentry::col;
namespace acol = chargeentry::assesscol;

namespace {

enum class Gesture { Enter, Tab, Esc, Click, Save, Print, SendForPayment, Close };

const char *gestureName(Gesture g)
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
};

class EveryWayACellEndsTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startAsPriceKeeper();
    }

    static void answerTheDay(Desk &desk)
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

    qint64 charged(const QString &account) { return chargewindows::chargedUnits(db(), account); }

    // The road: the exam line and the doctor's fee line typed in, the cell
    // reached and typed over, the gesture, then Save pressed (Esc first when
    // the box still holds a refused entry) until the window closes.
    template <class W, class Open, class Total>
    Road play(Open open,
              const QString &account,
              Total total,
              const CellKeys &cell,
              Gesture gesture,
              const QList<int> &noDoctorCols)
    {
        Road road;
        Desk desk;
        answerTheDay(desk);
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
        const auto press = [&](const std::function<void()> &button) {
            road.shown = total(win);
            road.quantity = win.grdTable->TextMatrix(1, col::Quantity);
            road.code = win.grdTable->TextMatrix(1, col::Code);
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
            press([&] { win.cmdSave_Click(); });
            break;
        case Gesture::Print:
            press([&] { win.cmdPrint_Click(); });
            break;
        case Gesture::SendForPayment:
            if constexpr (requires { win.cmdSendPayment_Click(); }) {
                press([&] { win.cmdSendPayment_Click(); });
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
            press([&] { win.cmdSave_Click(); });
            if (win.isVisible()) {
                EXPECT_EQ(charged(account), was) << "wrote and stayed open";
            }
        }
        road.closed = !win.isVisible();
        road.charged = charged(account) - chargedBefore;
        road.messages = desk.shown;
        return road;
    }

    // Every gesture over every cell of a window: Tab and a click leave the
    // line and the total Enter leaves; each road closes with a save that
    // charged what was shown when it was pressed; an Esc road charges what was
    // shown before the typing; a refused entry is charged to nobody.
    template <class W, class Open, class Total>
    void everyWay(Open open,
                  const QString &account,
                  Total total,
                  const QList<CellKeys> &cells,
                  const QList<Gesture> &gestures,
                  const QList<int> &noDoctorCols)
    {
        // The books balance before the first road; after each, what is owed is
        // compared on the accounts the road changed, every other rule over
        // the whole books.
        EXPECT_TRUE(accountcheck::booksBalance(db()));
        accountcheck::Baseline books = accountcheck::takeBaseline(db());
        for (const CellKeys &cell : cells) {
            // What Enter left, which Tab and a click leave too.
            std::optional<Road> entered;
            for (const Gesture g : gestures) {
                SCOPED_TRACE(std::string(cell.kind) + " \"" + cell.typed.toStdString() + "\", "
                             + gestureName(g));
                const int linesBefore = linesOf(cell.typed, account);
                // The exam lines charged at quantity 1 and at 3 so far.
                const auto examLines = [&](const QString &quantity) {
                    return linesOf(u"XR001"_s, account, quantity.toInt());
                };
                const std::map<QString, int> examLinesBefore
                    = {{u"1"_s, examLines(u"1"_s)}, {u"3"_s, examLines(u"3"_s)}};
                const Road r = play<W>(open, account, total, cell, g, noDoctorCols);
                if (g == Gesture::Enter) {
                    entered = r;
                } else if ((g == Gesture::Tab || g == Gesture::Click) && entered) {
                    EXPECT_EQ(r.settledTotal, entered->settledTotal) << "Enter showed another total";
                    EXPECT_EQ(r.settledLine, entered->settledLine) << "Enter left another line";
                }
                // A fee's price refused or given up leaves a line the save
                // refuses (a fee without its price): then nothing is written.
                EXPECT_TRUE(
                    r.closed
                    || ((cell.refused || (cell.row == 2 && g == Gesture::Esc)) && r.charged == 0))
                    << r.messages.join(u" | "_s).toStdString();
                if (g == Gesture::Close) {
                    EXPECT_EQ(r.charged, 0);
                    continue;
                }
                if (r.closed) {
                    EXPECT_EQ(ris::Currency::fromUnits(r.charged).toText(), units(r.shown))
                        << r.messages.join(u" | "_s).toStdString();
                    // The exam charged at the quantity the grid showed.
                    if (r.code == u"XR001"_s && examLinesBefore.contains(r.quantity)) {
                        EXPECT_GT(examLines(r.quantity), examLinesBefore.at(r.quantity))
                            << "no XR001 line of quantity " << r.quantity.toStdString();
                    }
                }
                if (cell.column == col::Code) {
                    // A typed code is charged only as the look-up took it.
                    EXPECT_EQ(linesOf(cell.typed, account) > linesBefore,
                              !cell.refused && g != Gesture::Esc && g != Gesture::Close);
                }
                EXPECT_TRUE(accountcheck::booksBalance(db(), books));
            }
        }
    }

    // The lines charged under an item code: assessed, or requested on the account.
    // With a quantity, only the lines of that quantity.
    int linesOf(const QString &item, const QString &account, int quantity = -1)
    {
        const QString ofQuantity
            = quantity < 0 ? QString()
                           : u" AND CAST(Quantity AS INTEGER) = "_s + QString::number(quantity);
        return db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"
                           u" WHERE TRIM(ItemID) = ?"_s
                               + ofQuantity,
                           {item})
                   .toInt()
               + db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                             u" WHERE TRIM(ItemID) = ? AND TRIM(IdNum) = ?"_s
                                 + ofQuantity,
                             {item, account})
                     .toInt();
    }

    static QString units(const QString &money)
    {
        return ris::Currency::fromText(QString(money).remove(u','))
            .value_or(ris::Currency())
            .toText();
    }
};

const QList<Gesture> kAllGestures = {Gesture::Enter,
                                     Gesture::Tab,
                                     Gesture::Esc,
                                     Gesture::Click,
                                     Gesture::Save,
                                     Gesture::Print,
                                     Gesture::SendForPayment,
                                     Gesture::Close};

// The windows without Send for Payment.
const QList<Gesture> kSaveOnlyGestures = {Gesture::Enter,
                                          Gesture::Tab,
                                          Gesture::Esc,
                                          Gesture::Click,
                                          Gesture::Save,
                                          Gesture::Print,
                                          Gesture::Close};

// The cells of an exam line with its reader (code, name and fee from the
// column given), and of a doctor's fee line.
QList<CellKeys> examAndFeeCells(int reader)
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
QList<CellKeys> requestCells()
{
    return examAndFeeCells(col::Reader) + QList<CellKeys>{
        {"PF", 1, col::PF, u"D1002"_s, false},
        {"PF's fee", 1, col::PFFee, u"300"_s, false, {{col::PF, u"D1002"_s}}},
        {"type", 1, col::Routine, u"Stat"_s, false},
    };
}

TEST_P(EveryWayACellEndsTest, EveryWayACellEndsOutPatient)
{
    everyWay<frmOutPatient>([] { return chargewindows::outPatient(); },
                            u"26030001B"_s,
                            [](frmOutPatient &w) { return w.txtTotal->text(); },
                            requestCells(),
                            kAllGestures,
                            {col::Reader, col::PF});
}

TEST_P(EveryWayACellEndsTest, EveryWayACellEndsInPatient)
{
    everyWay<frmInPatient>([] { return chargewindows::inPatient(); },
                           u"2603000005"_s,
                           [](frmInPatient &w) { return w.txtTotal->text(); },
                           requestCells(),
                           kAllGestures,
                           {col::Reader, col::PF});
}

TEST_P(EveryWayACellEndsTest, EveryWayACellEndsAssessment)
{
    // The reader's columns shown (the department's option) and the exams'
    // quantity open to typing up to five (the price list's and the master's),
    // so every cell kind is there.
    gEnableRadioPF = true;
    db().execute(u"UPDATE radiology.tbRadioOptions SET EnableRadioPF = '1'"_s);
    db().execute(u"UPDATE radiology.tbBillExamListing SET OpenQuantity = '1'"
                 u" WHERE RevenueID = 'XR' AND ItemID IN ('XR001', 'XR002')"_s);
    db().execute(u"UPDATE build_file.tbCoXrayExam SET MaxQty = '5'"
                 u" WHERE XrayExamID IN ('XR001', 'XR002')"_s);
    everyWay<frmAssess>([] { return chargewindows::assessment(); },
                        u"26030001B"_s,
                        [](frmAssess &w) { return w.txtGross->text(); },
                        examAndFeeCells(acol::Reader),
                        kSaveOnlyGestures,
                        {acol::Reader});
}

TEST_P(EveryWayACellEndsTest, EveryWayACellEndsLateCharge)
{
    const QList<CellKeys> cells = {
        {"code", 1, col::Code, u"XR002"_s, false},
        {"code", 1, col::Code, u"ZZZ999"_s, true},
        {"amount", 1, col::Amount, u"2000"_s, false},
        {"amount", 1, col::Amount, u"1.2.3"_s, true},
        // A fee's amount is its price times the quantity typed after it.
        {"quantity of a fee", 2, col::Quantity, u"2"_s, false, {{col::Price, u"500"_s}}},
        {"quantity of a fee", 2, col::Quantity, u"1.2.3"_s, true, {{col::Price, u"500"_s}}},
    };
    everyWay<frmReceivableEntry>([] { return chargewindows::lateCharge(); },
                                 u"26020005B"_s,
                                 [](frmReceivableEntry &w) { return w.txtTotal->text(); },
                                 cells,
                                 kSaveOnlyGestures,
                                 {});
}

// In a running event loop, as the program takes the clerk's keys and mouse
// (the grid takes the focus as the click lands, the press and release come in
// turn), a code typed over the exam of an assessment and left by a click on
// another cell (of its own line or of its film's) is settled as Enter settles
// it: the same exam, price, film line and gross, for a registered out-patient
// and for a walk-in.
TEST_P(EveryWayACellEndsTest, AClickInTheEventLoopSettlesAsEnterAssessment)
{
    const auto run = [](const std::function<void()> &step) {
        QTimer::singleShot(0, step);
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    };
    struct Settled
    {
        QString gross;
        QStringList lines;
        QStringList messages;
    };
    // click: the line clicked (0 for Enter).
    const auto play = [&](bool walkIn, int click) {
        Settled s;
        Desk desk;
        answerTheDay(desk);
        auto w = chargewindows::assessment();
        if (walkIn) {
            w->optWalkin->setValue(true);
            w->txtSname->setText(u"DELA CRUZ"_s);
            w->txtFname->setText(u"JUAN"_s);
            w->txtHospNum->setText(u"T2"_s);
            w->txtIDNum->setText(u"CASH"_s);
            w->fraExams->setEnabled(true);
        }
        if (!dayofwork::typeLine(
                *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, {acol::Reader})) {
            ADD_FAILURE() << "the exam line was not taken";
            return s;
        }
        chargewindows::goTo(*w, 1, col::Code);
        for (const QChar c : u"XR002"_s) {
            run([&] {
                QCoreApplication::postEvent(
                    w->txtEntry, new QKeyEvent(QEvent::KeyPress, c.unicode(), Qt::NoModifier, c));
            });
        }
        if (click) {
            forms::FlexGrid &g = *w->grdTable;
            const QPointF point = g.visualRect(g.model()->index(click, col::Exam)).center();
            const QPointF global = g.viewport()->mapToGlobal(point);
            run([&] {
                g.setFocus(Qt::MouseFocusReason);
                for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QCoreApplication::postEvent(
                        g.viewport(),
                        new QMouseEvent(type,
                                        point,
                                        global,
                                        Qt::LeftButton,
                                        type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                         : Qt::NoButton,
                                        Qt::NoModifier));
                }
            });
        } else {
            run([&] {
                QCoreApplication::postEvent(
                    w->txtEntry,
                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s));
            });
        }
        run([] {});
        s.messages = desk.shown;
        s.gross = w->txtGross->text();
        for (int r = 1; r < w->grdTable->Rows(); ++r) {
            QStringList cells;
            for (const int c : {col::Department, col::Code, col::Exam, col::Price, col::Amount}) {
                cells << w->grdTable->TextMatrix(r, c);
            }
            s.lines << cells.join(u' ');
        }
        return s;
    };
    for (const bool walkIn : {false, true}) {
        SCOPED_TRACE(walkIn ? "walk-in" : "out-patient");
        const Settled entered = play(walkIn, 0);
        EXPECT_TRUE(entered.lines.value(0).startsWith(u"XR XR002 SKULL APL"_s))
            << entered.lines.join(u" | "_s).toStdString() << " "
            << entered.messages.join(u" | "_s).toStdString();
        // A click on the exam's own line, and on the film line below it.
        for (const int line : {1, 2}) {
            const Settled clicked = play(walkIn, line);
            EXPECT_EQ(clicked.gross, entered.gross) << "a click on line " << line;
            EXPECT_EQ(clicked.lines, entered.lines) << "a click on line " << line;
        }
    }
}

} // namespace

RIS_INSTANTIATE_DB_TEST(EveryWayACellEndsTest);
