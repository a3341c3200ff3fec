// The file-number frame the out-patient, in-patient and assessment windows
// share, on the demo hospital's X-ray section (counter 41, prefix "XR-"; the
// demo's patients 100001 to 100003 hold X1 to X3): the number each window's rule
// proposes, the check of a typed number, "*New" without a set-up, the frame's
// Save, and two workstations saving at once.
#include "requests/chargeentry/FileNumberFrame.h"

#include "FileNumberRows.h"
#include "components/RadioSearch.h"
#include "database/demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>
#include <QSet>

#include <atomic>

using namespace Qt::StringLiterals;
using chargeentry::FileNumberRule;
using forms::test::PromptScript;

namespace {

const QString kNoSetupQuestion = u"Do you want to generate a new File Number?"_s;
const QString kCannotForm = u"No file number can be generated: the section has no file-number"
                            u" set-up. Please contact IT Department."_s;

class FileNumberFrameTest : public testsupport::DbTest
{
protected:
    bool shareable() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        setAppDb(&db());
        database::fillDemoHospital(db());
        db().execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'XR-'"
                     u" WHERE Department = 'XR'"_s);
        gRevenueID = u"XR"_s;
        gHMOFileNum = u"H"_s;
        gCashFileNum = u"C"_s;
        gCorvaleFileNum = u"V"_s;
        auto search = std::make_unique<components::RadioSearch>();
        search->InitConnection = [this]() -> db::Connection & { return db(); };
        gDirodovSearch = std::move(search);
    }
    void TearDown() override
    {
        gDirodovSearch.reset();
        DbTest::TearDown();
    }

    // A frame for the patient; the names as a header shows them.
    std::unique_ptr<chargeentry::FileNumberFrame>
    frameFor(const QString &hospNum, const QString &idNum, FileNumberRule rule)
    {
        auto frame = std::make_unique<chargeentry::FileNumberFrame>();
        frame->rule = rule;
        frame->owner = [=] {
            return chargeentry::FileNumberOwner{hospNum, idNum, u" Cruz "_s, u"Ana"_s, QString()};
        };
        return frame;
    }
};

