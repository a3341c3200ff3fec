// The revenue-code look-up on its shared instance: the current section's codes
// with sections apart, every section of the employee with sections unified, a
// typed apostrophe, the pick list picked from or cancelled, and what a failed
// look-up leaves.
#include "lookups/LookupTestSupport.h"
#include "lookups/clsRadioRevenueCode.h"
#include "platform/db/Error.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using lookuptest::Asked;
using lookuptest::kNotFound;
using lookuptest::RecordedProcedure;

namespace {

// The look-up calls these procedures with the schema in lower case, as the test of its search
// members shows, and the calls are still recorded under these names, so case does not matter in
// the match.
const QString kApart = u"RADIOLOGY..spRadio_SearchRevenueCodes"_s;
const QString kUnified = u"RADIOLOGY..spRadio_SearchRevenueCodes_AllSecs"_s;

// One look-up and all it should cause. A call reads section, mode, text and, with sections
// unified, employee. Mode 1 looks for the exact code, 2 counts the matches and 0 lists them. X-RAY
// is no code, so mode 1 finds nothing, mode 2 counts three, mode 0 fills the pick list, and
// picking XM runs mode 1 again with XM. When the count is zero, the message comes and mode 0 is
// never run.
struct RevenueCase
{
    const char *name;
    // Decides which of the two procedures must be called and whether the employee code is passed
    // as a fourth argument.
    bool unified;
    QString typed;
    Asked asked;
    QStringList listed; // pick list: the codes it lists, in order
    QString picked;     // pick list: the code picked; empty cancels
    QStringList calls;  // every call of the procedure, its arguments joined by "|"
    QString foundId;    // empty: not found
};

// clang-format off
const RevenueCase kRevenueCases[] = {
    {"a code of the section", false, u"XS"_s, Asked::Nothing, {}, {}, {u"XR|1|XS"_s}, u"XS"_s},
    {"a code typed in lower case", false, u"xm"_s, Asked::Nothing, {}, {}, {u"XR|1|xm"_s}, u"XM"_s},
    {"part of a name: the pick list, one picked", false, u"X-RAY"_s, Asked::PickList,
     {u"XR"_s, u"XM"_s, u"XS"_s}, u"XM"_s,
     {u"XR|1|X-RAY"_s, u"XR|2|X-RAY"_s, u"XR|0|X-RAY"_s, u"XR|1|XM"_s}, u"XM"_s},
    {"the pick list cancelled", false, u"X-RAY"_s, Asked::PickList,
     {u"XR"_s, u"XM"_s, u"XS"_s}, {},
     {u"XR|1|X-RAY"_s, u"XR|2|X-RAY"_s, u"XR|0|X-RAY"_s}, {}},
    {"an apostrophe: back-tick to the search, as typed to the list", false, u"O'NEIL"_s,
     Asked::PickList, {u"ON"_s}, u"ON"_s,
     {u"XR|1|O`NEIL"_s, u"XR|2|O`NEIL"_s, u"XR|0|O'NEIL"_s, u"XR|1|ON"_s}, u"ON"_s},
    {"another section's code, sections apart", false, u"CS"_s, Asked::Message, {}, {},
     {u"XR|1|CS"_s, u"XR|2|CS"_s}, {}},
    {"a code holding ß, typed in lower case", false, u"fuß"_s, Asked::Nothing, {}, {},
     {u"XR|1|fuß"_s}, u"FUß"_s},
    {"a code holding ñ, typed in lower case", false, u"peñ"_s, Asked::Nothing, {}, {},
     {u"XR|1|peñ"_s}, u"PEÑ"_s},
    {"an inactive code", false, u"XO"_s, Asked::Message, {}, {},
     {u"XR|1|XO"_s, u"XR|2|XO"_s}, {}},
    {"another section of the employee, sections unified", true, u"CS"_s, Asked::Nothing, {}, {},
     {u"XR|1|CS|E1"_s}, u"CS"_s},
    {"a section the employee lacks, sections unified", true, u"UG"_s, Asked::Message, {}, {},
     {u"XR|1|UG|E1"_s, u"XR|2|UG|E1"_s}, {}},
    {"the pick list over the employee's sections", true, u"C"_s, Asked::PickList,
     {u"CS"_s, u"CT"_s, u"XM"_s}, u"CT"_s,
     {u"XR|1|C|E1"_s, u"XR|2|C|E1"_s, u"XR|0|C|E1"_s, u"XR|1|CT|E1"_s}, u"CT"_s},
};
// clang-format on

class RevenueCodeLookupTest : public testsupport::DbTest
{
protected:
    // Builds a small set of codes in which each case has a known answer. A part of a name matches
    // anywhere in it: with sections unified, C finds CT CONTRAST, CT SCAN and X-RAY MEDICINES,
    // listed in the order of their names.
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture f(db());
        // The employee's department IMG1 holds X-ray and CT; ultrasound is another's.
        f.section(sectionRow(u"XR"_s, 1, u"IMG1"_s));
        f.section(sectionRow(u"CT"_s, 2, u"IMG1"_s));
        f.section(sectionRow(u"US"_s, 3, u"IMG2"_s));
        // The department is what ties the employee to sections: IMG1 gives E1 both XR and CT, so
        // CS is found with sections unified and UG, under IMG2, is not.
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName,"
                     u" OriginalDepartment) VALUES ('E1', 'CLERK', 'IMG1')"_s);
        code(u"XR"_s, u"X-RAY"_s, u"XR"_s, u"N"_s, u"0"_s, QVariant());
        code(u"XS"_s, u"X-RAY SUPPLIES"_s, u"XR"_s, u"Y"_s, u"1"_s, u"INV-XS"_s);
        code(u"XM"_s, u"X-RAY MEDICINES"_s, u"XR"_s, u"Y"_s, u"1"_s, u"INV-XM"_s);
        // The name is stored with a back-tick, so a typed apostrophe reaches this row only because
        // the search turns O'NEIL into O`NEIL first.
        code(u"ON"_s, u"O`NEIL FILMS"_s, u"XR"_s, u"Y"_s, u"0"_s, QVariant());
        code(u"XO"_s, u"X-RAY OLD STOCK"_s, u"XR"_s, u"Y"_s, u"0"_s, QVariant(), u"I"_s);
        code(u"CT"_s, u"CT SCAN"_s, u"CT"_s, u"N"_s, u"0"_s, QVariant());
        code(u"CS"_s, u"CT CONTRAST"_s, u"CT"_s, u"Y"_s, u"1"_s, u"INV-CS"_s);
        code(u"UG"_s, u"ULTRASOUND GEL"_s, u"US"_s, u"Y"_s, u"1"_s, u"INV-UG"_s);
        // In full upper case ß becomes SS, so capitalising the typed fuß that way would look for
        // FUSS and miss this row. The name does not contain the code, so only the match by code
        // can find it.
        code(u"FUß"_s, u"FOOT BOARDS"_s, u"XR"_s, u"Y"_s, u"0"_s, QVariant());
        code(u"PEÑ"_s, u"PEÑA FILMS"_s, u"XR"_s, u"Y"_s, u"0"_s, QVariant());
        gRevenueID = u"XR"_s;
        gEmployeeCode = u"E1"_s;
    }
    void TearDown() override
    {
        // The shared look-up instance keeps the last code found and would carry it into the next
        // test, along with the section, the employee and the unified setting.
        resetProgramGlobals();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    static testsupport::SectionRow sectionRow(const QString &id, int gtype, const QString &dept)
    {
        testsupport::SectionRow s;
        s.revenueId = id;
        s.gtype = gtype;
        s.form = id;
        s.sectionName = id;
        s.deptNum = dept;
        return s;
    }

    // Adds one code with values derived from its arguments, so tests can tell which row was read:
    // XS in section XR gets location LXR and account AC-XS. The flags argument fills both
    // SearchInventory and CashCommunication, and the group is GRP for all codes.
    void code(const QString &id,
              const QString &name,
              const QString &section,
              const QString &withItems,
              const QString &flags,
              const QVariant &invCode,
              const QString &status = u"A"_s)
    {
        db().execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID,"
                     u" DepartmentCode, risactive, RecordStatus, WithItems, AccountCode,"
                     u" GroupCode, SearchInventory, CashCommunication, InvCode)"
                     u" VALUES (?, ?, ?, ?, '1', ?, ?, ?, 'GRP', ?, ?, ?)"_s,
                     {id,
                      name,
                      QString(u"L"_s + section),
                      section,
                      status,
                      withItems,
                      QString(u"AC-"_s + id),
                      flags,
                      flags,
                      invCode});
    }
};

