// The exam build window played as the clerk: search an exam, edit its rates,
// add and remove a supply, pick a film and a format, save and reopen; a new
// exam saved under the code it was given; a failure at each step of the save;
// the rate sets by build type and site; the quantities; and the rules that keep
// sections, films and the supply flag as they should be.
#include "buildfiles/frmExamBuild.h"

#include "ExamBuildFixture.h"
#include "KeyTyping.h"
#include "buildfiles/frmSearchFormFormats.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "support/TestProcedure.h"
#include "support/TextLengthRule.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using buildfilestest::pressEnter;
using buildfilestest::type;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace sc = chargeentry::examsupplycol;

namespace {

// Builds a substitute for the named database procedure that throws as soon as it is called. It is
// in force while the returned object lives, so the caller must hold the pointer through the click
// under test and reset it before anything else needs the real procedure.
std::unique_ptr<testsupport::TestProcedure> failingProcedure(const QString &name)
{
    std::vector<db::Param> params;
    // Twenty optional text parameters, @V0 to @V19, let the one substitute take the place of
    // procedures whose argument lists differ.
    for (int i = 0; i < 20; ++i) {
        params.push_back(db::optionalParam(db::textParam(u"@V"_s + QString::number(i))));
    }
    return std::make_unique<testsupport::TestProcedure>(
        name, params, [name](db::Connection &, const db::Args &) -> db::Rows {
            // The word "injected" is what the failure test looks for in the message box, so the
            // two texts must stay the same.
            throw db::Error(50000, name, u"injected"_s);
        });
}

// Adds two kinds of helper to the shared fixture: those that drive or read the window, and those
// that read the tables back with their own SQL. Keeping them apart lets a test compare what the
// clerk sees with what was really stored.
class frmExamBuildTest : public exambuildtest::ExamBuildTest
{
protected:
    // Creates the window and runs its load. Globals and settings such as gSiteCode, gFilm or
    // gUnifiedSections have to be set before this call for the window to open under them.
    std::unique_ptr<frmExamBuild> open()
    {
        auto w = std::make_unique<frmExamBuild>();
        w->load();
        return w;
    }

    // Finds the exam by the code in column 1, makes its row current and clicks Edit, which works
    // on the current row. Row 0 holds the headings. Only exams in the list as last loaded can be
    // found, so a search still in force or a list not yet reloaded hides the others. A miss is
    // recorded as a failure but does not stop the test.
    static void edit(frmExamBuild &w, const QString &code)
    {
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            if (w.grdTable->TextMatrix(r, 1) == code) {
                w.grdTable->setRow(r);
                w.cmdEdit->click();
                return;
            }
        }
        ADD_FAILURE() << "exam not listed: " << code.toStdString();
    }

