// The drug and supply list, the patient-master search and the inventory
// command, played as their callers use them.
#include "components/Components.h"
#include "components/DrugList.h"
#include "components/Inventory.h"
#include "components/PatientMasterSearch.h"
#include "lookups/LookupTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowLauncher.h"
#include "state/AppDb.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using lookuptest::Asked;

namespace {

// Gives the list, the patient search and the inventory command one set of items, stock and visits,
// with the program's global connection pointing at the test database.
class OtherComponentsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        // The two codes with ñ and ß share a beginning, and their names sort the other way round
        // (ALCOHOL before ZINC), so the list shows whether the exact code or the name decides the
        // first place.
        db().execute(u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName, InventoryCode,"
                     u" UnitPrice) VALUES ('1001', 'SYRINGE 5CC', 'CS', 12.5),"
                     u" ('1002', 'SYRINGE 10CC', 'CS', 15), ('2001', 'CONTRAST 50ML', 'PH', 900),"
                     u" ('ÑUß1', 'ZINC OXIDE', 'CS', 30), ('ÑUß10', 'ALCOHOL SWAB', 'CS', 2)"_s);
        // Item 1002 has no stock left and is still expected in the list. Visit 102 has no doctor,
        // in contrast to 101 and OP1A.
        testsupport::MasterFiles(db())
            .location(u"CSR"_s, u"CS"_s)
            .location(u"PHA"_s, u"PH"_s)
            .stock(u"1001"_s, u"CSR"_s, 40)
            .stock(u"1002"_s, u"CSR"_s, 0)
            .stock(u"2001"_s, u"PHA"_s, 5)
            .stock(u"ÑUß1"_s, u"CSR"_s, 10)
            .stock(u"ÑUß10"_s, u"CSR"_s, 10)
            .patient({u"H1"_s, u"SANTOS"_s, u"MARIA"_s})
            .doctor(u"D1"_s, u"GARCIA"_s, u"LUIS"_s)
            .admission(testsupport::VisitRow(u"101"_s, u"H1"_s).doctor(u"D1"_s))
            .outPatient(testsupport::VisitRow(u"OP1A"_s, u"H1"_s).doctor(u"D1"_s))
            .admission(testsupport::VisitRow(u"102"_s, u"H1"_s));
    }
    void TearDown() override
    {
        // The global pointer is cleared before the base takes the database down, so it does not
        // outlive what it points to.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(OtherComponentsTest, TheSupplyListListsTheLocationsItemsAndGivesThePick)
{
    struct Case
    {
        const char *name;
        // An empty title makes the list fall back to the caption "Supplies".
        QString title, typed, location;
        QString caption;
        // The codes in the order shown. 1002 stands before 1001 because names sort as text:
        // "SYRINGE 10CC" comes before "SYRINGE 5CC".
        QStringList listed;
        QString picked; // empty cancels
    };
    // clang-format off
    const Case cases[] = {
        {"a location's items by name", u"Central Supply"_s, u"SYRINGE"_s, u"CSR"_s,
         u"Central Supply"_s, {u"1002"_s, u"1001"_s}, u"1001"_s},
        {"cancelled", u"Central Supply"_s, u"SYRINGE"_s, u"CSR"_s, u"Central Supply"_s,
         {u"1002"_s, u"1001"_s}, {}},
        {"another location's stock only", {}, {}, u"PHA"_s, u"Supplies"_s, {u"2001"_s},
         u"2001"_s},
        // The exact code first, also when it holds letters without a one-letter capital.
        {"the exact code holding ñ and ß first", u"Central Supply"_s, u"ñuß1"_s, u"CSR"_s,
         u"Central Supply"_s, {u"ÑUß1"_s, u"ÑUß10"_s}, u"ÑUß1"_s},
        {"hostile text lists nothing", {}, u"%' OR 1=1 --"_s, u"CSR"_s, u"Supplies"_s, {}, {}},
    };
    // clang-format on
    components::ListDrugs list;
    ASSERT_TRUE(list.InitConnection([this]() -> db::Connection & { return db(); }));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, also to empty, because the object would otherwise keep the
        // title of the case before.
        list.ListTitle = c.title;
        list.DrugsORCSR = false;
        // New scripts for each case, so an expectation left from one case cannot be met by the
        // next.
        PromptScript prompts;
        ModalScript modals;
        // Scripted before ShowList, since the list opens and is answered while that call runs.
        lookuptest::expectAsked(
            prompts, modals, Asked::PickList, c.caption, c.typed, c.listed, c.picked);
        // The pick is the return value itself; a cancelled list and one without rows both return
        // an empty text.
        EXPECT_EQ(list.ShowList(c.typed, true, c.location), c.picked);
    }
}

