// The modality settings window played as a user: add a section with a revenue
// picked by typing part of its name, edit another, cancel an edit, and read the
// rows back; the refusals, the search, and saves that must not overwrite.
#include "buildfiles/frmRevenueSetting.h"

#include "KeyTyping.h"
#include "buildfiles/RevenueSettings.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/TextLengthRule.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using buildfilestest::pressEnter;
using buildfilestest::type;
using forms::test::PromptScript;

namespace {

// Drives the modality settings window, and the RevenueSettings functions that search and save,
// against a test database seeded with two sections and five revenues. The tests work the window's
// controls and then mostly read the section and revenue tables directly, so that what was saved is
// not judged by the display alone. Expected messages are queued in a shared prompt script before
// the click that raises them. A window has to be loaded before a row is edited, because the row is
// looked up in its list. The race test at the end runs two connections against one shared
// database.
const QString kRequired
    = u"Fields: Description, Revenue ID, Form, and Suffix are required to save data."_s;

// One section row as text. The members are filled by position, so their order has to follow the
// column list of the SELECT in stored().
struct StoredSection
{
    QString description, revenueId, form, deptNum, sectionName, suffix, active, common, locationId,
        requestTable;
};

class frmRevenueSettingTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The windows are constructed without a connection, so the application's database has to
        // be set before a test loads one.
        setAppDb(&db());
        // These two sections hold type IDs 1 and 2 with the revenues XR and CT. The tests count on
        // that: the next new section is offered 3.
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        revenue(u"XR"_s, u"X-Ray Section"_s, u"L01"_s);
        revenue(u"CT"_s, u"CT Scan Section"_s, u"L02"_s);
        revenue(u"CL"_s, u"Cardiac Cath Laboratory"_s, u"L09"_s);
        // Inactive, yet its name contains Laboratory just as CL's does. A search for LAB that
        // ignored the status would therefore find two revenues instead of one.
        revenue(u"LB"_s, u"Laboratory Supplies"_s, u"L05"_s, u"I"_s);
        revenue(u"US"_s, u"O`Neil Ultrasound Wing"_s, u"L03"_s);
    }

    void revenue(const QString &id,
                 const QString &name,
                 const QString &location,
                 const QString &status = u"A"_s)
    {
        // DepartmentCode is not set here, so a value found there later was written by a save with
        // the department-code box ticked.
        db().execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID,"
                     u" RecordStatus) VALUES (?, ?, ?, ?)"_s,
                     {id, name, location, status});
    }

    QString departmentCode(const QString &revenueId)
    {
        return db()
            .scalar(u"SELECT DepartmentCode FROM build_file.tbCoRevenueCode WHERE RevenueID = ?"_s,
                    {revenueId})
            .toText();
    }

    // Gives nullopt when no section has the type ID, so a test can tell an absent row from one
    // whose fields are empty.
    std::optional<StoredSection> stored(int gtype)
    {
        const auto row = db().first(
            u"SELECT Description, RevenueID, Form, DeptNum, SectionName, RefNumSuffix, Active,"
            u" Common, LocationID, RequestTableName FROM radiology.tbRadiologyRevenues"
            u" WHERE Gtype = ?"_s,
            {gtype});
        if (!row) {
            return std::nullopt;
        }
        const auto &r = *row;
        return StoredSection{r[0].toText(),
                             r[1].toText(),
                             r[2].toText(),
                             r[3].toText(),
                             r[4].toText(),
                             r[5].toText(),
                             r[6].toText(),
                             r[7].toText(),
                             r[8].toText(),
                             r[9].toText()};
    }

    int sectionCount()
    {
        return int(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRevenues"_s).toInt());
    }

    // The list row of a type ID.
    static int listRow(frmRevenueSetting &w, const QString &typeId)
    {
        // Row 0 holds the headings and column 1 the type ID. When nothing matches the result is
        // -1, which the callers catch by asserting a row above 0.
        for (int r = 1; r < w.grdRevenues->Rows(); ++r) {
            if (w.grdRevenues->TextMatrix(r, 1) == typeId) {
                return r;
            }
        }
        return -1;
    }

    static void editRow(frmRevenueSetting &w, const QString &typeId)
    {
        const int r = listRow(w, typeId);
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on, but it is
        // already marked as failed.
        ASSERT_GT(r, 0);
        // The handler is called directly instead of through a mouse event, so the row has to be
        // made current first.
        w.grdRevenues->setRow(r);
        w.grdRevenues_DblClick();
    }

    static void expectIdleAndEmpty(frmRevenueSetting &w)
    {
        for (auto *t : {w.txtTypeID,
                        w.txtDescription,
                        w.txtForm,
                        w.txtRevenueID,
                        w.txtSysDeptID,
                        w.txtSectionName,
                        w.txtSuffix,
                        w.txtLocationID}) {
            EXPECT_EQ(t->Text(), u""_s) << t->objectName().toStdString();
        }
        // The resting state is not all blank: Active starts ticked, so a new section is active
        // unless the user unticks it.
        EXPECT_EQ(w.chkActive->Value(), forms::vbChecked);
        EXPECT_EQ(w.chkCommon->Value(), forms::vbUnchecked);
        EXPECT_TRUE(w.cmdAdd->isEnabled());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.cmdCancel->isEnabled());
    }

    // Shared by the whole test, so shown() can hold messages of earlier cases. Loops look at its
    // last entry.
    PromptScript m_prompts;
};

