// The normal and coded templates of the result window played through: which
// templates each list offers for the radiologist, the sex and the search text,
// a single normal match going straight into the text, the panel's preview,
// choice, keys and search, and the coded-interpretation search window.
#include "HistoryFixture.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/clsInterpretation.h"
#include "results/aids/frmSearchInterpret.h"
#include "results/entry/frmResultEntry.h"
#include "state/CurrentSection.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

const QString kTyped = u"Typed by the radiologist."_s;

class TemplatesTest : public historytest::HistoryTest
{
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        using historytest::boldRtf;
        templ(u"XR"_s, u"N1"_s, u"NORMAL CHEST"_s, boldRtf(u"Lungs"_s, u" are clear."_s), u"1"_s);
        templ(u"XR"_s,
              u"N2"_s,
              u"NORMAL CHEST, MALE"_s,
              boldRtf(u"Male"_s, u" chest."_s),
              u"1"_s,
              {},
              u"M"_s);
        templ(u"XR"_s,
              u"N3"_s,
              u"NORMAL CHEST, FEMALE"_s,
              boldRtf(u"Female"_s, u" chest."_s),
              u"1"_s,
              {},
              u"F"_s);
        templ(u"XR"_s,
              u"N4"_s,
              u"NORMAL CHEST (DR REYES)"_s,
              boldRtf(u"Reyes"_s, u" chest."_s),
              u"1"_s,
              u"R1"_s);
        templ(u"XR"_s,
              u"N5"_s,
              u"PATIENT`S NORMAL SPINE"_s,
              boldRtf(u"Patient`s"_s, u" spine is normal."_s),
              u"1"_s);
        templ(
            u"XR"_s, u"N6"_s, u"100% NORMAL_KNEE"_s, boldRtf(u"Knee"_s, u" is normal."_s), u"1"_s);
        templ(u"XR"_s, u"N7"_s, u"100 NORMALXKNEE"_s, boldRtf(u"Other"_s, u" knee."_s), u"1"_s);
        templ(u"XR"_s, u""_s, u"NORMAL WITHOUT CODE"_s, boldRtf(u"None"_s, u"."_s), u"1"_s);
        templ(u"XR"_s,
              u"C1"_s,
              u"PNEUMONIA"_s,
              boldRtf(u"Patchy"_s, u" infiltrates."_s),
              u"0"_s,
              {},
              u"N"_s,
              u"XR-CHEST"_s);
        templ(u"XR"_s,
              u"C2"_s,
              u"FRACTURE OF THE SKULL"_s,
              boldRtf(u"Skull"_s, u" fracture."_s),
              u"0"_s,
              {},
              u"N"_s,
              u"XR-SKULL"_s);
        // The same code in another section, with a text of its own.
        templ(u"CT"_s, u"N1"_s, u"NORMAL CHEST"_s, boldRtf(u"Computed"_s, u" chest."_s), u"1"_s);
    }

    static QStringList listedCodes(const frmResultEntry &w)
    {
        QStringList codes;
        for (int r = 1; r < w.grdInterpretations->Rows() && w.grdInterpretations->Cols() > 2; ++r) {
            codes << w.grdInterpretations->TextMatrix(r, 2);
        }
        return codes;
    }

    static bool firstWordBold(const richtext::RichTextBox &box)
    {
        QTextCursor c(box.document());
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat().fontWeight() >= QFont::Bold;
    }

    std::unique_ptr<frmResultEntry> typed(int sex, const QString &radiologist = {})
    {
        auto w = open(u"X"_s);
        if (sex >= 0) {
            w->optSex(sex).setValue(true);
        } else {
            w->optSex(0).setValue(false);
            w->optSex(1).setValue(false);
        }
        w->txtRadioID->setText(radiologist);
        w->txtInterpretation->setText(kTyped);
        return w;
    }
};

