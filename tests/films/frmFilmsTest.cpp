// The films entry dialog played alone: the section's film master rows in the
// order of their codes, counts typed through the cell editor and handed back by
// OK, Cancel and the close box, the refusals, and the editor's keys.
#include "films/frmFilms.h"

#include "FilmsFixture.h"
#include "films/FilmCellEditor.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

using filmstest::typeCount;

namespace {

// The same refusal answers OK without a count above 0 and, at FENTA, Cancel or the close box with
// all counts 0.
const QString kNoFilms = u"You have to enter the film sizes."_s;

class frmFilmsTest : public filmstest::FilmsTest
{
protected:
    // Types text into the count cell of a row through the cell editor.
    static QStringList column(frmFilms &w, int col)
    {
        // The heading in row 0 is included, so an expected column has nine entries: the heading
        // and eight count rows.
        QStringList out;
        for (int r = 0; r < w.grdTable->Rows(); ++r) {
            out << w.grdTable->TextMatrix(r, col);
        }
        return out;
    }
    // Fills the counts from the front and leaves the rest 0, so given({0, 7}) is 0, 7 and six
    // zeros. Pass at most eight values, since the copy does not check the array's size.
    static std::array<int, 8> given(std::initializer_list<int> counts)
    {
        std::array<int, 8> out{};
        std::copy(counts.begin(), counts.end(), out.begin());
        return out;
    }
};

TEST_P(frmFilmsTest, ListsTheSectionsFilmsInTheOrderOfTheirCodes)
{
    // Inserted out of order, and with a code past 9 that text order would put
    // second: count k must stay with the same film size.
    addFilm(u"1"_s, u"XR"_s, u"10"_s, u"14X17"_s);
    addFilm(u"1"_s, u"XR"_s, u"2"_s, u"10X12"_s);
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s, u"0"_s); // inactive rows are listed too
    addFilm(u"2"_s, u"CT"_s, u"1"_s, u"DRY FILM"_s);
    frmFilms w;
    // Counts go in before load(), which puts them in the grid: the first count in row 1, the
    // second in row 2 and so on.
    w.setFilms(given({3, 0, 1, -1, 0, 0, 5}));
    w.load();
    EXPECT_EQ(column(w, 0), (QStringList{u"Code"_s, u"1"_s, u"2"_s, u"10"_s, {}, {}, {}, {}, {}}));
    EXPECT_EQ(
        column(w, 1),
        (QStringList{u"Description"_s, u"8X10"_s, u"10X12"_s, u"14X17"_s, {}, {}, {}, {}, {}}));
    // Counts belong to rows, not to listed films, so row 7 shows its 5 without a film beside it. A
    // 0 is written out in rows 1 to 7, but row 8 stays blank.
    EXPECT_EQ(
        column(w, 2),
        (QStringList{
            u"Films Used"_s, u"3"_s, u"0"_s, u"1"_s, u"-1"_s, u"0"_s, u"0"_s, u"5"_s, QString()}));
    EXPECT_TRUE(w.cmdSave->isEnabled());

    // At most seven rows, the lowest codes.
    for (int code = 3; code <= 9; ++code) {
        // With 1, 2 and 10 from above, the section now has ten films, of which codes 1 to 7 are
        // listed.
        addFilm(u"1"_s, u"XR"_s, QString::number(code), u"SIZE"_s + QString::number(code));
    }
    frmFilms again;
    again.load();
    EXPECT_EQ(column(again, 0),
              (QStringList{u"Code"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, {}}));
}

TEST_P(frmFilmsTest, OkAndCancelHandBackTheTypedCounts)
{
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s);
    struct Case
    {
        const char *name;
        QString site;
        bool ok;           // OK, else Cancel
        QStringList typed; // rows 1 to 8
        std::array<int, 8> back;
    };
    // The first case shows how text becomes a count: 2.5 gives 2 and 3.5 gives 4, "12abc" keeps
    // its leading 12, "abc" gives 0, and "1 2" gives 12 because the blank is skipped. In the
    // second, 0.4 is above 0, so OK accepts it although the count handed back is 0.
    const Case cases[] = {
        {"OK rounds halves to even",
         u"BAXU"_s,
         true,
         {u"2.5"_s, u"3.5"_s, u"12abc"_s, u"abc"_s, u"-1"_s, u"1 2"_s, QString(), u"4"_s},
         {2, 4, 12, 0, -1, 12, 0, 4}},
        {"OK with 0.4 alone", u"BAXU"_s, true, {u"0.4"_s}, {}},
        {"OK with row 8 alone",
         u"BAXU"_s,
         true,
         {{}, {}, {}, {}, {}, {}, {}, u"6"_s},
         given({0, 0, 0, 0, 0, 0, 0, 6})},
        {"Cancel returns the typed counts", u"BAXU"_s, false, {u"0"_s, u"7"_s}, given({0, 7})},
        {"Cancel with all counts 0", u"BAXU"_s, false, {u"0"_s, u"-2"_s}, given({0, -2})},
        {"Cancel at FENTA with a count", u"FENTA"_s, false, {u"1"_s}, given({1})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSiteCode = c.site;
        frmFilms w;
        // Every count starts at 9, so a cell that was not read back would show up as a 9 in the
        // result.
        w.setFilms(given({9, 9, 9, 9, 9, 9, 9, 9}));
        w.load();
        for (int r = 1; r <= 8; ++r) {
            // Rows past the end of the typed list are cleared, which must hand back 0.
            typeCount(w, r, r <= c.typed.size() ? c.typed.at(r - 1) : QString());
        }
        (c.ok ? w.cmdSave : w.cmdClose)->click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(w.films(), c.back);
    }
}

