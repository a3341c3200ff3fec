// What hangs on a charge line follows the exam the line holds when it is
// settled, however the clerk left it, typed by keys and mouse in a running
// event loop over the demo hospital: the assessment's default film, the build
// supplies the request windows issue to the stock card, and one press of Save
// charging what the window showed. Each save is held to the exam's own film
// and supplies as its masters give them, and to the books.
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
#include <QLabel>
#include <QMap>
#include <QPushButton>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using dayofwork::Desk;
namespace col = chargeentry::col;
namespace acol = chargeentry::assesscol;

namespace {

// How the clerk leaves the cell typed over.
enum class Leave { Enter, Click, Down, Save };

const char *leaveName(Leave l)
{
    switch (l) {
    case Leave::Enter:
        return "Enter";
    case Leave::Click:
        return "a click on another line";
    case Leave::Down:
        return "Down";
    case Leave::Save:
        return "Save";
    }
    return "";
}

using linedependants::Issued;

class LineDependantsTest : public linedependants::Fixture
{
protected:
    // The exam's own default film of the X-ray section and its price, from
    // the film master and the stock master.
    std::optional<std::pair<QString, qint64>> ownFilm(const QString &exam)
    {
        const auto row = db().first(
            u"SELECT f.FilmCode, CAST(ROUND(m.UnitPrice * 10000) AS BIGINT) AS Units"
            u" FROM radiology.tbInvDefaultFilm f JOIN inventory.tbInvMaster m"
            u" ON m.ItemID = f.FilmCode WHERE f.ItemID = ? AND f.DepartmentID = 'XR'"_s,
            {exam});
        if (!row) {
            return std::nullopt;
        }
        return std::pair{(*row)[u"FilmCode"_s].toText().trimmed(), (*row)[u"Units"_s].toInt()};
    }

    // The exam's own build supplies, from the exam build.
    Issued ownSupplies(const QString &exam)
    {
        Issued out;
        for (const db::Row &r :
             db().select(u"SELECT ItemID, CAST(ROUND(Quantity * 10000) AS BIGINT) AS Units"
                         u" FROM radiology.tbRadioBuildSupplies WHERE ExamCode = ?"
                         u" AND RevenueID = 'XR'"_s,
                         {exam})) {
            out[r[u"ItemID"_s].toText().trimmed()] += r[u"Units"_s].toInt();
        }
        return out;
    }

    // The assessment lines written so far, by id: item and amount.
    QMap<qint64, std::pair<QString, qint64>> assessed()
    {
        QMap<qint64, std::pair<QString, qint64>> out;
        for (const db::Row &r :
             db().select(u"SELECT AssessID, ItemID, CAST(ROUND(Amount * 10000) AS BIGINT)"
                         u" AS Units FROM billing.tbCashAssessment"_s)) {
            out.insert(r[u"AssessID"_s].toInt(),
                       {r[u"ItemID"_s].toText().trimmed(), r[u"Units"_s].toInt()});
        }
        return out;
    }

};

// An assessment's XR001 line brings its film (FLM1417) on the line below.
// The clerk types another exam over the code and leaves the line by Enter, a
// click on another line, Down or Save: the film that is assessed is the new
// exam's own (XR002's FLM1014 at its price), or none for an exam without one
// (XR003); the old exam's film is never sent to the cashier.
TEST_P(LineDependantsTest, TheAssessmentsFilmFollowsItsExamHoweverTheLineIsLeft)
{
    const auto restore = cellgestures::openAssessmentCells(db());
    const auto firstFilm = ownFilm(u"XR001"_s);
    ASSERT_TRUE(firstFilm);
    for (const QString &exam : {u"XR002"_s, u"XR003"_s}) {
        for (const Leave leave : {Leave::Enter, Leave::Click, Leave::Down, Leave::Save}) {
            SCOPED_TRACE(exam.toStdString() + " left by " + leaveName(leave));
            Desk desk;
            cellgestures::answerTheGestures(desk);
            auto w = chargewindows::assessment();
            ASSERT_TRUE(dayofwork::typeLine(
                *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, {acol::Reader}));
            ASSERT_EQ(w->grdTable->TextMatrix(2, col::Code), firstFilm->first);
            const auto before = assessed();

            chargewindows::goTo(*w, 1, col::Code);
            w->txtEntry->selectAll();
            loopkeys::typeText(w->txtEntry, exam);
            switch (leave) {
            case Leave::Enter:
                loopkeys::pressKey(w->txtEntry, Qt::Key_Return);
                break;
            case Leave::Click:
                loopkeys::clickCell(*w->grdTable, 2, col::Exam);
                break;
            case Leave::Down:
                loopkeys::pressKey(w->txtEntry, Qt::Key_Down);
                break;
            case Leave::Save:
                loopkeys::clickButton(w->cmdSave);
                EXPECT_TRUE(w->isVisible()) << "saved what the window had not shown";
                break;
            }
            const QString shown = saveUntilClosed(*w, [&] { return w->txtGross->text(); });
            ASSERT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();

            // What went to the cashier: the exam and its own film, nothing else.
            Issued items;
            qint64 sent = 0;
            qint64 filmAmount = -1;
            const auto after = assessed();
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                if (!before.contains(it.key())) {
                    items[it->first] += 1;
                    sent += it->second;
                    if (it->first != exam) {
                        filmAmount = it->second;
                    }
                }
            }
            const auto film = ownFilm(exam);
            Issued expected{{exam, 1}};
            if (film) {
                expected[film->first] = 1;
            }
            EXPECT_EQ(items, expected);
            if (film) {
                EXPECT_EQ(filmAmount, film->second);
            }
            EXPECT_EQ(ris::Currency::fromUnits(sent).toText(), cellgestures::units(shown));
            EXPECT_TRUE(accountcheck::booksBalance(db()));
        }
    }
    restore();
}

