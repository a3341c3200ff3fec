// frmRevenueSetting: the modality settings window.
#include "buildfiles/frmRevenueSetting.h"

#include "data/InputHelpers.h"
#include "data/StoredText.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::CheckBox;
using forms::FlexGrid;
using forms::TextBox;

namespace {

// Widths in twips of the section list (its fixed column hidden) and the pick list.
constexpr int kListWidths[] = {0, 500, 2000, 800, 800, 800, 2000, 800, 800, 800, 800, 800};
// The places match the kPick constants below: 1000 for the revenue ID, 3000 for the item name and
// 1000 for the location ID.
constexpr int kPickWidths[] = {100, 1000, 3000, 1000};

// Columns of the section list.
constexpr int kColTypeId = 1;
// These numbers have to follow the column order of the rows from RevenueSettings::LoadSections,
// counted after the fixed column 0. Column 7 has a width but no constant, as nothing here reads
// it.
constexpr int kColDescription = 2;
constexpr int kColForm = 3;
constexpr int kColRevenueId = 4;
constexpr int kColDeptNum = 5;
constexpr int kColSectionName = 6;
constexpr int kColSuffix = 8;
constexpr int kColActive = 9;
constexpr int kColCommon = 10;
constexpr int kColLocationId = 11;

// Columns of the pick list.
constexpr int kPickRevenueId = 1;
constexpr int kPickItemName = 2;
constexpr int kPickLocationId = 3;

// N comes from the array itself, so the widths and the column count can't drift apart. The grid
// only grows: with 12 widths a grid of 4 columns gets 12, while one of 15 keeps its last three
// columns and their widths.
template <std::size_t N> void setWidths(FlexGrid *grid, const int (&twips)[N])
{
    if (grid->Cols() < int(N)) {
        grid->setCols(int(N));
    }
    for (std::size_t c = 0; c < N; ++c) {
        grid->setColWidth(int(c), twips[c]);
    }
}

// Gives the box in the "1" or "0" form in which grdRevenues_DblClick reads the list's flags.
QString flag(const CheckBox *box)
{
    return box->Value() == forms::vbChecked ? u"1"_s : u"0"_s;
}

} // namespace

frmRevenueSetting::frmRevenueSetting(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRevenueSetting"_s);
    setCaption(u" RIS Modality Setting Form"_s);
    // The controls have to exist before connectHandlers, which passes their pointers on.
    buildLayout();
    connectHandlers();
    resize(920, 640);
}

// ---- layout

