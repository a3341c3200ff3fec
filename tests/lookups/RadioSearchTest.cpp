// The radiology search class over its search objects: exact codes, the pick
// list and its count, what each kind hands its object, the patient list window
// with its check box, search kinds and closed rows, and the file-number check
// by the program's current section.
#include "data/frmSearch.h"
#include "database/demo/RowInsert.h"
#include "lookups/LookupTestSupport.h"
#include "lookups/clsRadioSearch.h"
#include "lookups/frmPatientListOPD.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QDateTime>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;

namespace {

// The text colour of a closed, billed registration in the out-patient list.
const QColor kClosed(0, 0, 255);

// Gives each test a search object ready for use, over a small set of sections, employees,
// interpretations, visits and file numbers. The rows are chosen so that a wrong section or kind
// gives a different answer and not the same one by chance.
class RadioSearchTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"ULTRA"_s);
        const auto insert = [this](const char16_t *table, database::ColumnValues values) {
            database::insertRow(db(), QString::fromUtf16(table), values);
        };
        // Both last names begin with SANT, so that text matches two employees and needs the pick
        // list. SANTIAGO sorts before SANTOS, which is why E2 is expected ahead of E1.
        for (const auto &[id, last] :
             {std::pair{u"E1"_s, u"SANTOS"_s}, std::pair{u"E2"_s, u"SANTIAGO"_s}}) {
            insert(u"password.tbPasswordMain",
                   {{u"EmployeeID"_s, id},
                    {u"LastName"_s, last},
                    {u"FirstName"_s, u"JO"_s},
                    {u"Active"_s, u"1"_s}});
        }
        // CHEST2 belongs to another section id than the rest, so a search under XR must miss it.
        // The codes with ß and ñ test case-insensitive matching: Qt's toUpper turns ß into SS, so
        // a criterion capitalised that way would become FUSS1 and miss the stored code.
        for (const auto &[code, section] : {std::pair{u"CHEST1"_s, u"XR"_s},
                                            std::pair{u"CHEST2"_s, u"XR2"_s},
                                            std::pair{u"FUß1"_s, u"XR"_s},
                                            std::pair{u"NIÑO1"_s, u"XR"_s}}) {
            insert(u"radiology.tbXRInterpretation",
                   {{u"code"_s, code},
                    {u"strGrevenueid"_s, section},
                    {u"Description"_s, QString(u"NORMAL "_s + code)}});
        }
        insert(
            u"patient_data.tbMaster",
            {{u"HospNum"_s, u"H1"_s}, {u"LastName"_s, u"DELA CRUZ"_s}, {u"FirstName"_s, u"ANA"_s}});
        insert(
            u"patient_data.tbMaster",
            {{u"HospNum"_s, u"H2"_s}, {u"LastName"_s, u"O`BRIEN"_s}, {u"FirstName"_s, u"PAT"_s}});
        const QDateTime day(QDate(2026, 12, 1), QTime(8, 0));
        insert(u"patient_data.tbOutPatient",
               {{u"IDNum"_s, u"2002B"_s}, {u"HospNum"_s, u"H2"_s}, {u"AdmDate"_s, day}});
        // Registered on 2026-11-01 and billed a day later, which makes 2001B closed; 2002B has no
        // billing date and is current.
        insert(u"patient_data.tbOutPatient",
               {{u"IDNum"_s, u"2001B"_s},
                {u"HospNum"_s, u"H2"_s},
                {u"AdmDate"_s, day.addDays(-30)},
                {u"BillingDate"_s, day.addDays(-29)}});
        insert(u"patient_data.tbPatient",
               {{u"IDNum"_s, u"1001"_s}, {u"HospNum"_s, u"H1"_s}, {u"AdmDate"_s, day}});
        // The same patient has one file number per section, F-1 for XR and U-1 for US, so the
        // number found shows which section was searched.
        for (const auto &[section, fileNum] :
             {std::pair{u"XR"_s, u"F-1"_s}, std::pair{u"US"_s, u"U-1"_s}}) {
            insert(u"radiology.tbRadioFileNumbers",
                   {{u"RevenueID"_s, section},
                    {u"HospNum"_s, u"H1"_s},
                    {u"FileNum"_s, fileNum},
                    {u"LastName"_s, u"DELA CRUZ"_s}});
        }
        // This is the program's current section. Tests give the search object its own section
        // separately, and the file-number test depends on the two being different.
        gRevenueID = u"XR"_s;
        search.Initialize_Classes();
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    clsRadioSearch search;
    ModalScript modals;
    forms::test::PromptScript prompts;
    forms::test::TemporarySettings m_settings;
};