    // Turns each supply line into one string, its cells joined by a bar in column order, so a
    // whole grid can be compared at once. The heading row and column 0 are skipped. A blank line
    // appended by the grid is included, which is why some callers take only the first lines.
    static QStringList supplyLines(frmExamBuild &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdSupplies->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < sc::Count; ++c) {
                cells << w.grdSupplies->TextMatrix(r, c);
            }
            out << cells.join(u'|');
        }
        return out;
    }

    static QStringList rates(frmExamBuild &w)
    {
        QStringList out;
        for (auto *box : w.txtRate) {
            out << box->Text();
        }
        return out;
    }

    // The clerk moves into a cell of the supplies grid.
    static void enterCell(frmExamBuild &w, int row, int col)
    {
        // The click handler takes no cell, so row and column must be made current before it is
        // called.
        w.grdSupplies->setRow(row);
        w.grdSupplies->setCol(col);
        w.grdSupplies_Click();
    }

    // Reads the saved supplies straight from the table, in the same bar-joined form as
    // supplyLines. Sorting by item makes the result independent of the order of insertion, and
    // passing the quantity through a double writes it as "2" however many decimals the column
    // returns.
    QStringList storedSupplies(const QString &code)
    {
        QStringList out;
        const auto rows = db().select(u"SELECT DeptID, ItemID, ItemDesc, Quantity, Location,"
                                      u" InventoryCode FROM radiology.tbRadioBuildSupplies"
                                      u" WHERE RevenueID = 'XR' AND ExamCode = ? ORDER BY ItemID"_s,
                                      {code});
        for (const auto &r : rows) {
            out << r.text(0) + u'|' + r.text(1) + u'|' + r.text(2) + u'|'
                       + QString::number(r[3].toDouble()) + u'|' + r.text(4) + u'|' + r.text(5);
        }
        return out;
    }

    // Reads one price column of an XR exam. A column name cannot be bound as a parameter, so it is
    // joined into the statement; callers pass only names built from fixed text in this file.
    double amount(const QString &column, const QString &code)
    {
        return db()
            .scalar(u"SELECT "_s + column
                        + u" FROM radiology.tbBillExamListing WHERE RevenueID = 'XR'"
                          u" AND ItemID = ?"_s,
                    {code})
            .toDouble();
    }

    // Summarises the exam's charge master row as open quantity, maximum, supply flag and
    // description. For example "1|4|1|SKULL AP/LAT" is an exam with the quantity box ticked, a
    // maximum of 4 and the supply box ticked. A missing row gives "none", which differs from a row
    // with empty fields.
    QString masterFlags(const QString &code)
    {
        const auto row = db().first(u"SELECT OpenQuantity, MaxQty, isSupply, Description"
                                    u" FROM build_file.tbCoXrayExam WHERE XrayExamID = ?"_s,
                                    {code});
        return row ? row->text(0) + u'|' + row->text(1) + u'|' + row->text(2) + u'|' + row->text(3)
                   : u"none"_s;
    }

    // Gives the default film as the film's revenue code and film code, for example "CSR|2", or
    // "none" when the exam has no row.
    QString defaultFilm(const QString &code)
    {
        const auto row = db().first(u"SELECT RevenueID, FilmCode FROM radiology.tbInvDefaultFilm"
                                    u" WHERE ItemID = ? AND DepartmentID = 'XR'"_s,
                                    {code});
        return row ? row->text(0) + u'|' + row->text(1) : u"none"_s;
    }

    // A new exam typed in whole: name, section, exam rates, two supplies, a
    // film and a format.
    void typeNewExam(frmExamBuild &w)
    {
        // New has to come first because it empties the entry; anything typed before it would be
        // lost.
        w.cmdNew->click();
        w.txtExam->setText(u"SKULL AP/LAT"_s);
        // The section chooser's answer is set before the click, since the click opens the chooser
        // and uses the answer at once.
        m_sections->pick = {u"XR"_s, u"XRAY"_s};
        w.cmdSection->click();
        // The build type is chosen before the rates are typed, because changing it refills the
        // nine boxes from the stored set.
        w.optClass(0).setValue(true);
        for (int i = 0; i < 9; ++i) {
            // Each box gets its own value, 400 for letter A up to 408 for letter I, so a rate
            // saved under the wrong letter would show.
            w.txtRate[i]->setText(QString::number(400 + i));
        }
        w.chkQuantity->setValue(forms::vbChecked);
        w.txtMaxQty->setText(u"4"_s);
        w.chkIsSupply->setValue(forms::vbChecked);
        w.txtSupplyID->setText(u"1"_s);
        w.txtSupplyDesc->setText(u"8X10"_s);
        w.txtFormatID->setText(u"F2"_s);
        w.txtFormat->setText(u"ABDOMEN FORMAT"_s);
        auto &g = *w.grdSupplies;
        // One heading row and two supply lines. The cells are written directly, so none of the
        // entry box's checks or automatic values take part.
        g.setRows(3);
        const QStringList lines[]
            = {{u"CSR"_s, u"2001"_s, u"SYRINGE 10CC"_s, u"2"_s, u"L01"_s, u"INV1"_s},
               {u"CSR"_s, u"2002"_s, u"CONTRAST 50ML"_s, u"1"_s, u"L01"_s, u"INV1"_s}};
        for (int r = 1; r <= 2; ++r) {
            for (int c = 1; c < sc::Count; ++c) {
                g.setTextMatrix(r, c, lines[r - 1][c - 1]);
            }
        }
        // The revenue box as a validated grid line leaves it.
        w.txtRevenueID->setText(u"CSR"_s);
        w.txtInventoryCode->setText(u"INV1"_s);
        w.txtLocationID->setText(u"L01"_s);
    }

    // Holds the expected message boxes and their answers. An expectation is queued before the
    // action that raises the box, because the box is answered while that action is still running.
    PromptScript m_prompts;
};

