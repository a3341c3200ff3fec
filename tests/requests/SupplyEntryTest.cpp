// The pharmacy and central-supply request windows played as the clerk plays
// them: the patient pick with its refusals, the item grid's steps and keys, and
// the save of the complete lines into the wards' log book.
#include "PickingDrugList.h"
#include "WardFixture.h"

#include "components/Components.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Procedures.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "requests/ward/frmCSEntry.h"
#include "requests/ward/frmPHEntry.h"
#include "state/AdministratorOverride.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/MasterFileFixture.h"
#include "support/SignInSupport.h"
#include "support/TestProcedure.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QPushButton>

#include <cstring>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using namespace supplygrid;

namespace {

// The confined-patient list of the radiology search, answered with one patient.
class PickingRadioSearch : public components::clsRadioSearch
{
public:
    // Nothing to initialise, because the answers are canned in the members below.
    void Initialize_Classes() override {}
    // Notes each call as criteria, a bar and the kind, so a test can check what the window asked
    // for. With a patient set it copies that patient into Inpatient, where the caller finds the
    // result, and reports success. Without one it returns false and leaves Inpatient as it was.
    bool PatientListing(const QString &criteria, int kind, bool) override
    {
        asked << criteria + u'|' + QString::number(kind);
        if (!pick) {
            return false;
        }
        Inpatient = *pick;
        return true;
    }
    // These two searches find nothing, so a patient reaches a window through this object by
    // PatientListing alone.
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }
    std::optional<InpatientRecord> pick;
    QStringList asked;
};

// The dosage search: "TID" three a day; anything else is not found.
class DosageSearch : public components::clsCodeSearch
{
public:
    void Initialize_Classes() override {}
    // Ignores blanks around the code but not its case, so "tid" is not found. The result goes into
    // DosageRecord, and its Frequency of 3 is the quantity the pharmacy window then offers.
    bool SearchListing(QString &criteria, int kind) override
    {
        if (kind != 16 || criteria.trimmed() != u"TID"_s) {
            return false;
        }
        DosageRecord.ResultCode = u"TID"_s;
        DosageRecord.Frequency = 3;
        return true;
    }
};

// Puts the search and list objects the windows reach through globals under the test's control: the
// drug list, the confined-patient search and the dosage search are scripted, while the drug and
// patient look-ups are the registered components working on the test's own database.
class SupplyEntryTest : public wardtest::WardTest
{
protected:
    void SetUp() override
    {
        WardTest::SetUp();
        // The in-patient and out-patient prices differ for the items in use, so an amount shows
        // which price was taken: two of 1001 come to 10 for an in-patient (2 x 5) but would be 8
        // for an out-patient. 1009 is the inactive item.
        exec("INSERT INTO inventory.tbInvMaster (ItemID, ItemName, InventoryCode, UnitPrice,"
             " SellingPriceIn, SellingPriceOut, Inactive) VALUES"
             " ('1001', 'PARACETAMOL 500MG', 'PH', 2, 5, 4, '0'),"
             " ('1002', 'AMOXICILLIN 500MG', 'PH', 8, 12.5, 10, '0'),"
             " ('1003', 'CEFUROXIME 750MG', 'PH', 90, 150, 120, '0'),"
             " ('1009', 'OLD SYRUP', 'PH', 1, 1, 1, '1'),"
             " ('2001', 'GAUZE 4X4', 'CS', 3, 6, 5, '0'),"
             " ('2002', 'SYRINGE 5CC', 'CS', 4, 9, 7, '0')");
        // The stock figures serve the refusals: 1002 has 4 on hand, so a request for 5 is too
        // many, and 2002 has none. Pharmacy items lie only at location 20 and supplies only at 21,
        // so an item of the other kind has no stock record in a window's own location.
        testsupport::MasterFiles(db())
            .location(u"20"_s, u"PH"_s)
            .location(u"21"_s, u"CS"_s)
            .stock(u"1001"_s, u"20"_s, 100)
            .stock(u"1002"_s, u"20"_s, 4)
            .stock(u"1003"_s, u"20"_s, 10)
            .stock(u"1009"_s, u"20"_s, 10)
            .stock(u"2001"_s, u"21"_s, 50)
            .stock(u"2002"_s, u"21"_s, 0);
        // An out-patient with two visits. O300X has a blank status and is accepted. O400X is
        // revoked, its status padded with blanks so that the window has to recognise the R inside
        // them.
        exec("INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName)"
             " VALUES ('H3', 'Cruz', 'Lito', 'Sy')");
        exec("INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, DoctorID1, OPDStatus)"
             " VALUES ('O300X', 'H3', 'D1', ''), ('O400X', 'H3', 'D1', ' R ')");
        // The factories must be registered before the CreateObject calls below ask for objects by
        // their class names.
        components::registerMinimalFactories();
        components::registerServiceComponents();
        const auto connection = [this]() -> db::Connection & { return db(); };
        gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
        ASSERT_TRUE(gDrugInfo->InitConnect(connection));
        gPatientMasterLib = components::CreateObject<components::clsPatientSearch>(
            u"Caddow.clsPatientSearch"_s);
        ASSERT_TRUE(gPatientMasterLib->InitConnection(QString(), connection));
        // The plain pointer is taken before ownership moves into the global. It stays good only
        // while this same list is installed there, so a test that replaces gListDrugs must not use
        // drugList afterwards.
        auto list = std::make_unique<outpatienttest::PickingDrugList>(u"1003"_s);
        drugList = list.get();
        gListDrugs = std::move(list);
        auto search = std::make_unique<PickingRadioSearch>();
        radio = search.get();
        // Every test starts with a confined patient to pick, whatever text is typed for the name.
        radio->pick = confinedPatient();
        gDirodovSearch = std::move(search);
        gCodeSearch = std::make_unique<DosageSearch>();
    }
    // The globals outlive a single test, so they are emptied here, before the base class takes its
    // part down, because two of them were given access to this fixture's connection. The pointers
    // drugList and radio are not to be used after this.
    void TearDown() override
    {
        gDrugInfo.reset();
        gPatientMasterLib.reset();
        gListDrugs.reset();
        gDirodovSearch.reset();
        gCodeSearch.reset();
        WardTest::TearDown();
    }