// Walks the search kinds 201 to 203 through one entry point, with and without permission to open
// the pick list.
TEST_P(RadioSearchTest, SearchListingByKind)
{
    struct Case
    {
        const char *name;
        int kind;
        QString criteria;
        bool view;
        QString pick; // in the pick list; empty: no list expected
        bool found;
        QString code; // the record's code afterwards
    };
    // SANT with the view off returns false because it is no exact code. With the view on, it lists
    // E2 and E1, and the pick becomes both the record and the criteria. ZZZ with the view on opens
    // nothing at all.
    const Case cases[] = {
        {"a section's exact code", 202, u"xr"_s, false, {}, true, u"XR"_s},
        {"view off: no exact code gives no window", 203, u"SANT"_s, false, {}, false, {}},
        {"view on: the pick list over the matches", 203, u"SANT"_s, true, u"E2"_s, true, u"E2"_s},
        {"nothing matches: no list, no message", 203, u"ZZZ"_s, true, {}, false, {}},
        {"an interpretation of the section id", 201, u"CHEST1"_s, false, {}, true, u"CHEST1"_s},
        {"another section id's interpretation", 201, u"CHEST2"_s, false, {}, false, {}},
        {"an interpretation code holding ß", 201, u"fuß1"_s, false, {}, true, u"FUß1"_s},
        {"an interpretation code holding ñ", 201, u"niño1"_s, false, {}, true, u"NIÑO1"_s},
    };
    search.setRevenueID(u"XR"_s);
    search.setSectionID(u"XR"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed;
        // A handler is set just for the case that expects a list.
        if (!c.pick.isEmpty()) {
            modals.on<frmSearch>([&](frmSearch &w) {
                listed = lookuptest::listedCodes(w);
                lookuptest::pick(w, c.pick);
            });
        }
        // SearchListing writes the picked code back into its argument, so each case passes a copy.
        QString criteria = c.criteria;
        // The record of shown windows grows over the whole test, so each case compares the count
        // before and after its own call.
        const int shown = int(modals.shown().size());
        EXPECT_EQ(search.SearchListing(criteria, c.kind, c.view), c.found);
        EXPECT_EQ(int(modals.shown().size()) - shown, c.pick.isEmpty() ? 0 : 1);
        if (!c.pick.isEmpty()) {
            EXPECT_EQ(listed, (QStringList{u"E2"_s, u"E1"_s}));
            EXPECT_EQ(criteria, c.pick);
        }
        if (c.found) {
            // Every kind leaves its result in its own search object, and the code column has a
            // different name in each record.
            const auto &record
                = c.kind == 201 ? search.Interpretation().Record()
                                : (c.kind == 202 ? search.Section() : search.Employee()).Record();
            ASSERT_TRUE(record.has_value());
            const QString field = c.kind == 201   ? u"Code"_s
                                  : c.kind == 202 ? u"SectionID"_s
                                                  : u"EmployeeID"_s;
            EXPECT_EQ((*record)[field].toText(), c.code);
        }
    }
}