TEST_P(OtherComponentsTest, ThePatientMasterGivesTheAttendingDoctorOfTheLoadedAdmission)
{
    // The same object loads one visit after another, so each check also shows that nothing stays
    // from the visit before.
    components::PatientMasterSearch search;
    ASSERT_TRUE(search.InitConnection(QString(), [this]() -> db::Connection & { return db(); }));
    EXPECT_EQ(search.AttendingDoctorCode(), QString()); // nothing loaded yet
    ASSERT_TRUE(search.SearchAdmission(u"101"_s));
    EXPECT_EQ(search.AttendingDoctorCode(), u"D1"_s);
    // The name is put together as "last, first" from the doctor's record, while the code is the
    // one stored on the visit.
    EXPECT_EQ(search.Admission.AttendingDoctor1.Name, u"GARCIA, LUIS"_s);
    EXPECT_EQ(search.Admission.HospNum, u"H1"_s);
    ASSERT_TRUE(search.SearchAdmission(u"op1a"_s)); // an out-patient visit too
    EXPECT_EQ(search.AttendingDoctorCode(), u"D1"_s);
    // Loading succeeds without a doctor, and D1 of the previous visit has to be gone from code and
    // name.
    ASSERT_TRUE(search.SearchAdmission(u"102"_s)); // no attending doctor
    EXPECT_EQ(search.AttendingDoctorCode(), QString());
    EXPECT_EQ(search.Admission.AttendingDoctor1.Name, QString());
    EXPECT_FALSE(search.SearchAdmission(u"101' OR '1'='1"_s));
    // A failed search empties the record: 102 was loaded just before, and its number must not
    // remain.
    EXPECT_EQ(search.Admission.IdNum, QString());
}

TEST_P(OtherComponentsTest, TheInventoryOpensItsAdjustmentWindowByName)
{
    components::Inventory inventory;
    ModalScript modals;
    // The handler is registered before Adjust, because the window appears while Adjust runs. It
    // presses the close button so that the call can return.
    modals.on<forms::PlaceholderWindow>([](forms::PlaceholderWindow &w) {
        EXPECT_EQ(w.windowName(), components::Inventory::kAdjustmentWindow);
        w.cmdClose->click();
    });
    inventory.Adjust();
    // The checks in the handler do not run if no window opens, so the count is what proves that
    // one did.
    EXPECT_EQ(modals.shown().size(), 1);
}

TEST_P(OtherComponentsTest, TheProgramCreatesEachWorkingComponentByItsName)
{
    // Registration has to come first: the names below are looked up among the registered classes.
    components::registerMinimalFactories();
    components::registerServiceComponents();
    // The cast tells the working class from any other object behind the same interface; a bare
    // check for non-null would accept those too. The created object lives until the end of the
    // statement, long enough for get().
    EXPECT_TRUE(dynamic_cast<components::ListDrugs *>(
        components::CreateObject<components::clsListDrugs>(u"prjPillrow.clsListDrugs"_s).get()));
    EXPECT_TRUE(dynamic_cast<components::PatientMasterSearch *>(
        components::CreateObject<components::clsPatientSearch>(u"Caddow.clsPatientSearch"_s)
            .get()));
    EXPECT_TRUE(dynamic_cast<components::Inventory *>(
        components::CreateObject<components::clsInventory>(u"prjStockwin.clsInventory"_s).get()));
    // The ICD-10 search is created and handed its connection, and nothing more.
    EXPECT_TRUE(components::CreateObject<components::ICDCodeSearch>(u"Nuvex.ICDCodeSearch"_s));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(OtherComponentsTest);