// One long session in which each stage builds on the one before: the rates, supplies, film and
// format changed in the middle are the ones checked after the save and again on reopening, and the
// new exam at the end takes its code from what is then stored.
TEST_P(frmExamBuildTest, TheClerkEditsAnExamItsSuppliesFilmAndFormatThenAddsANewOne)
{
    auto w = open();
    EXPECT_EQ(w->caption(), u" "_s);
    // Tab 0 is the exam list and tab 1 the entry. Tab 2 stays disabled until an exam is open.
    EXPECT_EQ(w->tabBuild->currentIndex(), 0);
    EXPECT_FALSE(w->tabBuild->isTabEnabled(2));
    EXPECT_EQ(w->cmbMachines->ListCount(), 3);
    EXPECT_EQ(w->cmbMachines->itemText(1), u"1-CR ROOM 1"_s);
    EXPECT_TRUE(w->cmdNew->isEnabled());

    // The search: each typed key upper-cased and the list reloaded.
    type(w->txtSearch, u"ches"_s);
    EXPECT_EQ(w->txtSearch->Text(), u"CHES"_s);
    EXPECT_FALSE(w->SearchPending());
    // Two rows are the heading and the single match.
    ASSERT_EQ(w->grdTable->Rows(), 2);
    EXPECT_EQ(w->grdTable->TextMatrix(1, 1), u"101"_s);
    edit(*w, u"101"_s);
    EXPECT_EQ(w->tabBuild->currentIndex(), 1);
    EXPECT_TRUE(w->tabBuild->isTabEnabled(2));
    EXPECT_EQ(w->txtExamID->Text(), u"101"_s);
    EXPECT_EQ(w->txtExam->Text(), u"CHEST PA"_s);
    EXPECT_EQ(w->txtSectionID->Text(), u"XR"_s);
    EXPECT_TRUE(w->optClass(0).Value());
    EXPECT_EQ(rates(*w),
              (QStringList{u"250"_s,
                           u"260"_s,
                           u"270"_s,
                           u"280"_s,
                           u"290"_s,
                           u"300"_s,
                           u"310"_s,
                           u"320"_s,
                           u"330"_s}));
    EXPECT_EQ(w->chkQuantity->Value(), forms::vbChecked);
    EXPECT_EQ(w->txtMaxQty->Text(), u"3"_s);
    EXPECT_TRUE(w->txtMaxQty->isEnabled());
    EXPECT_EQ(w->chkIsSupply->Value(), forms::vbChecked);
    EXPECT_EQ(w->txtFormatID->Text(), u"F1"_s);
    EXPECT_EQ(w->txtFormat->Text(), u"CHEST FORMAT"_s);
    EXPECT_EQ(w->txtSupplyID->Text(), u"2"_s);
    EXPECT_EQ(w->txtSupplyDesc->Text(), u"14X17"_s);
    EXPECT_EQ(supplyLines(*w), QStringList{u"CSR|2001|SYRINGE 10CC|2|L01|INV1"_s});
    EXPECT_EQ(w->grdSupplies->TextMatrix(0, 3), u"Exam"_s);

    // Switching the build type shows each stored set without saving.
    w->optClass(1).setValue(true);
    EXPECT_EQ(rates(*w).mid(0, 3), (QStringList{u"50"_s, u"55"_s, u"0"_s}));
    // The type is switched back before the new rates are typed, as a switch refills the boxes. The
    // save writes only the set on show, which the later check of ReaderFeeA, still 50, confirms.
    w->optClass(0).setValue(true);
    w->txtRate[0]->setText(u"275.50"_s);
    w->txtRate[8]->setText(u"345"_s);

    // A supply added at the end of the list, through the entry box.
    enterCell(*w, 1, sc::Quantity);
    EXPECT_FALSE(w->txtEntry->isHidden());
    EXPECT_EQ(w->txtEntry->Text(), u"1"_s) << "entering the quantity puts 1 in it";
    // The 1 was put in on entering the cell, so the exam's own quantity of 2 has to be typed again
    // or Enter would store 1.
    w->txtEntry->setText(u"2"_s);
    // Enter on the quantity of the last line accepts it and opens a new line, with the cursor in
    // the department cell.
    pressEnter(w->txtEntry);
    ASSERT_EQ(w->grdSupplies->Rows(), 3) << "a line is appended after the last";
    EXPECT_EQ(w->grdSupplies->Row(), 2);
    EXPECT_EQ(w->grdSupplies->Col(), sc::Department);
    EXPECT_EQ(w->txtEntry->Text(), u"CSR"_s) << "the section's default department";
    EXPECT_EQ(w->grdSupplies->TextMatrix(2, sc::Exam), u"CENTRAL SUPPLY"_s);
    pressEnter(w->txtEntry);
    EXPECT_EQ(w->grdSupplies->Col(), sc::Code);
    // The text typed next is part of a description and not a code. Enter then opens the stock
    // list, which answers with item 2002.
    m_stockList->pick = u"2002"_s;
    type(w->txtEntry, u"contr"_s);
    EXPECT_EQ(w->txtEntry->Text(), u"CONTR"_s);
    pressEnter(w->txtEntry);
    // The list was asked for the line's department, the typed text in upper case and the location.
    EXPECT_EQ(m_stockList->shown, QStringList{u"Central Supply|CONTR|L01"_s});
    EXPECT_EQ(w->grdSupplies->Col(), sc::Quantity);
    w->txtEntry->setText(u"3"_s);
    pressEnter(w->txtEntry);
    // Only the first two lines are compared, because the last Enter has appended a further,
    // unfinished line.
    EXPECT_EQ(supplyLines(*w).mid(0, 2),
              (QStringList{u"CSR|2001|SYRINGE 10CC|2|L01|INV1"_s,
                           u"CSR|2002|CONTRAST 50ML|3|L01|INV1"_s}));

    // The syringe removed: its code emptied, the line is left out of the save.
    enterCell(*w, 1, sc::Code);
    EXPECT_EQ(w->txtEntry->Text(), u"2001"_s);
    w->txtEntry->setText(QString());
    int escape = forms::vbKeyEscape;
    // Escape closes the entry box but does not bring the old code back: the cell stays empty, and
    // item 2001 is missing from the stored list after the save.
    w->txtEntry_KeyPress(escape);
    EXPECT_TRUE(w->txtEntry->isHidden());

    // A film and a format picked through the pick list.
    ModalScript modals;
    // The two handlers are used in the order they are added, first for the films and then for the
    // formats. They must be in place before the clicks, since each pick list runs to its end
    // inside the call that opens it.
    modals.on<frmSearchFormFormats>([](frmSearchFormFormats &list) {
        EXPECT_EQ(list.caption(), u"Search List"_s);
        EXPECT_EQ(list.Criteria, u"FILMS"_s);
        // The list's search text comes from the entry's own code box: empty here because that box
        // is cleared first, and "ABD" in the second list.
        EXPECT_EQ(list.txtSearchStr->Text(), QString());
        ASSERT_EQ(list.grdDispWindow->Rows(), 3);
        EXPECT_EQ(list.grdDispWindow->TextMatrix(1, 3), u"8X10"_s);
        // A width of zero hides the column while its cells can still be read.
        EXPECT_EQ(list.grdDispWindow->ColWidth(1), 0);
        list.grdDispWindow->setRow(1);
        list.cmdSelect->click();
    });
    modals.on<frmSearchFormFormats>([](frmSearchFormFormats &list) {
        EXPECT_EQ(list.Criteria, u"FORMATS"_s);
        EXPECT_EQ(list.txtSearchStr->Text(), u"ABD"_s);
        ASSERT_EQ(list.grdDispWindow->Rows(), 2);
        list.cmdSelect->click(); // the first listed row
    });
    // Clearing the old film code makes the list open with all films; the code left in place would
    // have been taken as the search text.
    w->txtSupplyID->setText(QString());
    w->cmdSupplies->click();
    EXPECT_EQ(w->txtSupplyID->Text(), u"1"_s);
    EXPECT_EQ(w->txtSupplyDesc->Text(), u"8X10"_s);
    w->txtFormatID->setText(u"ABD"_s);
    // Enter in the format box opens the pick list with the typed text as its search, and the
    // chosen row replaces that text with the real code F2.
    pressEnter(w->txtFormatID);
    EXPECT_EQ(w->txtFormatID->Text(), u"F2"_s);
    EXPECT_EQ(w->txtFormat->Text(), u"ABDOMEN FORMAT"_s);

    m_prompts.expect(u"The entry has been saved."_s);
    w->cmdSave->click();
    EXPECT_EQ(w->tabBuild->currentIndex(), 0);
    EXPECT_EQ(w->txtExamID->Text(), QString());
    EXPECT_DOUBLE_EQ(amount(u"RateA"_s, u"101"_s), 275.5);
    EXPECT_DOUBLE_EQ(amount(u"RateI"_s, u"101"_s), 345);
    EXPECT_DOUBLE_EQ(amount(u"ReaderFeeA"_s, u"101"_s), 50) << "another set is left alone";
    EXPECT_EQ(text("SELECT FORMTYPE FROM radiology.tbBillExamListing WHERE ItemID = '101'"),
              u"F2"_s);
    EXPECT_EQ(storedSupplies(u"101"_s), QStringList{u"CSR|2002|CONTRAST 50ML|3|L01|INV1"_s});
    EXPECT_EQ(defaultFilm(u"101"_s), u"CSR|1"_s);
    EXPECT_EQ(masterFlags(u"101"_s), u"1|3|1|CHEST PA"_s);
    // The query has no condition, so it reads the log as a whole: this save is the first thing
    // written to it.
    EXPECT_EQ(text("SELECT EmployeeID || '|' || Module || '|' || Action"
                   " FROM build_file.tbLogUserUpdate"),
              u"E1|XRAY|SAVE/ADD/EDIT EXAM"_s);

    // Reopened, the exam shows what was saved.
    edit(*w, u"101"_s);
    // The rate was typed as 275.50 but is stored as a number, so it comes back without the
    // trailing zero.
    EXPECT_EQ(w->txtRate[0]->Text(), u"275.5"_s);
    EXPECT_EQ(supplyLines(*w), QStringList{u"CSR|2002|CONTRAST 50ML|3|L01|INV1"_s});
    EXPECT_EQ(w->txtSupplyDesc->Text(), u"8X10"_s);
    EXPECT_EQ(w->txtFormat->Text(), u"ABDOMEN FORMAT"_s);
    // Cancel asks whenever an entry is open, even when nothing in it has been changed.
    m_prompts.expect(u"Current entry will not be saved! Do you want to continue?"_s, forms::vbYes);
    w->cmdCancel->click();

    // Then a new exam: the section's next code, everything saved under it.
    w->cmbMachines->setListIndex(2);
    typeNewExam(*w);
    m_prompts.expect(u"The entry has been saved."_s);
    w->cmdSave->click();
    // The section's only exam so far is 101, so the new one is stored as 102.
    EXPECT_EQ(text("SELECT Description FROM radiology.tbBillExamListing WHERE ItemID = '102'"),
              u"SKULL AP/LAT"_s);
    // The word NEW is only a placeholder in the code box. Neither the price list nor, further
    // down, the supply list may keep a row under it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbBillExamListing WHERE ItemID = 'NEW'"), 0);
    EXPECT_DOUBLE_EQ(amount(u"RateI"_s, u"102"_s), 408);
    EXPECT_EQ(storedSupplies(u"102"_s),
              (QStringList{u"CSR|2001|SYRINGE 10CC|2|L01|INV1"_s,
                           u"CSR|2002|CONTRAST 50ML|1|L01|INV1"_s}));
    EXPECT_EQ(defaultFilm(u"102"_s), u"CSR|1"_s);
    EXPECT_EQ(masterFlags(u"102"_s), u"1|4|1|SKULL AP/LAT"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM radiology.tbRadioBuildSupplies WHERE ExamCode = 'NEW'"),
              0);
    w->txtSearch->clear(); // text placed from code reloads nothing
    EXPECT_EQ(w->grdTable->Rows(), 2);
    // The list still shows the earlier search for CHES, in which exam 102 does not appear. It has
    // to be reloaded with the search box empty before that exam can be opened.
    w->LoadExamList();
    edit(*w, u"102"_s);
    EXPECT_EQ(w->txtFormatID->Text(), u"F2"_s);
    EXPECT_EQ(w->chkIsSupply->Value(), forms::vbChecked);
}

