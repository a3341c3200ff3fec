// A supply issued on a slip of two sections is charged once, in the section
// that issued it, played through the out-patient save.
#include "CancellationFixture.h"
#include "database/procedures/SectionAccount.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"

using namespace Qt::StringLiterals;

namespace {

using namespace cancellationtest;

class StockSectionTest : public CancellationFixture
{
protected:
    // What the section's account charges: its standing lines, and of them
    // what its stock issues charge.
    std::pair<qint64, qint64> charged(const QString &section)
    {
        const database::SectionAccount account
            = database::sectionAccount(db(), QString::fromUtf16(kVisit), section, false);
        qint64 all = 0;
        qint64 stock = 0;
        for (const database::AccountCharge &charge : account.charges) {
            all += charge.gross();
            stock += charge.stock ? charge.gross() : 0;
        }
        return {all, stock};
    }
};

// One slip of CHEST PA (450.00), a 14x17 film typed after it (85.00) and a
// CT BRAIN PLAIN (4,500.00), with unified sections: the X-ray section issued
// the film, so X-ray charges 535.00 and CT 4,500.00: 5,035.00, as the window
// showed.
TEST_P(StockSectionTest, StockIsChargedInTheSectionThatIssuedIt)
{
    gPDAF = u"False"_s;
    gUnifiedSections = true;
    const auto xrBefore = charged(u"XR"_s);
    const auto ctBefore = charged(u"CT"_s);
    const QString slip = saveLines({examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s),
                                    {{col::Department, u"XS"_s},
                                     {col::Code, u"FLM1417"_s},
                                     {col::Exam, u"X-RAY FILM 14X17"_s},
                                     {col::Quantity, u"1"_s},
                                     {col::Amount, u"85"_s},
                                     {col::LocationID, u"LXR"_s},
                                     {col::InventoryCode, u"CS"_s}},
                                    examLine(u"CT"_s, u"CT001"_s, u"CT BRAIN PLAIN"_s, u"4500"_s)});
    ASSERT_FALSE(slip.isEmpty());
    const auto xr = charged(u"XR"_s);
    const auto ct = charged(u"CT"_s);
    EXPECT_EQ(xr.first - xrBefore.first, 535 * 10000);
    EXPECT_EQ(xr.second - xrBefore.second, 85 * 10000);
    EXPECT_EQ(ct.first - ctBefore.first, 4500 * 10000);
    EXPECT_EQ(ct.second - ctBefore.second, 0);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(StockSectionTest);

} // namespace