// What each kind hands its search object: 201 the section code and id, 202
// the section code, 203 neither.
TEST_P(RadioSearchTest, WhatEachKindHandsItsObject)
{
    // Both recorders are set up before the first search, so no call is missed.
    lookuptest::RecordedProcedure radio(u"RADIOLOGY..spComp_RadioSearch"_s);
    lookuptest::RecordedProcedure interpretations(u"RADIOLOGY..spRadio_SearchInterpretation"_s);
    // Two different values are used, so that a section code and a section id passed in each
    // other's place would be noticed.
    search.setRevenueID(u"US"_s);
    search.setSectionID(u"XR2"_s);
    QString criteria = u"CHEST2"_s;
    search.SearchListing(criteria, 201, false);
    criteria = u"US"_s;
    search.SearchListing(criteria, 202, false);
    criteria = u"E1"_s;
    search.SearchListing(criteria, 203, false);
    ASSERT_FALSE(interpretations.calls().isEmpty());
    // The first two arguments are skipped; what follows is the section code and then the section
    // id.
    EXPECT_EQ(interpretations.calls().first().mid(2), (QStringList{u"US"_s, u"XR2"_s}));
    ASSERT_GE(radio.calls().size(), 2);
    // Kind, mode, criteria, then the section code.
    EXPECT_EQ(radio.calls().first().at(3), u"US"_s);
    EXPECT_EQ(radio.calls().last().first(), u"203"_s);
    // An employee search is tied to no section, so this argument must be empty even though the
    // object has US set.
    EXPECT_EQ(radio.calls().last().at(3), QString());
}

// The patient list window for a registration that is not one number: current
// registrations first, all of them with the check box cleared, the billed one
// in blue in an imaging section; the pick fills the out-patient record.
TEST_P(RadioSearchTest, PatientListingThroughTheListWindow)
{
    search.setRevenueID(u"US"_s);
    // Runs inside PatientListing, which does not return until the window closes. The typed o'b
    // reaches O`BRIEN because the apostrophe is replaced by a back-tick.
    modals.on<frmPatientListOPD>([](frmPatientListOPD &w) {
        EXPECT_EQ(w.caption(), u"Registered Outpatients"_s);
        EXPECT_EQ(w.chkCurrent->text(), u"Current Registration Only"_s);
        EXPECT_FALSE(w.cmdRegister->isHidden());
        EXPECT_EQ(lookuptest::column(*w.grdTable, 1), QStringList{u"2002B"_s});
        // Clearing the box reloads the list at once. The billed 2001B then comes first.
        w.chkCurrent->setValue(forms::vbUnchecked);
        EXPECT_EQ(lookuptest::column(*w.grdTable, 1), (QStringList{u"2001B"_s, u"2002B"_s}));
        EXPECT_EQ(w.grdTable->Cols(), 10);
        w.grdTable->setRow(1);
        w.grdTable->setCol(2);
        // The grid reports the colour of the current cell, so row and column are set first. Row 1
        // is the billed 2001B and row 2 the open 2002B.
        EXPECT_EQ(w.grdTable->CellForeColor(), kClosed);
        w.grdTable->setRow(2);
        EXPECT_NE(w.grdTable->CellForeColor(), kClosed);
        // Goes back to the billed row before Enter: a closed registration can still be picked.
        w.grdTable->setRow(1);
        int enter = forms::vbKeyReturn;
        w.grdTable_KeyPress(enter);
    });
    QString criteria = u"o'b"_s;
    EXPECT_TRUE(search.PatientListing(criteria, 204, true));
    // The typed text has been replaced by the picked number, which is how the caller learns the
    // choice.
    EXPECT_EQ(criteria, u"2001B"_s);
    // The section of the search object is passed to the window through this global, which decides
    // whether closed rows are painted.
    EXPECT_EQ(gListRevenueID, u"US"_s);
    ASSERT_TRUE(search.Outpatient().Record().has_value());
    EXPECT_EQ((*search.Outpatient().Record())[u"HospitalNumber"_s].toText(), u"H2"_s);

    // An exact number needs no window; a closed list picks nothing.
    criteria = u"2002B"_s;
    EXPECT_TRUE(search.PatientListing(criteria, 204, true));
    modals.on<frmPatientListOPD>([](frmPatientListOPD &w) { w.cmdClose->click(); });
    criteria = u"DELA"_s;
    EXPECT_FALSE(search.PatientListing(criteria, 205, true));
    // One window for o'b and one for DELA; the exact number 2002B opened none.
    EXPECT_EQ(modals.shown().size(), 2);
}