TEST_P(frmExamBuildTest, NewStartsFromNothingAndTwoNewExamsGetTheirOwnCodes)
{
    auto w = open();
    edit(*w, u"101"_s);
    // A machine other than the first is chosen so that the check for index 0 below proves that New
    // resets the box.
    w->cmbMachines->setListIndex(1);
    m_prompts.expect(u"Current entry will not be saved! Do you want to continue?"_s, forms::vbYes);
    w->cmdCancel->click();
    w->cmdNew->click();
    EXPECT_EQ(w->txtExamID->Text(), u"NEW"_s);
    EXPECT_EQ(rates(*w), QStringList(9, QString()));
    // No build type is preselected on a new exam, which is why typeNewExam chooses one itself.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w->optClass(i).Value()) << i;
    }
    EXPECT_EQ(w->chkQuantity->Value(), forms::vbUnchecked);
    EXPECT_EQ(w->txtMaxQty->Text(), u"1"_s);
    EXPECT_EQ(w->chkIsSupply->Value(), forms::vbUnchecked);
    EXPECT_EQ(w->cmbMachines->ListIndex(), 0);

    // A code typed by hand elsewhere is passed over.
    exec("INSERT INTO build_file.tbCoXrayExam (XrayExamID, Description) VALUES ('102', 'OLD')");
    // The price list ends at 101 and the charge master already holds 102, so the first new exam
    // gets 103. The second gets 104, which shows that the code is worked out afresh for each save.
    for (const QString &expected : {u"103"_s, u"104"_s}) {
        typeNewExam(*w);
        m_prompts.expect(u"The entry has been saved."_s);
        w->cmdSave->click();
        EXPECT_EQ(text("SELECT Description FROM radiology.tbBillExamListing WHERE ItemID = ?",
                       {expected}),
                  u"SKULL AP/LAT"_s);
        EXPECT_EQ(defaultFilm(expected), u"CSR|1"_s);
    }
}

