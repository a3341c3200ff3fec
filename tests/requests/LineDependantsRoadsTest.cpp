// A charge line's dependants on the roads a clerk takes that the first tests
// of them did not: the film line itself clicked into, Tab, an exam replaced
// twice, a film line whose quantity the clerk typed, twins of one exam, the
// late-charge window, odd quantities typed and pasted, Send for Payment pressed
// twice, and a Save pressed once after a refused settle. Typed by keys in a
// running event loop over the demo hospital; each save is held to figures
// worked by hand from the masters: XR001 CHEST PA 450.00 with its film
// FLM1417 at 85.00 and its build supply FLM1417 x1; XR002 SKULL APL 600.00
// with its film FLM1014 at 60.00 and its build supply FLM1014 x2; XR003 PLAIN
// ABDOMEN 500.00 with neither.
#include "CellGestures.h"
#include "ChargeWindows.h"
#include "DayOfWork.h"
#include "LineDependantsFixture.h"
#include "LoopKeys.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "support/AccountCheck.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using dayofwork::Desk;
namespace col = chargeentry::col;
namespace acol = chargeentry::assesscol;

namespace {

// Item -> (quantity, amount) in ten-thousandths, summed.
using Lines = QMap<QString, std::pair<qint64, qint64>>;

qint64 money(const char *text)
{
    return ris::Currency::fromText(QString::fromLatin1(text)).value_or(ris::Currency()).units();
}

class LineDependantsRoadsTest : public linedependants::Fixture
{
protected:
    QMap<qint64, std::pair<QString, std::pair<qint64, qint64>>> assessments()
    {
        QMap<qint64, std::pair<QString, std::pair<qint64, qint64>>> out;
        for (const db::Row &r : db().select(
                 u"SELECT AssessID, ItemID, CAST(ROUND(Quantity * 10000) AS BIGINT) AS Q,"
                 u" CAST(ROUND(Amount * 10000) AS BIGINT) AS A FROM billing.tbCashAssessment"_s)) {
            out.insert(r[u"AssessID"_s].toInt(),
                       {r[u"ItemID"_s].toText().trimmed(),
                        {r[u"Q"_s].toInt(), r[u"A"_s].toInt()}});
        }
        return out;
    }

    // The assessment lines written since `before`, by item.
    Lines assessedSince(const QMap<qint64, std::pair<QString, std::pair<qint64, qint64>>> &before)
    {
        Lines out;
        const auto now = assessments();
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (!before.contains(it.key())) {
                out[it->first].first += it->second.first;
                out[it->first].second += it->second.second;
            }
        }
        return out;
    }


    // An assessment with XR001 on line 1 (its film brought onto line 2).
    std::unique_ptr<frmAssess> assessmentOfXR001()
    {
        auto w = chargewindows::assessment();
        EXPECT_TRUE(dayofwork::typeLine(
            *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, {acol::Reader}));
        EXPECT_EQ(w->grdTable->TextMatrix(2, col::Code).trimmed(), u"FLM1417"_s);
        return w;
    }

    static void typeOverCode(frmAssess &w, int row, const QString &exam)
    {
        chargewindows::goTo(w, row, col::Code);
        w.txtEntry->selectAll();
        loopkeys::typeText(w.txtEntry, exam);
    }
};