TEST_P(RevenueCodeLookupTest, SectionsApartAndUnified)
{
    for (const auto &c : kRevenueCases) {
        SCOPED_TRACE(c.name);
        gUnifiedSections = c.unified;
        // Both procedures are recorded in every case, so the test can also show that the one for
        // the other setting was not called at all.
        RecordedProcedure apart(kApart);
        RecordedProcedure unified(kUnified);
        PromptScript prompts;
        ModalScript modals;
        // The pick list runs with the code as typed.
        lookuptest::expectAsked(
            prompts, modals, c.asked, u"Revenue Codes"_s, c.typed, c.listed, c.picked);
        // A new instance starts without a code, so a look-up that fails must leave RevenueID
        // empty. On the shared instance the same failure leaves the earlier code in place.
        clsRadioRevenueCode lookup;
        EXPECT_EQ(lookup.Validate(c.typed), !c.foundId.isEmpty());
        EXPECT_EQ(lookup.RevenueID(), c.foundId);
        const auto &used = c.unified ? unified : apart;
        const auto &unused = c.unified ? apart : unified;
        QStringList calls;
        for (const auto &call : used.calls()) {
            calls << call.join(u'|');
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(unused.calls().isEmpty());
    }
}

// The order of steps matters here: XS fills every property, the failed look-up must leave them
// all, and XR must then replace them, so that nothing of XS shows through.
TEST_P(RevenueCodeLookupTest, TheSharedInstanceKeepsTheLastCodeFound)
{
    clsRadioRevenueCode &shared = gRadioRevenueCode();
    EXPECT_EQ(&shared, &gRadioRevenueCode());
    ASSERT_TRUE(shared.Validate(u"XS"_s));
    EXPECT_EQ(shared.RevenueID(), u"XS"_s);
    EXPECT_EQ(shared.Revenue(), u"X-RAY SUPPLIES"_s);
    EXPECT_EQ(shared.WithItems(), u"Y"_s);
    EXPECT_EQ(shared.AccountCode(), u"AC-XS"_s);
    EXPECT_EQ(shared.GroupCode(), u"GRP"_s);
    EXPECT_TRUE(shared.SearchInventory());
    EXPECT_EQ(shared.LocationID(), u"LXR"_s);
    EXPECT_TRUE(shared.CashCommunication());
    EXPECT_EQ(shared.InventoryCode(), u"INV-XS"_s);

    PromptScript prompts;
    prompts.expect(kNotFound);
    EXPECT_FALSE(gRadioRevenueCode().Validate(u"NONE"_s));
    EXPECT_EQ(gRadioRevenueCode().RevenueID(), u"XS"_s);
    EXPECT_EQ(gRadioRevenueCode().InventoryCode(), u"INV-XS"_s);

    // A code without flags or inventory code reads false and empty.
    db().execute(u"UPDATE build_file.tbCoRevenueCode SET CashCommunication = 'x',"
                 u" InvCode = NULL WHERE RevenueID = 'XR'"_s);
    ASSERT_TRUE(gRadioRevenueCode().Validate(u"XR"_s));
    // XR was stored with 0 for SearchInventory, and CashCommunication has just been set to x, so
    // both a zero and a text that is no flag read as false. The null inventory code must clear
    // INV-XS, not leave it standing.
    EXPECT_FALSE(gRadioRevenueCode().SearchInventory());
    EXPECT_FALSE(gRadioRevenueCode().CashCommunication());
    EXPECT_EQ(gRadioRevenueCode().InventoryCode(), QString());

    resetProgramGlobals();
    EXPECT_EQ(gRadioRevenueCode().RevenueID(), QString());
}

TEST_P(RevenueCodeLookupTest, FillUpPropertyReadsOneCodeWithoutAPickList)
{
    clsRadioRevenueCode lookup;
    ASSERT_TRUE(lookup.Validate(u"XS"_s));
    lookup.FillUpProperty(u"XM"_s);
    EXPECT_EQ(lookup.RevenueID(), u"XM"_s);
    EXPECT_EQ(lookup.Revenue(), u"X-RAY MEDICINES"_s);
    EXPECT_EQ(lookup.AccountCode(), u"AC-XM"_s);
    EXPECT_EQ(lookup.InventoryCode(), u"INV-XS"_s); // left as it was
    // X is part of several names but is no code. Validate would go on to the pick list; this call
    // throws instead, and the values of XM stay as they were.
    EXPECT_THROW(lookup.FillUpProperty(u"X"_s), db::Error);
    EXPECT_EQ(lookup.RevenueID(), u"XM"_s);
}

TEST_P(RevenueCodeLookupTest, TheSearchMembersDescribeTheSameLookUp)
{
    clsRadioRevenueCode lookup;
    EXPECT_EQ(lookup.SearchCaption(), u"Revenue Codes"_s);
    EXPECT_EQ(lookup.SearchCriteria(), QString());
    EXPECT_EQ(lookup.SearchQuery().procedure(), u"radiology..spRadio_SearchRevenueCodes"_s);
    // The fixed arguments come first and the text is added last: mode 0 for the list, mode 2 for
    // the count. With sections unified the employee code follows the text.
    EXPECT_EQ(lookup.SearchQuery().arguments(u"X"_s), (QVariantList{u"XR"_s, u"0"_s, u"X"_s}));
    EXPECT_EQ(lookup.SearchCount().arguments(u"X"_s), (QVariantList{u"XR"_s, u"2"_s, u"X"_s}));
    // The three are XR, XM and XS; the inactive XO is not counted.
    EXPECT_EQ(lookup.SearchCount().run(db(), u"X-RAY"_s).first()[u"RecCount"_s].toInt(), 3);
    // The setting changes while the same instance is in use, so the query has to be built anew at
    // each call and not once when the look-up is created.
    gUnifiedSections = true;
    EXPECT_EQ(lookup.SearchQuery().procedure(), u"radiology..spRadio_SearchRevenueCodes_AllSecs"_s);
    EXPECT_EQ(lookup.SearchQuery().arguments(u"X"_s),
              (QVariantList{u"XR"_s, u"0"_s, u"X"_s, u"E1"_s}));
    EXPECT_EQ(lookup.SearchCount().run(db(), u"C"_s).first()[u"RecCount"_s].toInt(), 3);
}

RIS_INSTANTIATE_DB_TEST(RevenueCodeLookupTest);

} // namespace
