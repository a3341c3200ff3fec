// The one length rule in the master-data windows: each box that feeds a sized
// column takes at most what the column holds, and a save refuses a longer text
// by the box's caption, writing nothing.
#include "BuildListsFixture.h"
#include "KeyTyping.h"
#include "buildfiles/frmBuildFormFormats.h"
#include "buildfiles/frmCathLabCon.h"
#include "buildfiles/frmChangeRequestDoc.h"
#include "buildfiles/frmChangeTitle.h"
#include "buildfiles/frmInvConsign.h"
#include "buildfiles/frmNucBuildResult.h"
#include "buildfiles/frmRadiologist.h"
#include "platform/forms/Controls.h"
#include "support/TextLengthRule.h"
#include "support/forms/PromptScript.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// Refusals are checked against the database itself: the tests read the tables with their own SQL,
// so a window that shows a refusal but still writes a row fails here.
class MasterDataTextLength : public buildliststest::BuildListsTest
{
protected:
    QStringList rows(const QString &select) { return testsupport::storedRows(db(), select); }
};

} // namespace

// Two halves: first each box is matched with the column it feeds, then one box is filled by key
// events to see its limit work.
TEST_P(MasterDataTextLength, TextLengthRuleTheBoxesTakeWhatTheirColumnsHold)
{
    frmBuildFormFormats formats;
    frmNucBuildResult reference;
    frmChangeTitle title;
    frmChangeRequestDoc requestDoctor;
    frmRadiologist tags;
    frmCathLabCon cathLab;
    frmInvConsign consignment;
    // The list type is spelled out because pointers to seven different window classes have no
    // common deduced type; as pointers to their base they load in one loop.
    for (forms::Form *w : std::initializer_list<forms::Form *>{
             &formats, &reference, &title, &requestDoctor, &tags, &cathLab, &consignment}) {
        w->load();
    }
    const QString r = u"radiology"_s;
    const QString b = u"build_file"_s;
    // Each entry is box, schema, table, column. Go by the column and not the box's name: txtTitle
    // feeds Position, while Text1 of the same window feeds Title.
    testsupport::expectBoxesTakeTheirColumns(
        db(),
        {{formats.txtNewFormatID, r, u"tbRadioFormFormats"_s, u"FormType"_s},
         {formats.txtNewFormat, r, u"tbRadioFormFormats"_s, u"FormDescription"_s},
         {reference.txtMinValue, r, u"tbNucBuild"_s, u"MinValue"_s},
         {reference.txtMaxValue, r, u"tbNucBuild"_s, u"MaxValue"_s},
         {reference.txtUnits, r, u"tbNucBuild"_s, u"Units"_s},
         {reference.txtGuide, r, u"tbNucBuild"_s, u"Guide"_s},
         {title.txtTitle, b, u"tbCoDoctor"_s, u"Position"_s},
         {title.Text1, b, u"tbCoDoctor"_s, u"Title"_s},
         {requestDoctor.txtDoctor, r, u"tbRequestMaster"_s, u"RequestDoctorName"_s},
         {tags.txtEmployeeCode, b, u"tbCoDoctor"_s, u"UserID"_s},
         {cathLab.Text1, r, u"tbInvCathLabConsignList"_s, u"ItemCode"_s},
         {cathLab.Text2, r, u"tbInvCathLabConsignList"_s, u"Supplier"_s},
         {consignment.Text1, r, u"tbInvConsignList"_s, u"ItemCode"_s},
         {consignment.Text2, r, u"tbInvConsignList"_s, u"Description"_s}});

    // Typing stops at the limit.
    formats.show();
    formats.txtNewFormatID->setFocus();
    // Of 30 characters sent, the box keeps the first 20. The events are delivered synchronously,
    // so the text can be read on the next line.
    buildfilestest::type(formats.txtNewFormatID, QString(30, u'F'));
    EXPECT_EQ(formats.txtNewFormatID->text(), QString(20, u'F'));
}

// A text longer than its column (the normal value's box has no limit; a box
// whose limit was set aside stands for text put in by code) is refused by the
// box's caption, and neither the row nor its audit row is written.
TEST_P(MasterDataTextLength, TextLengthRuleTheMasterDataSavesRefuseALongerText)
{
    // Read once before the first save and once after the last, so a single comparison covers all
    // four refused saves.
    const auto audit = [this] { return rows(u"SELECT Action FROM build_file.tbLogUserUpdate"_s); };
    const QStringList auditBefore = audit();
    {
        frmNucBuildResult w;
        w.load();
        w.txtExamID->setText(u"XR01"_s);
        // One character over the limit of 1000, the smallest text that must be refused.
        w.txtNormalValue->setPlainText(QString(1001, u'n'));
        PromptScript prompts;
        // Expected before the click, because the prompt comes up while click() is still running.
        prompts.expect(u"Normal Value takes at most 1000 characters; 1001 were entered."_s);
        w.cmdAdd->click();
        EXPECT_EQ(rows(u"SELECT NucCode FROM radiology.tbNucBuild"_s), QStringList());
        EXPECT_EQ(w.txtNormalValue->toPlainText().size(), 1001) << "the typed text stays";
        // Here 0 lifts the limit and does not mean an empty box: the 501 characters set next
        // arrive whole, as the refusal's count shows. It has to come before setText, or the limit
        // could cut the text to 500 and leave nothing to refuse.
        w.txtGuide->setMaxLength(0);
        w.txtGuide->setText(QString(501, u'g'));
        // Back to a short text, so that the Guide is the only one too long and the refusal names
        // it.
        w.txtNormalValue->setPlainText(u"normal"_s);
        prompts.expect(u"Guide takes at most 500 characters; 501 were entered."_s);
        w.cmdAdd->click();
        EXPECT_EQ(rows(u"SELECT NucCode FROM radiology.tbNucBuild"_s), QStringList());
    }
    {
        // This table may hold rows already, so the list is compared with itself before the save
        // and not with an empty one. The ORDER BY keeps the comparison independent of the order in
        // which the database returns rows.
        const QString listed = u"SELECT FormType, FormDescription FROM radiology.tbRadioFormFormats"
                               u" ORDER BY FormType"_s;
        const QStringList before = rows(listed);
        frmBuildFormFormats w;
        w.load();
        w.txtNewFormat->setMaxLength(0);
        w.txtNewFormatID->setText(u"FMT-LONG"_s);
        w.txtNewFormat->setText(QString(101, u'd'));
        PromptScript prompts;
        prompts.expect(u"Format takes at most 100 characters; 101 were entered."_s);
        w.cmdSave2->click();
        EXPECT_EQ(rows(listed), before);
    }
    {
        frmCathLabCon w;
        w.load();
        w.Text2->setMaxLength(0);
        w.Text1->setText(u"ITEM-1"_s);
        w.Text2->setText(QString(101, u's'));
        PromptScript prompts;
        prompts.expect(u"Supplier takes at most 100 characters; 101 were entered."_s);
        w.cmdSave->click();
        // The item code fits its column, yet it must not be stored alone: one text that is too
        // long stops the whole row.
        EXPECT_EQ(rows(u"SELECT ItemCode FROM radiology.tbInvCathLabConsignList"_s),
                  QStringList());
    }
    EXPECT_EQ(audit(), auditBefore);
}

// TEST_P only defines the tests; without an instantiation of the fixture they would not run.
RIS_INSTANTIATE_DB_TEST(MasterDataTextLength);