// Each road of the assessment ends with Save until the window closes; the
// cashier is sent exactly the lines worked out by hand, and what was shown.
TEST_P(LineDependantsRoadsTest, TheAssessmentsFilmOnRoadsOutsideTheGestureTable)
{
    const auto restore = cellgestures::openAssessmentCells(db());
    struct Road
    {
        const char *name;
        std::function<void(LineDependantsRoadsTest &, frmAssess &)> play;
        Lines expected; // item -> (quantity, amount)
    };
    const qint64 one = 10000;
    const QList<Road> roads{
        {"XR002 typed over, left by Tab",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             typeOverCode(w, 1, u"XR002"_s);
             loopkeys::pressKey(w.txtEntry, Qt::Key_Tab);
         },
         {{u"XR002"_s, {one, money("600")}}, {u"FLM1014"_s, {one, money("60")}}}},
        {"XR002 typed over, left by a click on the film line's code, Enter there",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             typeOverCode(w, 1, u"XR002"_s);
             loopkeys::clickCell(*w.grdTable, 2, col::Code);
             if (w.txtEntry->isVisible()) {
                 loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
             }
         },
         {{u"XR002"_s, {one, money("600")}}, {u"FLM1014"_s, {one, money("60")}}}},
        {"XR002 typed over, left by a click on the film line's quantity, Enter there",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             typeOverCode(w, 1, u"XR002"_s);
             loopkeys::clickCell(*w.grdTable, 2, col::Quantity);
             if (w.txtEntry->isVisible()) {
                 loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
             }
         },
         {{u"XR002"_s, {one, money("600")}}, {u"FLM1014"_s, {one, money("60")}}}},
        {"XR003 by Enter, then XR002 by Enter",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             typeOverCode(w, 1, u"XR003"_s);
             loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
             typeOverCode(w, 1, u"XR002"_s);
             loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
         },
         {{u"XR002"_s, {one, money("600")}}, {u"FLM1014"_s, {one, money("60")}}}},
        {"XR002 by a click, then XR001 again by a click",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             typeOverCode(w, 1, u"XR002"_s);
             loopkeys::clickCell(*w.grdTable, 2, col::Exam);
             typeOverCode(w, 1, u"XR001"_s);
             loopkeys::clickCell(*w.grdTable, 2, col::Exam);
         },
         {{u"XR001"_s, {one, money("450")}}, {u"FLM1417"_s, {one, money("85")}}}},
        // Two films used: the clerk types 2 on the film line, then confirms
        // the exam's quantity again with Enter. The cashier takes two films.
        {"the film line's quantity typed 2, then the exam's quantity confirmed again",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             chargewindows::goTo(w, 2, col::Quantity);
             w.txtEntry->selectAll();
             loopkeys::typeText(w.txtEntry, u"2"_s);
             loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
             ASSERT_EQ(w.grdTable->TextMatrix(2, col::Quantity).trimmed(), u"2"_s);
             chargewindows::goTo(w, 1, col::Quantity);
             w.txtEntry->selectAll();
             loopkeys::typeText(w.txtEntry, u"1"_s);
             loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
         },
         {{u"XR001"_s, {one, money("450")}}, {u"FLM1417"_s, {2 * one, money("170")}}}},
        // The clerk's own film on the film line stays the clerk's.
        {"the film line's film changed by hand to FLM1014, then XR003 over the exam by a click",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             typeOverCode(w, 2, u"FLM1014"_s);
             loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
             ASSERT_EQ(w.grdTable->TextMatrix(2, col::Code).trimmed(), u"FLM1014"_s);
             typeOverCode(w, 1, u"XR003"_s);
             loopkeys::clickCell(*w.grdTable, 2, col::Exam);
         },
         {{u"XR003"_s, {one, money("500")}}, {u"FLM1014"_s, {one, money("60")}}}},
        {"XR002 typed over, then Save/Print",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             typeOverCode(w, 1, u"XR002"_s);
             loopkeys::clickButton(w.cmdPrint);
             EXPECT_TRUE(w.isVisible()) << "printed what the window had not shown";
         },
         {{u"XR002"_s, {one, money("600")}}, {u"FLM1014"_s, {one, money("60")}}}},
        // The line's department typed anew discards its exam: its film goes too.
        {"XR003 added on line 3, then line 1's department typed anew and left by a click",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             if (w.grdTable->Rows() < 5) {
                 w.grdTable->setRows(5);
             }
             ASSERT_TRUE(dayofwork::typeLine(w,
                                             3,
                                             col::Quantity,
                                             col::Price,
                                             u"XR"_s,
                                             u"XR003"_s,
                                             u"1"_s,
                                             {},
                                             {acol::Reader}));
             chargewindows::goTo(w, 1, col::Department);
             w.txtEntry->selectAll();
             loopkeys::typeText(w.txtEntry, u"XR"_s);
             loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
             loopkeys::clickCell(*w.grdTable, 3, col::Exam);
         },
         {{u"XR003"_s, {one, money("500")}}}},
        // A second exam below, then the first replaced by one without a film.
        {"XR002 added on line 3, then line 1 typed over as XR003 and left by a click",
         [](LineDependantsRoadsTest &, frmAssess &w) {
             if (w.grdTable->Rows() < 5) {
                 w.grdTable->setRows(5);
             }
             ASSERT_TRUE(dayofwork::typeLine(w,
                                             3,
                                             col::Quantity,
                                             col::Price,
                                             u"XR"_s,
                                             u"XR002"_s,
                                             u"1"_s,
                                             {},
                                             {acol::Reader}));
             ASSERT_EQ(w.grdTable->TextMatrix(4, col::Code).trimmed(), u"FLM1014"_s);
             typeOverCode(w, 1, u"XR003"_s);
             loopkeys::clickCell(*w.grdTable, 3, col::Exam);
         },
         {{u"XR003"_s, {one, money("500")}},
          {u"XR002"_s, {one, money("600")}},
          {u"FLM1014"_s, {one, money("60")}}}},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        Desk desk;
        cellgestures::answerTheGestures(desk);
        auto w = assessmentOfXR001();
        const auto before = assessments();
        road.play(*this, *w);
        const QString shown = saveUntilClosed(*w, [&] { return w->txtGross->text(); });
        ASSERT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
        const Lines sent = assessedSince(before);
        EXPECT_EQ(sent, road.expected);
        qint64 total = 0;
        for (const auto &line : sent) {
            total += line.second;
        }
        EXPECT_EQ(ris::Currency::fromUnits(total).toText(), cellgestures::units(shown));
    }
    restore();
}