    // One admission, whose middle name Z shows how the window builds the name of a confined
    // patient: "X, YZ", with first and middle name run together.
    static components::clsRadioSearch::InpatientRecord confinedPatient()
    {
        components::clsRadioSearch::InpatientRecord p;
        p.Idnumber = u"A100"_s;
        p.HospitalNumber = u"H1"_s;
        p.LastName = u"X"_s;
        p.FirstName = u"Y"_s;
        p.MiddleName = u"Z"_s;
        p.RoomID = u"W3"_s;
        return p;
    }

    // Calls the key handler directly instead of sending a key event, so the outcome does not
    // depend on which control has the focus.
    static void key(frmSupplyEntry &w, int code)
    {
        int k = code;
        w.txtEntry_KeyDown(k, 0);
    }
    // Types the text into the entry box and presses Enter.
    static void enter(frmSupplyEntry &w, const QString &text)
    {
        // Replaces whatever stands in the box, including a value the window put there itself, such
        // as the quantity taken from the dosage.
        w.txtEntry->setText(text);
        key(w, forms::vbKeyReturn);
    }
    // For a confined patient the typed text is only a search term, and the scripted search answers
    // the same patient for any text. For an out-patient it is the visit number and decides who is
    // found.
    static void pick(frmSupplyEntry &w, const QString &typed = {})
    {
        w.txtPname->setText(typed);
        int k = forms::vbKeyReturn;
        w.txtPname_KeyDown(k, 0);
    }
    static QString cell(const frmSupplyEntry &w, int row, int col)
    {
        return w.mshflexEntry->TextMatrix(row, col);
    }
    // Ordered by LogID so that the rows can be compared by position with the lines as they were
    // entered.
    db::Rows logBook()
    {
        return db().select(u"SELECT * FROM station.tbNurseLogBook ORDER BY LogID"_s);
    }

    // Neither pointer owns its object. The globals do, and the pointers only let a test read what
    // was asked or change the answer.
    outpatienttest::PickingDrugList *drugList = nullptr;
    PickingRadioSearch *radio = nullptr;
};

