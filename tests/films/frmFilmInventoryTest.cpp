// The film inventory dialog: its layouts by section and site, what it shows of
// a request's film record, the two calls its Save writes in one transaction
// (their arguments read back on the engine), the override, the trail, and no
// Save where it would write placeholders.
#include "films/frmFilmInventory.h"

#include "FilmsFixture.h"
#include "films/FilmCellEditor.h"
#include "films/FilmInventory.h"
#include "films/FilmsData.h"
#include "films/frmFilmsUsedEntry.h"
#include "platform/db/Procedures.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "support/AccountCheck.h"
#include "support/TestProcedure.h"
#include "support/db/EngineDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/RealLoops.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Runs the steps from inside a running event loop, as a user's keys arrive.
void inEventLoop(const std::function<void()> &steps)
{
    // A zero-delay timer fires once exec() is running, so the steps run with a live loop on the
    // stack. exec() returns after the quit at the end of the steps, so what they capture by
    // reference stays alive throughout.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        steps();
        loop.quit();
    });
    loop.exec();
}

// Keys typed into a box, as the keyboard sends them.
void pressKey(QWidget *target, int qtKey, const QString &text = {})
{
    // Return carries a carriage return as its text, as a keyboard's does; for other keys the
    // caller gives the text. The release repeats the text of the press.
    QKeyEvent press(QEvent::KeyPress,
                    qtKey,
                    Qt::NoModifier,
                    qtKey == Qt::Key_Return ? QStringLiteral("\r") : text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, press.text());
    QCoreApplication::sendEvent(target, &release);
}
// Keys typed over what the box shows; nothing typed blanks it.
void typeKeys(QWidget &box, const QString &text)
{
    // With everything selected, the first key replaces the old text instead of adding to it. An
    // empty text sends no characters, so blanking needs the Backspace. The cast requires that the
    // box really is a QLineEdit.
    static_cast<QLineEdit &>(box).selectAll();
    if (text.isEmpty()) {
        pressKey(&box, Qt::Key_Backspace);
    }
    for (const QChar c : text) {
        // A line edit inserts the event's text, so the key code may be the plain character code,
        // which for lower-case letters is not Qt's own key value.
        pressKey(&box, c.unicode(), QString(c));
    }
}

// Keyboard focus belongs to the active window, so a test that sends keys shows and activates its
// dialog first.
void showActive(forms::Form &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activate();
}

// Types into a count cell of column 2 (used) or 3 (spoiled) through the editor.
void typeCell(frmFilmInventory &w, int row, int col, const QString &text)
{
    // Row and column come first, since the click handler opens the entry box on the grid's current
    // cell. setText puts the text in without key events, so no Enter follows it; tests about keys
    // use typeKeys and pressKey instead.
    w.grdTable->setRow(row);
    w.grdTable->setCol(col);
    w.editor->grdTable_Click();
    w.txtEntry->setText(text);
}

// Row 0 is included, so an expected list starts with the column's heading and film 1 stands at
// index 1.
QStringList column(const frmFilmInventory &w, int col)
{
    QStringList out;
    for (int r = 0; r < w.grdTable->Rows(); ++r) {
        out << w.grdTable->TextMatrix(r, col);
    }
    return out;
}