// Build supplies in the request windows: twins of one exam each issue their
// own set (one exam a slip: a twin is refused as already selected, so a twin
// is made by retyping); a line retyped as another exam issues the new exam's;
// an exam left by Tab issues its own. The late-charge save writes its requests and
// posts no build supplies (it posts supply lines only).
TEST_P(LineDependantsRoadsTest, BuildSuppliesOfARetypedLineAndOfTheLateChargeWindow)
{
    using FilmsIssued = linedependants::Issued;
    const qint64 one = 10000;
    const auto typeByClick = [](auto &w, int row, const QString &code) {
        chargewindows::goTo(w, row, col::Department);
        w.txtEntry->selectAll();
        loopkeys::typeText(w.txtEntry, u"XR"_s);
        loopkeys::pressKey(w.txtEntry, Qt::Key_Return);
        ASSERT_EQ(w.grdTable->Col(), col::Code);
        w.txtEntry->selectAll();
        loopkeys::typeText(w.txtEntry, code);
        if (w.grdTable->Rows() <= row + 1) {
            w.grdTable->setRows(row + 2);
        }
        loopkeys::clickCell(*w.grdTable, row + 1, col::Department);
    };
    // What the stock card must show under the requests, by exam.
    const auto check = [&](auto open,
                           const QString &account,
                           const std::function<void(forms::Form &)> &type,
                           const QList<std::pair<QString, FilmsIssued>> &expected) {
        Desk desk;
        cellgestures::answerTheGestures(desk);
        desk.answer(u"already"_s);
        const auto before = requestsOf(account);
        auto w = open();
        type(*w);
        saveUntilClosed(*w, [&] { return w->txtTotal->text(); });
        ASSERT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
        QList<std::pair<QString, FilmsIssued>> saved;
        const auto after = requestsOf(account);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!before.contains(it.key())) {
                saved << std::pair{it->first, it->second};
            }
        }
        std::stable_sort(saved.begin(), saved.end(), [](const auto &a, const auto &b) {
            return a.first < b.first;
        });
        EXPECT_EQ(saved, expected) << desk.shown.join(u" | "_s).toStdString();
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    };
    const FilmsIssued xr001{{u"FLM1417"_s, one}};
    const FilmsIssued xr002{{u"FLM1014"_s, 2 * one}};
    {
        SCOPED_TRACE("out-patient: XR001 twice, the second retyped as XR002 by a click");
        check([] { return chargewindows::outPatient(); },
              u"26030001B"_s,
              [&](forms::Form &f) {
                  auto &w = static_cast<frmOutPatient &>(f);
                  typeByClick(w, 1, u"XR001"_s);
                  typeByClick(w, 2, u"XR001"_s);
                  chargewindows::goTo(w, 2, col::Code);
                  w.txtEntry->selectAll();
                  loopkeys::typeText(w.txtEntry, u"XR002"_s);
                  loopkeys::clickCell(*w.grdTable, 1, col::Exam);
              },
              {{u"XR001"_s, xr001}, {u"XR002"_s, xr002}});
    }
    {
        SCOPED_TRACE("in-patient: XR001 retyped as XR002, left by Tab");
        check([] { return chargewindows::inPatient(); },
              u"2603000005"_s,
              [&](forms::Form &f) {
                  auto &w = static_cast<frmInPatient &>(f);
                  ASSERT_TRUE(dayofwork::typeLine(w,
                                                  1,
                                                  col::Quantity,
                                                  col::Price,
                                                  u"XR"_s,
                                                  u"XR001"_s,
                                                  u"1"_s,
                                                  {},
                                                  {col::Reader, col::PF}));
                  chargewindows::goTo(w, 1, col::Code);
                  w.txtEntry->selectAll();
                  loopkeys::typeText(w.txtEntry, u"XR002"_s);
                  loopkeys::pressKey(w.txtEntry, Qt::Key_Tab);
              },
              {{u"XR002"_s, xr002}});
    }
    {
        SCOPED_TRACE("late charge: two exams each left by a click");
        check([] { return chargewindows::lateCharge(); },
              u"26020005B"_s,
              [&](forms::Form &f) {
                  auto &w = static_cast<frmReceivableEntry &>(f);
                  typeByClick(w, 1, u"XR001"_s);
                  typeByClick(w, 2, u"XR002"_s);
              },
              {{u"XR001"_s, {}}, {u"XR002"_s, {}}});
    }
    {
        SCOPED_TRACE("late charge: XR001 retyped as XR002 by a click");
        check([] { return chargewindows::lateCharge(); },
              u"26020005B"_s,
              [&](forms::Form &f) {
                  auto &w = static_cast<frmReceivableEntry &>(f);
                  typeByClick(w, 1, u"XR001"_s);
                  chargewindows::goTo(w, 1, col::Code);
                  w.txtEntry->selectAll();
                  loopkeys::typeText(w.txtEntry, u"XR002"_s);
                  loopkeys::clickCell(*w.grdTable, 2, col::Department);
              },
              {{u"XR002"_s, {}}});
    }
}

