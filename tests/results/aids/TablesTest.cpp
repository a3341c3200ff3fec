// The table dialog and the table builder played through the Insert Table
// command over a bare result text: the default table read back from the text,
// the largest table, width rounding, cancel and the close box, the range check
// and the key filter, and a euro sign already in the text.
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/TableCommands.h"
#include "results/aids/clsRTFtable.h"
#include "results/aids/frmTables.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QTextCursor>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

class TablesTest : public ::testing::Test
{
protected:
    // Insert Table with the dialog answered by step.
    void insertTable(const std::function<void(frmTables &)> &step)
    {
        ModalScript modals;
        modals.on<frmTables>(step);
        ResultAids::InsertTableCommand(box, builder);
    }
    static void okay(frmTables &w) { w.cmdOkay_Click(); }

    QTextTable *tableAtCaret() const { return box.textCursor().currentTable(); }

    richtext::RichTextBox box;
    clsRTFtable builder;
};

TEST_F(TablesTest, TheDefaultTableText)
{
    builder.setColumns(2);
    builder.setRows(2);
    builder.setIsCentered(true);
    builder.Column(1).xWidth = 3500;
    builder.Column(2).xWidth = 3500;
    EXPECT_EQ(builder.TableText(),
              u"\\par \\trowd\\trqc\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard"
              u"\\intbl \\cell \\cell\\row\r\n\\intbl \\cell \\cell\\row\r\n"
              u"\\pard\r\n\\par\r\n"_s);
    // A new column count drops the widths set before.
    builder.setColumns(1);
    EXPECT_EQ(builder.Column(1).xWidth, 1600);
    EXPECT_THROW(builder.Column(2), std::out_of_range);
    EXPECT_THROW(builder.Cell(3, 1), std::out_of_range);
}

// Default dialog, OK, caret at 10: the table is at the caret with its edges, the
// caret in its first cell, the text around it as it was.
TEST_F(TablesTest, DefaultTableAtTheCaret)
{
    box.setText(u"0123456789abcdef"_s);
    box.setSelStart(10);
    insertTable(okay);
    EXPECT_FALSE(gTableCancelled);
    const QString rtf = box.TextRTF();
    EXPECT_TRUE(rtf.contains(u"\\trqc"_s)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(u"\\trleft36"_s)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(u"\\cellx3536"_s)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(u"\\cellx7036"_s)) << rtf.toStdString();
    EXPECT_EQ(box.SelLength(), 0);
    QTextTable *table = tableAtCaret();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(box.textCursor()).row(), 0);
    EXPECT_EQ(table->cellAt(box.textCursor()).column(), 0);
    const QString text = box.Text();
    EXPECT_TRUE(text.startsWith(u"0123456789"_s)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"abcdef\n"_s) || text.endsWith(u"abcdef"_s)) << text.toStdString();
}

// A euro sign typed before is no placeholder: it stays, and one table goes in.
TEST_F(TablesTest, EuroSignInTheTextStays)
{
    box.setText(u"Fee \u20AC 20"_s);
    box.setSelStart(0);
    insertTable(okay);
    EXPECT_EQ(box.Text().count(u'\u20AC'), 1);
    EXPECT_EQ(box.TextRTF().count(u"\\trowd"_s), 2); // one definition per row
}

TEST_F(TablesTest, SelectionIsReplacedByTheTable)
{
    box.setText(u"keep REPLACE keep"_s);
    box.setSelStart(5);
    box.setSelLength(7);
    insertTable(okay);
    EXPECT_FALSE(box.Text().contains(u"REPLACE"_s));
    EXPECT_EQ(box.Text().count(u"keep"_s), 2);
    EXPECT_NE(tableAtCaret(), nullptr);
}

TEST_F(TablesTest, LargestTableAndWidthRounding)
{
    struct Case
    {
        const char *name;
        QString rows, columns, width;
        int wantRows, wantColumns, wantTwips;
    };
    const Case cases[] = {
        {"22 by 22", u"22"_s, u"22"_s, u"100"_s, 22, 22, 1000},
        {"12.25 rounds down to 122", u"1"_s, u"2"_s, u"12.25"_s, 1, 2, 122},
        {"12.75 rounds up to 128", u"1"_s, u"2"_s, u"12.75"_s, 1, 2, 128},
        {"1.25 gives 12.5, halves go to the even 12", u"2"_s, u"1"_s, u"1.25"_s, 2, 1, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box.clear();
        insertTable([&](frmTables &w) {
            w.txtRows->setText(c.rows);
            w.txtCol->setText(c.columns);
            w.txtWidth->setText(c.width);
            w.chkCenter->setValue(forms::vbUnchecked);
            w.cmdOkay_Click();
        });
        EXPECT_FALSE(gTableCentered);
        ASSERT_EQ(builder.Columns(), c.wantColumns);
        for (int col = 1; col <= c.wantColumns; ++col) {
            EXPECT_EQ(builder.Column(col).xWidth, c.wantTwips) << col;
        }
        QTextTable *table = tableAtCaret();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rows(), c.wantRows);
        EXPECT_EQ(table->columns(), c.wantColumns);
        const QString rtf = box.TextRTF();
        EXPECT_FALSE(rtf.contains(u"\\trqc"_s));
        EXPECT_TRUE(rtf.contains(u"\\cellx"_s + QString::number(36 + c.wantColumns * c.wantTwips)))
            << rtf.toStdString();
    }
}