void frmRevenueSetting::buildLayout()
{
    lblHeading = new QLabel(this);
    lblHeading->setObjectName(u"lblHeading"_s);
    QFont headingFont = lblHeading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    lblHeading->setFont(headingFont);

    grdRevenues = new FlexGrid(this);
    grdRevenues->setObjectName(u"grdRevenues"_s);
    grdRevenues->setSelectionMode(forms::flexSelectionByRow);
    setWidths(grdRevenues, kListWidths);

    // The section list and the pick panel are two pages of one stack, so one covers the other. The
    // list is added first and is therefore the page shown at the start.
    m_listArea = new QStackedWidget(this);
    m_listArea->addWidget(grdRevenues);
    m_listArea->addWidget(buildPickPanel());

    fraEntry = buildEntryPanel();

    cmdAdd = new QPushButton(u"New"_s, this);
    cmdAdd->setObjectName(u"cmdAdd"_s);
    cmdSave = new QPushButton(u"Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdCancel = new QPushButton(u"Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    // Cancel has to work from a half-filled field, so clicking it doesn't call for that field's
    // validation.
    forms::setCausesValidation(cmdCancel, false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdAdd, cmdSave, cmdCancel}) {
        b->setMinimumWidth(forms::twipsToPixels(1200, this));
        buttons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(m_listArea, 1);
    layout->addWidget(fraEntry);
    layout->addLayout(buttons);
}

QGroupBox *frmRevenueSetting::buildEntryPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(u"fraEntry"_s);
    // Locked boxes are filled by code only: the type ID by New or a double-click on the list, the
    // revenue ID and location ID by the pick panel or that double-click.
    const auto box = [panel](const QString &name, bool locked) {
        auto *t = new TextBox(panel);
        t->setObjectName(name);
        t->setLocked(locked);
        return t;
    };
    // Created in the order Enter and Tab move through them.
    txtTypeID = box(u"txtTypeID"_s, true);
    txtDescription = box(u"txtDescription"_s, false);
    txtForm = box(u"txtForm"_s, false);
    txtRevenueID = box(u"txtRevenueID"_s, true);
    txtSysDeptID = box(u"txtSysDeptID"_s, false);
    txtSectionName = box(u"txtSectionName"_s, false);
    txtSuffix = box(u"txtSuffix"_s, false);
    chkActive = new CheckBox(u"Active"_s, panel);
    chkActive->setObjectName(u"chkActive"_s);
    chkActive->setValue(forms::vbChecked);
    chkCommon = new CheckBox(u"Common"_s, panel);
    chkCommon->setObjectName(u"chkCommon"_s);
    chkCommon->setToolTip(u"Item/s to be displayed upon system start-up."_s);
    txtLocationID = box(u"txtLocationID"_s, true);
    chkDepartmenCode
        = new CheckBox(u"Update tbcorevenuecode.DEPARTMENTCODE same as RevenueID"_s, panel);
    chkDepartmenCode->setObjectName(u"chkDepartmenCode"_s);
    chkDepartmenCode->setToolTip(u"Grouping for RevenueIDs per DepartmenCode"_s);

    const auto label = [panel](const QString &text) { return new QLabel(text, panel); };
    auto *grid = new QGridLayout(panel);
    // clang-format off
    grid->addWidget(label(u"Type ID : "_s),      0, 0); grid->addWidget(txtTypeID,      0, 1);
    grid->addWidget(label(u"Description : "_s),  1, 0); grid->addWidget(txtDescription, 1, 1, 1, 3);
    grid->addWidget(label(u"Form : "_s),         2, 0); grid->addWidget(txtForm,        2, 1);
    grid->addWidget(label(u"RevenueID : "_s),    2, 2); grid->addWidget(txtRevenueID,   2, 3);
    grid->addWidget(label(u"U.M.DeptID : "_s),   3, 0); grid->addWidget(txtSysDeptID,   3, 1);
    grid->addWidget(label(u"Section Name : "_s), 3, 2); grid->addWidget(txtSectionName, 3, 3);
    grid->addWidget(label(u"Suffix : "_s),       4, 0); grid->addWidget(txtSuffix,      4, 1);
    grid->addWidget(label(u"Loc. ID :"_s),       4, 2); grid->addWidget(txtLocationID,  4, 3);
    grid->addWidget(chkActive,                   5, 1); grid->addWidget(chkCommon,      5, 3);
    grid->addWidget(chkDepartmenCode,            6, 1, 1, 3);
    // clang-format on
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

QGroupBox *frmRevenueSetting::buildPickPanel()
{
    // This panel sets its own member, because its children and showPickPanel use it, whereas
    // buildEntryPanel leaves fraEntry to its caller.
    fraRevenues = new QGroupBox(u"Revenues"_s, this);
    fraRevenues->setObjectName(u"fraRevenues"_s);
    txtRevenueSearch = new TextBox(fraRevenues);
    txtRevenueSearch->setObjectName(u"txtRevenueSearch"_s);
    grdAddRevenue = new FlexGrid(fraRevenues);
    grdAddRevenue->setObjectName(u"grdAddRevenue"_s);
    grdAddRevenue->setSelectionMode(forms::flexSelectionByRow);
    setWidths(grdAddRevenue, kPickWidths);
    auto *layout = new QVBoxLayout(fraRevenues);
    layout->addWidget(txtRevenueSearch);
    layout->addWidget(grdAddRevenue, 1);
    return fraRevenues;
}

void frmRevenueSetting::connectHandlers()
{
    on(grdRevenues, &FlexGrid::DblClick, &frmRevenueSetting::grdRevenues_DblClick);
    on(cmdAdd, &QPushButton::clicked, &frmRevenueSetting::cmdAdd_Click);
    on(cmdSave, &QPushButton::clicked, &frmRevenueSetting::cmdSave_Click);
    on(cmdCancel, &QPushButton::clicked, &frmRevenueSetting::cmdCancel_Click);
    on(txtDescription, &TextBox::KeyPress, &frmRevenueSetting::txtDescription_KeyPress);
    on(txtRevenueSearch, &TextBox::Change, &frmRevenueSetting::txtRevenueSearch_Change);
    on(txtRevenueSearch, &TextBox::KeyPress, &frmRevenueSetting::txtRevenueSearch_KeyPress);
    on(txtRevenueSearch, &TextBox::KeyDown, &frmRevenueSetting::txtRevenueSearch_KeyDown);
    on(grdAddRevenue, &FlexGrid::DblClick, &frmRevenueSetting::grdAddRevenue_DblClick);
    // These boxes share one handler that moves on at Enter. Description and Section Name are left
    // out because Enter does something else there: it opens the pick panel or goes back to
    // Description.
    for (TextBox *t : {txtTypeID, txtForm, txtRevenueID, txtSuffix, txtSysDeptID}) {
        on(t, &TextBox::KeyPress, &frmRevenueSetting::txtNext_KeyPress);
    }
    on(txtSectionName, &TextBox::KeyPress, &frmRevenueSetting::txtSectionName_KeyPress);
    on(txtForm, &TextBox::LostFocus, &frmRevenueSetting::txtForm_LostFocus);
    on(txtRevenueID, &TextBox::LostFocus, &frmRevenueSetting::txtRevenueID_LostFocus);
    on(txtSuffix, &TextBox::LostFocus, &frmRevenueSetting::txtSuffix_LostFocus);
    on(chkActive, &CheckBox::Click, &frmRevenueSetting::chkActive_Click);
}

// ---- load, the list and the state

void frmRevenueSetting::Form_Load()
{
    // Each box is paired with the column its text belongs to; two of the names differ from the
    // captions, U.M.DeptID being DeptNum and Suffix being RefNumSuffix.
    ModFunc::LimitToColumns(appDb(),
                            u"radiology"_s,
                            u"tbRadiologyRevenues"_s,
                            {{txtDescription, u"Description"_s},
                             {txtForm, u"Form"_s},
                             {txtRevenueID, u"RevenueID"_s},
                             {txtSysDeptID, u"DeptNum"_s},
                             {txtSectionName, u"SectionName"_s},
                             {txtSuffix, u"RefNumSuffix"_s}});
    lblHeading->setText(u"Add a Revenue Code"_s);
    loadList();
    m_adding = false;
    setIdle(true);
    chkDepartmenCode->setValue(forms::vbUnchecked);
}

// Called at load and after each save. When there are no sections the grid stays cleared and
// nothing is bound, so cmdSave_Click can't count on a filled first row and tests for it.
void frmRevenueSetting::loadList()
{
    setWidths(grdRevenues, kListWidths);
    grdRevenues->Clear();
    const auto rows = RevenueSettings::LoadSections(appDb());
    if (!rows.isEmpty()) {
        grdRevenues->bind(rows);
    }
}

// Idle means no entry is open: New is enabled, Save and Cancel are not. A double-click on the list
// opens an entry in either state.
void frmRevenueSetting::setIdle(bool idle)
{
    cmdAdd->setEnabled(idle);
    cmdSave->setEnabled(!idle);
    cmdCancel->setEnabled(!idle);
}

// Ends an entry but leaves the buttons alone, so both callers follow it with setIdle(true). It
// also drops m_loaded and m_adding, which a save must have used by then.
void frmRevenueSetting::clearEntry()
{
    for (TextBox *t : {txtTypeID,
                       txtDescription,
                       txtForm,
                       txtRevenueID,
                       txtSysDeptID,
                       txtSectionName,
                       txtSuffix,
                       txtLocationID}) {
        t->clear();
    }
    chkActive->setValue(forms::vbChecked);
    chkCommon->setValue(forms::vbUnchecked);
    m_loaded.reset();
    // After Save and Cancel the window stands as its load leaves it: no
    // department-code choice carried into the next save, no section being
    // added, the list in view.
    chkDepartmenCode->setValue(forms::vbUnchecked);
    m_adding = false;
    showPickPanel(false);
}

RevenueSettings::SectionEntry frmRevenueSetting::entryFromFields() const
{
    // The values fill SectionEntry by position, with the revenue ID before the form although the
    // list shows the form first. Two swapped texts would still compile, so keep this order and the
    // one in grdRevenues_DblClick the same.
    return {txtTypeID->Text(),
            txtDescription->Text(),
            txtRevenueID->Text(),
            txtForm->Text(),
            txtSysDeptID->Text(),
            txtSectionName->Text(),
            txtSuffix->Text(),
            flag(chkActive),
            flag(chkCommon),
            txtLocationID->Text()};
}

// ---- New, Edit, Save, Cancel

void frmRevenueSetting::cmdAdd_Click()
{
    // If the query gives no row, numbering starts at 1.
    const auto next = RevenueSettings::NextTypeId(appDb());
    txtTypeID->setText(next ? (*next)[u"CountMax"_s].toText() : u"1"_s);
    m_adding = true;
    // A new section has no earlier row to compare with, so a row left from a double-click must not
    // reach SaveSection.
    m_loaded.reset();
    txtDescription->setFocus();
    setIdle(false);
}

// Opens the current row for editing. The same cells go into the boxes, where the user may change
// them, and into m_loaded, which stays as the list showed them until the entry ends.
void frmRevenueSetting::grdRevenues_DblClick()
{
    const int r = grdRevenues->Row();
    const auto cell = [this, r](int c) { return grdRevenues->TextMatrix(r, c); };
    txtTypeID->setText(cell(kColTypeId));
    ModFunc::ShowWholeText(*txtDescription, cell(kColDescription));
    ModFunc::ShowWholeText(*txtForm, cell(kColForm));
    ModFunc::ShowWholeText(*txtRevenueID, cell(kColRevenueId));
    ModFunc::ShowWholeText(*txtSysDeptID, cell(kColDeptNum));
    ModFunc::ShowWholeText(*txtSectionName, cell(kColSectionName));
    ModFunc::ShowWholeText(*txtSuffix, cell(kColSuffix));
    ModFunc::ShowWholeText(*txtLocationID, cell(kColLocationId));
    // Only "1" ticks a box; "0", an empty cell or other text leaves it clear. m_loaded below takes
    // the cell's own text instead, so an empty flag stays empty there and doesn't become "0".
    chkActive->setValue(cell(kColActive) == u"1"_s ? forms::vbChecked : forms::vbUnchecked);
    chkCommon->setValue(cell(kColCommon) == u"1"_s ? forms::vbChecked : forms::vbUnchecked);
    m_loaded = RevenueSettings::SectionEntry{cell(kColTypeId),
                                             cell(kColDescription),
                                             cell(kColRevenueId),
                                             cell(kColForm),
                                             cell(kColDeptNum),
                                             cell(kColSectionName),
                                             cell(kColSuffix),
                                             cell(kColActive),
                                             cell(kColCommon),
                                             cell(kColLocationId)};
    // Also turns an entry begun with New into an edit, so the duplicate check in cmdSave_Click is
    // skipped: the edited row is itself in the list with its own code.
    m_adding = false;
    setIdle(false);
}

// Checks the entry, saves it and returns the window to idle. Each refusal returns before anything
// is cleared, so the user can correct the entry and press Save again.
void frmRevenueSetting::cmdSave_Click()
{
    // Required fields, focused in this order when empty.
    const std::pair<TextBox *, QString> required[] = {{txtDescription, txtDescription->Text()},
                                                      {txtRevenueID, txtRevenueID->Text()},
                                                      {txtForm, txtForm->Text()},
                                                      {txtSuffix, txtSuffix->Text()}};
    for (const auto &[box, text] : required) {
        // Blanks alone count as empty. The loop stops at the first missing field, so with both
        // Form and Suffix empty the message comes once and Form gets the focus.
        if (text.trimmed().isEmpty()) {
            forms::MsgBox(
                u"Fields: Description, Revenue ID, Form, and Suffix are required to save data."_s,
                forms::vbInformation);
            box->setFocus();
            return;
        }
    }
    // A new section may not take a revenue code the list already holds.
    if (m_adding && grdRevenues->Rows() > grdRevenues->FixedRows()
        && !grdRevenues->TextMatrix(grdRevenues->FixedRows(), kColTypeId).trimmed().isEmpty()) {
        // The condition above keeps the loop to a list with real rows: one whose first row has no
        // type ID counts as empty, and any code may then be added.
        const QString code = txtRevenueID->Text().trimmed();
        for (int r = grdRevenues->FixedRows(); r < grdRevenues->Rows(); ++r) {
            if (grdRevenues->TextMatrix(r, kColRevenueId) == code) {
                forms::MsgBox(txtRevenueID->Text() + u" is already added in the Revenue List."_s,
                              forms::vbInformation);
                return;
            }
        }
    }
    // This call has to come before clearEntry, which empties the boxes, unticks the
    // department-code choice and resets m_adding and m_loaded, all of which are passed here.
    RevenueSettings::SaveSection(appDb(),
                                 entryFromFields(),
                                 m_adding,
                                 chkDepartmenCode->Value() == forms::vbChecked,
                                 m_loaded);
    clearEntry();
    // The list is read again so that it shows the saved section and the next duplicate check
    // compares with its code.
    loadList();
    setIdle(true);
}

void frmRevenueSetting::cmdCancel_Click()
{
    // Nothing was written, so the list needs no reload. This also closes the pick panel if it is
    // open.
    clearEntry();
    setIdle(true);
}

// ---- the revenue pick panel

bool frmRevenueSetting::isPickPanelShown() const
{
    // The stack itself is asked, so there is no separate flag to keep in step with showPickPanel.
    return m_listArea->currentWidget() == fraRevenues;
}

void frmRevenueSetting::showPickPanel(bool shown)
{
    // The two pages are of different classes, so one side is cast to QWidget to give the
    // conditional expression a common type.
    m_listArea->setCurrentWidget(shown ? static_cast<QWidget *>(fraRevenues) : grdRevenues);
}

// Runs a query for every change of the search text, and again on Enter. The old rows are cleared
// first, so results of an earlier search don't stay behind.
void frmRevenueSetting::searchRevenues()
{
    grdAddRevenue->Clear();
    grdAddRevenue->bind(RevenueSettings::SearchRevenues(appDb(), txtRevenueSearch->Text()));
}

void frmRevenueSetting::txtDescription_KeyPress(int &KeyAscii)
{
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    // Enter is used up here, so it isn't handled further as a typed character.
    KeyAscii = 0;
    setWidths(grdAddRevenue, kPickWidths);
    showPickPanel(true);
    txtRevenueSearch->setText(txtDescription->Text()); // a changed text searches by itself
    // Needed when the description equals the text of the last search: setting an equal text brings
    // no change, and the panel would open with its old rows. After a different text the search
    // simply runs twice.
    searchRevenues();
}

void frmRevenueSetting::txtRevenueSearch_Change()
{
    searchRevenues();
}

void frmRevenueSetting::txtRevenueSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        searchRevenues();
    }
}