// Odd quantities over an exam line's quantity in the out-patient, in-patient
// and assessment windows, typed by keys or pasted, then Enter: each is refused with a message, the line keeps
// its quantity 1 and the total stays. Then Save charges the one exam shown.
TEST_P(LineDependantsRoadsTest, OddQuantitiesTypedOrPastedAreRefusedAtEnter)
{
    struct Odd
    {
        QString text;
        bool pasted;
    };
    const QList<Odd> odds{{u""_s, false},
                          {u"0"_s, false},
                          {u"2.5"_s, false},
                          {u"1 2"_s, false},
                          {u"1e3"_s, true},
                          {u"-1"_s, true},
                          {u"2.5"_s, true},
                          {u"1 2"_s, true}};
    // becomesOne: the window's own rule sets a typed 0 or a blank to 1 at Enter.
    const auto play = [&](auto open,
                          const QString &exam,
                          const QList<int> &noDoctor,
                          auto total,
                          bool becomesOne = false) {
        for (const Odd &odd : odds) {
            SCOPED_TRACE((odd.pasted ? "pasted \"" : "typed \"") + odd.text.toStdString() + "\"");
            Desk desk;
            cellgestures::answerTheGestures(desk);
            auto w = open();
            ASSERT_TRUE(dayofwork::typeLine(
                *w, 1, col::Quantity, col::Price, u"XR"_s, exam, u"1"_s, {}, noDoctor));
            const QString shown = total(*w);
            chargewindows::goTo(*w, 1, col::Quantity);
            ASSERT_EQ(w->grdTable->Col(), col::Quantity);
            w->txtEntry->selectAll();
            if (odd.pasted) {
                QApplication::clipboard()->setText(odd.text);
                loopkeys::spin([&] {
                    QCoreApplication::postEvent(w->txtEntry,
                                                new QKeyEvent(QEvent::KeyPress,
                                                              Qt::Key_V,
                                                              Qt::ControlModifier,
                                                              u"\x16"_s));
                });
            } else if (odd.text.isEmpty()) {
                loopkeys::pressKey(w->txtEntry, Qt::Key_Backspace);
            } else {
                loopkeys::typeText(w->txtEntry, odd.text);
            }
            const QString inBox = w->txtEntry->text();
            const int messages = int(desk.shown.size());
            loopkeys::pressKey(w->txtEntry, Qt::Key_Return);
            EXPECT_EQ(w->grdTable->TextMatrix(1, col::Quantity).trimmed(), u"1"_s)
                << "the box held \"" << inBox.toStdString() << "\"";
            EXPECT_EQ(total(*w), shown);
            if (!(becomesOne && !odd.pasted && (odd.text.isEmpty() || odd.text == u"0"_s))) {
                EXPECT_GT(desk.shown.size(), messages)
                    << "nothing said; the box held \"" << inBox.toStdString() << "\"";
            }
            loopkeys::pressKey(w->txtEntry, Qt::Key_Escape);
            w->close();
        }
    };
    const auto txtTotal = [](auto &w) { return w.txtTotal->text(); };
    {
        SCOPED_TRACE("out-patient");
        play([] { return chargewindows::outPatient(); }, u"XR003"_s, QList<int>{}, txtTotal);
    }
    {
        SCOPED_TRACE("in-patient");
        play([] { return chargewindows::inPatient(); },
             u"XR003"_s,
             QList<int>{col::Reader, col::PF},
             txtTotal,
             true);
    }
    {
        SCOPED_TRACE("assessment");
        const auto restore = cellgestures::openAssessmentCells(db());
        play([] { return chargewindows::assessment(); },
             u"XR001"_s,
             QList<int>{acol::Reader},
             [](auto &w) { return w.txtGross->text(); });
        restore();
    }
}

