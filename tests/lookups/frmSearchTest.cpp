// The generic pick list played as a user: opening, typing that narrows the list
// (each key one run of the query, typed text never changing the statement),
// the keys, Select and Cancel, and the hidden registration button.
#include "data/frmSearch.h"

#include "platform/components/OutpatientRegistration.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "support/TestDatabase.h"
#include "support/TestProcedure.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// sendEvent delivers the press at once, so its effects can be checked on the next line, and it
// does not take ownership, which lets the event live on the stack. Keys such as the arrows carry
// no text.
void sendKey(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

// Qt names letter keys by their capitals, so a is sent as key code 65 with the text a. The text
// keeps its case, so any capitals seen in the box were made by the window.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        sendKey(w, c.isLetter() ? c.toUpper().unicode() : c.unicode(), QString(c));
    }
}

// A procedure over a small table of films that records the criteria of each
// run: name first, code second, as the pick list expects. It matches names that
// begin with the text, ignoring case, the text bound as a value.
class FilmList
{
public:
    // The handler captures this object to record each run, so the list must stay at one address
    // for as long as the procedure can be called.
    explicit FilmList(db::Connection &c)
        : m_procedure(u"RADIOLOGY..spTest_SearchFilms"_s,
                      {db::textParam(u"@Mode"_s), db::textParam(u"@Criteria"_s)},
                      [this](db::Connection &con, const db::Args &a) {
                          // The second argument is the text searched for; the first, the mode, has
                          // no influence on the rows returned.
                          m_criteria << a[1].toText();
                          return con.select(
                              u"SELECT ItemName AS \"Film\", RevenueID AS \"Code\","
                              u" LocationID AS \"Place\" FROM build_file.tbCoRevenueCode"
                              u" WHERE UPPER(ItemName) LIKE ? ESCAPE '!' ORDER BY ItemName"_s,
                              {db::likeStartsWith(a[1].toText())});
                      })
    {
        // Sorted by name, a search for A gives ANKLE FILM, F1, then ARM FILM, F2. Most of the
        // tests count on these two rows in this order.
        const std::pair<QString, QString> films[] = {{u"F1"_s, u"ANKLE FILM"_s},
                                                     {u"F2"_s, u"ARM FILM"_s},
                                                     {u"F3"_s, u"O'NEIL FILM"_s},
                                                     {u"F4"_s, u"BACK FILM"_s}};
        for (const auto &[code, name] : films) {
            c.execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID)"
                      u" VALUES (?, ?, 'L1')"_s,
                      {code, name});
        }
    }
    // Gives the fixed mode argument only; the pick list adds its text behind it at each run, which
    // makes up the procedure's two parameters.
    lookups::SearchQuery query() const
    {
        return lookups::SearchQuery(u"radiology..spTest_SearchFilms"_s, {u"0"_s});
    }
    const QStringList &runs() const { return m_criteria; }

private:
    // Declared before the procedure whose handler appends to it, so it is constructed first and
    // destroyed last.
    QStringList m_criteria;
    testsupport::TestProcedure m_procedure;
};

class frmSearchTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        gCompanyName = u"Test General Hospital"_s;
        films = std::make_unique<FilmList>(db());
        window = std::make_unique<frmSearch>();
    }
    void TearDown() override
    {
        // The window goes before the film list whose query it runs, and both go before the
        // connection. Left to the fixture's destructor, they would still be there when the base
        // TearDown has run.
        window.reset();
        films.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // Opens the window as a caller does, with the film list's query.
    void open(const QString &criteria, const QString &caption = u"Films"_s)
    {
        // Caption, criteria and query must be set before load, which runs the query once and fills
        // the grid. The window is then made active because keyboard focus, which the key tests
        // rely on, belongs to the active window.
        window->setSearchCaption(caption);
        window->setCriteria(criteria);
        window->setQuery(films->query());
        window->load();
        window->show();
        QApplication::setActiveWindow(window.get());
        window->activate();
    }

    // A width in twips as the grid gives it back, after rounding to pixels.
    int asShown(int twips) const
    {
        // The grid keeps whole pixels. At 96 dots per inch a pixel is 15 twips, so 200 twips
        // become 13 pixels and come back as 195; comparing with 200 itself would fail.
        const auto *grid = window->grdDispWindow;
        return forms::pixelsToTwips(forms::twipsToPixels(twips, grid), grid);
    }

    int filmCount()
    {
        return int(db().scalar(u"SELECT COUNT(*) FROM build_file.tbCoRevenueCode"_s).toInt());
    }

    std::unique_ptr<FilmList> films;
    std::unique_ptr<frmSearch> window;
};