// The format box takes only a format the section may use: a code that is no
// format is refused before anything is written, for an exam edited or new.
// A format code the exam already carries is kept as it is, even when no
// format has it any more, so the exam's other changes still save.
TEST_P(frmExamBuildTest, AFormatCodeThatNamesNoFormatIsRefused)
{
    // This format exists but belongs to section CT, so it separates a check by section from a
    // check that the code merely exists.
    exec("INSERT INTO radiology.tbRadioFormFormats (FormType, FormDescription, RevenueID)"
         " VALUES ('CTF', 'CT FORMAT', 'CT')");
    const QString refusal = u"No result form format of this section has the code \"%1\"."_s;
    struct Case
    {
        const char *name;
        bool newExam;
        QString typed;
    };
    const Case cases[] = {
        {"an edited exam, a code that is no format", false, u"NOPE"_s},
        {"an edited exam, another section's format", false, u"CTF"_s},
        {"a new exam, a code that is no format", true, u"NOPE"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open();
        if (c.newExam) {
            typeNewExam(*w);
        } else {
            edit(*w, u"101"_s);
            // An unsaved rate change is left in the entry, so a save that wrote the price list
            // before checking the format would alter the snapshot.
            w->txtRate[0]->setText(u"999"_s);
        }
        // The snapshot is taken after the typing and just before the save, so any difference can
        // only come from the save.
        const QStringList before = everything();
        w->txtFormatID->setText(c.typed);
        m_prompts.expect(refusal.arg(c.typed));
        w->cmdSave->click();
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(w->tabBuild->currentIndex(), 1) << "the entry stays open";
        EXPECT_EQ(w->txtFormatID->Text(), c.typed);
    }

    // The format the exam carries was removed: the exam's rate still saves.
    exec("UPDATE radiology.tbBillExamListing SET FORMTYPE = 'GONE' WHERE ItemID = '101'");
    auto w = open();
    edit(*w, u"101"_s);
    EXPECT_EQ(w->txtFormatID->Text(), u"GONE"_s);
    w->txtRate[0]->setText(u"999"_s);
    m_prompts.expect(u"The entry has been saved."_s);
    w->cmdSave->click();
    EXPECT_DOUBLE_EQ(amount(u"RateA"_s, u"101"_s), 999);
    EXPECT_EQ(text("SELECT FORMTYPE FROM radiology.tbBillExamListing WHERE ItemID = '101'"),
              u"GONE"_s);
}

// Makes each part of the save fail in turn and expects the whole database unchanged, whichever
// parts had already run. The entry has to survive too, so the clerk can try again without
// retyping.
TEST_P(frmExamBuildTest, AFailureAtAnyStepOfTheSaveWritesNothingAndKeepsTheEntry)
{
    struct Step
    {
        const char *name;
        QString procedure; // empty: the charge master is missing
    };
    const Step steps[] = {
        {"price list", u"RADIOLOGY..spRadio_SaveExamBuild"_s},
        {"supply list", u"Radiology..Radio_SaveBuildSupplies"_s},
        {"default film", u"Radiology..Radiology_BuildInvDefaultFilm"_s},
        {"audit row", u"BUILD_FILE..spBuild_LogUserUpdate"_s},
        {"charge master", QString()},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        auto w = open();
        typeNewExam(*w);
        const QStringList before = everything();
        // Declared outside the branch so that the substitute is still alive when Save is clicked.
        std::unique_ptr<testsupport::TestProcedure> failing;
        if (step.procedure.isEmpty()) {
            exec("ALTER TABLE build_file.tbCoXrayExam RENAME TO tbCoXrayExamGone");
        } else {
            failing = failingProcedure(step.procedure);
        }
        // The missing table is reported by an error that names its schema, the other failures by
        // the injected text.
        m_prompts.expectContaining(step.procedure.isEmpty() ? u"build_file."_s : u"injected"_s);
        w->cmdSave->click();
        // The substitute is removed and the table renamed back before the comparison, so the
        // snapshot is read from the same tables as the first one.
        failing.reset();
        if (step.procedure.isEmpty()) {
            exec("ALTER TABLE build_file.tbCoXrayExamGone RENAME TO tbCoXrayExam");
        }
        EXPECT_EQ(everything(), before);
        // The box must still say NEW and not a code worked out during the failed save, or the next
        // try would be taken for an edit of an exam that does not exist.
        EXPECT_EQ(w->txtExamID->Text(), u"NEW"_s);
        EXPECT_EQ(w->txtExam->Text(), u"SKULL AP/LAT"_s);
        EXPECT_EQ(w->tabBuild->currentIndex(), 1);
        EXPECT_EQ(supplyLines(*w).size(), 2);
        EXPECT_EQ(w->txtSupplyID->Text(), u"1"_s);
    }
    // After the failures the same entry saves whole.
    auto w = open();
    typeNewExam(*w);
    m_prompts.expect(u"The entry has been saved."_s);
    w->cmdSave->click();
    // The code is 102 although five saves failed before it, so a failed save uses up no number.
    EXPECT_EQ(storedSupplies(u"102"_s).size(), 2);
}

// Build type x site: the columns a load shows and a save writes, worked out
// from the price list each site keeps (the short-rates site: rates A to H and
// reader fees A to E only).
TEST_P(frmExamBuildTest, RatesByBuildTypeAndSite)
{
    // The order matches the optClass index, so one number selects the build type, its column
    // prefix and its hundred in the test values.
    const QStringList prefixes{u"Rate"_s, u"ReaderFee"_s, u"HMORate"_s, u"HMOReaderFee"_s};
    QString sets;
    QVariantList values;
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i < 9; ++i) {
            // The column text and the value are appended in the same pass, which keeps the
            // placeholders and values in step. All 36 values differ, from 101 for RateA to 409 for
            // HMOReaderFeeI, so a box filled from the wrong column shows at once.
            sets += (sets.isEmpty() ? u""_s : u", "_s) + prefixes[p] + QChar(u'A' + i) + u" = ?"_s;
            values << (p + 1) * 100 + i + 1; // RateA 101, ReaderFeeB 202, ...
        }
    }
    struct Case
    {
        const char *name;
        QString site;
        int option;      // optClass index
        QString loaded;  // the boxes after the load, letters A..I of the set, "0" for none
        QString written; // the letters the save writes
        QString message; // the load's message, empty for none
    };
    const Case cases[] = {
        {"exam elsewhere", u"TEST"_s, 0, u"ABCDEFGHI"_s, u"ABCDEFGHI"_s, {}},
        {"reader fee elsewhere", u"TEST"_s, 1, u"ABCDEFGHI"_s, u"ABCDEFGHI"_s, {}},
        {"HMO rate elsewhere", u"TEST"_s, 2, u"ABCDEFGHI"_s, u"ABCDEFGHI"_s, {}},
        {"HMO reader fee elsewhere", u"TEST"_s, 3, u"ABCDEFGHI"_s, u"ABCDEFGHI"_s, {}},
        {"exam at BAXU", u"BAXU"_s, 0, u"ABCDEFGH0"_s, u"ABCDEFGH"_s, {}},
        {"reader fee at BAXU", u"BAXU"_s, 1, u"ABCDE0000"_s, u"ABCDE"_s, {}},
        {"HMO rate at BAXU",
         u"BAXU"_s,
         2,
         u"000000000"_s,
         QString(),
         u"There was a problem loading HMORates. ("_s},
        {"HMO reader fee at BAXU",
         u"BAXU"_s,
         3,
         u"000000000"_s,
         QString(),
         u"There was a problem loading PFRates. ("_s},
    };
    const QString letters = u"ABCDEFGHI"_s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has overwritten one set with 7, so all the prices are written anew each
        // time. The classification is the letter for the build type: option 2 gives C.
        db().execute(u"UPDATE radiology.tbBillExamListing SET "_s + sets
                         + u", Classification = ? WHERE ItemID = '101'"_s,
                     values + QVariantList{QString(QChar(u'A' + c.option))});
        gSiteCode = c.site;
        auto w = open();
        w->optClass(c.option).setValue(true); // the type chosen before the exam is opened
        if (!c.message.isEmpty()) {
            // Only the start of the message is fixed; the text after the bracket is the database's
            // own.
            m_prompts.expectContaining(c.message);
        }
        edit(*w, u"101"_s);
        QStringList expected;
        for (int i = 0; i < 9; ++i) {
            // For the reader fee at BAXU the pattern ABCDE0000 gives 201 to 205 and then four
            // zeros.
            expected << (c.loaded[i] == u'0' ? u"0"_s
                                             : QString::number((c.option + 1) * 100 + i + 1));
        }
        EXPECT_EQ(rates(*w), expected);
        EXPECT_EQ(w->fraRates->isHidden(), !c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(w->tabBuild->currentIndex(), 1);
        } else {
            EXPECT_EQ(w->tabBuild->currentIndex(), 0) << "a failed rate load stops the edit load";
            // The load stopped before filling these two boxes. Without a section and a numeric
            // maximum the save would refuse the entry, and the columns it writes could not be
            // seen.
            w->txtSectionID->setText(u"XR"_s);
            w->txtMaxQty->setText(u"1"_s);
        }
        for (auto *box : w->txtRate) {
            // None of the prepared prices is 7, so a column that reads 7 afterwards was written by
            // this save.
            box->setText(u"7"_s);
        }
        m_prompts.expect(u"The entry has been saved."_s);
        w->cmdSave->click();
        QString written;
        for (int i = 0; i < 9; ++i) {
            // All nine letters are tried, including those the site does not keep, so a column
            // written by mistake is found as well as one left out.
            const QString column = prefixes[c.option] + letters[i];
            if (qFuzzyCompare(amount(column, u"101"_s), 7.0)) {
                written += letters[i];
            }
        }
        EXPECT_EQ(written, c.written);
        // The other sets stay as they were.
        for (int p = 0; p < 4; ++p) {
            if (p != c.option) {
                // The first column of each other set is enough to show that the set was not
                // written: 101, 201, 301 or 401.
                EXPECT_DOUBLE_EQ(amount(prefixes[p] + u'A', u"101"_s), (p + 1) * 100 + 1);
            }
        }
        const QString stored = text("SELECT Classification FROM radiology.tbBillExamListing"
                                    " WHERE ItemID = '101'");
        EXPECT_EQ(stored, QString(QChar(u'A' + c.option)));
    }
}