TEST_F(TablesTest, CancelAndTheCloseBoxInsertNothing)
{
    const std::pair<const char *, std::function<void(frmTables &)>> ways[] = {
        {"Cancel", [](frmTables &w) { w.cmdCancel_Click(); }},
        {"close box", [](frmTables &w) { w.close(); }},
    };
    for (const auto &[name, way] : ways) {
        SCOPED_TRACE(name);
        box.setText(u"0123456789"_s);
        box.setSelStart(4);
        const QString rtf = box.TextRTF();
        insertTable(way);
        EXPECT_TRUE(gTableCancelled);
        EXPECT_EQ(box.TextRTF(), rtf);
        EXPECT_EQ(box.SelStart(), 4);
    }
}

// Counts outside 1 to 22 are refused on leaving their box and by OK; the key
// filter passes digits, point, minus and Backspace, and Enter moves on.
TEST_F(TablesTest, RangeCheckAndKeyFilter)
{
    PromptScript prompts;
    insertTable([&](frmTables &w) {
        for (const QString &typed : {u"23"_s, u"0"_s, u"abc"_s}) {
            SCOPED_TRACE(typed.toStdString());
            prompts.expect(u"Number must be between 1 and 22"_s);
            w.txtCol->setText(typed);
            w.txtCol_LostFocus();
            EXPECT_EQ(w.txtCol->Text(), u"1"_s);
        }
        prompts.expect(u"Number must be between 1 and 22"_s);
        w.txtRows->setText(u"40"_s);
        w.txtRows_LostFocus();
        EXPECT_EQ(w.txtRows->Text(), u"1"_s);
        ASSERT_EQ(prompts.shown().size(), 4);
        EXPECT_EQ(prompts.shown().at(0).title, u"Table Error"_s);
        EXPECT_EQ(prompts.shown().at(0).icon(), forms::vbCritical);

        for (const int key : {int('7'), int('.'), int('-'), forms::vbKeyBack}) {
            int k = key;
            w.txtWidth_KeyPress(k);
            EXPECT_EQ(k, key);
        }
        prompts.expect(u"Numbers only!"_s);
        int letter = 'x';
        w.txtRows_KeyPress(letter);
        EXPECT_EQ(letter, 0);
        EXPECT_EQ(prompts.shown().last().title, u"Enter a number"_s);
        int enter = forms::vbKeyReturn;
        w.txtRows_KeyPress(enter);
        EXPECT_EQ(enter, 0);

        // OK with a count typed but never left is refused as well.
        prompts.expect(u"Number must be between 1 and 22"_s);
        w.txtRows->setText(u"99"_s);
        w.cmdOkay_Click();
        EXPECT_TRUE(w.isLoaded());
        w.cmdCancel_Click();
    });
    EXPECT_TRUE(gTableCancelled);
}

TEST_F(TablesTest, EveryShowingStartsFromTheDefaults)
{
    insertTable([](frmTables &w) {
        w.txtRows->setText(u"5"_s);
        w.txtCol->setText(u"3"_s);
        w.txtWidth->setText(u"100"_s);
        w.chkCenter->setValue(forms::vbUnchecked);
        w.cmdOkay_Click();
    });
    insertTable([](frmTables &w) {
        EXPECT_EQ(w.txtRows->Text(), u"2"_s);
        EXPECT_EQ(w.txtCol->Text(), u"2"_s);
        EXPECT_EQ(w.txtWidth->Text(), u"350"_s);
        EXPECT_EQ(w.chkCenter->Value(), forms::vbChecked);
        EXPECT_TRUE(gTableCancelled);
        w.cmdCancel_Click();
    });
    // The other four results keep their last values.
    EXPECT_EQ(gTableRows, 5);
    EXPECT_EQ(gTableColumns, 3);
}

} // namespace