TEST_P(frmSearchTest, OpeningListsTheRowsOfTheCriteria)
{
    open(u"A"_s);
    frmSearch &w = *window;
    EXPECT_EQ(w.caption(), u"Search List"_s);
    EXPECT_EQ(w.lblHospital->text(), u"Test General Hospital"_s);
    EXPECT_EQ(w.lblSTitle->text(), u"Films"_s);
    EXPECT_EQ(films->runs(), QStringList{u"A"_s});
    EXPECT_EQ(w.lblTotal->text(), u"2"_s);
    EXPECT_TRUE(w.cmdSelect->isEnabled());
    EXPECT_TRUE(w.cmdRegister->isHidden());
    EXPECT_EQ(w.grdDispWindow->TextMatrix(0, 1), u"Film"_s);
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), u"F1"_s);
    EXPECT_EQ(w.grdDispWindow->Row(), 1);
    EXPECT_EQ(w.grdDispWindow->Col(), 1);
    EXPECT_TRUE(w.grdDispWindow->CellFontBold() == false);
    // The bold setting is read from the current cell, so the heading has to be made current first.
    // The row is then set back to 1 before the box is checked, because the box follows the current
    // row.
    w.grdDispWindow->setRow(0);
    EXPECT_TRUE(w.grdDispWindow->CellFontBold());
    // The box shows the first row; showing it ran no query.
    w.grdDispWindow->setRow(1);
    EXPECT_EQ(w.txtSearchStr->Text(), u"ANKLE FILM"_s);
    EXPECT_EQ(films->runs().size(), 1);
    EXPECT_EQ(w.grdDispWindow->ColWidth(0), asShown(200));
    EXPECT_EQ(w.grdDispWindow->ColWidth(1), asShown(4150));
    EXPECT_EQ(w.grdDispWindow->ColWidth(2), asShown(1500));
    // A further column is wide enough for its bold heading.
    QFont bold = w.grdDispWindow->font();
    bold.setBold(true);
    EXPECT_GE(w.grdDispWindow->columnWidth(3), QFontMetrics(bold).horizontalAdvance(u"Place"_s));
    EXPECT_FALSE(w.Valid());
}

// The caption alone makes the difference: the criteria and the query are those of the film list,
// yet the first data column is 1000 twips wide and not 4150.
TEST_P(frmSearchTest, TheResidentsListHasANarrowFirstColumn)
{
    open(u"A"_s, u"Resident Doctors"_s);
    EXPECT_EQ(window->grdDispWindow->ColWidth(1), asShown(1000));
}

// Enter in the box, a double-click and Select are all tried on a list with headings only. None of
// them may close the window or mark it valid.
TEST_P(frmSearchTest, AnEmptyListOffersNothingToSelect)
{
    open(u"ZZZ"_s);
    frmSearch &w = *window;
    EXPECT_EQ(w.lblTotal->text(), u"0"_s);
    EXPECT_FALSE(w.cmdSelect->isEnabled());
    EXPECT_EQ(w.grdDispWindow->Rows(), 1);
    sendKey(w.txtSearchStr, Qt::Key_Return);
    w.grdDispWindow_DblClick();
    w.cmdSelect_Click();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.Valid());
}