// Types a row of quantities through the entry box, then puts a bad one in the grid directly, so
// that the check on Enter and the check in the save are each tried on their own.
TEST_P(frmExamBuildTest, QuantitiesTypedIntoTheSupplyList)
{
    struct Case
    {
        const char *name;
        QString typed;
        bool refused;
        QString cell; // the cell after Enter
    };
    const Case cases[] = {
        {"a fraction", u"2.5"_s, true, u"2.5"_s},
        {"zero becomes one", u"0"_s, false, u"1"_s},
        {"negative", u"-1"_s, true, u"-1"_s},
        {"beyond 32767", u"40000"_s, true, u"40000"_s},
        {"empty becomes one", QString(), false, u"1"_s},
        {"a whole number", u"3"_s, false, u"3"_s},
    };
    auto w = open();
    edit(*w, u"101"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        enterCell(*w, 1, sc::Quantity);
        w->txtEntry->setText(c.typed);
        if (c.refused) {
            m_prompts.expect(u"The quantity must be a whole number from 1 to 32767."_s);
        }
        pressEnter(w->txtEntry);
        // A refused quantity stays in the cell as typed, so the clerk can correct it; only zero
        // and empty are replaced, by 1.
        EXPECT_EQ(w->grdSupplies->TextMatrix(1, sc::Quantity), c.cell);
        EXPECT_EQ(w->grdSupplies->Row(), c.refused ? 1 : 2);
        EXPECT_FALSE(w->txtEntry->isHidden());
        // Back to one line for the next case.
        w->grdSupplies->setRows(2);
    }
    // A refused quantity left in the list stops the save before anything is written.
    w->grdSupplies->setTextMatrix(1, sc::Quantity, u"2.5"_s);
    const QStringList before = everything();
    m_prompts.expect(u"The quantity must be a whole number from 1 to 32767."_s);
    w->cmdSave->click();
    EXPECT_EQ(everything(), before);
}