// Send for Payment and Save/Print pressed twice at once over a reader's fee
// typed without Enter: the first press settles and says so; the queued press
// is not taken; the next press sends what is shown.
TEST_P(LineDependantsRoadsTest, OnePressOneSettleForSendForPayment)
{
    Desk desk;
    cellgestures::answerTheGestures(desk);
    auto w = chargewindows::outPatient();
    ASSERT_TRUE(dayofwork::typeLine(
        *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, {col::Reader, col::PF}));
    chargewindows::goTo(*w, 1, col::Reader);
    loopkeys::typeText(w->txtEntry, u"D1001"_s);
    loopkeys::pressKey(w->txtEntry, Qt::Key_Return);
    ASSERT_EQ(w->grdTable->Col(), col::ReaderFee);
    const qint64 charged = chargewindows::chargedUnits(db(), u"26030001B"_s);
    w->txtEntry->selectAll();
    loopkeys::typeText(w->txtEntry, u"90"_s);
    loopkeys::clickButton(w->cmdSendPayment, 2);
    EXPECT_EQ(chargewindows::chargedUnits(db(), u"26030001B"_s), charged)
        << "the queued press sent figures the clerk had not seen";
    auto *note = w->findChild<QLabel *>(u"lblSettled"_s);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(u"Send for Payment"_s)) << note->text().toStdString();
}

// An exam typed over in the assessment and Save clicked twice at once: the
// first click settles (the new exam's film comes) and says so, the queued one
// is not taken; the next click sends XR002 600.00 and FLM1014 60.00.
TEST_P(LineDependantsRoadsTest, TheAssessmentsSaveClickedTwiceOverAnExamTypedOver)
{
    const auto restore = cellgestures::openAssessmentCells(db());
    Desk desk;
    cellgestures::answerTheGestures(desk);
    auto w = assessmentOfXR001();
    const auto before = assessments();
    typeOverCode(*w, 1, u"XR002"_s);
    loopkeys::clickButton(w->cmdSave, 2);
    EXPECT_TRUE(w->isVisible()) << "the click queued behind the settling one saved";
    EXPECT_TRUE(assessedSince(before).isEmpty());
    const QString shown = w->txtGross->text();
    EXPECT_EQ(cellgestures::units(shown), cellgestures::units(u"660.00"_s));
    loopkeys::clickButton(w->cmdSave);
    EXPECT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
    const qint64 one = 10000;
    EXPECT_EQ(assessedSince(before),
              (Lines{{u"XR002"_s, {one, money("600")}}, {u"FLM1014"_s, {one, money("60")}}}));
    restore();
}