// "*New" proposes the counter's next value behind each window's prefixes; the
// counter itself stays until a save.
TEST_P(FileNumberFrameTest, NewNumberTakesEachWindowsPrefixes)
{
    struct Case
    {
        const char *name;
        FileNumberRule rule;
        QString idNum;
        QString site;
        QString proposed;
    };
    const Case cases[] = {
        {"out-patient without a plan", FileNumberRule::OutPatient, u"26030001B"_s, {}, u"XR-42"_s},
        {"in-patient of an HMO", FileNumberRule::InPatient, u"2603000002"_s, {}, u"HXR-42"_s},
        {"in-patient of a company", FileNumberRule::InPatient, u"2603000003"_s, {}, u"XR-42"_s},
        // Corvale belongs to out-patient visits: no admission is one, at DOVRAN too.
        {"in-patient at DOVRAN",
         FileNumberRule::InPatient,
         u"2603000002"_s,
         u"DOVRAN"_s,
         u"HXR-42"_s},
        {"cash, whoever pays", FileNumberRule::Cash, u"2603000002"_s, {}, u"CXR-42"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gSiteCode = c.site;
        auto frame = frameFor(u"100004"_s, c.idNum, c.rule);
        frame->CmdNewFileNo_Click();
        EXPECT_EQ(frame->txtFileNumber->text(), c.proposed);
        EXPECT_TRUE(frame->CmdNewFileNo->isEnabled());
        EXPECT_TRUE(frame->cmdSaveFileNum->isEnabled());
    }
    EXPECT_EQ(filenumbertest::xrCounter(db()), u"41"_s);
}

// A typed or found number another patient holds is questioned when the box is
// left; the patient's own number and an unused one are not.
TEST_P(FileNumberFrameTest, TypedNumberOfAnotherPatientIsQuestioned)
{
    db().execute(u"UPDATE radiology.tbRadioFileNumbers SET ControlNum = 123, LastName = 'Mendoza',"
                 u" FirstName = 'Liza', MiddleName = 'Ramos' WHERE FileNum = 'X2'"_s);
    const QString question = u"The File Num. X2 is assigned to Mendoza, Liza Ramos. Do you want"
                             u" to use a computer generated number?"_s;
    struct Case
    {
        const char *name;
        QString typed;
        int answer; // 0: no question
        QString after;
    };
    const Case cases[] = {
        {"another patient's, Yes", u"X2"_s, forms::vbYes, u"0000000124"_s},
        {"another patient's, No", u"X2"_s, forms::vbNo, QString()},
        {"the patient's own", u"X1"_s, 0, u"X1"_s},
        {"a number nobody holds", u"X99"_s, 0, u"X99"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = frameFor(u" 100001 "_s, u"2603000001"_s, FileNumberRule::InPatient);
        frame->txtFileNumber->setText(c.typed);
        PromptScript prompts;
        if (c.answer != 0) {
            prompts.expect(question, c.answer);
        }
        frame->txtFileNumber_Validate();
        EXPECT_EQ(frame->txtFileNumber->text(), c.after);
    }
}

// Without the section's set-up "*New" asks once; after Yes it says that no
// number can be made instead of asking again.
TEST_P(FileNumberFrameTest, NewNumberWithoutSetupAsksOnce)
{
    gRevenueID = u"ZZ"_s; // a section without a set-up row
    auto frame = frameFor(u"100004"_s, u"2603000002"_s, FileNumberRule::InPatient);
    {
        PromptScript prompts;
        prompts.expect(kNoSetupQuestion, forms::vbYes).expect(kCannotForm);
        frame->CmdNewFileNo_Click();
    }
    EXPECT_EQ(frame->txtFileNumber->text(), QString());
    EXPECT_TRUE(frame->CmdNewFileNo->isEnabled());
    EXPECT_TRUE(frame->cmdSaveFileNum->isEnabled());
    PromptScript prompts;
    prompts.expect(kNoSetupQuestion, forms::vbNo).expect(u"User cancelled the transaction!"_s);
    frame->CmdNewFileNo_Click();
}

// The frame's Save moves the counter on every save; a proposal is made again
// from the advanced value, a typed number another patient holds is questioned
// in the save and nothing is stored.
TEST_P(FileNumberFrameTest, SaveMovesTheCounterAndRefusesAnotherPatientsNumber)
{
    auto frame = frameFor(u"100004"_s, u"2603000002"_s, FileNumberRule::InPatient);
    frame->CmdNewFileNo_Click();
    ASSERT_EQ(frame->txtFileNumber->text(), u"HXR-42"_s);
    // Another workstation gave 42 meanwhile.
    db().execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = '42' WHERE Department = 'XR'"_s);
    {
        PromptScript prompts;
        prompts.expect(u"File Number Saved!"_s);
        frame->cmdSaveFileNum_Click();
    }
    EXPECT_EQ(frame->txtFileNumber->text(), u"HXR-43"_s);
    EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100004"_s), u"HXR-43"_s);
    EXPECT_EQ(filenumbertest::xrCounter(db()), u"43"_s);

    // A number found by the search moves the counter all the same.
    auto other = frameFor(u"100005"_s, u"2603000003"_s, FileNumberRule::InPatient);
    other->txtFileNumber->setText(u"F-7"_s);
    {
        PromptScript prompts;
        prompts.expect(u"File Number Saved!"_s);
        other->cmdSaveFileNum_Click();
    }
    EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100005"_s), u"F-7"_s);
    EXPECT_EQ(filenumbertest::xrCounter(db()), u"44"_s);

    // Another patient's number typed and saved without leaving the box: the
    // save asks, stores nothing and leaves the counter.
    other->txtFileNumber->setText(u"HXR-43"_s);
    {
        PromptScript prompts;
        prompts.expect(u"The File Num. HXR-43 is assigned to Cruz, Ana . Do you want to use a"
                       u" computer generated number?"_s,
                       forms::vbNo);
        other->cmdSaveFileNum_Click();
    }
    EXPECT_EQ(other->txtFileNumber->text(), QString());
    EXPECT_EQ(filenumbertest::xrNumberOf(db(), u"100005"_s), u"F-7"_s);
    EXPECT_EQ(filenumbertest::xrCounter(db()), u"44"_s);
    PromptScript prompts;
    prompts.expect(u"No file number found!"_s);
    other->cmdSaveFileNum_Click();
}

// Two workstations shown one proposal store two numbers for their two
// patients; two that typed one number for two patients store it once.
TEST_P(FileNumberFrameTest, TwoWorkstationsSavingOneProposal)
{
    const QString location = sharedLocation();
    constexpr int kRounds = 8;
    QStringList stored[2];
    std::atomic<int> refused = 0;
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int which, int round) {
            const QString patient = u"R"_s + QString::number(round) + u'-' + QString::number(which);
            db::Transaction tx(c);
            chargeentry::FileNumberSave save;
            save.revenueID = u"XR"_s;
            save.rule = FileNumberRule::OutPatient;
            save.owner = {patient, u"26030001B"_s, u"Cruz"_s, u"Ana"_s, QString()};
            save.number = u"XR-42"_s; // what both were shown
            save.generated = true;
            stored[which] << chargeentry::storeFileNumber(c, save);
            tx.commit();
        }));
    const QStringList all = stored[0] + stored[1];
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * kRounds);
    auto check = db::Connection::open(location);
    EXPECT_EQ(check
                  ->scalar(u"SELECT FileNumber FROM radiology.tbRadioSetup"
                           u" WHERE Department = 'XR'"_s)
                  .toText(),
              QString::number(41 + 2 * kRounds));

    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kRounds, [&](db::Connection &c, int which, int round) {
            const QString patient = u"T"_s + QString::number(round) + u'-' + QString::number(which);
            db::Transaction tx(c);
            chargeentry::FileNumberSave save;
            save.revenueID = u"XR"_s;
            save.owner = {patient, u"26030001B"_s, u"Cruz"_s, u"Ana"_s, QString()};
            save.number = u"TYPED-"_s + QString::number(round);
            try {
                chargeentry::storeFileNumber(c, save);
                tx.commit();
            } catch (const chargeentry::FileNumberTaken &) {
                ++refused;
            }
        }));
    EXPECT_EQ(refused.load(), kRounds);
    EXPECT_EQ(check
                  ->scalar(u"SELECT COUNT(*) FROM radiology.tbRadioFileNumbers"
                           u" WHERE FileNum LIKE 'TYPED-%'"_s)
                  .toInt(),
              kRounds);
}

RIS_INSTANTIATE_DB_TEST(FileNumberFrameTest);

} // namespace