TEST_P(RadioSearchTest, ListWindowSearchesAndColours)
{
    lookuptest::RecordedProcedure listing(u"RADIOLOGY..spRadio_PatientListing"_s);
    // With PG as the section of the list, closed rows keep their normal colour.
    gListRevenueID = u"PG"_s;
    frmPatientListOPD w;
    w.setListCaption(u"Confined Patients"_s);
    w.setPatientRecord(u"O'BRIEN "_s);
    // The window gets the procedure name and the leading arguments. It adds three of its own: the
    // current-only flag, the index of the search type and the text.
    w.setPatientQuery({u"RADIOLOGY..spRadio_PatientListing"_s, {u"204"_s, u"PG"_s}});
    w.load();
    // No check box caption: the box is hidden and still sends "current".
    EXPECT_TRUE(w.chkCurrent->isHidden());
    EXPECT_TRUE(w.cmdRegister->isHidden());
    ASSERT_EQ(listing.calls().size(), 1);
    // Read after the two given arguments: "1" for current only, "0" for the first search type, and
    // the name with its apostrophe replaced and its trailing blank removed.
    EXPECT_EQ(listing.calls().first(),
              (QStringList{u"204"_s, u"PG"_s, u"1"_s, u"0"_s, u"O`BRIEN"_s}));
    EXPECT_EQ(lookuptest::column(*w.grdTable, 1), QStringList{u"2002B"_s});

    // By number, all registrations; no section of the list paints the billed row.
    w.chkCurrent->setValue(forms::vbUnchecked);
    // The second search type is by number. It appears as "1" in the fourth argument below, while
    // the cleared box turns the third into "0".
    w.cmbSearch->setListIndex(1);
    w.txtSearch->setText(u"2001B"_s);
    int enter = forms::vbKeyReturn;
    w.txtSearch_KeyPress(enter);
    EXPECT_EQ(listing.calls().last(), (QStringList{u"204"_s, u"PG"_s, u"0"_s, u"1"_s, u"2001B"_s}));
    EXPECT_EQ(lookuptest::column(*w.grdTable, 1), QStringList{u"2001B"_s});
    w.grdTable->setRow(1);
    w.grdTable->setCol(2);
    EXPECT_NE(w.grdTable->CellForeColor(), kClosed);
    EXPECT_TRUE(w.cmdSelect->isEnabled());

    // A search without rows leaves nothing to select.
    w.txtSearch->setText(u"NONE"_s);
    // An empty result disables Select, so no blank row can be handed back; closing then leaves the
    // window invalid with an empty code.
    w.LoadPatientList();
    EXPECT_FALSE(w.cmdSelect->isEnabled());
    w.cmdClose->click();
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.ResultCode(), QString());
}

TEST_P(RadioSearchTest, FileNumberOfTheProgramsCurrentSection)
{
    // The object is set to US while the program's section is XR. FileNumFound goes by the
    // program's section, so it finds F-1 and misses U-1.
    search.setRevenueID(u"US"_s);
    QString number = u"F-1"_s;
    EXPECT_TRUE(search.FileNumFound(number));
    number = u"U-1"_s;
    EXPECT_FALSE(search.FileNumFound(number));
    // The file-number kind of the patient listing takes the instance's section.
    number = u"U-1"_s;
    // Kind 206 goes by the object's own US section, so the U-1 missed just above is found here.
    EXPECT_TRUE(search.PatientListing(number, 206, false));
}

// The kinds tried lie just outside the working ranges, 201 to 203 for SearchListing and 204 to 206
// for PatientListing. Such a kind throws and does not return false, so a caller can tell it from a
// search without a match.
TEST_P(RadioSearchTest, AKindWithoutASearchObjectIsAnError)
{
    QString criteria = u"X"_s;
    EXPECT_THROW(search.SearchListing(criteria, 200, true), std::runtime_error);
    EXPECT_THROW(search.PatientListing(criteria, 207, true), std::runtime_error);
}

RIS_INSTANTIATE_DB_TEST(RadioSearchTest);

} // namespace