void frmRevenueSetting::txtRevenueSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Lets the user go from the search box into the results without the mouse. It is done on
    // KeyDown because arrow keys give no character for KeyPress.
    if (KeyCode == forms::vbKeyDown) {
        grdAddRevenue->setFocus();
    }
}

void frmRevenueSetting::grdAddRevenue_DblClick()
{
    const int r = grdAddRevenue->Row();
    if (r < grdAddRevenue->FixedRows()
        || grdAddRevenue->TextMatrix(r, kPickRevenueId).trimmed().isEmpty()) {
        return; // the empty row of a search that found nothing: nothing to pick
    }
    // The typed description served as search text and is now replaced by the item's own name. The
    // revenue ID and location ID come from the same row, so the three belong together; the other
    // boxes keep what they hold.
    ModFunc::ShowWholeText(*txtDescription, grdAddRevenue->TextMatrix(r, kPickItemName));
    ModFunc::ShowWholeText(*txtRevenueID, grdAddRevenue->TextMatrix(r, kPickRevenueId));
    ModFunc::ShowWholeText(*txtLocationID, grdAddRevenue->TextMatrix(r, kPickLocationId));
    showPickPanel(false);
    fraEntry->show();
}

// ---- keys, case and the Active box

void frmRevenueSetting::txtNext_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        // Follows the order in which buildEntryPanel created the boxes: Enter in Form goes to
        // RevenueID, and from there to U.M.DeptID.
        focusNextChild();
    }
}

void frmRevenueSetting::txtSectionName_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        // Closes the round made with Enter: the next Enter, now in Description, opens the pick
        // panel.
        txtDescription->setFocus();
    }
}

void frmRevenueSetting::txtForm_LostFocus()
{
    // Upper case is applied when the focus leaves and not at each key, because setting the text
    // while the user types would disturb the cursor. A typed "ct" becomes "CT".
    txtForm->setText(txtForm->Text().toUpper());
}

void frmRevenueSetting::txtRevenueID_LostFocus()
{
    // The box is locked, so this acts on a code put there by the list or the pick panel, once the
    // focus has passed through it.
    txtRevenueID->setText(txtRevenueID->Text().toUpper());
}

void frmRevenueSetting::txtSuffix_LostFocus()
{
    txtSuffix->setText(txtSuffix->Text().toUpper());
}

void frmRevenueSetting::chkActive_Click()
{
    // The department code may be updated only for an active section, and any
    // change of Active undoes that choice.
    chkDepartmenCode->setValue(forms::vbUnchecked);
    // Unticking Active leaves the department-code box clear and disabled; ticking it again enables
    // the box, but the user has to choose it anew.
    chkDepartmenCode->setEnabled(chkActive->Value() == forms::vbChecked);
}