// Build supplies follow the exam each line holds when it is settled, in both
// request windows that issue them: two exams each left by a click on the next
// line's department issue their own supplies under their own requests, and an
// exam typed over another issues the new exam's supplies only.
TEST_P(LineDependantsTest, EachExamIssuesItsOwnBuildSuppliesHoweverItsLineIsLeft)
{
    struct Window
    {
        const char *name;
        QString account;
        std::function<void(const std::function<void(forms::Form &)> &)> play;
    };
    // A line typed by keys: the department with Enter, the code left by a
    // click on the next line's department.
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
    // Each road: the exams typed, then the exams expected saved.
    struct Road
    {
        const char *name;
        std::function<void(forms::Form &)> type;
        QStringList exams;
    };
    const auto roads = [&](auto *tag) {
        using W = std::remove_pointer_t<decltype(tag)>;
        return QList<Road>{
            {"two exams each left by a click",
             [&](forms::Form &f) {
                 auto &w = static_cast<W &>(f);
                 typeByClick(w, 1, u"XR001"_s);
                 typeByClick(w, 2, u"XR002"_s);
             },
             {u"XR001"_s, u"XR002"_s}},
            {"XR001 entered, then typed over as XR002 and left by a click",
             [&](forms::Form &f) {
                 auto &w = static_cast<W &>(f);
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
                 loopkeys::clickCell(*w.grdTable, 2, col::Department);
             },
             {u"XR002"_s}},
        };
    };
    const auto check = [&](auto open, const QString &account, const QList<Road> &list) {
        for (const Road &road : list) {
            SCOPED_TRACE(road.name);
            Desk desk;
            cellgestures::answerTheGestures(desk);
            const auto before = requestsOf(account);
            auto w = open();
            road.type(*w);
            saveUntilClosed(*w, [&] { return w->txtTotal->text(); });
            ASSERT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
            QStringList exams;
            const auto after = requestsOf(account);
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                if (before.contains(it.key())) {
                    continue;
                }
                exams << it->first;
                EXPECT_EQ(it->second, ownSupplies(it->first))
                    << "the supplies issued under the request of " << it->first.toStdString();
            }
            exams.sort();
            EXPECT_EQ(exams, road.exams);
            EXPECT_TRUE(accountcheck::booksBalance(db()));
        }
    };
    {
        SCOPED_TRACE("in-patient");
        check([] { return chargewindows::inPatient(); },
              u"2603000005"_s,
              roads(static_cast<frmInPatient *>(nullptr)));
    }
    {
        SCOPED_TRACE("out-patient");
        check([] { return chargewindows::outPatient(); },
              u"26030001B"_s,
              roads(static_cast<frmOutPatient *>(nullptr)));
    }
}

// A reader's fee typed without Enter, and Save clicked twice at once: the first
// click settles the fee and shows the new total with a note that says nothing
// was saved; the second click, queued behind it, is not taken for a save of
// figures the clerk had not seen. The next click charges what is shown.
TEST_P(LineDependantsTest, OnePressOneSettleASaveThatOnlySettlesSaysSo)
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
    const QString before = w->txtTotal->text();
    const qint64 charged = chargewindows::chargedUnits(db(), u"26030001B"_s);
    w->txtEntry->selectAll();
    loopkeys::typeText(w->txtEntry, u"90"_s);

    loopkeys::clickButton(w->cmdSave, 2);
    EXPECT_TRUE(w->isVisible()) << "the click queued behind the settling one saved";
    EXPECT_EQ(chargewindows::chargedUnits(db(), u"26030001B"_s), charged);
    const QString shown = w->txtTotal->text();
    EXPECT_NE(shown, before);
    auto *note = w->findChild<QLabel *>(u"lblSettled"_s);
    ASSERT_NE(note, nullptr) << "nothing said why nothing was saved";
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(u"figures changed"_s)) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(u"press Save again"_s)) << note->text().toStdString();

    loopkeys::clickButton(w->cmdSave);
    EXPECT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
    EXPECT_EQ(ris::Currency::fromUnits(chargewindows::chargedUnits(db(), u"26030001B"_s) - charged)
                  .toText(),
              cellgestures::units(shown));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A code Save settles and the look-up does not find is said, and the cursor
// is put back in the refused cell, where the clerk mends it.
TEST_P(LineDependantsTest, ACodeSaveRefusesKeepsTheFocusInItsCell)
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
    EXPECT_TRUE(desk.shown.contains(u"Item does not exists."_s))
        << desk.shown.join(u" | "_s).toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->txtEntry);
    EXPECT_EQ(w->txtEntry->text(), u"ZZZ999"_s);
    EXPECT_EQ(std::pair(w->grdTable->Row(), w->grdTable->Col()), std::pair(1, int(col::Code)));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(LineDependantsTest);