// The pharmacy clerk: a confined patient, three drugs with dosages and
// quantities, the second deleted, the save; every argument of the two lines
// read back.
TEST_P(SupplyEntryTest, PharmacyClerkRequestsDrugsForAConfinedPatient)
{
    frmPHEntry w;
    w.load();
    EXPECT_EQ(w.caption(), u"Pharmacy Request Entry"_s);
    // The grid stays closed until a patient is accepted, and a new window starts on type 2, the
    // confined patient.
    EXPECT_FALSE(w.mshflexEntry->isEnabled());
    EXPECT_TRUE(w.optType(2).Value());

    // The blanks around the text are typed on purpose: the search must receive "x" without them.
    pick(w, u"  x  "_s);
    EXPECT_EQ(radio->asked, QStringList{u"x|205"_s});
    EXPECT_EQ(w.txtPname->text(), u"X, YZ"_s);
    EXPECT_EQ(w.txtHospNum->text(), u"H1"_s);
    EXPECT_EQ(w.txtIdNum->text(), u"A100"_s);
    EXPECT_EQ(w.txtRoomNo->text(), u"W3"_s);
    ASSERT_TRUE(w.patientAccepted());
    EXPECT_TRUE(w.mshflexEntry->isEnabled());

    const struct
    {
        QString code, quantity, remarks;
    } lines[] = {{u"1001"_s, u"2"_s, u"Don't crush"_s},
                 {u"1002"_s, u"1"_s, QString()},
                 {u"1003"_s, u"3"_s, u"STAT"_s}};
    // Each pass fills one row. Enter on the remarks opens the next row at Code, which is why the
    // first check of the next pass finds the cursor there again.
    for (const auto &line : lines) {
        EXPECT_EQ(w.mshflexEntry->Col(), kCode);
        enter(w, line.code);
        EXPECT_EQ(w.mshflexEntry->Col(), kFreq) << "the description is skipped";
        enter(w, u"TID"_s);
        EXPECT_EQ(w.mshflexEntry->Col(), kQuantity);
        EXPECT_EQ(w.txtEntry->text(), u"3"_s) << "the dosage's frequency as a first value";
        // The typed quantity overwrites the 3 offered by the dosage, and it is the typed one that
        // counts: the first line is charged for 2 and not for 3.
        enter(w, line.quantity);
        EXPECT_EQ(w.mshflexEntry->Col(), kRemarks);
        enter(w, line.remarks);
    }
    // Five rows are the heading, the three lines and the blank row opened by the last Enter.
    ASSERT_EQ(w.mshflexEntry->Rows(), 5);
    // In-patient prices times quantity: 2 x 5 is 10, and 3 x 150 is 450.
    EXPECT_EQ(cell(w, 1, kAmount), u"10"_s);
    EXPECT_EQ(cell(w, 3, kAmount), u"450"_s);
    // The apostrophe typed in the remarks is held as a backquote, and the saved row below has it
    // in the same form.
    EXPECT_EQ(cell(w, 1, kRemarks), u"Don`t crush"_s);

    // The Delete command works on the grid's current row, so the row is set first.
    w.mshflexEntry->setRow(2);
    {
        PromptScript prompts;
        prompts.expect(u"Are you sure to delete the request?"_s, forms::vbYes);
        w.cmdMedOption(2).click();
    }
    // The third line moves up into row 2 and its line number in column 0 is rewritten from 3 to 2,
    // so the numbering has no gap.
    ASSERT_EQ(w.mshflexEntry->Rows(), 4);
    EXPECT_EQ(cell(w, 2, 0), u"2"_s);
    EXPECT_EQ(cell(w, 2, kCode), u"1003"_s);

    // A successful save closes the window by itself, and the trail below therefore ends with the
    // exit entry.
    w.cmdMedOption(0).click();
    EXPECT_FALSE(w.isLoaded());

    const db::Rows rows = logBook();
    // Two rows only: the deleted line is gone, and the blank last row of the grid is not written.
    ASSERT_EQ(rows.size(), 2);
    const struct
    {
        QString item, description, remarks;
        double quantity, amount;
    } expected[] = {{u"1001"_s, u"PARACETAMOL 500MG"_s, u"Don`t crush"_s, 2, 10},
                    {u"1003"_s, u"CEFUROXIME 750MG"_s, u"STAT"_s, 3, 450}};
    for (int i = 0; i < 2; ++i) {
        const db::Row &r = rows.at(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(r[u"HospNum"_s].toText(), u"H1"_s);
        EXPECT_EQ(r[u"IDNum"_s].toText(), u"A100"_s);
        EXPECT_EQ(r[u"PatientType"_s].toText(), u"I"_s);
        EXPECT_EQ(r[u"ItemID"_s].toText(), expected[i].item);
        EXPECT_DOUBLE_EQ(r[u"Amount"_s].toDouble(), expected[i].amount);
        EXPECT_DOUBLE_EQ(r[u"Quantity"_s].toDouble(), expected[i].quantity);
        EXPECT_EQ(r[u"Dosage"_s].toText(), u"TID"_s);
        EXPECT_EQ(r[u"RequestType"_s].toText(), u"PH"_s);
        // The clock is pinned for the tests, so the date can be compared exactly.
        EXPECT_EQ(r[u"RequestDate"_s].toDateTime(), testsupport::kPinnedNow);
        EXPECT_EQ(r[u"ChargeDepartment"_s].toText(), u"PH"_s);
        EXPECT_EQ(r[u"DoctorID"_s].toText(), u"D1"_s);
        EXPECT_EQ(r[u"RequestNum"_s].toText(), QString());
        EXPECT_EQ(r[u"RequestBy"_s].toText(), ModFunc::ActingEmployeeCode());
        EXPECT_EQ(r[u"Remarks"_s].toText(), expected[i].remarks);
        EXPECT_EQ(r[u"Description"_s].toText(), expected[i].description);
        // The row keeps XR as its RevenueID although the request type and the charged department
        // are both PH, so the three columns are not interchangeable.
        EXPECT_EQ(r[u"RevenueID"_s].toText(), u"XR"_s);
        EXPECT_EQ(r[u"Stat"_s].toText(), u"N"_s);
        EXPECT_EQ(r[u"ItemFlag"_s].toText(), u"0"_s);
        EXPECT_EQ(r[u"Flag19"_s].toText(), u"0"_s);
        EXPECT_EQ(r[u"Flag22"_s].toText(), u"0"_s);
        EXPECT_TRUE(r[u"RecordStatus"_s].isNull());
    }
    EXPECT_EQ(trail(),
              u"Open Pharmacy Request Entry Form; Click Delete; Click Save; "
              u"Exit Pharmacy Request Entry Form; "_s);
}

// The central-supply clerk: an out-patient typed by visit number, supplies by
// code and by name; Enter skips Freq. and the description; the amount is the
// out-patient price.
TEST_P(SupplyEntryTest, CentralSupplyClerkRequestsSuppliesForAnOutPatient)
{
    frmCSEntry w;
    w.load();
    EXPECT_EQ(w.caption(), u"CSS Request Entry"_s);
    EXPECT_FALSE(w.fmeItemList->isEnabled());
    EXPECT_FALSE(w.cmdMedOption(0).isEnabled());

    // The type has to be chosen before the pick, because switching it clears a patient already
    // accepted.
    w.optType(1).setValue(true);
    pick(w, u"O300X"_s);
    ASSERT_TRUE(w.patientAccepted());
    // An out-patient's name is put together differently from a confined patient's, with a blank
    // before the comma and between first and middle name. The trail at the end repeats it in that
    // form.
    EXPECT_EQ(w.txtPname->text(), u"Cruz , Lito Sy"_s);
    EXPECT_EQ(w.txtRoomNo->text(), u"OPD"_s);
    EXPECT_TRUE(w.fmeItemList->isEnabled());
    EXPECT_TRUE(w.cmdMedOption(0).isEnabled());

    enter(w, u"2001"_s);
    EXPECT_EQ(w.mshflexEntry->Col(), kQuantity);
    enter(w, u"3"_s);
    // Three at the out-patient price of 5 come to 15. The in-patient price of 6 would have given
    // 18.
    EXPECT_EQ(cell(w, 1, kAmount), u"15"_s) << "out-patient price x quantity";
    // Enter on empty remarks is enough to finish the line and open row 2.
    enter(w, QString());
    EXPECT_EQ(w.mshflexEntry->Row(), 2);
    // Forgets earlier look-ups, so that the list holds just the one made by the next entry.
    drugList->shown.clear();
    {
        // The pick list answers 1003, which central supply does not stock.
        PromptScript prompts;
        prompts.expect(u"Code Not Exists!"_s);
        enter(w, u"GAU"_s);
    }
    // The look-up names the kind of list, the typed text and location 21, so the clerk is offered
    // central supply's items and not the pharmacy's.
    EXPECT_EQ(drugList->shown, QStringList{u"List Of Supplies|GAU|21"_s});
    EXPECT_TRUE(cell(w, 2, kCode).isEmpty());

    w.cmdMedOption(0).click();
    const db::Rows rows = logBook();
    // The refused entry left row 2 without a code, so only the gauze is written.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0)[u"PatientType"_s].toText(), u"O"_s);
    EXPECT_EQ(rows.at(0)[u"RequestType"_s].toText(), u"CS"_s);
    EXPECT_EQ(rows.at(0)[u"HospNum"_s].toText(), u"H3"_s);
    EXPECT_EQ(rows.at(0)[u"IDNum"_s].toText(), u"O300X"_s);
    EXPECT_EQ(rows.at(0)[u"DoctorID"_s].toText(), u"D1"_s);
    EXPECT_DOUBLE_EQ(rows.at(0)[u"Amount"_s].toDouble(), 15);
    EXPECT_TRUE(rows.at(0)[u"Dosage"_s].toText().isEmpty());
    EXPECT_EQ(trail(),
              u"Open CSS Request Entry Form; Click Save CSS Resquest of Cruz , Lito Sy;"
              u"Exit CSS Request Entry Form; "_s);
}

// A failure at the third line writes none of them and leaves the window open
// with what the clerk entered.
TEST_P(SupplyEntryTest, AFailureAtTheThirdLineLeavesNoLine)
{
    // A copy of the real definition, because the test's own procedure takes over under the same
    // name. The copy keeps the real body within reach for the lines that are to succeed.
    const db::ProcedureDef real
        = *db::ProcedureRegistry::instance().find(u"STATION..Nurse_AppendNurseLogBook"_s);
    int calls = 0;
    // The replacement uses calls and real by reference, so both must be declared before it and
    // thereby outlive it.
    testsupport::TestProcedure failing(
        real.name, real.params, [&](db::Connection &c, const db::Args &a) {
            // The first two calls run the real body and do write. The third throws before writing,
            // so an empty log book at the end shows that the first two lines were undone as well,
            // and not merely that nothing had been tried.
            if (++calls == 3) {
                throw std::runtime_error("log book refused the line");
            }
            return real.body(c, a);
        });
    frmPHEntry w;
    w.load();
    pick(w);
    for (const QString &code : {u"1001"_s, u"1002"_s, u"1003"_s}) {
        enter(w, code);
        enter(w, u"TID"_s);
        enter(w, u"1"_s);
        enter(w, QString());
    }
    {
        PromptScript prompts;
        prompts.expectContaining(u"Error While Saving Pharmacy Requests  "_s);
        w.cmdMedOption(0).click();
        // Stops the test here if no message came, since the next line reads the first one.
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_TRUE(prompts.shown().first().prompt.contains(u"log book refused the line"_s));
    }
    // Exactly three calls: the failed line was not tried again and nothing was sent after it.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(logBook().isEmpty());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(cell(w, 3, kCode), u"1003"_s);
    EXPECT_EQ(trail(), u"Open Pharmacy Request Entry Form; "_s) << "no trail of a rolled-back save";
}

// Every refusal of the entry steps, as a table: the window, what the row holds
// before, the column, the typed text, the message, and what stays in the box.
TEST_P(SupplyEntryTest, EntryStepsRefuseWithTheirMessages)
{
    struct Case
    {
        const char *name;
        bool central;
        QStringList before; // texts entered with Enter first, from Code of row 1
        QString typed;
        QString message;
        QString boxAfter;
        int colAfter;
    };
    // The box is not treated alike after a refusal. An unknown or inactive code and an unknown
    // dosage stay there to be corrected, while a duplicate or an excessive quantity is cleared. A
    // zero quantity is cleared at the pharmacy but stays at central supply. The duplicate cases
    // end their first texts with an empty one, the remarks, so that the repeated code is typed in
    // row 2.
    const Case cases[] = {
        {"unknown code", false, {}, u"1777"_s, u"Code Not Exists!"_s, u"1777"_s, kCode},
        {"inactive item", false, {}, u"1009"_s, u"Record is inactive...please reenter..."_s,
         u"1009"_s, kCode},
        {"unknown dosage", false, {u"1001"_s}, u"QID"_s, u"Dosage Code Does not Exist !"_s,
         u"QID"_s, kFreq},
        {"quantity above stock", false, {u"1002"_s, u"TID"_s}, u"5"_s,
         u"Available stockOnhand for this item is : (4) \n Please enter quantity not greater than"
         u" the stock onhand"_s, QString(), kQuantity},
        {"zero quantity, pharmacy", false, {u"1001"_s, u"TID"_s}, u"0"_s,
         u"Quantity should be greater than zero!"_s, QString(), kQuantity},
        {"zero quantity, central supply", true, {u"2001"_s}, u"0"_s,
         u"Quantity should be greater than zero!"_s, u"0"_s, kQuantity},
        {"empty quantity", false, {u"1001"_s, u"TID"_s}, QString(),
         u"Quantity should be greater than zero!"_s, QString(), kQuantity},
        {"quantity not a number", false, {u"1001"_s, u"TID"_s}, u"abc"_s,
         u"Quantity should be greater than zero!"_s, QString(), kQuantity},
        {"duplicate medicine", false, {u"1001"_s, u"TID"_s, u"1"_s, QString()}, u"1001"_s,
         u"Can't Request the Same Medicine!"_s, QString(), kCode},
        {"duplicate supply", true, {u"2001"_s, u"1"_s, QString()}, u"2001"_s,
         u"Can't Request the Same Supply!"_s, QString(), kCode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, held through the base class the two windows share, so that
        // no row or patient is carried over from the case before.
        std::unique_ptr<frmSupplyEntry> w;
        if (c.central) {
            w = std::make_unique<frmCSEntry>();
        } else {
            w = std::make_unique<frmPHEntry>();
        }
        w->load();
        pick(*w);
        for (const QString &text : c.before) {
            enter(*w, text);
        }
        // Read just before the refused step, as the row differs by case: 2 for the duplicates, 1
        // for the others. A refusal must not move it.
        const int row = w->mshflexEntry->Row();
        PromptScript prompts;
        prompts.expect(c.message);
        enter(*w, c.typed);
        EXPECT_EQ(w->txtEntry->text(), c.boxAfter);
        EXPECT_EQ(w->mshflexEntry->Col(), c.colAfter);
        EXPECT_EQ(w->mshflexEntry->Row(), row);
    }
}

// An item picked by name without stock at the pharmacy is refused.
TEST_P(SupplyEntryTest, ItemPickedByNameWithoutStockIsRefused)
{
    // Takes away the stock of 1003, the item the scripted list answers for any name typed.
    exec("UPDATE inventory.tbinvent SET OnHand = 0 WHERE ItemID = '1003'");
    frmPHEntry pharmacy;
    pharmacy.load();
    pick(pharmacy);
    {
        PromptScript prompts;
        prompts.expect(u"No stock available for this code!"_s);
        enter(pharmacy, u"CEF"_s);
    }
    // Unlike an unknown code that was typed, which stays in the box, the text of a refused pick by
    // name is cleared.
    EXPECT_TRUE(pharmacy.txtEntry->text().isEmpty());
    EXPECT_TRUE(cell(pharmacy, 1, kCode).isEmpty());
}

// An inactive item picked by name from the pharmacy's list is refused like a
// typed one, and no line is taken.
TEST_P(SupplyEntryTest, InactiveItemPickedByNameIsRefused)
{
    // Installing another list destroys the one drugList points to, hence the null on the next
    // line.
    gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"1009"_s);
    drugList = nullptr;
    frmPHEntry pharmacy;
    pharmacy.load();
    pick(pharmacy);
    {
        PromptScript prompts;
        prompts.expect(u"Record is inactive...please reenter..."_s);
        enter(pharmacy, u"OLD"_s);
    }
    EXPECT_EQ(pharmacy.mshflexEntry->Col(), kCode);
    EXPECT_TRUE(cell(pharmacy, 1, kCode).isEmpty());
}

// Central supply refuses an item picked by name without stock only when the
// section's set-up checks the stock on hand (its set-up row is read again at the
// pick); an item with stock passes either way.
TEST_P(SupplyEntryTest, CentralSupplyNamePickWithoutStockFollowsTheSectionSetUp)
{
    // The section's set-up row: every option off.
    exec("INSERT INTO radiology.tbRadioSetup (Department) VALUES ('XR')");
    // Only the columns of kind Flag can take '0'. Options of other kinds stay as the insert left
    // them.
    for (const auto &option : RadioSetup::optionColumns()) {
        if (option.kind == RadioSetup::OptionColumn::Kind::Flag) {
            // Column names come from the program's own list.
            db().execute(u"UPDATE radiology.tbRadioSetup SET "_s + QString::fromUtf16(option.column)
                         + u" = '0'"_s);
        }
    }
    // Despite its name, a 1 in AllowZeroOnHand makes the window refuse an item without stock and a
    // 0 lets it pass: 2002, with none on hand, is refused under 1 and taken under 0. 2001 has 50
    // and passes under 1 too.
    const struct
    {
        const char *allowZeroOnHand;
        QString picked;
        QString message; // empty: taken
    } cases[] = {
        {"1",
         u"2002"_s,
         u"SYRINGE 5CC has no stocks left. The system can't process the specified"
         u" item."_s},
        {"0", u"2002"_s, QString()},
        {"1", u"2001"_s, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowZeroOnHand << " " << c.picked.toStdString());
        exec("UPDATE radiology.tbRadioSetup SET AllowZeroOnHand = ?",
             {QString::fromUtf8(c.allowZeroOnHand)});
        // Loaded the other way before: the pick reads the set-up row again.
        gAllowZeroOnHand = std::strcmp(c.allowZeroOnHand, "1") != 0;
        gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(c.picked);
        frmCSEntry w;
        w.load();
        pick(w);
        PromptScript prompts;
        if (!c.message.isEmpty()) {
            prompts.expect(c.message);
        }
        // The text only has to be something that is no item code, so that the list is consulted.
        // The list answers the case's item, even when that is the gauze.
        enter(w, u"SYR"_s);
        if (c.message.isEmpty()) {
            EXPECT_EQ(cell(w, 1, kCode), c.picked);
            EXPECT_EQ(w.mshflexEntry->Col(), kQuantity);
        } else {
            EXPECT_TRUE(w.txtEntry->text().isEmpty());
            EXPECT_TRUE(cell(w, 1, kCode).isEmpty());
            EXPECT_EQ(w.mshflexEntry->Col(), kCode);
        }
    }
}

// The look-backs at earlier requests of the item for the admission: a pending
// ward request of the same kind asks whether to go on (Cancel drops the entry),
// one processed today asks whether to repeat it (No drops it); a request of the
// other kind asks nothing.
TEST_P(SupplyEntryTest, EarlierRequestsOfTheItemAskBeforeTheLineIsTaken)
{
    struct Case
    {
        const char *name;
        bool central;
        const char *kind;    // the earlier request's kind (its RevenueID)
        bool processedToday; // else still pending
        QString question;    // the start of the question; empty: none asked
        int answer;
        bool dropped;
    };
    // Both texts are only a part of the question shown, which goes on after them, so they are
    // matched by content and not as a whole.
    const QString pending = u" The Item is already requested at "_s;
    const QString processed = u"This Request has been PROCCESSED TODAY AT "_s;
    // A pending request is answered with OK or Cancel, a processed one with Yes or No. The last
    // case stores a pharmacy request for the very supply that is entered, so only the differing
    // kind can explain why no question comes.
    const Case cases[] = {
        {"pending, Cancel", false, "PH", false, pending, forms::vbCancel, true},
        {"pending, OK", false, "PH", false, pending, forms::vbOK, false},
        {"processed today, No", false, "PH", true, processed, forms::vbNo, true},
        {"processed today, Yes", false, "PH", true, processed, forms::vbYes, false},
        {"central supply, pending, Cancel", true, "CS", false, pending, forms::vbCancel, true},
        {"pending under the other kind", true, "PH", false, QString(), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the request of the case before is removed. Otherwise it
        // could raise a question of its own.
        exec("DELETE FROM station.tbNurseCommunicationFile");
        const QString item = c.central ? u"2001"_s : u"1001"_s;
        // A processed request carries the status R and a process date half an hour before the
        // pinned time. A pending one has null in both.
        exec("INSERT INTO station.tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RequestDate,"
             " RecordStatus, ProcessDate) VALUES ('A100', ?, ?, ?, ?, ?)",
             {item,
              QString::fromUtf8(c.kind),
              testsupport::kPinnedNow.addSecs(-3600),
              c.processedToday ? QVariant(u"R"_s) : QVariant(),
              c.processedToday ? QVariant(testsupport::kPinnedNow.addSecs(-1800)) : QVariant()});
        std::unique_ptr<frmSupplyEntry> w;
        if (c.central) {
            w = std::make_unique<frmCSEntry>();
        } else {
            w = std::make_unique<frmPHEntry>();
        }
        w->load();
        pick(*w);
        {
            PromptScript prompts;
            if (!c.question.isEmpty()) {
                prompts.expectContaining(c.question, c.answer);
            }
            enter(*w, item);
            // Counts the questions too, so a second one, or one where none belongs, fails the
            // case.
            EXPECT_EQ(prompts.shown().size(), c.question.isEmpty() ? 0 : 1);
        }
        if (c.dropped) {
            EXPECT_TRUE(w->txtEntry->text().isEmpty());
            EXPECT_TRUE(cell(*w, 1, kCode).isEmpty());
            EXPECT_EQ(w->mshflexEntry->Col(), kCode);
        } else {
            EXPECT_EQ(cell(*w, 1, kCode), item);
            // An accepted item moves on to the next field that takes entry: Freq. at the pharmacy,
            // Quantity at central supply, which has no dosage step.
            EXPECT_EQ(w->mshflexEntry->Col(), c.central ? kQuantity : kFreq);
        }
    }
}

// Home, End, Up and Down as a table over the pharmacy grid after one item.
TEST_P(SupplyEntryTest, KeysMoveBetweenTheFieldsThatTakeEntry)
{
    frmPHEntry w;
    w.load();
    pick(w);
    enter(w, u"1001"_s);
    enter(w, u"TID"_s);
    enter(w, u"2"_s);
    enter(w, QString());
    // The heading, one finished line and the blank row after it, so that Up and Down each have an
    // edge to stop at.
    ASSERT_EQ(w.mshflexEntry->Rows(), 3);
    // Home goes back one field that takes entry and End goes forward one, staying put at either
    // end. Up and Down keep the column and stop at the first and the last row.
    const struct
    {
        int fromRow, fromCol, key, toRow, toCol;
    } cases[] = {
        {1, kCode, forms::vbKeyHome, 1, kCode},
        {1, kFreq, forms::vbKeyHome, 1, kCode}, // the description is skipped
        {1, kRemarks, forms::vbKeyHome, 1, kQuantity},
        {1, kCode, forms::vbKeyEnd, 1, kFreq},
        {1, kQuantity, forms::vbKeyEnd, 1, kRemarks}, // the amount is skipped
        {1, kRemarks, forms::vbKeyEnd, 1, kRemarks},
        {1, kCode, forms::vbKeyUp, 1, kCode},
        {2, kCode, forms::vbKeyDown, 2, kCode},
        {2, kQuantity, forms::vbKeyUp, 1, kQuantity},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromRow << "," << c.fromCol << " key " << c.key);
        // Each case places the cursor itself, so no case depends on where the one before it ended.
        w.mshflexEntry->setRow(c.fromRow);
        w.mshflexEntry->setCol(c.fromCol);
        key(w, c.key);
        EXPECT_EQ(w.mshflexEntry->Row(), c.toRow);
        EXPECT_EQ(w.mshflexEntry->Col(), c.toCol);
    }
    // Left and Right put the cell's stored text back in the box.
    w.mshflexEntry->setRow(1);
    w.mshflexEntry->setCol(kQuantity);
    // The 9 is typed but not confirmed with Enter, so the stored quantity of 2 replaces it.
    w.txtEntry->setText(u"9"_s);
    key(w, forms::vbKeyLeft);
    EXPECT_EQ(w.txtEntry->text(), u"2"_s);
}

// A line whose quantity came from the dosage alone is not complete: nothing is
// saved, the clerk is told, the window stays open.
TEST_P(SupplyEntryTest, QuantityNotConfirmedMeansNothingIsRequested)
{
    frmPHEntry w;
    w.load();
    pick(w);
    enter(w, u"1001"_s);
    enter(w, u"TID"_s);
    // The dosage puts its 3 into the cell at once, but the amount is still 5, the price of one. A
    // filled quantity cell is therefore no sign that the line is complete; CompleteRow has to be
    // asked.
    EXPECT_EQ(cell(w, 1, kQuantity), u"3"_s);
    EXPECT_EQ(cell(w, 1, kAmount), u"5"_s);
    EXPECT_FALSE(w.CompleteRow(1));
    {
        PromptScript prompts;
        prompts.expect(u"Nothing was requested: no item has its quantity entered yet."_s);
        w.cmdMedOption(0).click();
    }
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(logBook().isEmpty());
    // Confirmed, the amount is quantity x price.
    enter(w, u"3"_s);
    EXPECT_TRUE(w.CompleteRow(1));
    EXPECT_EQ(cell(w, 1, kAmount), u"15"_s);
}

// A refused patient, or another patient type without a new pick, leaves no
// patient to send lines under.
TEST_P(SupplyEntryTest, RefusedPatientAndSwitchedTypeClearThePatient)
{
    frmPHEntry w;
    w.load();
    pick(w);
    enter(w, u"1001"_s);
    enter(w, u"TID"_s);
    enter(w, u"1"_s);
    ASSERT_TRUE(w.patientAccepted());
    // The switch alone is enough: the visit number goes, and grid and save command close, although
    // a full line had already been entered.
    w.optType(1).setValue(true);
    EXPECT_FALSE(w.patientAccepted());
    EXPECT_TRUE(w.txtIdNum->text().isEmpty());
    EXPECT_FALSE(w.mshflexEntry->isEnabled());
    EXPECT_FALSE(w.cmdMedOption(0).isEnabled());

    frmCSEntry supply;
    supply.load();
    supply.optType(1).setValue(true);
    {
        PromptScript prompts;
        prompts.expect(u"Patient's Registration is Revoked."_s);
        pick(supply, u"O400X"_s);
    }
    EXPECT_FALSE(supply.patientAccepted());
    EXPECT_TRUE(supply.txtHospNum->text().isEmpty());
    EXPECT_FALSE(supply.fmeItemList->isEnabled());

    // Marks the confined patient for cash basis. The central-supply pick is refused although
    // OkeyPH is set in the same row.
    exec("INSERT INTO patient_data.tbPatient2 (IDNum, AskCashbasis, OkeyPH) VALUES ('A100', 1, 1)");
    // Back to the confined type, so that the pick goes through the scripted search and finds A100.
    supply.optType(2).setValue(true);
    {
        PromptScript prompts;
        prompts.expect(u"Patient's account has been placed under cash basis."_s);
        pick(supply);
    }
    EXPECT_FALSE(supply.patientAccepted());
    EXPECT_TRUE(supply.txtIdNum->text().isEmpty());
}

// F3 clears the first row and removes any other, without a question.
TEST_P(SupplyEntryTest, F3DeletesTheCurrentRow)
{
    frmPHEntry w;
    w.load();
    pick(w);
    for (const QString &code : {u"1001"_s, u"1002"_s}) {
        enter(w, code);
        enter(w, u"TID"_s);
        enter(w, u"1"_s);
        enter(w, QString());
    }
    ASSERT_EQ(w.mshflexEntry->Rows(), 4);
    w.mshflexEntry->setRow(2);
    // Function key codes run on without gaps, so F1 plus 2 is F3.
    key(w, forms::vbKeyF1 + 2);
    EXPECT_EQ(w.mshflexEntry->Rows(), 3);
    EXPECT_EQ(w.RowCounter, 2);
    // The cursor stays on row 2, which is now the blank row that had followed the removed line.
    EXPECT_EQ(w.mshflexEntry->Row(), 2);
    w.mshflexEntry->setRow(1);
    // Row 1 is emptied and not removed, so the grid still has 3 rows. Its item flag returns to "0"
    // and it no longer counts as complete.
    key(w, forms::vbKeyF1 + 2);
    EXPECT_EQ(w.mshflexEntry->Rows(), 3);
    EXPECT_TRUE(cell(w, 1, kCode).isEmpty());
    EXPECT_EQ(cell(w, 1, kItemFlag), u"0"_s);
    EXPECT_FALSE(w.CompleteRow(1));
}

// With the section's override on, F3 asks for an administrator as the Delete
// command does, and the administrator stands in the saved lines.
TEST_P(SupplyEntryTest, F3AndSaveAskTheAdministratorOverride)
{
    // The employees must be on file before anybody can sign in. C100 serves as the one without
    // administrator rights and A900 as the administrator.
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    frmPHEntry w;
    w.load();
    pick(w);
    for (const QString &code : {u"1001"_s, u"1002"_s}) {
        enter(w, code);
        enter(w, u"TID"_s);
        enter(w, u"1"_s);
        enter(w, QString());
    }
    // Turned on only after the lines are entered, so that the sign-ins below belong to the
    // deletion and the save.
    gLoginID = true;
    w.mshflexEntry->setRow(2);
    {
        ModalScript modals;
        modals.on<components::LoginDialog>([](components::LoginDialog &d) {
            signintest::signInWith(d, u"C100"_s, signintest::kPassword); // no administrator
        });
        PromptScript prompts;
        prompts.expect(u"Access denied!"_s);
        key(w, forms::vbKeyF1 + 2);
    }
    EXPECT_EQ(w.mshflexEntry->Rows(), 4) << "a refused override deletes nothing";
    {
        ModalScript modals;
        // The save asks afresh, as the refused sign-in before it granted nothing. A900 is then
        // written as RequestBy in place of the acting employee.
        modals.on<components::LoginDialog>([](components::LoginDialog &d) {
            signintest::signInWith(d, u"A900"_s, signintest::kPassword);
        });
        w.cmdMedOption(0).click();
    }
    EXPECT_FALSE(w.isLoaded());
    // Reads the line that F3 was meant to delete, so it also shows that the refused deletion left
    // this line to be saved.
    EXPECT_EQ(text("SELECT RequestBy FROM station.tbNurseLogBook WHERE ItemID = '1002'"), u"A900"_s);
    // This login was made by this test alone, and the fixture's own TearDown does not clear it.
    gRightsLogin.reset();
}

// A TEST_P body is only a pattern. The tests of this fixture run through the instantiation made
// here.
RIS_INSTANTIATE_DB_TEST(SupplyEntryTest);

} // namespace
