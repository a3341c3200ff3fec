// The nurse station's duplicate checks: a pending request of the item, then one
// processed today, each dropping the entry only on the nurse's word.
#include "data/NurseChecks.h"

#include "platform/base/ProgramValues.h"
#include "state/AppDb.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;

namespace {

class NurseChecksTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ris::resetProgramValues();
        setAppDb(&db());
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    void addWardRequest(const QString &item,
                        const QString &type,
                        const QDateTime &requested,
                        const QVariant &status,
                        const QVariant &processed)
    {
        db().execute(u"INSERT INTO station.tbNurseCommunicationFile (IDNum, ItemID, RevenueID,"
                     u" RequestDate, RecordStatus, ProcessDate)"
                     u" VALUES ('2603001', ?, ?, ?, ?, ?)"_s,
                     {item, type, requested, status, processed});
    }
    // The entry windows ask the second question only when the first let the
    // entry through; true when the entry is dropped.
    bool dropped(const QString &item, const QString &type = u"PH"_s)
    {
        return ModFunc::CheckNurseExamRequested(u" 2603001 "_s, item, type)
               || ModFunc::CheckNurseExamPosted(u"2603001"_s, item, type);
    }
    forms::test::PromptScript prompts;
};

const QString kAlreadyRequested
    = u" The Item is already requested at 03/09/2026 08:15 AM. Do you want to proceed? "_s;
const QString kProcessedToday
    = u"This Request has been PROCCESSED TODAY AT 03/09/2026 09:40 AM! Do you wish to REPEAT it ?"_s;

TEST_P(NurseChecksTest, RequestedThenProcessedToday)
{
    const QDateTime morning(QDate(2026, 3, 9), QTime(8, 15));
    // PARA: pending and processed today; SYR: processed yesterday only; GAUZE
    // pending under central supply only.
    addWardRequest(u"PARA"_s, u"PH"_s, morning, QVariant(), QVariant());
    addWardRequest(u"PARA"_s, u"PH"_s, morning, u"P"_s, QDateTime(QDate(2026, 3, 9), QTime(9, 40)));
    addWardRequest(u"SYR"_s, u"PH"_s, morning.addDays(-1), u"P"_s, morning.addDays(-1));
    addWardRequest(u"GAUZE"_s, u"CS"_s, morning, QVariant(), QVariant());

    prompts.expect(kAlreadyRequested, forms::vbCancel);
    EXPECT_TRUE(dropped(u"PARA"_s));
    prompts.expect(kAlreadyRequested, forms::vbOK).expect(kProcessedToday, forms::vbNo);
    EXPECT_TRUE(dropped(u"PARA"_s));
    prompts.expect(kAlreadyRequested, forms::vbOK).expect(kProcessedToday, forms::vbYes);
    EXPECT_FALSE(dropped(u"PARA"_s));
    EXPECT_EQ(prompts.shown().at(0).title, u"Message "_s);
    EXPECT_EQ(prompts.shown().at(0).buttons, forms::vbOKCancel);
    EXPECT_EQ(prompts.shown().at(2).buttons, forms::vbYesNo | forms::vbCritical);

    // No box at all: processed only on another day, or requested under the
    // other request type.
    EXPECT_FALSE(dropped(u"SYR"_s));
    EXPECT_FALSE(dropped(u"GAUZE"_s, u"PH"_s));
    EXPECT_EQ(prompts.shown().size(), 5);
}

RIS_INSTANTIATE_DB_TEST(NurseChecksTest);

} // namespace