TEST_P(frmExamBuildTest, ASectionSwitchAsksBeforeGivingUpAnOpenEntry)
{
    // The sections and the clerk are given the same department before the window opens.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG'"_s);
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                 u" OriginalDepartment) VALUES ('E1', 'CLERK', 'ONE', 'IMG')"_s);
    gUnifiedSections = true;
    gRevenueID = u"CT"_s; // the program's section when the window opens
    gGtype = u"2"_s;
    gSectionForm = u"CTSCAN"_s;
    auto w = open();
    EXPECT_EQ(gRevenueID, u"CT"_s) << "opening the window switches nothing";
    EXPECT_EQ(w->optDepartment(1).text(), u"XR"_s);
    EXPECT_TRUE(w->optDepartment(2).Value());
    EXPECT_TRUE(w->optDepartment(0).isHidden());

    // No message is expected here: with no entry open the section changes without a question.
    w->optDepartment(1).click();
    EXPECT_EQ(gRevenueID, u"XR"_s);
    edit(*w, u"101"_s);
    m_prompts.expect(u"Current entry will not be saved! Do you want to continue?"_s, forms::vbNo);
    w->optDepartment(2).click();
    EXPECT_EQ(gRevenueID, u"XR"_s);
    // The click had already moved the option to CT, so answering No must also set it back to XR,
    // or the window would show one section and work in another.
    EXPECT_TRUE(w->optDepartment(1).Value());
    EXPECT_EQ(w->txtExamID->Text(), u"101"_s);
    EXPECT_EQ(w->tabBuild->currentIndex(), 1);

    m_prompts.expect(u"Current entry will not be saved! Do you want to continue?"_s, forms::vbYes);
    w->optDepartment(2).click();
    EXPECT_EQ(gRevenueID, u"CT"_s);
    // Yes gives the entry up completely: the code box is emptied and the window returns to the
    // list.
    EXPECT_EQ(w->txtExamID->Text(), QString());
    EXPECT_EQ(w->tabBuild->currentIndex(), 0);
}