// Fixture for the dialog's tests. It adds CT requests and a recorder of the two film procedures to
// the shared films fixture. Column names and positions in the lists it returns are what the tests
// compare against.
class frmFilmInventoryTest : public filmstest::FilmsTest
{
protected:
    // Gives the dialog its request before load(), which looks the request up. The window is not
    // shown; tests that send keys call showActive on it afterwards.
    std::unique_ptr<frmFilmInventory> open(const QString &requestNum)
    {
        auto w = std::make_unique<frmFilmInventory>();
        w->RequestNum = requestNum;
        w->load();
        return w;
    }
    // The "2" is the section type that CT tests later pass to storedRecord, as "1" is for X-ray.
    void useCt() { useSection(u"CT"_s, u"2"_s, u"CTSCAN"_s); }
    void addCtRequest(const QString &requestNum)
    {
        // Only Film1 is given a count, 3, stored padded to two characters. The transaction date is
        // the one the dialog shows as date done while the film record has none.
        db().execute(u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, HospNum, IdNum,"
                     u" LastName, FirstName, ItemID, Description, RefNum, TransDate, Film1)"
                     u" VALUES (?, 'CT', 'H500', 'A500', 'REYES', 'ANA', 'CT001', 'CT BRAIN',"
                     u" 'C-900', ?, ' 3')"_s,
                     {requestNum, QDateTime(QDate(2026, 3, 1), QTime(14, 5, 0))});
    }
    // The arguments of every call of the two film procedures, as texts.
    void watchCalls()
    {
        // Calls made from inside another procedure have a depth above 0 and are left out, so the
        // lists hold what was called directly. Both lists grow through the whole test and are not
        // cleared between saves.
        db().setStatementObserver([this](const db::SentStatement &s) {
            if (s.kind != db::SentStatement::Kind::Call || s.procedureDepth != 0) {
                return;
            }
            QStringList args;
            for (const QVariant &v : s.args) {
                // Dates become text in one fixed form, so a whole call can be compared as a list
                // of strings.
                args << (v.typeId() == QMetaType::QDateTime
                             ? v.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)
                             : v.toString());
            }
            // The name is matched by its end, whatever prefix or case it is sent with. The waste
            // procedure's name does not end in this shorter one, so the two cannot be confused.
            if (s.text.endsWith(u"spRadio_UpdateFilmsUsed"_s, Qt::CaseInsensitive)) {
                m_used << args;
            } else if (s.text.endsWith(u"spRadio_UpdateFilmsUsed_Waste"_s, Qt::CaseInsensitive)) {
                m_waste << args;
            }
        });
    }
    // The stored spoilage record of the request under the section type.
    QStringList storedRecord(const QString &gtype, const QString &requestNum)
    {
        // Positions in the result follow this column order: 0 the exam code, 1 to 8 the spoiled
        // counts, 9 the cause, 10 the user, 11 the location, 12 RadTechCode, 13 FilmsUserCode, 14
        // the time done. Tests pick items by these numbers, so a new column belongs at the end.
        const auto row = db().first(
            u"SELECT ExamCode, FilmWaste1, FilmWaste2, FilmWaste3, FilmWaste4, FilmWaste5,"
            u" FilmWaste6, FilmWaste7, FilmWaste8, WastageCause, WasteUserID, Location,"
            u" RadTechCode, FilmsUserCode, DoneAt FROM radiology.tbRadioRequestFilms"
            u" WHERE GType = ? AND RequestNum = ?"_s,
            {gtype.toInt(), requestNum});
        // An empty list means that no record exists; a record with blank columns still gives 15
        // texts.
        if (!row) {
            return {};
        }
        QStringList out;
        for (int i = 0; i < 14; ++i) {
            out << (*row)[i].toText();
        }
        out << (*row)[14].toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
        return out;
    }
    void pickDateTime(frmFilmInventory &w, const QDateTime &at)
    {
        // Date and time are two controls. Both get the full moment, so the saved value is the same
        // whichever part is taken from which.
        w.dtDateDone->setValue(at);
        w.dtTimeDone->setValue(at);
    }

    // One entry for each call, in call order: 0 is the section type, 1 the request, 2 to 9 the
    // used counts of sizes 1 to 8.
    QList<QStringList> m_used;
    // One entry for each call: 0 type, 1 request, 2 exam code, 3 to 9 spoiled counts of sizes 1 to
    // 7, 10 cause, 11 user, 12 location, 13 technologist, 14 time done. The spoiled count of size
    // 8 comes last, at 15.
    QList<QStringList> m_waste;
};

TEST_P(frmFilmInventoryTest, LayoutsBySectionAndSite)
{
    struct Case
    {
        const char *name;
        QString site;
        QString form;
        int rows;
        int cols;
        QStringList sizes; // column 1, heading first
    };
    // Row counts include the heading. The X-ray lists part at row 6: it is 17x24 at DOVRAN but
    // 15x30 elsewhere, and row 8 is 12x12 or SCF, so one film code can mean different sizes at
    // different sites.
    const Case cases[] = {
        {"x-ray at DOVRAN",
         u"DOVRAN"_s,
         u"XRAY"_s,
         9,
         4,
         {u"Film Size"_s,
          u"8x10"_s,
          u"10x12"_s,
          u"11x14"_s,
          u"14x14"_s,
          u"14x17"_s,
          u"17x24"_s,
          u"15x30"_s,
          u"12x12"_s}},
        {"x-ray elsewhere",
         u"QEL"_s,
         u"XRAY"_s,
         9,
         4,
         {u"Film Size"_s,
          u"8x10"_s,
          u"10x12"_s,
          u"11x14"_s,
          u"14x14"_s,
          u"14x17"_s,
          u"15x30"_s,
          u"17x24"_s,
          u"SCF"_s}},
        {"ct", u"DOVRAN"_s, u"CTSCAN"_s, 2, 4, {u"Film Used"_s, u"KODAK DRYFILM"_s}},
    };
    // One X-ray request serves all the cases, CT too, because just the grid's shape and fixed
    // texts are checked here.
    addRequest(u"XR-1"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSiteCode = c.site;
        gSectionForm = c.form;
        auto w = open(u"XR-1"_s);
        EXPECT_EQ(w->grdTable->Rows(), c.rows);
        EXPECT_EQ(w->grdTable->Cols(), c.cols);
        EXPECT_EQ(w->grdTable->FixedCols(), 2);
        EXPECT_EQ(w->grdTable->TextMatrix(0, 0), u"Film Code"_s);
        EXPECT_EQ(column(*w, 1), c.sizes);
        // The code in column 0 equals the row number: 8 in the last of 9 rows, 1 in the last of 2.
        EXPECT_EQ(w->grdTable->TextMatrix(c.rows - 1, 0), QString::number(c.rows - 1));
    }
}

