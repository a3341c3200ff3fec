// The searches of the exam build (exams, films, result formats) with typed
// wildcards and apostrophes, the supply list's key and move-on rules, the
// format and film pick list, and the film type picker.
#include "ExamBuildFixture.h"
#include "buildfiles/ExamBuild.h"
#include "buildfiles/frmFilmType.h"
#include "buildfiles/frmSearchFormFormats.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace sc = chargeentry::examsupplycol;

namespace {

class ExamBuildListsTest : public exambuildtest::ExamBuildTest
{
protected:
    // Field numbers start at 0. In the test below the description is field 1 of the exam list and
    // field 2 of the format and film searches.
    static QStringList column(const db::Rows &rows, int field)
    {
        QStringList out;
        for (const auto &r : rows) {
            out << r.text(field);
        }
        return out;
    }
};

// Puts the same five names into all three tables, so one expected list serves the three searches
// of each case.
TEST_P(ExamBuildListsTest, TypedWildcardsAndApostrophesFindOnlyThemselves)
{
    // The seeded rows go first, otherwise CHEST PA, the two formats and the films would turn up in
    // the case where nothing is typed.
    exec("DELETE FROM radiology.tbBillExamListing");
    exec("DELETE FROM radiology.tbRadioFormFormats");
    exec("DELETE FROM radiology.tbBuildFilms");
    // A_B VIEW and AXB VIEW differ only where the underscore stands. If a typed underscore worked
    // as a LIKE wildcard, "a_b v" would find both, and a typed "%" would find all five.
    const char *names[] = {"O'BRIEN VIEW", "100% CONTRAST", "A_B VIEW", "AXB VIEW", "PLAIN VIEW"};
    int n = 0;
    for (const char *name : names) {
        ++n;
        const QString code = u"E"_s + QString::number(n);
        const QString text = QString::fromUtf8(name);
        exec("INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description, Status)"
             " VALUES ('XR', ?, ?, 'A')",
             {code, text});
        exec("INSERT INTO radiology.tbRadioFormFormats (FormType, FormDescription) VALUES (?, ?)",
             {code, text});
        exec("INSERT INTO radiology.tbBuildFilms (GType, Code, Description, Active)"
             " VALUES ('1', ?, ?, '1')",
             {code, text});
    }
    // The one row with status I. It must stay out of the searches in the loop and be the only
    // result when ViewExams is called with true.
    exec("INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description, Status)"
         " VALUES ('XR', 'E9', 'OLD VIEW', 'I')");
    struct Case
    {
        const char *name;
        QString typed;
        QStringList found;
    };
    const Case cases[] = {
        {"an apostrophe", u"o'b"_s, {u"O'BRIEN VIEW"_s}},
        {"a percent sign", u"%"_s, {u"100% CONTRAST"_s}},
        {"an underscore", u"_"_s, {u"A_B VIEW"_s}},
        {"letters in any case", u"a_b v"_s, {u"A_B VIEW"_s}},
        {"nothing typed",
         QString(),
         {u"100% CONTRAST"_s, u"AXB VIEW"_s, u"A_B VIEW"_s, u"O'BRIEN VIEW"_s, u"PLAIN VIEW"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList exams = column(ExamBuild::ViewExams(db(), u"XR"_s, false, c.typed), 1);
        QStringList formats
            = column(db().call(u"RADIOLOGY..spRadio_SearchFormFormats"_s, {u"XR"_s, c.typed}), 2);
        QStringList films
            = column(db().call(u"RADIOLOGY..spRadio_SearchFilms"_s, {u"XRAY"_s, c.typed}), 2);
        // The check is about which names are found, not their order. Sorting goes by character
        // code, where X comes before the underscore, so AXB VIEW stands ahead of A_B VIEW in the
        // expected list.
        exams.sort();
        formats.sort();
        films.sort();
        EXPECT_EQ(exams, c.found);
        EXPECT_EQ(formats, c.found);
        EXPECT_EQ(films, c.found);
    }
    EXPECT_EQ(column(ExamBuild::ViewExams(db(), u"XR"_s, true, QString()), 1),
              QStringList{u"OLD VIEW"_s});
    // The films inserted above all have GType 1, which the search with XRAY finds. With CTSCAN and
    // nothing typed, none of them may appear.
    EXPECT_EQ(column(db().call(u"RADIOLOGY..spRadio_SearchFilms"_s, {u"CTSCAN"_s, QString()}), 2),
              QStringList{})
        << "films are searched by the section's form code";
}

// Drives the supply grid's rules directly on a bare grid, without a form around it.
TEST_P(ExamBuildListsTest, SupplyListKeysAndMovesByColumn)
{
    forms::FlexGrid grid;
    chargeentry::ExamSuppliesGrid supplies(grid);
    supplies.clear();
    supplies.init();
    // One heading row and one blank line to type on.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, sc::Quantity), u"Quantity"_s);
    // Width 0 hides the location from the clerk, but the column is still there and filterKey still
    // answers for it.
    EXPECT_EQ(grid.ColWidth(sc::Location), 0);

    // Keys by column: the letter a, the digit 5, ".", "+", "-" and "/".
    struct KeyCase
    {
        int column;
        QString after; // what each of "a5.+-/" becomes; "~" where it is dropped
    };
    // Department and Code turn letters into capitals. Quantity keeps digits, the point and the
    // plus sign and drops the rest. The other columns pass the keys unchanged.
    const KeyCase keys[] = {
        {sc::Department, u"A5.+-/"_s},
        {sc::Code, u"A5.+-/"_s},
        {sc::Exam, u"a5.+-/"_s},
        {sc::Quantity, u"~5.+~~"_s},
        {sc::Location, u"a5.+-/"_s},
        {sc::InventoryCode, u"a5.+-/"_s},
    };
    const QString typed = u"a5.+-/"_s;
    for (const auto &k : keys) {
        SCOPED_TRACE(k.column);
        QString after;
        for (const QChar ch : typed) {
            const int key = supplies.filterKey(k.column, ch.unicode());
            // A result of 0 means the key was dropped. It is shown as "~" so that the positions in
            // the two strings stay aligned.
            after += key == 0 ? u'~' : QChar(key);
        }
        EXPECT_EQ(after, k.after);
        // Enter must come through in the Quantity column too, although letters are dropped there.
        EXPECT_EQ(supplies.filterKey(k.column, forms::vbKeyReturn), forms::vbKeyReturn);
    }

    // Moves: Department, Code, Quantity, then Department of the next line, a
    // line appended after the last.
    struct MoveCase
    {
        int fromCol;
        int toRow;
        int toCol;
        int rows;
    };
    // Exam is never a target: leaving Code goes straight to Quantity. Only leaving Quantity on the
    // last line changes the row count, from 2 to 3.
    const MoveCase moves[] = {
        {sc::Department, 1, sc::Code, 2},
        {sc::Code, 1, sc::Quantity, 2},
        {sc::Exam, 1, sc::Quantity, 2},
        {sc::Quantity, 2, sc::Department, 3},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.fromCol);
        // Back to one line for each case, because the move out of Quantity leaves an extra row
        // behind.
        grid.setRows(2);
        grid.setRow(1);
        grid.setCol(m.fromCol);
        supplies.moveToNextCell();
        EXPECT_EQ(grid.Row(), m.toRow);
        EXPECT_EQ(grid.Col(), m.toCol);
        EXPECT_EQ(grid.Rows(), m.rows);
    }
    // From a line above the last no line is appended.
    grid.setRows(4);
    grid.setRow(1);
    grid.setCol(sc::Quantity);
    // With 4 rows the last line is row 3, so leaving row 1 just steps down to row 2.
    supplies.moveToNextCell();
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Rows(), 4);
}

TEST_P(ExamBuildListsTest, ThePickListHandsBackTheChosenRowOrWhatTheCallerSet)
{
    PromptScript prompts;
    frmSearchFormFormats w;
    // FormatID is both the search text going in and the chosen code coming out, so the fields are
    // set again before each load of the same window.
    const auto open = [&w](const QString &criteria, const QString &id, const QString &name) {
        w.Criteria = criteria;
        w.FormatID = id;
        w.FormatName = name;
        w.load();
    };
    // "films" in lower case lists result formats, and Select without a click
    // takes the first row.
    open(u"films"_s, u"F"_s, u"OLD NAME"_s);
    // A heading and both formats, since "F" matches F1 and F2. The assertion stops the test here
    // if the rows read below are not there.
    ASSERT_EQ(w.grdDispWindow->Rows(), 3);
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), u"F2"_s) << "formats by name";
    w.cmdSelect->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.FormatID, u"F2"_s);
    EXPECT_EQ(w.FormatName, u"ABDOMEN FORMAT"_s);

    // Cancel gives back exactly what the caller set.
    open(u"FILMS"_s, u"1"_s, u"MY FILM"_s);
    // Row 1 has the same code the caller set, so only the name can tell Cancel from a selection:
    // MY FILM must not become 8X10.
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 3), u"8X10"_s);
    w.cmdCancel->click();
    EXPECT_EQ(w.FormatID, u"1"_s);
    EXPECT_EQ(w.FormatName, u"MY FILM"_s);

    // A code the search does not match: an empty list, and Select picks nothing.
    open(u"FORMATS"_s, u"ZZ"_s, u"KEPT"_s);
    EXPECT_EQ(w.grdDispWindow->TextMatrix(1, 2), QString());
    // Double-clicking is another way to choose a row, so it too must leave the caller's values
    // alone when the row is empty.
    w.grdDispWindow_DblClick();
    EXPECT_EQ(w.FormatID, u"ZZ"_s);
    EXPECT_EQ(w.FormatName, u"KEPT"_s);
}