TEST_P(frmExamBuildTest, FilmOptionSupplyFlagAndAChangedRow)
{
    // With the film option off the stored default film stays.
    gFilm = false;
    auto w = open();
    edit(*w, u"101"_s);
    EXPECT_EQ(w->txtSupplyID->Text(), QString());
    m_prompts.expect(u"The entry has been saved."_s);
    w->cmdSave->click();
    EXPECT_EQ(defaultFilm(u"101"_s), u"CSR|2"_s);

    // The supply flag is read back, and a save over another workstation's
    // change is refused with the entry kept.
    exec("UPDATE build_file.tbCoXrayExam SET isSupply = '0' WHERE XrayExamID = '101'");
    edit(*w, u"101"_s);
    EXPECT_EQ(w->chkIsSupply->Value(), forms::vbUnchecked);
    // The row is changed after the exam was loaded, as a second workstation would do it. The save
    // has to notice that the stored row is no longer the one it read, and it names the last user
    // from ChangedBy.
    exec("UPDATE radiology.tbBillExamListing SET RateA = 999, ChangedBy = 'E7'"
         " WHERE ItemID = '101'");
    w->txtExam->setText(u"CHEST PA ERECT"_s);
    m_prompts.expectContaining(u"This exam was changed by E7 on another workstation"_s);
    w->cmdSave->click();
    EXPECT_EQ(w->txtExam->Text(), u"CHEST PA ERECT"_s);
    EXPECT_EQ(text("SELECT Description FROM radiology.tbBillExamListing WHERE ItemID = '101'"),
              u"CHEST PA"_s);

    // The refusals of the save's own checks.
    w->txtMaxQty->setText(u"many"_s);
    // The row is still the changed one, yet this message comes first: the checks of the entry's
    // own fields run before the comparison with the stored row.
    m_prompts.expect(u"Maximum Quantity should be of type NUMERIC."_s);
    w->cmdSave->click();
    EXPECT_EQ(m_prompts.shown().last().buttons, forms::vbInformation | forms::vbExclamation);
    // A single space counts as no section. The maximum still reads "many", so the section is
    // checked before the quantity.
    w->txtSectionID->setText(u" "_s);
    m_prompts.expect(u"Please select Section."_s);
    w->cmdSave->click();
    m_prompts.expect(u"Current entry will not be saved! Do you want to continue?"_s, forms::vbNo);
    w->cmdCancel->click();
    EXPECT_EQ(w->txtExamID->Text(), u"101"_s) << "No keeps the entry";
    EXPECT_EQ(w->tabBuild->currentIndex(), 1);
    m_prompts.expect(u"Current entry will not be saved! Do you want to continue?"_s, forms::vbYes);
    w->cmdCancel->click();
    // After the entry is given up the code box is empty, and Save stops at once with this message.
    m_prompts.expect(u"Please select an exam first."_s);
    w->cmdSave->click();
}

TEST_P(frmExamBuildTest, TheChangeSettingOffKeepsNewAndEditShut)
{
    // The setting is stored before the window opens, since the buttons are already expected to be
    // disabled right after the load.
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"UPDATEPROCPRICE"_s, u"ISENABLED"_s, u"0"_s);
    auto w = open();
    EXPECT_FALSE(w->cmdNew->isEnabled());
    EXPECT_FALSE(w->cmdEdit->isEnabled());
    w->grdTable->setRow(1);
    // Double click and Enter on the list are further ways into an exam, apart from the button, so
    // each has to respect the setting too.
    w->grdTable_DblClick();
    int enter = forms::vbKeyReturn;
    w->grdTable_KeyPress(enter);
    EXPECT_EQ(w->txtExamID->Text(), QString());

    // A build type's caption typed for the life of the window.
    m_prompts.expectInput(u"Caption"_s, u"PF Rate"_s);
    w->optClass_DblClick(1);
    EXPECT_EQ(w->optClass(1).text(), u"PF Rate"_s);
    EXPECT_EQ(m_prompts.shown().last().title, u"97"_s);

    // An exam that is gone by the time it is opened.
    m_prompts.expect(u"Sorry, the exam you entered cannot be found."_s);
    // Called directly because the list never offers code 999; this is the case of an exam deleted
    // between listing and opening.
    w->LoadExamForEdit(u"999"_s);
    EXPECT_EQ(m_prompts.shown().last().icon(), forms::vbExclamation);
}

// The name box takes what the price list's column holds; a name put in past
// the limit (set aside, as text put in by code would be) is refused by its
// caption before anything is written, and the entry stays open.
TEST_P(frmExamBuildTest, TextLengthRuleOfTheExamName)
{
    auto w = open();
    // Compares the box's limit with the width of the real column, so widening or narrowing one
    // without the other fails here.
    testsupport::expectBoxesTakeTheirColumns(
        db(), {{w->txtExam, u"radiology"_s, u"tbBillExamListing"_s, u"Description"_s}});
    typeNewExam(*w);
    // Zero means no limit for this box: the 151 characters set next are all still there at the
    // end. It comes after typeNewExam so that the rest of the entry is valid and the name is the
    // only thing to refuse.
    w->txtExam->setMaxLength(0);
    w->txtExam->setText(QString(151, u'N'));
    const QStringList before = everything();
    m_prompts.expect(u"Name takes at most 150 characters; 151 were entered."_s);
    w->cmdSave->click();
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(w->txtExam->Text(), QString(151, u'N'));
}

} // namespace

// Parameterised tests run only once they are instantiated, so without this line none of the cases
// above would be executed.
RIS_INSTANTIATE_DB_TEST(frmExamBuildTest);