TEST_P(frmRevenueSettingTest, AddASectionEditAnotherCancelAnEditAndReadTheRowsBack)
{
    frmRevenueSetting w;
    w.load();
    EXPECT_EQ(w.caption(), u" RIS Modality Setting Form"_s);
    EXPECT_EQ(w.lblHeading->text(), u"Add a Revenue Code"_s);
    // The heading row plus the two seeded sections.
    ASSERT_EQ(w.grdRevenues->Rows(), 3);
    EXPECT_EQ(w.grdRevenues->TextMatrix(0, 1), u"Type ID"_s);
    EXPECT_EQ(w.grdRevenues->TextMatrix(0, 6), u"Section Name"_s);
    EXPECT_EQ(w.grdRevenues->ColWidth(0), 0) << "the fixed column is hidden";
    expectIdleAndEmpty(w);

    // New: the next type ID; the revenue picked by typing part of its name.
    w.cmdAdd->click();
    EXPECT_EQ(w.txtTypeID->Text(), u"3"_s);
    EXPECT_TRUE(w.isAdding());
    EXPECT_FALSE(w.cmdAdd->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    w.txtDescription->setText(u"cath"_s);
    // Enter in the description opens the pick panel and carries the typed text over as its search,
    // so cath is already filtered when the panel appears.
    pressEnter(w.txtDescription);
    ASSERT_TRUE(w.isPickPanelShown());
    EXPECT_EQ(w.fraRevenues->title(), u"Revenues"_s);
    EXPECT_EQ(w.txtRevenueSearch->Text(), u"cath"_s);
    EXPECT_EQ(w.grdAddRevenue->Rows(), 2) << "one revenue's name holds cath";
    // Emptied first so that the next search is for LAB alone and not for the text carried over
    // from the description.
    w.txtRevenueSearch->clear();
    type(w.txtRevenueSearch, u"LAB"_s);
    EXPECT_EQ(w.grdAddRevenue->Rows(), 2) << "the inactive laboratory revenue is not offered";
    EXPECT_EQ(w.grdAddRevenue->TextMatrix(1, 1), u"CL"_s);
    // Picking a revenue fills three boxes from one row: the description, the revenue ID and the
    // location ID. Form and suffix are not part of it and are entered below.
    w.grdAddRevenue->setRow(1);
    w.grdAddRevenue_DblClick();
    EXPECT_FALSE(w.isPickPanelShown());
    EXPECT_EQ(w.txtDescription->Text(), u"Cardiac Cath Laboratory"_s);
    EXPECT_EQ(w.txtRevenueID->Text(), u"CL"_s);
    EXPECT_EQ(w.txtLocationID->Text(), u"L09"_s);

    w.txtForm->setText(u"cath"_s); // typed in lower case, never left
    w.txtSuffix->setText(u"c"_s);
    w.txtSysDeptID->setText(u"IMG9"_s);
    w.txtSectionName->setText(u"Cath Lab"_s);
    w.chkCommon->setValue(forms::vbChecked);
    // With this box ticked, the save also writes the revenue's own code into its DepartmentCode,
    // which is read back as CL further down.
    w.chkDepartmenCode->setValue(forms::vbChecked);
    w.cmdSave->click();
    expectIdleAndEmpty(w);
    EXPECT_EQ(w.grdRevenues->Rows(), 4) << "the list is reloaded";

    // Edit another section: renamed and made inactive, which undoes the
    // department-code choice.
    editRow(w, u"2"_s);
    EXPECT_FALSE(w.isAdding());
    EXPECT_EQ(w.txtRevenueID->Text(), u"CT"_s);
    EXPECT_EQ(w.txtSectionName->Text(), u"CTSCAN"_s);
    EXPECT_EQ(w.chkActive->Value(), forms::vbChecked);
    w.chkDepartmenCode->setValue(forms::vbChecked);
    // The leading blanks and the comma are deliberate: they have to come back from the database
    // unchanged.
    w.txtSectionName->setText(u"  CT Scan, 2nd floor"_s);
    w.chkActive->setValue(forms::vbUnchecked);
    EXPECT_EQ(w.chkDepartmenCode->Value(), forms::vbUnchecked);
    EXPECT_FALSE(w.chkDepartmenCode->isEnabled());
    w.cmdSave->click();
    expectIdleAndEmpty(w);

    // Cancel an edit: nothing is written and the fields empty.
    editRow(w, u"1"_s);
    w.txtDescription->setText(u"Changed and cancelled"_s);
    w.cmdCancel->click();
    expectIdleAndEmpty(w);
    // The add, the edit and the cancel all went through without a message. Cancel does not ask for
    // confirmation.
    EXPECT_TRUE(m_prompts.shown().isEmpty());

    // The rows as stored.
    EXPECT_EQ(sectionCount(), 3);
    const auto cath = stored(3);
    ASSERT_TRUE(cath);
    EXPECT_EQ(cath->description, u"Cardiac Cath Laboratory"_s);
    EXPECT_EQ(cath->revenueId, u"CL"_s);
    // The form was entered as cath and its box never lost the focus, so the upper-casing on
    // leaving a box cannot have done this. The save converts form and suffix itself.
    EXPECT_EQ(cath->form, u"CATH"_s);
    EXPECT_EQ(cath->suffix, u"C"_s);
    EXPECT_EQ(cath->deptNum, u"IMG9"_s);
    EXPECT_EQ(cath->sectionName, u"Cath Lab"_s);
    EXPECT_EQ(cath->active, u"1"_s);
    EXPECT_EQ(cath->common, u"1"_s);
    EXPECT_EQ(cath->locationId, u"L09"_s);
    EXPECT_EQ(departmentCode(u"CL"_s), u"CL"_s);

    const auto ct = stored(2);
    ASSERT_TRUE(ct);
    EXPECT_EQ(ct->sectionName, u"  CT Scan, 2nd floor"_s) << "saved as typed, untrimmed";
    EXPECT_EQ(ct->active, u"0"_s);
    // The window has no box for the request table, so an edit must leave that column as it was
    // instead of blanking it.
    EXPECT_EQ(ct->requestTable, u"tbCTRequest"_s) << "the table names are kept";
    // The box had been ticked during this edit, but unticking Active cleared it again, so the save
    // did not touch the revenue.
    EXPECT_EQ(departmentCode(u"CT"_s), u""_s) << "the revenue master is untouched";

    const auto xray = stored(1);
    // The description typed before Cancel was never written.
    ASSERT_TRUE(xray);
    EXPECT_EQ(xray->description, u"XRAY"_s);

    // The reloaded list shows the saved rows.
    const int r = listRow(w, u"3"_s);
    ASSERT_GT(r, 0);
    EXPECT_EQ(w.grdRevenues->TextMatrix(r, 4), u"CL"_s);
    EXPECT_EQ(w.grdRevenues->TextMatrix(r, 3), u"CATH"_s);
}

// A section name stored longer than its box takes is shown whole when the
// section is edited, and its save is refused by the box's caption, writing
// nothing.
TEST_P(frmRevenueSettingTest, AStoredTextIsShownWholeInEveryWindowTheModalitySettings)
{
    // The returned size is the limit the window is expected to enforce, while the column itself
    // now takes more. The text is six characters longer than the limit: with a size of 50, the
    // message would report at most 50 and 56 entered.
    const int size = testsupport::letColumnHoldLongerText(
        db(), u"radiology"_s, u"tbRadiologyRevenues"_s, u"SectionName"_s);
    const QString longer = u"X-ray "_s + QString(size, u'S');
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET SectionName = ?"
                 u" WHERE RevenueID = 'XR'"_s,
                 {longer});
    const int gtype
        = db().scalar(u"SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'"_s)
              .toInt();
    frmRevenueSetting w;
    w.load();
    editRow(w, QString::number(gtype));
    EXPECT_EQ(w.txtSectionName->Text(), longer) << "shown whole";
    m_prompts.expectContaining(u"Section Name takes at most "_s + QString::number(size)
                               + u" characters; "_s + QString::number(longer.size())
                               + u" were entered."_s);
    w.cmdSave->click();
    // The stored text equals the box's text here, so the expected message is what proves that the
    // save was refused.
    EXPECT_EQ(stored(gtype)->sectionName, longer) << "nothing written";
    EXPECT_EQ(w.txtSectionName->Text(), longer);
}