TEST_P(frmFilmsTest, RefusesToCloseWithoutAFilmOrWithACountTooLarge)
{
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s);
    // The bounds are those of a 16-bit signed integer.
    const QString tooLarge = u"A film count must lie between -32768 and 32767."_s;
    {
        SCOPED_TRACE("OK with nothing above 0");
        PromptScript prompts;
        prompts.expect(kNoFilms);
        frmFilms w;
        w.load();
        typeCount(w, 1, u"0"_s);
        // A negative count does not satisfy OK: with 0 and -3 no row is above 0.
        typeCount(w, 2, u"-3"_s);
        w.cmdSave->click();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbCritical);
        EXPECT_EQ(w.grdTable->TextMatrix(2, 2), u"-3"_s);
    }
    {
        SCOPED_TRACE("FENTA: Cancel and the close box with all counts 0");
        gSiteCode = u"FENTA"_s;
        PromptScript prompts;
        // Two refusals are expected, one for Cancel and one for the close box, which must pass the
        // same check.
        prompts.expect(kNoFilms).expect(kNoFilms);
        frmFilms w;
        w.load();
        w.cmdClose->click();
        EXPECT_TRUE(w.isLoaded());
        w.close();
        EXPECT_TRUE(w.isLoaded());
        // The site code is a global; it is cleared so that the next block does not run under
        // FENTA's rule.
        gSiteCode.clear();
    }
    {
        SCOPED_TRACE("a count too large, by OK, Cancel and the close box");
        PromptScript prompts;
        prompts.expect(tooLarge).expect(tooLarge).expect(tooLarge);
        frmFilms w;
        w.setFilms(given({1, 2}));
        w.load();
        typeCount(w, 3, u"40000"_s);
        w.cmdSave->click();
        w.cmdClose->click();
        w.close();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.grdTable->TextMatrix(3, 2), u"40000"_s);
        // A refused close hands nothing back: films() still returns the counts set before load(),
        // while the grid keeps the typed 40000 for correction.
        EXPECT_EQ(w.films(), given({1, 2}));
        typeCount(w, 3, u"4"_s);
        w.cmdSave->click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(w.films(), given({1, 2, 4}));
    }
}

TEST_P(frmFilmsTest, WithoutFilmsTheCallersCountsComeBackUnchanged)
{
    addFilm(u"2"_s, u"CT"_s, u"1"_s, u"DRY FILM"_s); // another section's film
    PromptScript prompts;
    prompts.expect(u"Error loading film build file. Unable to proceed."_s);
    frmFilms w;
    w.setFilms(given({1, 0, 2}));
    w.load();
    EXPECT_TRUE(w.filmListFailed());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    // When the section has no films, not even the headings are written.
    EXPECT_EQ(w.grdTable->TextMatrix(0, 0), QString());
    // This typed 5 must be lost: after a failed load, closing returns the caller's counts instead
    // of reading the grid.
    typeCount(w, 1, u"5"_s);
    w.cmdClose->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.films(), given({1, 0, 2}));
}

TEST_P(frmFilmsTest, TheCellEditorMovesUpAndDownTheFilmRows)
{
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s);
    frmFilms w;
    w.setFilms(given({1, 2, 3}));
    w.load();
    // The window has to be shown, because Qt reports a child as visible only when its parents are
    // visible too.
    w.show();
    int key = forms::vbKeyUp;
    typeCount(w, 1, u"1"_s);
    w.editor->txtEntry_KeyDown(key, 0);
    EXPECT_EQ(w.grdTable->Row(), 1); // no row above the first
    key = forms::vbKeyDown;
    w.editor->txtEntry_KeyDown(key, 0);
    EXPECT_EQ(w.grdTable->Row(), 2);
    // Moving to a row opens the editor there with that row's own count, here the 2 from setFilms.
    EXPECT_EQ(w.txtEntry->text(), u"2"_s);
    EXPECT_TRUE(w.txtEntry->isVisible());
    int enter = forms::vbKeyReturn;
    // Enter moves down one row, as the Down key does.
    w.editor->txtEntry_KeyPress(enter);
    EXPECT_EQ(w.grdTable->Row(), 3);
    EXPECT_EQ(w.txtEntry->text(), u"3"_s);
    key = forms::vbKeyUp;
    w.editor->txtEntry_KeyDown(key, 0);
    EXPECT_EQ(w.grdTable->Row(), 2);
    EXPECT_EQ(w.grdTable->Col(), 2);
    typeCount(w, 8, u"9"_s);
    // Enter and then Down on row 8 must both leave the editor on the last row.
    w.editor->txtEntry_KeyPress(enter);
    key = forms::vbKeyDown;
    w.editor->txtEntry_KeyDown(key, 0);
    EXPECT_EQ(w.grdTable->Row(), 8); // no row below the last
    // Leaving the cell hides the entry box.
    w.editor->grdTable_LeaveCell();
    EXPECT_FALSE(w.txtEntry->isVisible());
}

} // namespace

// Instantiates the suite, without which the TEST_P bodies above would not run.
RIS_INSTANTIATE_DB_TEST(frmFilmsTest);
