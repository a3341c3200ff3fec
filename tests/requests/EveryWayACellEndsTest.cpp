// Every way a charge cell ends, in the four charge windows, typed by keys over
// the demo hospital: the clerk types over a cell of a priced exam line or of a
// doctor's fee line, then ends the cell with Enter, Tab, Esc, a click on
// another cell, Save, Save/Print, Send for Payment or the close button. Enter,
// Tab and a click settle the typing as Enter does (taken, or refused with a
// message and the line as it was); Esc puts back what the cell showed; a
// button first settles, and when that changed what the window shows it
// writes nothing and waits. Whatever the road, the save that closes the window
// charges exactly the total the window showed when it was pressed, the exam's
// quantity as the grid showed it, and a refused code is charged to nobody. The
// roads are CellGestures.h's, which the day-of-work walk plays too.
#include "CellGestures.h"
#include "ChargeWindows.h"
#include "DayOfWork.h"
#include "MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"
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

using namespace cellgestures;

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
                const qint64 lastAssessment = lastAssessID();
                const QStringList requestsBefore = requestsOf(account);
                const Road r = play<W>(db(), open, account, total, cell, g, noDoctorCols);
                if (g == Gesture::Enter) {
                    entered = r;
                } else if ((g == Gesture::Tab || g == Gesture::Click) && entered) {
                    EXPECT_EQ(r.settledTotal, entered->settledTotal) << "Enter showed another total";
                    EXPECT_EQ(r.settledLine, entered->settledLine) << "Enter left another line";
                }
                expectChargedAsShown(r, cell, g);
                if (g == Gesture::Close) {
                    continue;
                }
                if (r.closed) {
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
                if (r.closed && cell.column == col::Code) {
                    // Whatever the road, an exam typed over another brought
                    // its own film and supplies, as its masters give them.
                    expectOwnDependants(account,
                                        lastAssessment,
                                        requires { &W::PostSuppliesToStockCard; }
                                            ? requestsBefore
                                            : std::optional<QStringList>());
                }
                EXPECT_TRUE(accountcheck::booksBalance(db(), books));
            }
        }
    }

    qint64 lastAssessID()
    {
        return db().scalar(u"SELECT COALESCE(MAX(AssessID), 0) FROM billing.tbCashAssessment"_s).toInt();
    }
    QStringList requestsOf(const QString &account)
    {
        QStringList out;
        for (const db::Row &r : db().select(u"SELECT RequestNum FROM radiology.tbRadiologyRequests"
                                            u" WHERE TRIM(IdNum) = ?"_s,
                                            {account})) {
            out << r[0].toText().trimmed();
        }
        return out;
    }
    // The exam's own default film, from its master (none: empty).
    QString ownFilmOf(const QString &exam)
    {
        return db().scalar(u"SELECT COALESCE(MAX(FilmCode), '') FROM radiology.tbInvDefaultFilm"
                           u" WHERE ItemID = ? AND DepartmentID = 'XR'"_s,
                           {exam})
            .toText()
            .trimmed();
    }
    // What a save wrote since: an assessment holds, for each exam assessed,
    // that exam's own film and no film of an exam it does not hold; a
    // request has the exam's own build supplies issued under it, no other.
    // requestsBefore: none for a window that issues no supplies.
    void expectOwnDependants(const QString &account,
                             qint64 lastAssessment,
                             const std::optional<QStringList> &requestsBefore)
    {
        QStringList assessedItems;
        for (const db::Row &r :
             db().select(u"SELECT ItemID FROM billing.tbCashAssessment WHERE AssessID > ?"_s,
                         {lastAssessment})) {
            assessedItems << r[0].toText().trimmed();
        }
        QStringList filmsWanted;
        for (const QString &item : assessedItems) {
            const QString film = ownFilmOf(item);
            if (!film.isEmpty()) {
                filmsWanted << film;
            }
        }
        for (const QString &item : assessedItems) {
            if (item.startsWith(u"FLM"_s)) {
                EXPECT_TRUE(filmsWanted.removeOne(item))
                    << item.toStdString() << " assessed with "
                    << assessedItems.join(u", "_s).toStdString();
            }
        }
        EXPECT_TRUE(filmsWanted.isEmpty()) << filmsWanted.join(u", "_s).toStdString()
                                           << " not assessed with its exam";
        for (const QString &request : requestsOf(account)) {
            if (!requestsBefore || requestsBefore->contains(request)) {
                continue;
            }
            const QString exam = db().scalar(u"SELECT ItemID FROM radiology.tbRadiologyRequests"
                                              u" WHERE RequestNum = ?"_s,
                                              {request})
                                     .toText()
                                     .trimmed();
            const auto issued = [&](const QString &sql, const QVariantList &args) {
                QStringList out;
                for (const db::Row &r : db().select(sql, args)) {
                    out << r[0].toText().trimmed() + u" x"_s + QString::number(r[1].toDouble());
                }
                out.sort();
                return out;
            };
            EXPECT_EQ(issued(u"SELECT ItemID, SUM(Quantity) FROM inventory.tbInvStockCard"
                             u" WHERE RequestNum = ? GROUP BY ItemID"_s,
                             {request}),
                      issued(u"SELECT ItemID, SUM(Quantity) FROM radiology.tbRadioBuildSupplies"
                             u" WHERE ExamCode = ? AND RevenueID = 'XR' GROUP BY ItemID"_s,
                             {exam}))
                << "the supplies issued under the request of " << exam.toStdString();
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
};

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
    openAssessmentCells(db());
    everyWay<frmAssess>([] { return chargewindows::assessment(); },
                        u"26030001B"_s,
                        [](frmAssess &w) { return w.txtGross->text(); },
                        examAndFeeCells(acol::Reader),
                        kSaveOnlyGestures,
                        {acol::Reader});
}

TEST_P(EveryWayACellEndsTest, EveryWayACellEndsLateCharge)
{
    everyWay<frmReceivableEntry>([] { return chargewindows::lateCharge(); },
                                 u"26020005B"_s,
                                 [](frmReceivableEntry &w) { return w.txtTotal->text(); },
                                 lateChargeCells(),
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
        answerTheGestures(desk);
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
        // The film below it is the new exam's own, not the old exam's.
        EXPECT_EQ(entered.lines.value(1).section(u' ', 1, 1), ownFilmOf(u"XR002"_s))
            << entered.lines.join(u" | "_s).toStdString();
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
