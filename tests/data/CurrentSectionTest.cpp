// The department list, the section switch and its look-ups.
#include "state/CurrentSection.h"

#include "SetupTestSupport.h"
#include "database/SectionTables.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

#include <QRadioButton>

#include <stdexcept>

using namespace Qt::StringLiterals;
using setuptest::Section;

namespace {

// Fills the department list from section rows, switches the current section and checks the globals
// that hold both. LoadUserDepartments writes the employee's sections into the gDept arrays,
// counted from 1 and limited to 20 entries; SetCurrentSection finds a code's position, keeps it in
// gLoopIndex and copies that entry into gRevenueID and its companions. The overloads without a
// connection work on the one given to setAppDb and on gEmployeeCode, so SetUp provides both before
// a test calls them. TearDown takes the connection away again.
class CurrentSectionTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setuptest::resetDataGlobals();
        gEmployeeCode = u"E100"_s;
        // The employee belongs to department IMG. Sections of that department make up the list;
        // rows with another department stand for sections the employee lacks.
        setuptest::addEmployee(db(), u"E100"_s, u"IMG"_s);
        setAppDb(&db());
    }
    void TearDown() override
    {
        // Cleared before the base tear-down, so that nothing reaches this test's connection
        // through the global afterwards.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // Adds a hospital revenue code. departmentCode names the section it leads to; an empty one
    // gives a code that exists but leads nowhere.
    void addBuildCode(const QString &code, const QString &departmentCode)
    {
        db().execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, DepartmentCode,"
                     u" risactive, RecordStatus) VALUES (?, ?, ?, '1', 'A')"_s,
                     {code, code, departmentCode});
    }
    // The current section as one text, to compare before and after a switch.
    static QString currentSection()
    {
        // gLoopIndex is left out, so tests check it separately. That matters where a switch fails:
        // the index can change while these nine values stay.
        return QStringList{gRevenueID,
                           gSectionRevenueID,
                           gGtype,
                           gSectionForm,
                           gSectionName,
                           gRefNumSuffix,
                           gRequestTable,
                           gResultTable,
                           gHistoryTable}
            .join(u'|');
    }
    // Expected boxes are queued here before the call that shows them; pending() at 0 afterwards
    // means that none is still outstanding.
    forms::test::PromptScript prompts;
};

TEST_P(CurrentSectionTest, SwitchSetsEveryValueFromTheSectionRow)
{
    // Only the first four values are given, so the suffix comes from the helper's default, the Z
    // in the joined text further down.
    setuptest::addSection(db(), {u"XR"_s, 1, u"XRAY"_s, u"IMG"_s});
    setuptest::addSection(db(), {u"CT"_s, 2, u"CTSCAN"_s, u"IMG"_s, u"1"_s, 1, u"S"_s});
    StoredProcs::SetCurrentSection(u"CT"_s);
    EXPECT_EQ(gRevenueID, u"CT"_s);
    EXPECT_EQ(gSectionRevenueID, u"CT"_s);
    EXPECT_EQ(gGtype, u"2"_s);
    EXPECT_EQ(gSectionForm, u"CTSCAN"_s);
    EXPECT_EQ(gSectionName, u"CT name"_s);
    EXPECT_EQ(gRefNumSuffix, u"S"_s);
    EXPECT_EQ(gRequestTable, u"tbCTRequest"_s);
    EXPECT_EQ(gResultTable, u"tbCTResult"_s);
    EXPECT_EQ(gHistoryTable, u"tbCTHistory"_s);
    // This is the position in the list and not the Gtype, though both are 2 here.
    EXPECT_EQ(gLoopIndex, 2);
    StoredProcs::SetCurrentSection(u"XR"_s);
    // Comparing all nine values at once shows that nothing of CT is left after switching back.
    EXPECT_EQ(currentSection(), u"XR|XR|1|XRAY|XR name|Z|tbXRRequest|tbXRResult|tbXRHistory"_s);
    EXPECT_EQ(gLoopIndex, 1);
}