TEST_P(frmFilmInventoryTest, ShowsTheUsedCountsAndTheStoredRecord)
{
    // Covers the kinds of stored count: plain, zero, negative and, after the update below, NULL.
    // NULL shows as 0 and -1 stays -1, as do the sizes given no count.
    addRequest(u"XR-2"_s, {u" 2"_s, u" 0"_s, u" 1"_s, u"-1"_s});
    db().execute(u"UPDATE radiology.tbXRRequest SET Film2 = NULL WHERE RequestNum = 'XR-2'"_s);
    db().execute(u"UPDATE radiology.tbXRRequest SET TransDate = ? WHERE RequestNum = 'XR-2'"_s,
                 {QDateTime(QDate(2026, 3, 2), QTime(15, 4, 5))});
    db().execute(u"INSERT INTO radiology.tbRadTechnologists (RadTechID, LastName, FirstName,"
                 u" MiddleName) VALUES ('T7', 'Lopez', 'Carla', 'M')"_s);
    // The cause is stored with a backquote in place of the apostrophe, and the dialog must turn it
    // back for display. Only two spoiled counts are given; the rest have to show 0.
    db().execute(u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum, FilmWaste1,"
                 u" FilmWaste3, WastageCause, RadTechCode, Location) VALUES (1, 'XR-2', ' 1',"
                 u" ' 0', 'patient`s movement', 'T7', 'RR')"_s);
    auto w = open(u"XR-2"_s);
    EXPECT_TRUE(w->lblNotice->isHidden());
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_EQ(
        column(*w, 2),
        (QStringList{u"Used"_s, u"2"_s, u"0"_s, u"1"_s, u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(column(*w, 3),
              (QStringList{
                  u"Spoiled"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(w->lblLastName->text(), u"DELA CRUZ"_s);
    EXPECT_EQ(w->lblExamID->text(), u"XR001"_s);
    EXPECT_EQ(w->lblFileNum->text(), QString()); // no result yet
    EXPECT_EQ(w->lblChargeSlip->text(), u"C-300"_s);
    EXPECT_EQ(w->txtRemarks->text(), u"patient's movement"_s);
    EXPECT_EQ(w->txtRadCode->text(), u"T7"_s);
    EXPECT_EQ(w->RadTech, u"T7"_s);
    EXPECT_EQ(w->lblRadTech->text(), u"Lopez, Carla M"_s);
    EXPECT_TRUE(w->optLocation(1).Value());
    EXPECT_EQ(w->Location, u"RR"_s);
    // No date done: the request's date.
    EXPECT_EQ(w->dtDateDone->Value().date(), QDate(2026, 3, 2));
    EXPECT_EQ(w->dtTimeDone->Value().time().toString(u"hh:mm:ss"_s), u"15:04:05"_s);

    // A location in another case chooses nothing.
    db().execute(u"UPDATE radiology.tbRadioRequestFilms SET Location = 'rr'"_s);
    // The same window object is loaded again, so this also proves that the RR chosen by the first
    // load does not linger when the stored text matches no option.
    w->cmdClose->click();
    w->load();
    EXPECT_EQ(w->Location, QString());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w->optLocation(i).Value()) << i;
    }
}

TEST_P(frmFilmInventoryTest, NoSaveForARequestNotFoundOrAnotherSection)
{
    addRequest(u"XR-3"_s);
    auto missing = open(u"XR-404"_s);
    // With no request found, the labels keep their placeholder texts and column 3 has no heading.
    // Save is disabled because it would write these placeholders.
    EXPECT_EQ(missing->lblHospital->text(), u"99999"_s);
    EXPECT_EQ(missing->lblLastName->text(), u"LAST NAME"_s);
    EXPECT_EQ(missing->grdTable->TextMatrix(0, 3), QString());
    EXPECT_FALSE(missing->cmdSave->isEnabled());
    EXPECT_EQ(missing->lblNotice->text(), u"Request not found."_s);

    // A section form without a film layout leaves 9 rows but just the 2 fixed columns, so there
    // are no count cells, even though the request itself exists.
    gSectionForm = u"ULTRA"_s;
    auto other = open(u"XR-3"_s);
    EXPECT_EQ(other->grdTable->Rows(), 9);
    EXPECT_EQ(other->grdTable->Cols(), 2);
    EXPECT_EQ(other->lblHospital->text(), u"99999"_s);
    EXPECT_FALSE(other->cmdSave->isEnabled());
    EXPECT_FALSE(other->lblNotice->isHidden());
    watchCalls();
    // The handler is called directly because click() on a disabled button does nothing; the
    // handler has to refuse by itself.
    other->cmdSave_Click();
    EXPECT_TRUE(other->isLoaded());
    EXPECT_TRUE(m_used.isEmpty() && m_waste.isEmpty());
    EXPECT_EQ(storedRecord(u"1"_s, u"XR-3"_s), QStringList{});
}

TEST_P(frmFilmInventoryTest, XraySaveWritesBothCallsAndReadsBack)
{
    addRequest(u"XR-4"_s);
    // Watching starts before the dialog opens, so the single entry expected in each list also
    // shows that loading calls neither procedure.
    watchCalls();
    auto w = open(u"XR-4"_s);
    const QStringList used{u"2"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    // Spoiled cells: an empty one counts 0; -1 stays -1.
    const QStringList spoiled{QString(), u"0"_s, u"0"_s, u"2"_s, u"-1"_s, u"0"_s, u"0"_s, u"3"_s};
    for (int r = 1; r <= 8; ++r) {
        // Row 0 is the heading, so the count of row r is item r - 1 of the lists.
        typeCell(*w, r, 2, used.at(r - 1));
        typeCell(*w, r, 3, spoiled.at(r - 1));
    }
    w->txtRemarks->setText(u"film jammed in the processor's rollers"_s);
    w->optLocation(3).setValue(true);
    // An apostrophe in the technologist's code goes through unchanged, while the one in the
    // remarks is written as a backquote. The expected arguments below hold both.
    w->txtRadCode->setText(u"T'9"_s);
    pickDateTime(*w, QDateTime(QDate(2026, 2, 11), QTime(13, 7, 9)));
    w->cmdSave->click();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(w->Valid);
    // The window is already unloaded here. Its results stay readable on the object, which is how
    // an opener gets them; WasteFilm counts sizes from 1.
    EXPECT_EQ(w->films(), (std::array<int, 8>{2, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(w->WasteFilm(4), 2);
    EXPECT_EQ(w->WasteFilm(5), -1);
    EXPECT_EQ(w->WasteFilm(8), 3);
    EXPECT_EQ(w->Code, u"XR001"_s);
    EXPECT_EQ(w->XrayDateTime, QDateTime(QDate(2026, 2, 11), QTime(13, 7, 9)));
    // Counts are sent as texts two characters wide: 2 becomes a blank and 2, while -1 fills the
    // width.
    EXPECT_EQ(m_used,
              (QList<QStringList>{{u"1"_s,
                                   u"XR-4"_s,
                                   u" 2"_s,
                                   u" 0"_s,
                                   u" 0"_s,
                                   u" 1"_s,
                                   u" 0"_s,
                                   u" 0"_s,
                                   u" 0"_s,
                                   u" 0"_s}}));
    // The first spoiled cell was left empty and goes out as 0. The count of size 8, which is 3, is
    // the last argument, after the date.
    EXPECT_EQ(m_waste,
              (QList<QStringList>{{u"1"_s,
                                   u"XR-4"_s,
                                   u"XR001"_s,
                                   u" 0"_s,
                                   u" 0"_s,
                                   u" 0"_s,
                                   u" 2"_s,
                                   u"-1"_s,
                                   u" 0"_s,
                                   u" 0"_s,
                                   u"film jammed in the processor`s rollers"_s,
                                   u"E1"_s,
                                   u"F"_s,
                                   u"T'9"_s,
                                   u"2026-02-11 13:07:09"_s,
                                   u" 3"_s}}));
    EXPECT_EQ(
        storedFilms(u"XR-4"_s),
        (QStringList{u" 2"_s, u" 0"_s, u" 0"_s, u" 1"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s}));
    // The blank text before the date is FilmsUserCode, which this dialog's Save leaves alone.
    EXPECT_EQ(storedRecord(u"1"_s, u"XR-4"_s),
              (QStringList{u"XR001"_s,
                           u" 0"_s,
                           u" 0"_s,
                           u" 0"_s,
                           u" 2"_s,
                           u"-1"_s,
                           u" 0"_s,
                           u" 0"_s,
                           u" 3"_s,
                           u"film jammed in the processor`s rollers"_s,
                           u"E1"_s,
                           u"F"_s,
                           u"T'9"_s,
                           QString(),
                           u"2026-02-11 13:07:09"_s}));
    // Opened again it shows what was saved.
    w->load();
    EXPECT_EQ(w->txtRemarks->text(), u"film jammed in the processor's rollers"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(5, 3), u"-1"_s);
    EXPECT_EQ(w->dtTimeDone->Value().time(), QTime(13, 7, 9));
    // Closing without a Save clears the results of the earlier one, so an opener cannot take old
    // counts for new ones.
    w->close();
    EXPECT_FALSE(w->Valid);
    EXPECT_EQ(w->films(), (std::array<int, 8>{}));
    EXPECT_EQ(w->WasteFilm(8), 0);
}

// Counts typed by keys into the inventory's cells, in a running event loop,
// follow the one rule of typed figures, as in the films-used dialog: a count
// the rule refuses is named at Enter, which keeps the cursor on it, and again
// at Save, which writes nothing and moves no stock; a blank cell is 0.
TEST_P(frmFilmInventoryTest, TheFilmInventoryFollowsTheCountRuleTypedByKeys)
{
    // At this site a Save also issues films from stock, so a refusal can be checked against the
    // stock card as well. Film 2 is the 10x12 row used below.
    gSiteCode = u"JUX"_s;
    setOnHand(u"2"_s, 100);
    struct Case
    {
        const char *name;
        QString typed;
        std::optional<int> count; // none: refused
    };
    // 32768 is the first whole number above the allowed range. The blank case is accepted and has
    // to count as 0, not as a refusal.
    const Case cases[] = {
        {"letters", u"abc"_s, std::nullopt},
        {"an exponent", u"1e3"_s, std::nullopt},
        {"a decimal point", u"2.5"_s, std::nullopt},
        {"blanks inside", u"1 2"_s, std::nullopt},
        {"too large", u"32768"_s, std::nullopt},
        {"blank", QString(), 0},
        {"a count", u"3"_s, 3},
    };
    forms::test::RealLoops loops;
    int n = 0;
    for (const int col : {2, 3}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(col == 2 ? "used: " : "spoiled: ") + c.name);
            const QString request = u"XR-K"_s + QString::number(++n);
            // Each case gets its own request, with 1 used of films 1 and 2 stored but not yet
            // issued from stock.
            addRequest(request, {u" 1"_s, u" 1"_s});
            auto w = open(request);
            showActive(*w);
            // Stock carries over from one case to the next, so it is read anew here rather than
            // taken to be 100.
            const double before = onHand(u"2"_s);
            const int lines = int(stockLines().size());
            PromptScript prompts;
            const QString refusal = u"Film Inventory: the "_s
                                    + (col == 3 ? u"spoiled "_s : QString())
                                    + u"count of film 10x12 must be a whole number from"
                                      u" -32,767 to 32,767. \""_s
                                    + c.typed + u"\" is not."_s;
            // The refusal is expected twice: once when Enter is pressed and once when Save is
            // clicked on the same cell.
            if (!c.count) {
                prompts.expect(refusal);
                prompts.expect(refusal);
            }
            inEventLoop([&] {
                w->grdTable->setRow(2);
                w->grdTable->setCol(col);
                w->editor->grdTable_Click();
                typeKeys(*w->txtEntry, c.typed);
                pressKey(w->txtEntry, Qt::Key_Return);
            });
            // An accepted count moves the cursor down from row 2 to row 3; a refused one keeps it
            // on row 2.
            EXPECT_EQ(w->grdTable->Row(), c.count ? 3 : 2);
            inEventLoop([&] { w->cmdSave->click(); });
            EXPECT_EQ(prompts.pending(), 0);
            EXPECT_EQ(w->Valid, c.count.has_value());
            if (!c.count) {
                EXPECT_TRUE(w->isLoaded());
                EXPECT_EQ(int(stockLines().size()), lines);
                EXPECT_EQ(onHand(u"2"_s), before);
                // Index 1 is film 2, still at the 1 it was created with, and no spoilage record
                // has come into being.
                EXPECT_EQ(storedFilms(request).at(1), u" 1"_s);
                EXPECT_EQ(storedRecord(u"1"_s, request), QStringList{});
                w->cmdClose->click();
                continue;
            }
            if (col == 2) {
                EXPECT_EQ(storedFilms(request).at(1), films::FilmCountText(*c.count));
                // The request holds film 1 from its stored count of 1 and film 2 from the typed
                // count. A count of 0 issues nothing, so film 2 then has no entry.
                EXPECT_EQ(heldFilms(request, u"CS"_s),
                          *c.count > 0 ? (QStringList{u"1 x 1"_s, u"2 x 3"_s})
                                       : QStringList{u"1 x 1"_s});
                // The whole typed count leaves the stock, not its difference from the stored 1,
                // because that 1 was never issued: typing 3 takes 3.
                EXPECT_EQ(onHand(u"2"_s), before - *c.count);
            } else {
                // Index 2 of the record is the spoiled count of size 2. The spoiled figure itself
                // takes nothing from stock.
                EXPECT_EQ(storedRecord(u"1"_s, request).at(2), films::FilmCountText(*c.count));
                EXPECT_EQ(onHand(u"2"_s), before - 1); // the used count, first issued
            }
        }
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Used counts the stock on hand does not cover: refused where the section
// checks stock, elsewhere a warning the user answers, as in the films-used
// dialog. Counts the stock covers are saved without a word.
TEST_P(frmFilmInventoryTest, TheFilmInventoryFollowsTheCountRuleOfStockOnHand)
{
    gSiteCode = u"JUX"_s;
    const QString shortage = u"The stock on hand does not cover the films issued.\r\n"
                             u"Film 1: the save issues 150, and 100 are on hand."_s;
    int n = 0;
    // Each case gives the setup value, the message, the user's answer and whether the save goes
    // through. The setup row is deleted first, so a case without a value runs with no row at all.
    for (const auto &c : filmstest::stockWarningCases(shortage)) {
        SCOPED_TRACE(c.name);
        const QString request = u"XR-S"_s + QString::number(++n);
        addRequest(request);
        setOnHand(u"1"_s, 100);
        db().execute(u"DELETE FROM radiology.tbRadioSetup"_s);
        if (c.checks) {
            db().execute(u"INSERT INTO radiology.tbRadioSetup (Department, AllowZeroOnHand)"
                         u" VALUES ('XR', ?)"_s,
                         {QString::fromLatin1(c.checks)});
        }
        const int lines = int(stockLines().size());
        PromptScript prompts;
        // An answer of 0 stands for a message that offers no choice and is just acknowledged with
        // OK.
        prompts.expect(c.message, c.answer == 0 ? forms::vbOK : c.answer);
        auto w = open(request);
        typeCell(*w, 1, 2, u"150"_s);
        // A spoiled count is typed too, to show that it adds no stock line: a completed save adds
        // one line, for film 1 alone, and a refused one leaves no spoilage record.
        typeCell(*w, 3, 3, u"2"_s);
        w->cmdSave->click();
        EXPECT_EQ(prompts.pending(), 0);
        EXPECT_EQ(w->Valid, c.saved);
        EXPECT_EQ(w->isLoaded(), !c.saved);
        // A save that goes ahead despite the warning takes the stock below zero: 100 - 150 = -50.
        EXPECT_EQ(onHand(u"1"_s), c.saved ? -50 : 100);
        EXPECT_EQ(int(stockLines().size()), lines + (c.saved ? 1 : 0));
        EXPECT_EQ(storedFilms(request).first(), c.saved ? u" 150"_s : QString());
        EXPECT_EQ(storedRecord(u"1"_s, request).isEmpty(), !c.saved);
        if (!c.saved) {
            w->cmdClose->click();
        }
    }
    db().execute(u"DELETE FROM radiology.tbRadioSetup"_s);
    setOnHand(u"1"_s, 100);
    // The boundary: 100 issued with 100 on hand is covered, so no prompt is scripted and the stock
    // ends at exactly 0.
    addRequest(u"XR-S9"_s);
    auto w = open(u"XR-S9"_s);
    typeCell(*w, 1, 2, u"100"_s);
    w->cmdSave->click();
    EXPECT_TRUE(w->Valid);
    EXPECT_EQ(onHand(u"1"_s), 0);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

TEST_P(frmFilmInventoryTest, CtSavesFilmOneFromItsOneRow)
{
    useCt();
    addCtRequest(u"CT-1"_s);
    watchCalls();
    auto w = open(u"CT-1"_s);
    EXPECT_EQ(column(*w, 2), (QStringList{u"Used"_s, u"3"_s}));
    EXPECT_EQ(w->dtDateDone->Value().date(), QDate(2026, 3, 1));
    typeCell(*w, 1, 2, u"4"_s);
    typeCell(*w, 1, 3, u"1"_s);
    w->txtRadCode->setText(u"T2"_s);
    w->cmdSave->click();
    ASSERT_EQ(m_used.size(), 1);
    // The first two arguments, type and request, are skipped. Film 1 carries the typed 4, and the
    // sizes that CT does not show go out as 0 because nothing was stored for them.
    EXPECT_EQ(
        m_used.first().mid(2),
        (QStringList{u" 4"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s}));
    ASSERT_EQ(m_waste.size(), 1);
    EXPECT_EQ(m_waste.first().first(), u"2"_s);
    // Seven spoiled counts start at position 3; the eighth is checked apart at position 15.
    EXPECT_EQ(m_waste.first().mid(3, 7),
              (QStringList{u" 1"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s}));
    EXPECT_EQ(m_waste.first().at(15), u" 0"_s);
    const QStringList record = storedRecord(u"2"_s, u"CT-1"_s);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(record.at(12), u"T2"_s);   // RadTechCode
    EXPECT_EQ(record.at(13), QString()); // FilmsUserCode
    w->load();
    EXPECT_EQ(w->txtRadCode->text(), u"T2"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(1, 3), u"1"_s);
}

// The CT inventory's technologist and the release's radiographer are two
// people: saving either leaves the other as it was.
TEST_P(frmFilmInventoryTest, CtTechnologistAndRadiographerApart)
{
    useCt();
    addCtRequest(u"CT-2"_s);
    // Run once before the inventory's Save and once after it, so that each writer is tested on a
    // record the other has already filled.
    const auto release = [this] {
        films::SaveFilmsReleased(db(),
                                 {u"2"_s,
                                  u"CT-2"_s,
                                  QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                                  u"T3"_s,
                                  u"ANA REYES"_s,
                                  false,
                                  false,
                                  true},
                                 {},
                                 u"E1"_s);
    };
    release();
    auto w = open(u"CT-2"_s);
    // The release has stored T3 as radiographer, yet the technologist's box is empty: the dialog
    // must not show one in place of the other.
    EXPECT_EQ(w->txtRadCode->text(), QString());
    w->txtRadCode->setText(u"T1"_s);
    w->cmdSave->click();
    ASSERT_TRUE(w->Valid);
    const auto columns = [this] {
        const QStringList record = storedRecord(u"2"_s, u"CT-2"_s);
        // Positions 12 and 13 are RadTechCode and FilmsUserCode, in that order.
        return record.mid(12, 2);
    };
    EXPECT_EQ(columns(), (QStringList{u"T1"_s, u"T3"_s}));
    release();
    EXPECT_EQ(columns(), (QStringList{u"T1"_s, u"T3"_s}));
    w->load();
    EXPECT_EQ(w->txtRadCode->text(), u"T1"_s);
    const auto shown = films::LoadRequestWaste(db(), u"2"_s, u"CT-2"_s);
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)[u"filmsusercode"_s].toText(), u"T3"_s);
    w->cmdClose->click();
}

// The CT layout shows film size 1 only: a Save keeps the used and spoiled
// counts of sizes 2 to 8 as they were stored.
TEST_P(frmFilmInventoryTest, CtInventoryKeepsCountsItDoesNotShow)
{
    useCt();
    addCtRequest(u"CT-3"_s);
    // Sizes 2, 4 and 8 hold used counts that the CT grid has no row for, and the record below does
    // the same for spoiled sizes 2 and 7.
    db().execute(u"UPDATE radiology.tbCTRequest SET Film1 = ' 1', Film2 = ' 3', Film3 = ' 0',"
                 u" Film4 = ' 2', Film8 = ' 5' WHERE RequestNum = 'CT-3'"_s);
    db().execute(u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum, FilmWaste1,"
                 u" FilmWaste2, FilmWaste7) VALUES (2, 'CT-3', ' 0', ' 4', '-1')"_s);
    auto w = open(u"CT-3"_s);
    typeCell(*w, 1, 2, u"2"_s);
    typeCell(*w, 1, 3, u"1"_s);
    w->cmdSave->click();
    ASSERT_TRUE(w->Valid);
    const auto row = db().first(u"SELECT Film1, Film2, Film3, Film4, Film5, Film6, Film7, Film8"
                                u" FROM radiology.tbCTRequest WHERE RequestNum = 'CT-3'"_s);
    ASSERT_TRUE(row);
    QStringList used;
    for (int k = 0; k < 8; ++k) {
        used << (*row)[k].toText();
    }
    // Size 1 changes from 1 to the typed 2 and the hidden counts stay. Sizes 5 to 7, given no
    // count above, read 0 after the Save.
    EXPECT_EQ(
        used,
        (QStringList{u" 2"_s, u" 3"_s, u" 0"_s, u" 2"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 5"_s}));
    EXPECT_EQ(
        storedRecord(u"2"_s, u"CT-3"_s).mid(1, 8),
        (QStringList{u" 1"_s, u" 4"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s, u"-1"_s, u" 0"_s}));
    // The results include the hidden sizes, so an opener sees the request's full counts and not
    // just the row on screen.
    EXPECT_EQ(w->films(), (std::array<int, 8>{2, 3, 0, 2, 0, 0, 0, 5}));
    EXPECT_EQ(w->WasteFilm(2), 4);
}

// A CT inventory window opened before a films-used correction of a count it
// does not show: its Save keeps the corrected count, whatever the site. At the
// site that keeps film stock the request then counts what the stock card
// issued to it, and a used count changed in the inventory issues the
// difference, as the films-used correction does.
TEST_P(frmFilmInventoryTest, AStaleInventoryWindowDoesNotWriteOldCounts)
{
    useCt();
    for (const QString &site : {u"BAXU"_s, u"JUX"_s}) {
        SCOPED_TRACE(site.toStdString());
        gSiteCode = site;
        const QString request = u"CT-S"_s + site;
        addCtRequest(request);
        db().execute(u"UPDATE radiology.tbCTRequest SET Film2 = ' 2' WHERE RequestNum = ?"_s,
                     {request});
        // This window loads while film 2 still stands at 2; the correction to 4 happens behind it.
        auto stale = open(request);
        {
            frmFilmsUsedEntry used;
            used.RequestNum = request;
            used.load();
            ASSERT_EQ(used.grdTable->TextMatrix(2, 2), u"2"_s);
            filmstest::typeCount(used, 2, u"4"_s);
            used.cmdSave->click();
            ASSERT_TRUE(used.Valid);
        }
        // Counted after the correction, so the comparison below covers what the stale window's
        // Save adds.
        const int lines = int(stockLines().size());
        // Only the spoiled count is touched, so the used counts the Save writes come from what is
        // stored: 3 for film 1 and the corrected 4 for film 2.
        typeCell(*stale, 1, 3, u"1"_s);
        stale->cmdSave->click();
        ASSERT_TRUE(stale->Valid);
        EXPECT_EQ(storedFilms(request, u"radiology.tbCTRequest"_s).mid(0, 2),
                  (QStringList{u" 3"_s, u" 4"_s}));
        EXPECT_EQ(stale->films(), (std::array<int, 8>{3, 4, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(int(stockLines().size()), lines); // nothing changed that was issued
        if (site == u"JUX"_s) {
            EXPECT_EQ(heldFilms(request, u"CS"_s), (QStringList{u"1 x 3"_s, u"2 x 4"_s}));
            auto again = open(request);
            // Film 1 goes from 3 to 5. The request must end up holding 5, not 3 + 5, so the Save
            // issues just the 2 that are missing.
            typeCell(*again, 1, 2, u"5"_s);
            again->cmdSave->click();
            ASSERT_TRUE(again->Valid);
            EXPECT_EQ(heldFilms(request, u"CS"_s), (QStringList{u"1 x 5"_s, u"2 x 4"_s}));
            EXPECT_EQ(storedFilms(request, u"radiology.tbCTRequest"_s).mid(0, 2),
                      (QStringList{u" 5"_s, u" 4"_s}));
        }
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

TEST_P(frmFilmInventoryTest, OverrideNamesTheAdministratorWhileTheTrailNamesTheUser)
{
    addRequest(u"XR-5"_s);
    requireAdministrator();
    watchCalls();
    {
        // The block ends the cancelling script and its window before a second script answers the
        // same kind of dialog.
        ModalScript modals;
        modals.on<components::LoginDialog>(
            [](components::LoginDialog &d) { d.cmdCancel->click(); });
        PromptScript prompts;
        prompts.expect(u"Access denied!"_s);
        auto refused = open(u"XR-5"_s);
        typeCell(*refused, 1, 2, u"5"_s);
        refused->cmdSave->click();
        EXPECT_TRUE(refused->isLoaded());
        EXPECT_FALSE(refused->Valid);
        // A denied override keeps the window open with the typed 5 in its cell, so nothing has to
        // be entered again.
        EXPECT_EQ(refused->grdTable->TextMatrix(1, 2), u"5"_s);
        EXPECT_TRUE(m_used.isEmpty() && m_waste.isEmpty());
        refused->cmdClose->click();
    }
    ModalScript modals;
    modals.on<components::LoginDialog>(&FilmsTest::signIn);
    auto w = open(u"XR-5"_s);
    w->cmdSave->click();
    ASSERT_EQ(m_waste.size(), 1);
    // Position 11 is the user argument. It names the administrator who signed in, where a Save
    // without override sends E1.
    EXPECT_EQ(m_waste.first().at(11), u"A900"_s);
    EXPECT_EQ(storedRecord(u"1"_s, u"XR-5"_s).at(10), u"A900"_s);
    EXPECT_TRUE(trail().contains(u"Click Save and Exit Film Inventory Form; "_s));
}

TEST_P(frmFilmInventoryTest, AFailureAtTheSecondWriteLeavesTheFirstUnwritten)
{
    addRequest(u"XR-6"_s, {u" 1"_s});
    // Copied from the registry before the replacement is set up, so the failing procedure takes
    // the same name and parameters and the dialog's call still matches it.
    const db::ProcedureDef own
        = *db::ProcedureRegistry::instance().find(u"RADIOLOGY..spRadio_UpdateFilmsUsed_Waste"_s);
    testsupport::TestProcedure failing(
        own.name, own.params, [](db::Connection &, const db::Args &) -> db::Rows {
            throw std::runtime_error("the film record is locked");
        });
    PromptScript prompts;
    prompts.expectContaining(u"the film record is locked"_s);
    auto w = open(u"XR-6"_s);
    typeCell(*w, 1, 2, u"6"_s);
    w->txtRemarks->setText(u"torn"_s);
    w->cmdSave->click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(w->Valid);
    // The results stay at zero after a failed Save, although 6 was typed, so an opener cannot pick
    // up counts that were not stored.
    EXPECT_EQ(w->films(), (std::array<int, 8>{}));
    EXPECT_EQ(w->grdTable->TextMatrix(1, 2), u"6"_s);
    EXPECT_EQ(w->txtRemarks->text(), u"torn"_s);
    // The stored count is still 1 and not 6: the failure of the second call has undone the first
    // as well.
    EXPECT_EQ(storedFilms(u"XR-6"_s).first(), u" 1"_s);
    EXPECT_FALSE(trail().contains(u"Click Save"_s));
}

TEST_P(frmFilmInventoryTest, TrailOfCloseAndSave)
{
    addRequest(u"XR-7"_s);
    auto w = open(u"XR-7"_s);
    w->cmdClose->click();
    // Close leaves the exit text twice, whereas Save, below, leaves its own entry and then a
    // single exit.
    EXPECT_EQ(trail(),
              u"Open Film Inventory Form; Exit Film Inventory Form; Exit Film Inventory Form; "_s);
    // The trail is kept in this column; blanking it lets the second expectation start from
    // nothing.
    db().execute(u"UPDATE radiology.tbRadiology_UserLogin SET Remarks = ''"_s);
    w->load();
    w->cmdSave->click();
    EXPECT_EQ(trail(),
              u"Open Film Inventory Form; Click Save and Exit Film Inventory Form; "
              u"Exit Film Inventory Form; "_s);
}

} // namespace

namespace {

// A count typed into its cell and Save clicked without Enter: the box shows
// the count, so Save takes it as Enter would (refusing it by the rule, naming
// the film) or refuses while it is unsettled; it never saves the count the
// cell held before the typing.
TEST_P(frmFilmInventoryTest, ACountTypedWithoutEnterIsTheCountSaveTakes)
{
    gSiteCode = u"JUX"_s;
    setOnHand(u"2"_s, 100);
    struct Case
    {
        const char *name;
        QString typed;
        bool refused;
    };
    const Case cases[] = {{"a count", u"5"_s, false}, {"an exponent", u"1e3"_s, true}};
    forms::test::RealLoops loops;
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString request = u"XR-W"_s + QString::number(++n);
        addRequest(request, {u" 1"_s, u" 1"_s});
        auto w = open(request);
        showActive(*w);
        const double before = onHand(u"2"_s);
        PromptScript prompts;
        const QString refusal = u"Film Inventory: the count of film 10x12 must be a whole number"
                                u" from -32,767 to 32,767. \""_s
                                + c.typed + u"\" is not."_s;
        if (c.refused) {
            prompts.expect(refusal);
        }
        // No Return is sent, unlike in the test of typed keys, so the entry box still holds an
        // unsettled count when Save is clicked in the next loop.
        inEventLoop([&] {
            w->grdTable->setRow(2);
            w->grdTable->setCol(2);
            w->editor->grdTable_Click();
            typeKeys(*w->txtEntry, c.typed);
        });
        inEventLoop([&] { w->cmdSave->click(); });
        EXPECT_EQ(prompts.pending(), 0);
        // Two outcomes are accepted for a good count: saved as typed, or refused while unsettled.
        // After either kind of refusal the stored 1 and the stock must be as before.
        if (c.refused || !w->Valid) {
            EXPECT_TRUE(w->isLoaded());
            EXPECT_EQ(onHand(u"2"_s), before);
            EXPECT_EQ(storedFilms(request).at(1), u" 1"_s);
            if (w->isLoaded()) {
                w->cmdClose->click();
            }
            continue;
        }
        EXPECT_EQ(storedFilms(request).at(1), films::FilmCountText(5))
            << "the screen showed 5 typed";
    }
}

} // namespace

// TEST_P bodies run only for the parameters an instantiation supplies, so this line has to stay
// for the tests above to run.
RIS_INSTANTIATE_DB_TEST(frmFilmInventoryTest);