// A code Save refuses, mended in its box, then Save pressed once: the press is
// taken (it settles and says so, or saves); it is never swallowed.
TEST_P(LineDependantsRoadsTest, ASavePressedOnceAfterARefusedSettleIsTaken)
{
    Desk desk;
    cellgestures::answerTheGestures(desk);
    auto w = chargewindows::outPatient();
    ASSERT_TRUE(dayofwork::typeLine(
        *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, {col::Reader, col::PF}));
    chargewindows::goTo(*w, 1, col::Code);
    w->txtEntry->selectAll();
    loopkeys::typeText(w->txtEntry, u"ZZZ999"_s);
    loopkeys::clickButton(w->cmdSave);
    ASSERT_TRUE(w->isVisible());
    w->txtEntry->selectAll();
    loopkeys::typeText(w->txtEntry, u"XR002"_s);
    const int messages = int(desk.shown.size());
    loopkeys::clickButton(w->cmdSave);
    auto *note = w->findChild<QLabel *>(u"lblSettled"_s);
    const bool said = note && note->isVisible();
    EXPECT_TRUE(!w->isVisible() || said || desk.shown.size() > messages)
        << "the press did nothing; the box holds " << w->txtEntry->text().toStdString()
        << ", the line " << w->grdTable->TextMatrix(1, col::Code).toStdString();
}

} // namespace

namespace {

// Down over an exam code typed anew, in each request window: what the screen
// shows after it (the cursor, the box, the line) and what Save then charges.
TEST_P(LineDependantsRoadsTest, DownOverATypedCodeInTheRequestWindows)
{
    const auto play = [this](auto open, const QString &account, const QList<int> &noDoctor) {
        Desk desk;
        cellgestures::answerTheGestures(desk);
        auto w = open();
        ASSERT_TRUE(dayofwork::typeLine(
            *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, noDoctor));
        chargewindows::goTo(*w, 1, col::Code);
        w->txtEntry->selectAll();
        loopkeys::typeText(w->txtEntry, u"XR002"_s);
        loopkeys::pressKey(w->txtEntry, Qt::Key_Down);
        const QString seen = u"after Down: cursor %1,%2 box %3 \"%4\" line 1 code %5 total %6"_s
                                 .arg(w->grdTable->Row())
                                 .arg(w->grdTable->Col())
                                 .arg(w->txtEntry->isVisible() ? u"open"_s : u"hidden"_s)
                                 .arg(w->txtEntry->text())
                                 .arg(w->grdTable->TextMatrix(1, col::Code))
                                 .arg(w->txtTotal->text());
        const auto before = requestsOf(account);
        for (int presses = 0; presses < 3 && w->isVisible(); ++presses) {
            loopkeys::clickButton(w->cmdSave);
        }
        QStringList saved;
        const auto after = requestsOf(account);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!before.contains(it.key())) {
                saved << it->first;
            }
        }
        // The clerk typed XR002 and never put XR001 back: XR002 is charged, or
        // the screen still shows XR002 typed.
        EXPECT_EQ(saved, QStringList{u"XR002"_s})
            << seen.toStdString() << " | " << desk.shown.join(u" | "_s).toStdString();
    };
    {
        SCOPED_TRACE("in-patient");
        play([] { return chargewindows::inPatient(); }, u"2603000005"_s, {col::Reader, col::PF});
    }
    {
        SCOPED_TRACE("out-patient");
        play([] { return chargewindows::outPatient(); }, u"26030001B"_s, {});
    }
    {
        SCOPED_TRACE("late charge");
        play([] { return chargewindows::lateCharge(); }, u"26020005B"_s, {});
    }
}

} // namespace