TEST_P(frmSearchTest, EachTypedKeyRunsTheQueryInCapitals)
{
    open(u"ZZZ"_s);
    frmSearch &w = *window;
    w.txtSearchStr->setFocus();
    w.txtSearchStr->clear(); // a change from code: no query
    EXPECT_EQ(films->runs().size(), 1);
    // Two keys make two runs, first A and then AR, which leaves ARM FILM alone. Backspace is
    // typing as well: it runs A again and brings back both rows.
    type(w.txtSearchStr, u"ar"_s);
    EXPECT_EQ(w.txtSearchStr->Text(), u"AR"_s);
    EXPECT_EQ(films->runs(), (QStringList{u"ZZZ"_s, u"A"_s, u"AR"_s}));
    EXPECT_EQ(w.lblTotal->text(), u"1"_s);
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), u"F2"_s);
    // The text typed stays in the box while the list follows it.
    EXPECT_EQ(w.txtSearchStr->Text(), u"AR"_s);
    sendKey(w.txtSearchStr, Qt::Key_Backspace);
    EXPECT_EQ(films->runs().last(), u"A"_s);
    EXPECT_EQ(w.lblTotal->text(), u"2"_s);
}

TEST_P(frmSearchTest, TypedApostrophesAndSqlFindTheirRowsAndChangeNothing)
{
    // The four texts are typed one after another into the same window. The per cent sign is
    // matched as a plain character: as a wildcard, A% would list both ANKLE FILM and ARM FILM.
    open(QString());
    frmSearch &w = *window;
    const int before = filmCount();
    struct TypedCase
    {
        QString typed;
        QStringList codes;
    };
    const TypedCase cases[] = {
        {u"o'n"_s, {u"F3"_s}},
        {u"' or '1'='1"_s, {}},
        {u"x'; delete from build_file.tbcorevenuecode; --"_s, {}},
        {u"a%"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The box is emptied by keys, as a user would do it, so that the text of the case before
        // does not stay in front of the new one.
        w.txtSearchStr->selectAll();
        sendKey(w.txtSearchStr, Qt::Key_Delete);
        type(w.txtSearchStr, c.typed);
        QStringList listed;
        for (int r = 1; r <= w.dataRows(); ++r) {
            listed << w.grdDispWindow->TextMatrix(r, 2);
        }
        EXPECT_EQ(listed, c.codes);
        EXPECT_EQ(films->runs().last(), c.typed.toUpper());
    }
    EXPECT_EQ(filmCount(), before);
}

TEST_P(frmSearchTest, MovingThroughTheListCopiesItsNameWithoutAQuery)
{
    open(u"A"_s);
    frmSearch &w = *window;
    w.txtSearchStr->setFocus();
    // The first Down only moves the focus from the box to the top row of the list; the next one,
    // sent to the list, moves to row 2. The run count checked at the end is still the single run
    // made on opening.
    sendKey(w.txtSearchStr, Qt::Key_Down);
    EXPECT_EQ(w.grdDispWindow->Row(), w.grdDispWindow->TopRow());
    EXPECT_TRUE(w.grdDispWindow->hasFocus());
    sendKey(w.grdDispWindow, Qt::Key_Down);
    EXPECT_EQ(w.grdDispWindow->Row(), 2);
    EXPECT_EQ(w.txtSearchStr->Text(), u"ARM FILM"_s);
    sendKey(w.grdDispWindow, Qt::Key_Up);
    EXPECT_EQ(w.txtSearchStr->Text(), u"ANKLE FILM"_s);
    // An arrow in the box changes nothing, so the next copy is no typing either.
    sendKey(w.txtSearchStr, Qt::Key_Left);
    w.grdDispWindow->setRow(2);
    EXPECT_EQ(films->runs().size(), 1);
}

TEST_P(frmSearchTest, KeysAndButtonsEndTheShowing)
{
    struct KeyCase
    {
        const char *name;
        // Runs while the window is shown modally and has to end that showing, since showModal does
        // not return before the window closes.
        std::function<void(frmSearch &)> act;
        bool valid;
        QString code;
    };
    const KeyCase cases[] = {
        {"Enter in the box picks the top row",
         [](frmSearch &w) {
             // Row 2 is made current first, so that picking F1 proves that Enter in the box takes
             // the top row and not the current one.
             w.grdDispWindow->setRow(2);
             sendKey(w.txtSearchStr, Qt::Key_Return);
         },
         true,
         u"F1"_s},
        {"Enter in the list picks its current row",
         [](frmSearch &w) {
             w.grdDispWindow->setRow(2);
             sendKey(w.grdDispWindow, Qt::Key_Return, u"\r"_s);
         },
         true,
         u"F2"_s},
        {"double-click picks the current row",
         [](frmSearch &w) {
             w.grdDispWindow->setRow(2);
             w.grdDispWindow_DblClick();
         },
         true,
         u"F2"_s},
        {"Select on the heading row does nothing, then Esc cancels",
         [](frmSearch &w) {
             w.grdDispWindow->setRow(0);
             w.cmdSelect->click();
             EXPECT_TRUE(w.isLoaded());
             sendKey(&w, Qt::Key_Escape);
         },
         false,
         {}},
        {"Cancel", [](frmSearch &w) { w.cmdCancel->click(); }, false, {}},
        {"the close box", [](frmSearch &w) { w.close(); }, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A showing that ended with Select before must not make this one valid.
        ModalScript modals;
        // Handlers are used in the order they are added: the first ends the first showing with
        // Select, the second acts out the case. The same window is shown twice, so the second
        // showing starts from a valid result that it has to clear.
        modals.on<frmSearch>([](frmSearch &w) { w.cmdSelect->click(); });
        modals.on<frmSearch>([&c](frmSearch &w) { c.act(w); });
        frmSearch w;
        w.setSearchCaption(u"Films"_s);
        w.setCriteria(u"A"_s);
        w.setQuery(films->query());
        forms::showModal(w);
        ASSERT_TRUE(w.Valid());
        forms::showModal(w);
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(w.Valid(), c.valid);
        if (c.valid) {
            EXPECT_EQ(w.ResultCode(), c.code);
        }
    }
}

// A registration component that keeps what it is handed.
struct FakeRegistration : clsOutpatientRegistration
{
    // The window creates the component itself through the factory and the test never holds the
    // instance, so what it receives is kept in static members that can be read afterwards.
    static inline db::Connection *connection = nullptr;
    // Starts as a text the window would not pass, so that an empty user id that was handed over
    // differs from one that was never set.
    static inline QString userId = u"unset"_s;
    static inline QString criteria;
    static inline int opened = 0;
    void setInitDLLConnection(db::Connection &c) override { connection = &c; }
    void setUserID(const QString &u) override { userId = u; }
    void setSearchCriteria(const QString &s) override { criteria = s; }
    void initsetup() override { ++opened; }
};

TEST_P(frmSearchTest, RegistrationGetsTheConnectionAndTheSearchText)
{
    // Static members keep their values from one run of the test to the next, so they are set back
    // before each.
    FakeRegistration::connection = nullptr;
    FakeRegistration::userId = u"unset"_s;
    FakeRegistration::criteria.clear();
    FakeRegistration::opened = 0;
    open(u"A"_s);
    // The factory is global. The one replaced here is kept and put back at the end, after the
    // second part has set a factory that throws.
    const auto previous
        = setOutpatientRegistrationFactory([] { return std::make_unique<FakeRegistration>(); });
    window->txtSearchStr->setText(u"DELA CRUZ"_s);
    window->cmdRegister_Click();
    EXPECT_EQ(FakeRegistration::connection, &db());
    EXPECT_EQ(FakeRegistration::userId, QString());
    EXPECT_EQ(FakeRegistration::criteria, u"DELA CRUZ"_s);
    EXPECT_EQ(FakeRegistration::opened, 1);
    EXPECT_TRUE(window->isLoaded());

    // A component that cannot be created must end in a message: the exception has to be caught
    // inside the click handler, or it would end the test here.
    setOutpatientRegistrationFactory([]() -> std::unique_ptr<clsOutpatientRegistration> {
        throw std::runtime_error("not registered");
    });
    PromptScript prompts;
    prompts.expect(u"Yarrowby DLL is not properly installed."_s);
    window->cmdRegister_Click();
    EXPECT_EQ(prompts.shown().first().icon(), 0);
    setOutpatientRegistrationFactory(previous);
}

// Tests written with TEST_P do not run until their suite is instantiated with parameters, so
// removing this line would silently drop them all.
RIS_INSTANTIATE_DB_TEST(frmSearchTest);

} // namespace