TEST_P(frmRevenueSettingTest, RefusalsWriteNothingAndKeepTheFields)
{
    struct Case
    {
        const char *name;
        std::function<void(frmRevenueSetting &)> fill;
        QString message;
        const char *focused; // the box given the focus; nullptr when it stays
    };
    // A set of entries that passes every check: CL is a seeded revenue that no section uses yet.
    // Each case then spoils it in one respect, so the message can be traced to that change.
    const auto filled = [](frmRevenueSetting &w) {
        w.txtDescription->setText(u"Cath Lab"_s);
        w.txtRevenueID->setText(u"CL"_s);
        w.txtForm->setText(u"CATH"_s);
        w.txtSuffix->setText(u"C"_s);
    };
    const Case cases[] = {
        {"description of blanks only",
         [&](frmRevenueSetting &w) {
             filled(w);
             // Blanks count as empty for the required check, although a text that passes is stored
             // untrimmed.
             w.txtDescription->setText(u"   "_s);
         },
         kRequired,
         "txtDescription"},
        {"revenue code missing",
         [&](frmRevenueSetting &w) {
             filled(w);
             w.txtRevenueID->clear();
         },
         kRequired,
         "txtRevenueID"},
        {"form and suffix missing: the form is focused first",
         [&](frmRevenueSetting &w) {
             filled(w);
             w.txtForm->clear();
             w.txtSuffix->clear();
         },
         kRequired,
         "txtForm"},
        {"a revenue code the list holds, while adding",
         [&](frmRevenueSetting &w) {
             filled(w);
             // XR belongs to the seeded section 1, so the list already holds it.
             w.txtRevenueID->setText(u"XR"_s);
         },
         u"XR is already added in the Revenue List."_s,
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmRevenueSetting w;
        w.show();
        // Without an active window, focusWidget() returns null and the focus check below would
        // dereference it.
        QApplication::setActiveWindow(&w);
        w.load();
        w.cmdAdd->click();
        c.fill(w);
        // Read after the case has changed the boxes, because one case sets the description to
        // blanks and the refusal has to leave exactly that in place.
        const QString description = w.txtDescription->Text();
        m_prompts.expect(c.message);
        w.cmdSave->click();
        EXPECT_EQ(m_prompts.pending(), 0);
        // A refused entry shows the information icon and the title Radiology. A save that fails in
        // the database shows the critical icon and the window's own caption instead.
        EXPECT_EQ(m_prompts.shown().last().icon(), forms::vbInformation);
        EXPECT_EQ(m_prompts.shown().last().title, u"Radiology"_s);
        if (c.focused) {
            // Save was clicked last, so the focus is on the named box only if the refusal moved it
            // there.
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focused);
        }
        EXPECT_EQ(w.txtDescription->Text(), description);
        EXPECT_TRUE(w.cmdSave->isEnabled());
        EXPECT_EQ(sectionCount(), 2);
    }

    // An edit is never compared: the X-ray row keeps its own code.
    frmRevenueSetting w;
    w.load();
    // Section 1 is edited with its own code XR still in the box. Comparing it with the list, as an
    // add does, would refuse every edit that keeps its revenue.
    editRow(w, u"1"_s);
    w.txtSectionName->setText(u"General X-Ray"_s);
    w.cmdSave->click();
    EXPECT_EQ(stored(1)->sectionName, u"General X-Ray"_s);
}