TEST_P(CurrentSectionTest, ListHoldsTheEmployeesSectionsAndActiveOnlyFilters)
{
    setuptest::addSection(db(), {u"XR"_s, 1, u"XRAY"_s, u"IMG"_s});
    setuptest::addSection(db(), {u"CT"_s, 2, u"CTSCAN"_s, u"IMG"_s, u"0"_s});
    setuptest::addSection(db(), {u"US"_s, 3, u"ULTRA"_s, u"IMG"_s});
    // OT belongs to LAB, so it must appear in neither list.
    setuptest::addSection(db(), {u"OT"_s, 4, u"OTHER"_s, u"LAB"_s});
    // Employee codes are typed at sign-in in any case.
    ModFunc::LoadUserDepartments(db(), u"e100"_s, true);
    // Positions start at 1. The inactive CT is left out, so US moves up to 2, and the entry after
    // the last one is empty.
    EXPECT_EQ(gDeptRevenueIDs[1], u"XR"_s);
    EXPECT_EQ(gDeptRevenueIDs[2], u"US"_s);
    EXPECT_TRUE(gDeptRevenueIDs[3].isEmpty());
    ModFunc::LoadUserDepartments(db(), u"E100"_s, false);
    EXPECT_EQ(gDeptRevenueIDs[2], u"CT"_s);
    EXPECT_EQ(gDeptSectionRevenueIDs[2], u"CT"_s);
    EXPECT_EQ(gDeptGtypes[2], u"2"_s);
    EXPECT_EQ(gDeptRevenueIDs[3], u"US"_s);
    // Positions follow the list built with the same flag.
    EXPECT_EQ(ModFunc::GetDepartmentIndex(db(), u"E100"_s, u"3"_s, true), 2);
    // Gtype 3 is US. It stands at 2 among the active sections and at 3 once CT is listed too, so a
    // position is valid only for a list loaded with the same flag.
    EXPECT_EQ(ModFunc::GetDepartmentIndex(db(), u"E100"_s, u"3"_s, false), 3);
    // An unknown Gtype also gives 1, so the result alone does not tell a caller whether the
    // section was found.
    EXPECT_EQ(ModFunc::GetDepartmentIndex(db(), u"E100"_s, u"9"_s, false), 1);
}

TEST_P(CurrentSectionTest, EmployeeWithoutSectionGetsTheDefaultDepartment)
{
    // Neither row belongs to IMG, so the list has to fall back. CT was added first but is inactive
    // and is passed over for XR.
    setuptest::addSection(db(), {u"CT"_s, 2, u"CTSCAN"_s, u"IMG2"_s, u"0"_s});
    setuptest::addSection(db(), {u"XR"_s, 1, u"XRAY"_s, u"IMG3"_s});
    ModFunc::LoadUserDepartments(db(), u"E100"_s, true);
    EXPECT_EQ(gDeptRevenueIDs[1], u"XR"_s);
    // The fallback entry shows itself only in its name; its code is that of the real section.
    EXPECT_EQ(gDeptSectionNames[1], u"XR name - [Default Department]"_s);
    EXPECT_TRUE(gDeptRevenueIDs[2].isEmpty());
    EXPECT_EQ(ModFunc::GetDepartmentIndex(db(), u"E100"_s, u"1"_s, true), 1);
    EXPECT_EQ(ModFunc::GetDepartmentIndex(db(), u"E100"_s, u"2"_s, true), 1);
}

TEST_P(CurrentSectionTest, MoreThanTwentySectionsDoNotOverflow)
{
    for (int i = 1; i <= 25; ++i) {
        // Padding to two digits keeps the text order of the codes equal to their number order;
        // otherwise S10 would sort before S2.
        const QString id = u"S"_s + QString::number(i).rightJustified(2, u'0');
        setuptest::addSection(db(), {id, i, u"FORM"_s + QString::number(i), u"IMG"_s});
    }
    ModFunc::LoadUserDepartments(db(), u"E100"_s, true);
    EXPECT_EQ(gDeptRevenueIDs[20], u"S20"_s);
    // The position is not capped at 20, so it can point past the end of the arrays. Code that uses
    // it as an index must check the range first.
    EXPECT_EQ(ModFunc::GetDepartmentIndex(db(), u"E100"_s, u"22"_s, true), 22);

    StoredProcs::SetCurrentSection(u"S05"_s);
    // The comparison below means something only if a valid section was set first, hence the hard
    // stop.
    ASSERT_EQ(gRevenueID, u"S05"_s);
    const QString before = currentSection();
    EXPECT_THROW(StoredProcs::SetCurrentSection(u"S22"_s), std::out_of_range);
    EXPECT_EQ(currentSection(), before);
    // gLoopIndex already holds 22 when the exception leaves, so after such a failure it no longer
    // matches the current section.
    EXPECT_EQ(gLoopIndex, 22);
}

TEST_P(CurrentSectionTest, LaterSectionWithTheSameGtypeIsSelected)
{
    setuptest::addSection(db(), {u"XA"_s, 1, u"XRAY"_s, u"IMG"_s});
    setuptest::addSection(db(), {u"XB"_s, 1, u"XRAY"_s, u"IMG"_s, u"1"_s, 1, u"B"_s});
    StoredProcs::SetCurrentSection(u"XA"_s);
    // The switch looks for the position by Gtype, and among entries with the same Gtype the later
    // one wins: asking for XA selects XB at position 2.
    EXPECT_EQ(gRevenueID, u"XB"_s);
    EXPECT_EQ(gLoopIndex, 2);
}

