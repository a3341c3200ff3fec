// Two desks open the same request's films in the same window: films used and
// films wasted at the site that keeps film stock, the film inventory and the
// films released. One desk saves first; the other's save then writes nothing,
// names who saved and keeps what was typed, whichever desk opened the window
// first. When the first desk saved without changing anything, the second goes
// through.
#include "FilmsFixture.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "platform/forms/FlexGrid.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// A film window as the two desks play it.
struct FilmWindow
{
    const char *name;
    std::function<std::unique_ptr<forms::Form>(const QString &requestNum)> open;
    // What desk 1 or desk 2 types into its window.
    std::function<void(forms::Form &, int desk)> type;
    // What a desk's window holds of its typing.
    std::function<QString(forms::Form &)> typed;
    // What the request's record holds.
    std::function<QString(const QString &requestNum)> stored;
    // How the refusal names the record and the change.
    QString refused;
};

struct Order
{
    const char *name;
    int first;         // the window that saves first: 0 opened first, 1 second
    bool firstChanges; // the first desk types before it saves
};

const Order kOrders[] = {
    {"the desk that opened first saves first", 0, true},
    {"the desk that opened second saves first", 1, true},
    {"the first desk saves the window unchanged", 0, false},
};

class FilmWindowsTwoDesksTest : public filmstest::FilmsTest
{
protected:
    void SetUp() override
    {
        FilmsTest::SetUp();
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" Active) VALUES ('D201', 'Reyes', 'Ana', '1'), ('D202', 'Santos', 'Lea',"
                     u" '1')"_s);
    }

    template <class W> static std::unique_ptr<forms::Form> opened(const QString &requestNum)
    {
        auto w = std::make_unique<W>();
        w->RequestNum = requestNum;
        w->load();
        return w;
    }
    template <class W> static W &as(forms::Form &w) { return dynamic_cast<W &>(w); }

    // The spoilage record and release of a request as stored before the desks
    // open it.
    void storeFilmRecord(const QString &requestNum)
    {
        db().execute(u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum, ExamCode,"
                     u" FilmWaste1, WastageCause, RadTechCode, Location, DoneAt, FilmsReleased,"
                     u" FilmsUserCode, FilmsReceivedBy, FilmOnly, ResultOnly, FilmResult)"
                     u" VALUES (1, ?, 'XR001', ' 1', 'SCRATCHED', 'T1', 'QC', ?, ?, 'T1',"
                     u" 'MARIA CRUZ', '1', '0', '0')"_s,
                     {requestNum,
                      QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                      QDateTime(QDate(2026, 3, 3), QTime(10, 15, 30))});
    }
    QString filmRecord(const QString &requestNum, const QString &columns)
    {
        const auto row = db().first(u"SELECT "_s + columns
                                        + u" FROM radiology.tbRadioRequestFilms"
                                          u" WHERE GType = 1 AND RequestNum = ?"_s,
                                    {requestNum});
        QStringList out;
        for (int i = 0; row && i < row->values().size(); ++i) {
            out << (*row)[i].toText();
        }
        return out.join(u'|');
    }

    QList<FilmWindow> windows()
    {
        return {
            {"films used at the site that keeps film stock",
             [](const QString &r) { return opened<frmFilmsUsedEntry>(r); },
             [](forms::Form &w, int desk) {
                 filmstest::typeCount(as<frmFilmsUsedEntry>(w), 1, desk == 1 ? u"3"_s : u"1"_s);
             },
             [](forms::Form &w) { return as<frmFilmsUsedEntry>(w).grdTable->TextMatrix(1, 2); },
             [this](const QString &r) -> QString {
                 return storedFilms(r).first() + u" films, on hand "_s
                        + QString::number(onHand(u"1"_s));
             },
             u"the films of request %1 (the films used)"_s},
            {"films wasted at the site that keeps film stock",
             [](const QString &r) { return opened<frmFilmsWasteEntry>(r); },
             [](forms::Form &w, int desk) {
                 filmstest::typeCount(as<frmFilmsWasteEntry>(w), 1, desk == 1 ? u"2"_s : u"1"_s);
             },
             [](forms::Form &w) { return as<frmFilmsWasteEntry>(w).grdTable->TextMatrix(1, 2); },
             [this](const QString &r) { return heldFilms(r, u"CC"_s).join(u", "_s); },
             u"the films of request %1 (the films wasted)"_s},
            {"film inventory",
             [](const QString &r) { return opened<frmFilmInventory>(r); },
             [](forms::Form &w, int desk) {
                 as<frmFilmInventory>(w).txtRemarks->setText(desk == 1 ? u"FOGGED"_s : u"TORN"_s);
             },
             [](forms::Form &w) { return as<frmFilmInventory>(w).txtRemarks->text(); },
             [this](const QString &r) {
                 return filmRecord(r, u"FilmWaste1, WastageCause, RadTechCode, Location"_s);
             },
             u"the film inventory of request %1 (the cause of spoilage)"_s},
            {"films released",
             [](const QString &r) { return opened<frmFilmsReleased>(r); },
             [](forms::Form &w, int desk) {
                 as<frmFilmsReleased>(w).txtReceivedBy->setText(desk == 1 ? u"JOSE CRUZ"_s
                                                                          : u"PEDRO CRUZ"_s);
             },
             [](forms::Form &w) { return as<frmFilmsReleased>(w).txtReceivedBy->text(); },
             [this](const QString &r) {
                 return filmRecord(r, u"FilmsUserCode, FilmsReceivedBy, FilmOnly"_s);
             },
             u"the release of request %1 (the receiver)"_s},
        };
    }
};