// With no sections the numbering starts at 1, and XR is accepted because the loaded list has
// nothing to compare it with. The inactive state is stored as 0 and the reloaded list shows the
// section in its first row below the headings.
TEST_P(frmRevenueSettingTest, AnEmptyTableGivesTypeIdOneAndNoDuplicateCheck)
{
    db().execute(u"DELETE FROM radiology.tbRadiologyRevenues"_s);
    frmRevenueSetting w;
    w.load();
    w.cmdAdd->click();
    EXPECT_EQ(w.txtTypeID->Text(), u"1"_s);
    w.txtDescription->setText(u"X-Ray Section"_s);
    w.txtRevenueID->setText(u"XR"_s);
    w.txtForm->setText(u"XRAY"_s);
    w.txtSuffix->setText(u"X"_s);
    w.chkActive->setValue(forms::vbUnchecked);
    w.cmdSave->click();
    ASSERT_TRUE(stored(1));
    EXPECT_EQ(stored(1)->active, u"0"_s);
    EXPECT_EQ(w.grdRevenues->TextMatrix(1, 4), u"XR"_s);
}

// Calls the search directly, without a window. The codes are compared in order, and the revenues
// were inserted as XR, CT, CL, US, so the result has to be sorted. In this data the order by code
// and the order by name agree.
TEST_P(frmRevenueSettingTest, RevenueSearch)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList codes;
    };
    // The percent case tells a plain character from a wildcard: as a LIKE pattern it would match
    // all four active revenues, but no name contains it, so nothing is found. Supplies occurs only
    // in the inactive LB.
    const Case cases[] = {
        {"name contains the text, any case", u"scan"_s, {u"CT"_s}},
        {"code begins with the text", u"cl"_s, {u"CL"_s}},
        {"an apostrophe searches for the stored back-tick", u"O'Neil"_s, {u"US"_s}},
        {"percent and underscore are plain characters", u"%"_s, {}},
        {"inactive revenues are never offered", u"supplies"_s, {}},
        {"empty text: every active revenue", QString(), {u"CL"_s, u"CT"_s, u"US"_s, u"XR"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList codes;
        for (const auto &row : RevenueSettings::SearchRevenues(db(), c.text)) {
            codes << row[u"RevenueID"_s].toText();
        }
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_P(frmRevenueSettingTest, KeysMoveOnAndCodesAreUpperCasedWhenLeft)
{
    frmRevenueSetting w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.load();
    w.txtForm->setFocus();
    type(w.txtForm, u"ctscan"_s);
    // Enter does two things here: it moves the focus to the revenue ID, and leaving the form box
    // turns ctscan into CTSCAN.
    pressEnter(w.txtForm);
    EXPECT_EQ(QApplication::focusWidget(), w.txtRevenueID) << "Enter moves on as Tab";
    EXPECT_EQ(w.txtForm->Text(), u"CTSCAN"_s);
    w.txtSectionName->setFocus();
    pressEnter(w.txtSectionName);
    EXPECT_EQ(QApplication::focusWidget(), w.txtDescription);
    w.txtSuffix->setFocus();
    type(w.txtSuffix, u"s"_s);
    // Moving the focus by other means than Enter also upper-cases the code, so the conversion
    // hangs on leaving the box and not on the key.
    w.txtDescription->setFocus();
    EXPECT_EQ(w.txtSuffix->Text(), u"S"_s);

    // Active and the department-code box.
    w.chkDepartmenCode->setValue(forms::vbChecked);
    w.chkActive->setValue(forms::vbUnchecked);
    EXPECT_EQ(w.chkDepartmenCode->Value(), forms::vbUnchecked);
    EXPECT_FALSE(w.chkDepartmenCode->isEnabled());
    // Ticking Active again makes the department-code box usable but does not bring its tick back.
    // The user has to choose it anew.
    w.chkActive->setValue(forms::vbChecked);
    EXPECT_TRUE(w.chkDepartmenCode->isEnabled());
    EXPECT_EQ(w.chkDepartmenCode->Value(), forms::vbUnchecked);
}

// Only the text 1 counts as ticked. Empty text and Y, which might be read as yes, leave both boxes
// unticked, as 0 does. Active and Common get the same value in each case, so one expectation
// covers both.
TEST_P(frmRevenueSettingTest, AListCellOfExactlyOneTicksTheBoxes)
{
    struct Case
    {
        QString cell;
        int ticked;
    };
    const Case cases[] = {{u"1"_s, forms::vbChecked},
                          {u"0"_s, forms::vbUnchecked},
                          {u""_s, forms::vbUnchecked},
                          {u"Y"_s, forms::vbUnchecked}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        db().execute(u"UPDATE radiology.tbRadiologyRevenues SET Active = ?, Common = ?"
                     u" WHERE Gtype = 1"_s,
                     {c.cell, c.cell});
        // A new window for each case, so that its list is read after the update.
        frmRevenueSetting w;
        w.load();
        editRow(w, u"1"_s);
        EXPECT_EQ(w.chkActive->Value(), c.ticked);
        EXPECT_EQ(w.chkCommon->Value(), c.ticked);
    }
}

// A failure of the save leaves nothing half written and the user's entries in
// place: a pick while editing may give a section a code another section holds.
TEST_P(frmRevenueSettingTest, AFailedSaveWritesNothingAndKeepsTheEntries)
{
    frmRevenueSetting w;
    w.load();
    editRow(w, u"2"_s);
    // Editing skips the comparison with the list, so this duplicate gets as far as the database:
    // section 1 already holds XR.
    w.txtRevenueID->setText(u"XR"_s); // as a pick of the X-ray revenue would
    w.chkDepartmenCode->setValue(forms::vbChecked);
    // The wording of the database error is left open. The icon and title below identify the kind
    // of message.
    m_prompts.expectContaining(QString());
    w.cmdSave->click();
    ASSERT_EQ(m_prompts.shown().size(), 1);
    EXPECT_EQ(m_prompts.shown().first().icon(), forms::vbCritical);
    EXPECT_EQ(m_prompts.shown().first().title, u" RIS Modality Setting Form"_s);
    EXPECT_EQ(w.txtRevenueID->Text(), u"XR"_s);
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(stored(2)->revenueId, u"CT"_s);
    // The department-code box was ticked, so the save had two tables to write. Neither the section
    // nor the revenue may show a change.
    EXPECT_EQ(departmentCode(u"XR"_s), u""_s);
}

// Two workstations: a section added here never overwrites one the other added
// under the same type ID since New, and an edit over the other's change is
// refused.
TEST_P(frmRevenueSettingTest, SavesNeverOverwriteAnotherWorkstationsSection)
{
    frmRevenueSetting w;
    w.load();
    w.cmdAdd->click();
    ASSERT_EQ(w.txtTypeID->Text(), u"3"_s);
    // Stands in for the other workstation, which takes type ID 3 after this window was offered it
    // but before it saves.
    RevenueSettings::SaveSection(
        db(),
        {u"3"_s, u"MRI"_s, u"MR"_s, u"MRI"_s, {}, u"MRI"_s, u"N"_s, u"1"_s, u"0"_s, {}},
        true,
        false);
    w.txtDescription->setText(u"Cardiac Cath Laboratory"_s);
    w.txtRevenueID->setText(u"CL"_s);
    w.txtForm->setText(u"CATH"_s);
    w.txtSuffix->setText(u"C"_s);
    w.cmdSave->click();
    // The ID shown after New is only a proposal. The other section keeps 3 and this one is stored
    // under 4.
    EXPECT_EQ(stored(3)->revenueId, u"MR"_s);
    ASSERT_TRUE(stored(4));
    EXPECT_EQ(stored(4)->revenueId, u"CL"_s);

    editRow(w, u"1"_s);
    // The change has to come after editRow: the window then still holds the section as it was
    // loaded, and the save finds that the stored row no longer matches.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET SectionName = 'Their name'"
                 u" WHERE Gtype = 1"_s);
    w.txtSectionName->setText(u"My name"_s);
    m_prompts.expectContaining(u"changed on another workstation"_s);
    w.cmdSave->click();
    EXPECT_EQ(stored(1)->sectionName, u"Their name"_s);
    // After the refusal the box keeps the user's text while the table keeps the other
    // workstation's.
    EXPECT_EQ(w.txtSectionName->Text(), u"My name"_s);
}

// After Save and after Cancel the window stands as its load leaves it: a
// department-code choice made for one section is not carried into the next
// save, nothing is being added and the list is in view.
TEST_P(frmRevenueSettingTest, SettingsRestingStateAfterSaveAndCancelIsTheLoads)
{
    // The reference is a window that was only loaded. Comparing with it, instead of with fixed
    // values, keeps the test valid if the load's defaults change.
    frmRevenueSetting fresh;
    fresh.load();
    const auto state = [](frmRevenueSetting &w) {
        return QStringList{QString::number(w.chkDepartmenCode->Value()),
                           w.chkDepartmenCode->isEnabled() ? u"enabled"_s : u"disabled"_s,
                           w.isAdding() ? u"adding"_s : u"not adding"_s,
                           w.isPickPanelShown() ? u"pick panel"_s : u"list"_s};
    };
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "Save" : "Cancel");
        frmRevenueSetting w;
        w.load();
        w.cmdAdd->click();
        // Editing starts while an add is still open. Together with the ticked box and the open
        // pick panel, this moves the window away from its resting state, so Save and Cancel have
        // something to reset.
        editRow(w, u"1"_s);
        w.chkDepartmenCode->setValue(forms::vbChecked);
        pressEnter(w.txtDescription);
        ASSERT_TRUE(w.isPickPanelShown());
        (save ? w.cmdSave : w.cmdCancel)->click();
        expectIdleAndEmpty(w);
        EXPECT_EQ(state(w), state(fresh));
    }
    // Written by the Save pass. It shows that the ticked box really took effect there before it
    // was reset.
    EXPECT_EQ(departmentCode(u"XR"_s), u"XR"_s) << "the ticked box's save still updates";
}