TEST_P(CurrentSectionTest, SwitchByCodesOutsideTheList)
{
    setuptest::addSection(db(), {u"XR"_s, 1, u"XRAY"_s, u"IMG"_s});
    setuptest::addSection(db(), {u"CT"_s, 2, u"CTSCAN"_s, u"IMG"_s});
    setuptest::addSection(db(), {u"MR"_s, 4, u"MRI"_s, u"OTHERDEPT"_s});
    setuptest::addSection(db(), {u"OB"_s, 6, u"OBULTRA"_s, u"IMG"_s, u"0"_s});
    addBuildCode(u"SUPCT"_s, u"CT"_s); // a CT supply code
    addBuildCode(u"SUPMR"_s, u"MR"_s); // a supply code of a section the employee lacks
    addBuildCode(u"SUPNONE"_s, u""_s); // no department code
    addBuildCode(u"OB"_s, u"CT"_s);    // the inactive section's code, assigned to CT

    struct Case
    {
        const char *name;
        QString revenueId;
        QString expectedRevenueId; // empty: the current section stays
        QString message;
    };
    // A code that is no active section is looked up as a hospital code and followed to its
    // department code: SUPCT leads to CT, whose Gtype 2 stands at position 2. A section missing
    // from the employee's list ends at entry 1, which is XR.
    const Case cases[] = {
        {"section the employee does not belong to: entry 1", u"MR"_s, u"XR"_s, {}},
        {"supply code: the section of its department code", u"SUPCT"_s, u"CT"_s, {}},
        {"supply code of a section the employee lacks: entry 1", u"SUPMR"_s, u"XR"_s, {}},
        {"supply code without department code: stays", u"SUPNONE"_s, {}, {}},
        {"inactive section looked up as a hospital code", u"OB"_s, u"CT"_s, {}},
        {"code unknown to the hospital: message, stays",
         u"NOPE"_s,
         {},
         u"There is no assigned DepartmentCode for revenue 'NOPE' at build."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Switching to CT and back gives each case the same start, XR at position 1, whatever the
        // case before it left behind.
        StoredProcs::SetCurrentSection(u"CT"_s);
        StoredProcs::SetCurrentSection(u"XR"_s);
        if (!c.message.isEmpty()) {
            prompts.expect(c.message);
        }
        const QString before = currentSection();
        StoredProcs::SetCurrentSection(c.revenueId);
        // Where the section should stay, all nine values and the position are compared; otherwise
        // the new code is enough.
        if (c.expectedRevenueId.isEmpty()) {
            EXPECT_EQ(currentSection(), before);
            EXPECT_EQ(gLoopIndex, 1);
        } else {
            EXPECT_EQ(gRevenueID, c.expectedRevenueId);
        }
        EXPECT_EQ(prompts.pending(), 0);
    }
    // After a switch the list holds the inactive section too.
    EXPECT_EQ(gDeptRevenueIDs[3], u"OB"_s);
}

TEST_P(CurrentSectionTest, LookUpFailuresShowTheirMessages)
{
    // A database without the tables: every statement fails. The members with a
    // connection throw; the ones without show the messages and give their values.
    auto bare = db::Connection::openInMemory();
    EXPECT_THROW(ModFunc::GetRevenuetype(*bare, u"XR"_s, true), db::Error);
    EXPECT_THROW(ModFunc::GetSupplyMedsRevType(*bare, u"XR"_s), db::Error);
    EXPECT_THROW(ModFunc::GetDepartmentIndex(*bare, u"E100"_s, u"1"_s, true), db::Error);
    // The old entry shows that loading empties the list before it queries. A failure then leaves
    // no departments instead of those of an earlier load.
    gDeptRevenueIDs[1] = u"OLD"_s;
    EXPECT_THROW(ModFunc::LoadUserDepartments(*bare, u"E100"_s, true), db::Error);
    EXPECT_TRUE(gDeptRevenueIDs[1].isEmpty());

    // From here the overloads without a connection run into the same failing statements.
    setAppDb(bare.get());
    prompts.expect(u"There was a problem loading sub. (ModFunc.GetRevenuetype)"_s);
    EXPECT_EQ(ModFunc::GetRevenuetype(u"XR"_s, true), 0);
    prompts.expectContaining(u"There was a problem loading sub. (ModFunc.GetSupplyMedsRevType) "_s);
    EXPECT_EQ(ModFunc::GetSupplyMedsRevType(u"XR"_s), 0);
    // Checked with a hard stop because at(1) below needs two boxes.
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown().at(1).icon(), forms::vbCritical);
    EXPECT_EQ(prompts.shown().at(1).title, u"Rudozudazo Vidozev Evizuv"_s);
    prompts.expectContaining(u"tbRadiologyRevenues"_s);
    // After its message this overload gives 1, the same position as for an unknown Gtype.
    EXPECT_EQ(ModFunc::GetDepartmentIndex(u"1"_s, true), 1);
    EXPECT_EQ(prompts.pending(), 0);
    // The list reports nothing and stays empty.
    gDeptRevenueIDs[1] = u"OLD"_s;
    // The false return is the only sign of the failure, so a caller has to check it.
    EXPECT_FALSE(ModFunc::LoadUserDepartments(true));
    EXPECT_TRUE(gDeptRevenueIDs[1].isEmpty());

    // A section row without its number is reported, not taken for "no section".
    setAppDb(&db());
    db().execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Active)"
                 u" VALUES ('NG', NULL, '1')"_s);
    // The supply code leads to the same row, so both look-ups meet the null Gtype.
    addBuildCode(u"SUPNG"_s, u"NG"_s);
    prompts.expect(u"There was a problem loading sub. (ModFunc.GetRevenuetype)"_s);
    EXPECT_EQ(ModFunc::GetRevenuetype(u"NG"_s, true), 0);
    prompts.expectContaining(u"There was a problem loading sub. (ModFunc.GetSupplyMedsRevType) "_s);
    EXPECT_EQ(ModFunc::GetSupplyMedsRevType(u"SUPNG"_s), 0);
    EXPECT_EQ(prompts.pending(), 0);
    setAppDb(nullptr);
}