TEST_P(FilmWindowsTwoDesksTest, FilmWindowsRefuseAStaleSave_TwoDesksOnOneRequest)
{
    gSiteCode = u"JUX"_s;
    setOnHand(u"1"_s, 100);
    int requests = 0;
    for (const FilmWindow &window : windows()) {
        for (const Order &order : kOrders) {
            SCOPED_TRACE(std::string(window.name) + ": " + order.name);
            const QString request = u"XR-7"_s + QString::number(++requests);
            addRequest(request);
            storeFilmRecord(request);
            std::unique_ptr<forms::Form> desks[2] = {window.open(request), window.open(request)};
            forms::Form &first = *desks[order.first];
            forms::Form &second = *desks[1 - order.first];

            // Reyes saves at the first desk.
            gEmployeeCode = u"D201"_s;
            if (order.firstChanges) {
                window.type(first, 1);
            }
            first.findChild<QPushButton *>(u"cmdSave"_s)->click();
            ASSERT_FALSE(first.isLoaded());
            const QString afterFirst = window.stored(request);

            // Santos saves at the second desk.
            gEmployeeCode = u"D202"_s;
            window.type(second, 2);
            const QString typed = window.typed(second);
            {
                PromptScript prompts;
                if (order.firstChanges) {
                    prompts.expect(u"Nothing was saved: Reyes, Ana (D201) changed "_s
                                   + window.refused.arg(request)
                                   + u" since this window was opened. What you entered is still"
                                     u" in the window; open the record again to see the"
                                     u" change."_s);
                }
                second.findChild<QPushButton *>(u"cmdSave"_s)->click();
            }
            if (order.firstChanges) {
                EXPECT_TRUE(second.isLoaded());
                EXPECT_EQ(window.stored(request), afterFirst);
                if (second.isLoaded()) {
                    EXPECT_EQ(window.typed(second), typed);
                    second.unload();
                }
            } else {
                EXPECT_FALSE(second.isLoaded());
                EXPECT_NE(window.stored(request), afterFirst);
            }
        }
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The films-used window at the site that keeps film stock, by the figures the
// desks saw: 100 films of 8x10 on hand, a request with none. Desk 1 records 3
// (97 left on hand); desk 2, opened before, records 1. Its save would have
// given 2 back to the stock (99 on hand) and set the count to 1: refused, the
// count stays 3 and the stock 97.
TEST_P(FilmWindowsTwoDesksTest, FilmWindowsRefuseAStaleSave_TheStockKeepsWhatTheFirstIssued)
{
    gSiteCode = u"JUX"_s;
    setOnHand(u"1"_s, 100);
    addRequest(u"XR-80"_s);
    auto one = opened<frmFilmsUsedEntry>(u"XR-80"_s);
    auto two = opened<frmFilmsUsedEntry>(u"XR-80"_s);
    gEmployeeCode = u"D201"_s;
    filmstest::typeCount(as<frmFilmsUsedEntry>(*one), 1, u"3"_s);
    as<frmFilmsUsedEntry>(*one).cmdSave->click();
    EXPECT_EQ(onHand(u"1"_s), 97);
    gEmployeeCode = u"D202"_s;
    filmstest::typeCount(as<frmFilmsUsedEntry>(*two), 1, u"1"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Nothing was saved: Reyes, Ana (D201) changed the films of request XR-80"
                       u" (the films used) since this window was opened. What you entered is"
                       u" still in the window; open the record again to see the change."_s);
        as<frmFilmsUsedEntry>(*two).cmdSave->click();
    }
    EXPECT_FALSE(as<frmFilmsUsedEntry>(*two).Valid);
    EXPECT_EQ(onHand(u"1"_s), 97);
    EXPECT_EQ(storedFilms(u"XR-80"_s).first(), u" 3"_s);
    EXPECT_EQ(heldFilms(u"XR-80"_s, u"CS"_s), QStringList{u"1 x 3"_s});
    two->unload();
}

RIS_INSTANTIATE_DB_TEST(FilmWindowsTwoDesksTest);

} // namespace
