// The nuclear-medicine reference values played as a clerk: the exam pick, the
// numeric boxes and their refusals, the rows and audit rows an add writes, the
// list, and the entry numbers of two workstations adding at once.
#include "buildfiles/frmNucBuildResult.h"

#include "BuildListsFixture.h"
#include "KeyTyping.h"
#include "buildfiles/NucReferenceValues.h"
#include "data/frmSearch.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <set>

using namespace Qt::StringLiterals;
using buildfilestest::type;
using forms::test::PromptScript;

namespace {

const QString kAdded = u"Data Successfully Added."_s;

class frmNucBuildResultTest : public buildliststest::BuildListsTest
{
protected:
    void SetUp() override
    {
        BuildListsTest::SetUp();
        testsupport::MasterFiles(db()).examMaster(
            u"NU"_s, u"NU01"_s, {{u"Description"_s, u"THYROID SCAN"_s}});
        gRevenueID = u"NU"_s;
        gSectionForm = u"NUCLEAR"_s;
    }
    QStringList storedRows()
    {
        QStringList out;
        for (const auto &r : db().select(u"SELECT NucCode, ItemID, MinValue, MaxValue,"
                                         u" NormalValue, Units, Gender, Guide"
                                         u" FROM radiology.tbNucBuild ORDER BY NucCode"_s)) {
            QStringList fields;
            for (int i = 0; i < 8; ++i) {
                fields << r[i].toText();
            }
            out << fields.join(u'|');
        }
        return out;
    }
    QStringList auditRows()
    {
        QStringList out;
        for (const auto &r : db().select(u"SELECT EmployeeID, Module, Action"
                                         u" FROM build_file.tbLogUserUpdate"_s)) {
            out << r[0].toText() + u'|' + r[1].toText() + u'|' + r[2].toText();
        }
        return out;
    }
};

} // namespace

// The clerk picks the exam, types values for each gender and adds them: each
// add stores one row under the next number with its audit row, lists it, and
// empties the values while the exam stays.
TEST_P(frmNucBuildResultTest, ClerkAddsValuesForBothGenders)
{
    frmNucBuildResult w;
    w.load();
    forms::test::ModalScript modals;
    modals.on<frmSearch>([](frmSearch &list) { list.cmdSelect_Click(); });
    w.txtExamID->setText(u"XR01"_s);
    w.cmdSearchExam->click();
    ASSERT_EQ(w.txtExamID->text(), u"NU01"_s) << "the pick lists the nuclear exams";
    EXPECT_EQ(w.txtExamName->text(), u"THYROID SCAN"_s);

    PromptScript prompts;
    type(w.txtMinValue, u"0.5"_s);
    type(w.txtMaxValue, u"4.5"_s);
    w.txtNormalValue->setPlainText(u"0.5 - 4.5\nadult"_s);
    type(w.txtUnits, u"mIU/L"_s);
    w.Option2->setValue(true);
    type(w.txtGuide, u"patient's fasting"_s);
    prompts.expect(kAdded);
    w.cmdAdd->click();
    for (const auto *box : {w.txtMinValue, w.txtMaxValue, w.txtUnits, w.txtGuide}) {
        EXPECT_EQ(box->text(), QString());
    }
    EXPECT_EQ(w.txtNormalValue->toPlainText(), QString());
    EXPECT_FALSE(w.Option1->Value() || w.Option2->Value());
    EXPECT_EQ(w.txtExamID->text(), u"NU01"_s);

    w.txtMinValue->setText(u"-1"_s);
    w.txtNormalValue->setPlainText(u"below 5"_s);
    prompts.expect(kAdded);
    w.cmdAdd->click();

    EXPECT_EQ(storedRows(),
              (QStringList{u"0|NU01|0.5|4.5|0.5 - 4.5\nadult|mIU/L|F|patient`s fasting"_s,
                           u"1|NU01|-1||below 5|||"_s}));
    EXPECT_EQ(auditRows(),
              (QStringList{u"C100|NUCLEAR|Add Refference; +0.5 4.5 0.5 - 4.5\nadult mIU/L F "
                           u"patient's fasting "_s,
                           u"C100|NUCLEAR|Add Refference; +-1  below 5    "_s}));
    ASSERT_EQ(w.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(0, 0), u"NormalValue"_s);
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, 1), u"patient's fasting"_s);
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, 2), u"F"_s);
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(2, 0), u"below 5"_s);

    // A click in the exam name empties the exam but not the list; then the add
    // is refused.
    w.txtExamName_Click();
    EXPECT_EQ(w.txtExamID->text(), QString());
    EXPECT_EQ(w.MSHFlexGrid1->Rows(), 3);
    w.txtExamID->setText(u"   "_s);
    prompts.expect(u"No Exam Selected"_s);
    w.cmdAdd->click();
    EXPECT_EQ(storedRows().size(), 2);
    EXPECT_EQ(prompts.pending(), 0);
}