namespace {

// Save clicked twice at once over lines with nothing left to settle, in the
// windows whose save shows no box before it closes: the first click saves and
// the window closes; the second charges nothing more.
TEST_P(LineDependantsRoadsTest, SaveClickedTwiceWithNothingToSettleChargesOnce)
{
    const auto play = [this](auto open, const QString &account, const QList<int> &noDoctor) {
        Desk desk;
        cellgestures::answerTheGestures(desk);
        auto w = open();
        ASSERT_TRUE(dayofwork::typeLine(
            *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR003"_s, u"1"_s, {}, noDoctor));
        if (w->cells().unsettled()) {
            loopkeys::pressKey(w->txtEntry, Qt::Key_Escape);
        }
        const auto before = requestsOf(account);
        const qint64 charged = chargewindows::chargedUnits(db(), account);
        loopkeys::clickButton(w->cmdSave, 2);
        EXPECT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
        EXPECT_EQ(requestsOf(account).size() - before.size(), 1)
            << desk.shown.join(u" | "_s).toStdString() << " | windows "
            << desk.windows.join(u","_s).toStdString();
        EXPECT_EQ(ris::Currency::fromUnits(chargewindows::chargedUnits(db(), account) - charged)
                      .toText(),
                  cellgestures::units(u"500.00"_s));
    };
    {
        SCOPED_TRACE("in-patient");
        play([] { return chargewindows::inPatient(); }, u"2603000005"_s, {col::Reader, col::PF});
    }
    {
        SCOPED_TRACE("out-patient");
        play([] { return chargewindows::outPatient(); }, u"26030001B"_s, {});
    }
    // (The late-charge save answers with a box, which takes the second click
    // in the program as it runs; so does Send for Payment's question.)
    {
        SCOPED_TRACE("assessment");
        Desk desk;
        cellgestures::answerTheGestures(desk);
        auto w = chargewindows::assessment();
        ASSERT_TRUE(dayofwork::typeLine(
            *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR003"_s, u"1"_s, {}, {acol::Reader}));
        if (w->cells().unsettled()) {
            loopkeys::pressKey(w->txtEntry, Qt::Key_Escape);
        }
        const auto before = assessments();
        loopkeys::clickButton(w->cmdSave, 2);
        EXPECT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
        EXPECT_EQ(assessedSince(before),
                  (Lines{{u"XR003"_s, {10000, money("500")}}}))
            << desk.shown.join(u" | "_s).toStdString();
    }
}

} // namespace


namespace {

// The same double click made by the X server's mouse (under a virtual display
// with xdotool): both clicks reach the program before the first is handled.
TEST_P(LineDependantsRoadsTest, SaveDoubleClickedByTheMouseChargesOnce)
{
    if (QGuiApplication::platformName() != u"xcb"_s
        || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty()) {
        GTEST_SKIP() << "needs an X display and xdotool";
    }
    Desk desk;
    cellgestures::answerTheGestures(desk);
    auto w = chargewindows::outPatient();
    ASSERT_TRUE(dayofwork::typeLine(
        *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR003"_s, u"1"_s, {}, {}));
    if (w->cells().unsettled()) {
        loopkeys::pressKey(w->txtEntry, Qt::Key_Escape);
    }
    loopkeys::spin({}, 300);
    const auto before = requestsOf(u"26030001B"_s);
    const QPoint at = w->cmdSave->mapToGlobal(w->cmdSave->rect().center());
    QProcess::execute(u"xdotool"_s,
                      {u"mousemove"_s,
                       QString::number(at.x()),
                       QString::number(at.y()),
                       u"click"_s,
                       u"--repeat"_s,
                       u"2"_s,
                       u"--delay"_s,
                       u"40"_s,
                       u"1"_s});
    for (int i = 0; i < 10; ++i) {
        loopkeys::spin({}, 100);
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(requestsOf(u"26030001B"_s).size() - before.size(), 1)
        << desk.shown.join(u" | "_s).toStdString();
}

} // namespace

RIS_INSTANTIATE_DB_TEST(LineDependantsRoadsTest);