// The normal list for each radiologist, sex and search text: nothing, one
// template straight into the text, or the panel with several.
TEST_P(TemplatesTest, NormalTemplatesByRadiologistSexAndSearch)
{
    struct Case
    {
        const char *name;
        QString radiologist;
        int sex; // 0 male, 1 female, -1 neither
        QString search;
        QStringList listed; // several: the panel's codes
        QString putIn;      // one: the plain text put into the result
    };
    const Case cases[] = {
        {"no radiologist, female, empty search",
         {},
         1,
         {},
         {u"N7"_s, u"N6"_s, u"N1"_s, u"N3"_s, u"N5"_s},
         {}},
        {"radiologist R1, male", u"R1"_s, 0, u"chest"_s, {u"N1"_s, u"N4"_s, u"N2"_s}, {}},
        {"neither sex counts as female", {}, -1, u"CHEST"_s, {u"N1"_s, u"N3"_s}, {}},
        {"one match", {}, 1, u"SPINE"_s, {}, u"Patient's spine is normal.\n"_s},
        {"apostrophe in the search", {}, 1, u"patient's"_s, {}, u"Patient's spine is normal.\n"_s},
        {"back-tick in the search", {}, 1, u"PATIENT`S"_s, {}, u"Patient's spine is normal.\n"_s},
        {"percent taken literally", {}, 1, u"100%"_s, {}, u"Knee is normal.\n"_s},
        {"underscore taken literally", {}, 1, u"_KNEE"_s, {}, u"Knee is normal.\n"_s},
        {"no match", {}, 1, u"ABDOMEN"_s, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = typed(c.sex, c.radiologist);
        w->txtInterpretSearch->setText(c.search);
        w->pctInterpretations->hide();
        w->cmdNormalTemp->click();
        if (!c.listed.isEmpty()) {
            EXPECT_TRUE(w->pctInterpretations->isVisibleTo(w.get()));
            EXPECT_EQ(w->Label33->text(), u"Coded Interpretations/Templates - NORMAL"_s);
            EXPECT_EQ(listedCodes(*w), c.listed);
            EXPECT_EQ(w->grdInterpretations->Row(), 1);
            EXPECT_EQ(w->grdInterpretations->ColWidth(1), 4500);
            EXPECT_EQ(w->grdInterpretations->ColWidth(3), 4500);
            EXPECT_EQ(w->txtInterpretation->Text(), kTyped);
        } else if (!c.putIn.isEmpty()) {
            EXPECT_FALSE(w->pctInterpretations->isVisibleTo(w.get()));
            EXPECT_EQ(w->txtInterpretation->Text(), c.putIn);
            EXPECT_TRUE(firstWordBold(*w->txtInterpretation));
            EXPECT_EQ(w->LoadedResultText, c.putIn) << "the template counts as the unaltered text";
        } else {
            EXPECT_FALSE(w->pctInterpretations->isVisibleTo(w.get()));
            EXPECT_EQ(w->txtInterpretation->Text(), kTyped);
        }
    }
}

// A single normal match while the panel shows an earlier list goes into the
// text; the panel stays open.
TEST_P(TemplatesTest, SingleNormalMatchWhileThePanelIsOpen)
{
    auto w = typed(1);
    w->txtInterpretSearch->setText(u"CHEST"_s);
    w->cmdNormalTemp->click();
    ASSERT_TRUE(w->pctInterpretations->isVisibleTo(w.get()));
    w->txtInterpretSearch->setText(u"SPINE"_s);
    w->cmdNormalTemp->click();
    EXPECT_TRUE(w->pctInterpretations->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtInterpretation->Text(), u"Patient's spine is normal.\n"_s);
}

// The coded list: the procedure's rows for the exam, also none; the preview,
// the choice with its undo, the keys and the search box.
TEST_P(TemplatesTest, CodedTemplatesPanel)
{
    PromptScript prompts;
    auto w = typed(1);
    w->txtInterpretSearch->setText(u"NOTHING LIKE IT"_s);
    w->cmdCodedTemp->click();
    EXPECT_TRUE(w->pctInterpretations->isVisibleTo(w.get())) << "the coded list opens also empty";
    EXPECT_EQ(w->Label33->text(), u"Coded Interpretations/Templates"_s);
    EXPECT_TRUE(listedCodes(*w).join(QString()).isEmpty());

    // Typing lists the coded templates of the exam (or of any exam) again.
    w->txtInterpretSearch->setText(QString());
    EXPECT_EQ(listedCodes(*w), (QStringList{u"N7"_s, u"N6"_s, u"N1"_s, u"N3"_s, u"N5"_s, u"C1"_s}));

    // Down arrow on row 3 (N1) previews the section's own N1, not the CT one.
    w->grdInterpretations->setRow(3);
    int key = forms::vbKeyDown;
    w->grdInterpretations_KeyDown(key, 0);
    EXPECT_EQ(w->txtInterpretPreview->Text(), u"Lungs are clear.\n"_s);
    // The template with a stored back-tick previews an apostrophe.
    w->grdInterpretations->setRow(5);
    w->PreviewTemplate();
    EXPECT_EQ(w->txtInterpretPreview->Text(), u"Patient's spine is normal.\n"_s);

    // Enter chooses: the whole text is replaced, formatted, and one undo
    // brings back what was typed.
    key = forms::vbKeyReturn;
    w->grdInterpretations_KeyDown(key, 0);
    EXPECT_FALSE(w->pctInterpretations->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtInterpretation->Text(), u"Patient's spine is normal.\n"_s);
    EXPECT_TRUE(firstWordBold(*w->txtInterpretation));
    EXPECT_TRUE(w->LoadedResultText.isEmpty()) << "choosing leaves the unaltered text alone";
    w->txtInterpretation->undo();
    EXPECT_EQ(w->txtInterpretation->Text(), kTyped);

    // Shift+Up goes back to the search box; the header row is no choice.
    w->cmdCodedTemp->click();
    w->grdInterpretations->setRow(0);
    prompts.expect(u"No selected data"_s);
    w->ChooseTemplate();
    EXPECT_TRUE(w->pctInterpretations->isVisibleTo(w.get()));
    w->Image8_Click();
    EXPECT_FALSE(w->pctInterpretations->isVisibleTo(w.get()));
}

// Typing in the search box after "Normal Temp." lists coded rows under the
// normal title; Escape there hides the panel and leaves the window open.
TEST_P(TemplatesTest, SearchAfterNormalListsCodedRows)
{
    auto w = typed(1);
    w->txtInterpretSearch->setText(u"CHEST"_s);
    w->cmdNormalTemp->click();
    w->txtInterpretSearch->setText(u"PNEUMONIA"_s);
    EXPECT_EQ(listedCodes(*w), QStringList{u"C1"_s});
    EXPECT_EQ(w->Label33->text(), u"Coded Interpretations/Templates - NORMAL"_s);
    int key = forms::vbKeyEscape;
    w->txtInterpretSearch_KeyDown(key, 0);
    EXPECT_FALSE(w->pctInterpretations->isVisibleTo(w.get()));
    EXPECT_TRUE(w->isLoaded());
}

// A search text the database cannot take is reported; the text stays.
TEST_P(TemplatesTest, FailingListIsReported)
{
    PromptScript prompts;
    auto w = typed(1);
    db().execute(u"DROP TABLE radiology.tbRadInterpretations"_s);
    prompts.expectContaining(u"nterpretations"_s); // the engines name the table in their own case
    w->cmdNormalTemp->click();
    EXPECT_EQ(w->txtInterpretation->Text(), kTyped);
}

// The coded-interpretation search window: the list for the filters, the
// preview from the X-ray interpretations, and Select appending to a result
// window as formatted text with the code.
TEST_P(TemplatesTest, SearchInterpretWindow)
{
    PromptScript prompts;
    db().execute(u"INSERT INTO radiology.tbXRInterpretation (code, strGrevenueid, Description,"
                 u" Interpretation) VALUES ('C1', 'XR', 'PNEUMONIA', ?)"_s,
                 {historytest::boldRtf(u"Preview`s"_s, u" text."_s)});
    templ(
        u"XR"_s, u"7"_s, u"CODED SEVEN"_s, historytest::boldRtf(u"Seven"_s, u" lines."_s), u"0"_s);
    auto result = typed(1);

    frmSearchInterpret w;
    w.setSearchCaption(u"Interpretations"_s);
    w.lblExamID->setText(u"XR-CHEST"_s);
    w.lblGender->setText(u"F"_s);
    w.lblIndicator->setText(u"frmRetrieve"_s);
    w.ResultWindow = result.get();
    w.load();
    EXPECT_EQ(w.caption(), u"Coded Interpretation"_s);
    EXPECT_EQ(w.lblTitle->text(), u"Interpretations"_s);
    w.Form_Activate();
    QStringList codes;
    for (int r = 1; r < w.grdDispWindow->Rows(); ++r) {
        codes << w.grdDispWindow->TextMatrix(r, 2);
    }
    EXPECT_EQ(codes, (QStringList{u"N7"_s, u"N6"_s, u"7"_s, u"N1"_s, u"N3"_s, u"N5"_s, u"C1"_s}));
    EXPECT_EQ(w.lblTotal->text(), u"0"_s);

    // Ticking and clearing View All list the same.
    w.chkViewAll->setValue(1);
    EXPECT_EQ(w.grdDispWindow->Rows(), 8);
    w.chkViewAll->setValue(0);
    EXPECT_EQ(w.grdDispWindow->Rows(), 8);

    // Moving to the pneumonia row previews the X-ray interpretation, formatted.
    w.grdDispWindow->setRow(7);
    EXPECT_EQ(w.txtSearchStr->Text(), u"PNEUMONIA"_s);
    EXPECT_EQ(w.lblPrevInter->Text(), u"Preview's text.\n"_s);
    w.grdDispWindow->setRow(6);
    EXPECT_TRUE(w.lblPrevInter->Text().isEmpty()) << "no X-ray interpretation of that code";

    // "007" is code 7: appended after three line breaks, formatted.
    w.grdDispWindow->setRow(1);
    w.grdDispWindow->setTextMatrix(1, 2, u"007"_s);
    w.cmdSelect->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.Valid());
    EXPECT_TRUE(w.ResultCode().isEmpty());
    EXPECT_EQ(result->txtInterpretation->Text(), kTyped + u"\n\n\nSeven lines.\n"_s);
    EXPECT_EQ(result->txtInterpretationCode->Text(), u"7"_s);
    const QTextBlock last = result->txtInterpretation->document()->lastBlock().previous();
    EXPECT_EQ(last.text(), u"Seven lines."_s);
    EXPECT_GE(last.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    EXPECT_FALSE(result->txtInterpretation->Text().contains(u"\\rtf"_s));
}

// Select on the header row asks for a row; another role writes nothing.
TEST_P(TemplatesTest, SearchInterpretSelectRules)
{
    PromptScript prompts;
    auto result = typed(1);
    frmSearchInterpret w;
    w.ResultWindow = result.get();
    w.load();
    w.Form_Activate();
    w.grdDispWindow->setRow(0);
    prompts.expect(u"No selected data"_s);
    w.cmdSelect->click();
    EXPECT_TRUE(w.isLoaded());
    w.grdDispWindow->setRow(1);
    w.cmdSelect->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(result->txtInterpretation->Text(), kTyped);
    EXPECT_TRUE(result->txtInterpretationCode->Text().isEmpty());

    // Enter in the search box on the first row whose description it shows does nothing.
    frmSearchInterpret again;
    again.load();
    again.Form_Activate();
    again.grdDispWindow->setRow(1);
    int key = forms::vbKeyReturn;
    again.txtSearchStr_KeyDown(key, 0);
    EXPECT_TRUE(again.isLoaded());
    again.cmdCancel->click();
    EXPECT_FALSE(again.isLoaded());
    EXPECT_FALSE(again.Valid());
}

// The interpretation class finds one radiologist; its interpretation outputs
// stay empty.
TEST_P(TemplatesTest, InterpretationClassFindsTheRadiologist)
{
    clsInterpretation lookup;
    ASSERT_TRUE(lookup.Validate(u"R1"_s));
    EXPECT_EQ(lookup.DoctorID(), u"R1"_s);
    EXPECT_EQ(lookup.LastName(), u"Reyes"_s);
    EXPECT_TRUE(lookup.Code().isEmpty() && lookup.SectionID().isEmpty());
    PromptScript prompts;
    prompts.expect(u"Item does not exists."_s);
    EXPECT_FALSE(lookup.Validate(u"NOBODY"_s));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(TemplatesTest);