class ModalitySettingsRaceTest : public frmRevenueSettingTest
{
protected:
    // Asks the fixture for a database that separate connections can open by its location, as the
    // two savers below do.
    bool shareable() const override { return true; }
};

// Two workstations save the same modality settings at once: the second edit
// of a section finds the first one's change and is refused, and two new
// sections never share a type ID; the first save always stays.
TEST_P(ModalitySettingsRaceTest, TwoWorkstationsSaveOneSetUpOfModalitySettings)
{
    const QString location = sharedLocation();
    using Entry = RevenueSettings::SectionEntry;
    // The section as both workstations saw it before either saved. Both edits pass it along as the
    // last argument, and a save is refused when the stored row no longer equals it.
    const auto loaded = RevenueSettings::StoredSection(db(), u"1"_s);
    ASSERT_TRUE(loaded);
    const auto named = [&loaded](const QString &name) {
        Entry e = *loaded;
        e.sectionName = name;
        return e;
    };
    bool editRefused = false;
    ASSERT_TRUE(testsupport::saveWhileAnotherHolds(
        location,
        [&](db::Connection &b) {
            RevenueSettings::SaveSection(b, named(u"Their name"_s), false, false, loaded);
        },
        [&](db::Connection &a) {
            // The refusal arrives as an exception and is caught inside the callback, so the race
            // helper can finish. If both saves succeed, editRefused stays false and the check
            // below fails.
            try {
                RevenueSettings::SaveSection(a, named(u"My name"_s), false, false, loaded);
            } catch (const db::Error &e) {
                // The text is checked as well, so another database error, such as a lock timeout,
                // is not taken for the expected refusal.
                editRefused = QString::fromUtf8(e.what()).contains(u"another workstation"_s);
            }
        }));
    EXPECT_TRUE(editRefused) << "both edits reported success";
    EXPECT_EQ(stored(1)->sectionName, u"Their name"_s);

    // Both new sections ask for type ID 3 but have different revenues, so the type ID is the only
    // thing they compete for.
    const Entry mri{u"3"_s, u"MRI"_s, u"MR"_s, u"MRI"_s, {}, u"MRI"_s, u"N"_s, u"1"_s, u"0"_s, {}};
    const Entry cath{
        u"3"_s, u"Cath"_s, u"CL"_s, u"CATH"_s, {}, u"Cath"_s, u"C"_s, u"1"_s, u"0"_s, {}};
    QString cathTypeId;
    ASSERT_TRUE(testsupport::saveWhileAnotherHolds(
        location,
        [&](db::Connection &b) { RevenueSettings::SaveSection(b, mri, true, false); },
        [&](db::Connection &a) { cathTypeId = RevenueSettings::SaveSection(a, cath, true, false); }));
    // SaveSection returns the ID it really used, which may differ from the one passed in: Cath
    // asked for 3 and got 4.
    EXPECT_EQ(cathTypeId, u"4"_s);
    EXPECT_EQ(stored(3)->revenueId, u"MR"_s);
    ASSERT_TRUE(stored(4));
    EXPECT_EQ(stored(4)->revenueId, u"CL"_s);
    // Two seeded sections plus MRI and Cath, so neither add was lost or replaced the other.
    EXPECT_EQ(sectionCount(), 4);
}

RIS_INSTANTIATE_DB_TEST(frmRevenueSettingTest);
// Instantiated separately because a TEST_P belongs to the fixture class it names. This suite runs
// the race test alone and does not repeat the tests of its base class.
RIS_INSTANTIATE_DB_TEST(ModalitySettingsRaceTest);

} // namespace