TEST_P(ExamBuildListsTest, TheFilmTypePickerGivesTheCountedFilms)
{
    // The key handler acts on the grid's current cell, so row and column are set before the key is
    // sent.
    const auto typeInto = [](frmFilmType &w, int row, int col, char key) {
        w.grdFilms->setRow(row);
        w.grdFilms->setCol(col);
        int k = key;
        w.grdFilms_KeyPress(k);
    };
    {
        frmFilmType w;
        w.load();
        // A heading and the two films of GType 1. DRY FILM belongs to GType 2 and is left out.
        ASSERT_EQ(w.grdFilms->Rows(), 3);
        EXPECT_EQ(w.grdFilms->TextMatrix(0, 3), u"No. of Films"_s);
        EXPECT_EQ(w.grdFilms->TextMatrix(1, 2), u"8X10"_s);
        EXPECT_EQ(w.grdFilms->TextMatrix(2, 3), u"0"_s);
        typeInto(w, 1, 3, '1');
        typeInto(w, 1, 3, '2'); // each digit replaces the count
        typeInto(w, 2, 3, '1');
        typeInto(w, 2, 3, 'x'); // letters change nothing
        typeInto(w, 2, 2, '5'); // nor do digits outside the count column
        EXPECT_EQ(w.grdFilms->TextMatrix(1, 3), u"2"_s);
        EXPECT_EQ(w.grdFilms->TextMatrix(2, 2), u"14X17"_s);
        // Counts are already typed, but the result stays empty until the picker is ended with
        // Enter or OK.
        EXPECT_EQ(w.Films(), QString());
        typeInto(w, 1, 1, char(forms::vbKeyReturn)); // Enter in the code column ends it
        EXPECT_FALSE(w.isLoaded());
        // Each film gives its count in brackets and then its name, joined by semicolons in grid
        // order: 2 of 8X10, then 1 of 14X17.
        EXPECT_EQ(w.Films(), u"(2)8X10;(1)14X17"_s);
    }
    {
        frmFilmType w;
        w.load();
        typeInto(w, 1, 3, '3');
        // The 0 replaces the 3 instead of making 30, which brings the count back to nothing.
        typeInto(w, 1, 3, '0');
        w.cmdOk->click();
        EXPECT_EQ(w.Films(), QString()) << "every count at 0";
    }
    {
        frmFilmType w;
        w.load();
        typeInto(w, 2, 3, '4');
        // Closing discards the 4 just typed, so the caller sees the same empty text as when no
        // film was counted.
        w.cmdClose->click();
        EXPECT_EQ(w.Films(), QString());
    }
}

} // namespace

// The TEST_P bodies above are only patterns. They run once the suite is instantiated with its
// parameters.
RIS_INSTANTIATE_DB_TEST(ExamBuildListsTest);