TEST_P(CurrentSectionTest, DepartmentButtonsFollowTheListAndSwitchTheSection)
{
    setuptest::addSection(db(), {u"XR"_s, 1, u"XRAY"_s, u"IMG"_s});
    setuptest::addSection(db(), {u"CT"_s, 2, u"CTSCAN"_s, u"IMG"_s});
    // Only CT gets a set-up row, with Film on. The switch to XR below relies on that difference.
    setuptest::addSetupRow(db(), u"CT"_s, {{u"Film"_s, u"1"_s}});
    StoredProcs::SetCurrentSection(db(), u"E100"_s, u"CT"_s);
    StoredProcs::LoadRadioSetup(db(), gRevenueID);
    ASSERT_TRUE(gFilm);
    QWidget host;
    QList<QAbstractButton *> buttons;
    // Three hidden buttons for two sections: the spare one must stay hidden.
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(&host);
        b->setVisible(false);
        buttons.append(b);
    }
    EXPECT_EQ(ModFunc::FillDepartmentButtons(buttons), 2);
    EXPECT_EQ(buttons[0]->text(), u"XR"_s);
    // The Tag carries the revenue code that ChooseDepartment takes; the full name appears only as
    // tool tip.
    EXPECT_EQ(buttons[1]->property("Tag").toString(), u"CT"_s);
    EXPECT_EQ(buttons[1]->toolTip(), u"CT name"_s);
    EXPECT_TRUE(buttons[1]->isChecked());
    // The host window is never shown, so isVisible would be false for every button. isVisibleTo
    // asks whether the button would appear along with its host.
    EXPECT_FALSE(buttons[2]->isVisibleTo(&host));

    StoredProcs::ChooseDepartment(buttons[0]->property("Tag").toString());
    EXPECT_EQ(gRevenueID, u"XR"_s);
    // XR has no set-up row: the options stay, the company rule falls back.
    EXPECT_TRUE(gFilm);
    EXPECT_EQ(gSetupCompany, u"3"_s);
}

TEST_P(CurrentSectionTest, SectionTableNamesAreCheckedAgainstTheSchema)
{
    // A table name cannot be bound as a parameter, so it is checked against the schema before it
    // goes into SQL text. The result carries the schema name.
    EXPECT_EQ(StoredProcs::CheckedSectionTable(db(), u"tbRadioSetup"_s),
              u"radiology.tbRadioSetup"_s);
    // An unknown table, a known one with more SQL behind it, a table of another schema and an
    // empty name must all be refused, not quoted or shortened.
    for (const QString &bad : {u"tbNoSuchTable"_s,
                               u"tbRadioSetup; DROP TABLE x"_s,
                               u"build_file.tbLogUserUpdate"_s,
                               QString()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(StoredProcs::CheckedSectionTable(db(), bad), db::Error);
    }
}

RIS_INSTANTIATE_DB_TEST(CurrentSectionTest);

} // namespace