// The numeric boxes: what the box keeps as it is set, and whether the add
// takes it. A text the box keeps but that is no plain number, and a minimum
// above the maximum, are refused with a message and store nothing.
TEST_P(frmNucBuildResultTest, MinimumAndMaximumMustBeNumbersInOrder)
{
    struct Case
    {
        const char *name;
        QString min, max;
        QString keptMin, keptMax;
        QString refusal; // empty: added
    };
    const Case cases[] = {
        {"negative decimal", u"-1.5"_s, u"2"_s, u"-1.5"_s, u"2"_s, {}},
        {"two decimal points", u"1.2.3"_s, u"2"_s, {}, u"2"_s, {}},
        {"letters", u"abc"_s, u"x1"_s, {}, {}, {}},
        {"blanks around", u" 3 "_s, u" 4.0 "_s, u" 3 "_s, u" 4.0 "_s, {}},
        {"exponent kept but refused", u"1e3"_s, {}, u"1e3"_s, {}, u"The minimum value must be a number."_s},
        {"minimum above maximum", u"5"_s, u"2.5"_s, u"5"_s, u"2.5"_s,
         u"The minimum value must not be above the maximum value."_s},
        {"equal", u"2.5"_s, u"2.50"_s, u"2.5"_s, u"2.50"_s, {}},
        {"both empty", {}, {}, {}, {}, {}},
        {"maximum only", {}, u"+7"_s, {}, u"+7"_s, {}},
    };
    int added = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmNucBuildResult w;
        w.load();
        w.txtExamID->setText(u"NU01"_s);
        w.txtMinValue->setText(c.min);
        w.txtMaxValue->setText(c.max);
        EXPECT_EQ(w.txtMinValue->text(), c.keptMin);
        EXPECT_EQ(w.txtMaxValue->text(), c.keptMax);
        PromptScript prompts;
        prompts.expect(c.refusal.isEmpty() ? kAdded : c.refusal);
        w.cmdAdd->click();
        added += c.refusal.isEmpty() ? 1 : 0;
        EXPECT_EQ(int(storedRows().size()), added);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(w.txtMinValue->text(), c.keptMin) << "the typing stays";
        }
    }
    // Typing a letter after digits empties the whole box.
    frmNucBuildResult w;
    w.load();
    type(w.txtMinValue, u"12a"_s);
    EXPECT_EQ(w.txtMinValue->text(), QString());
    type(w.txtMinValue, u"12"_s);
    EXPECT_EQ(w.txtMinValue->text(), u"12"_s);
}

// Two workstations adding at once get distinct entry numbers, from 0 on.
TEST_P(frmNucBuildResultTest, TwoWorkstationsGetDistinctEntryNumbers)
{
    const QString location = sharedLocation();
    constexpr int kRounds = 15;
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int which, int round) {
            NucReferenceValues::add(c,
                                    {u"NU01"_s, QString::number(round), {}, {}, {},
                                     which == 0 ? u"M"_s : u"F"_s, {}},
                                    u"C100"_s,
                                    u"NUCLEAR"_s);
        }));
    auto check = db::Connection::open(location);
    std::set<qint64> codes;
    for (const auto &r : check->select(u"SELECT NucCode FROM radiology.tbNucBuild"_s)) {
        codes.insert(r[0].toInt());
    }
    EXPECT_EQ(codes.size(), size_t(2 * kRounds));
    EXPECT_EQ(*codes.begin(), 0);
    EXPECT_EQ(*codes.rbegin(), 2 * kRounds - 1);
    EXPECT_EQ(check->scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(),
              2 * kRounds);
}

RIS_INSTANTIATE_DB_TEST(frmNucBuildResultTest);
