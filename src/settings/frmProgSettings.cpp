/*
 * Shows the access-settings catalogue in a grid and lets one entry at a time be added or changed.
 * A grid selection passes through takeCurrentRow into the fields, and a save sends those fields to
 * UserRightsData, returns to browsing and refills the list. Two members steer this: m_state
 * decides which buttons work and whether the grid may overwrite the fields, and m_taken tells that
 * the fields hold a real entry, which Edit requires. A save needs an administrator's approval
 * first.
 */
#include "settings/frmProgSettings.h"

#include "data/InputHelpers.h"
#include "data/StoredText.h"
#include "data/clsFunction.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "settings/UserRightsData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/Globals.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::CheckBox;
using forms::FlexGrid;
using forms::TextBox;

namespace {

// Indexed by grid column: 0 is the fixed column, 1 to 3 are the columns named by the constants
// below. The count must stay equal to setCols(4) and to the limit of both width loops.
constexpr int kWidths[] = {200, 1000, 2800, 1000};
constexpr int kColCode = 1;
constexpr int kColDescription = 2;
constexpr int kColStatus = 3;

void trail(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}

} // namespace

// buildLayout comes before the connections because the control pointers are null until it has run.
frmProgSettings::frmProgSettings(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmProgSettings"_s);
    setCaption(QString());
    buildLayout();
    on(cmdSearch, &QPushButton::clicked, &frmProgSettings::cmdSearch_Click);
    on(grdAccess, &FlexGrid::Click, &frmProgSettings::grdAccess_Click);
    on(grdAccess, &FlexGrid::RowColChange, &frmProgSettings::grdAccess_RowColChange);
    on(cmdAdd, &QPushButton::clicked, &frmProgSettings::cmdAdd_Click);
    on(cmdEdit, &QPushButton::clicked, &frmProgSettings::cmdEdit_Click);
    on(cmdSave, &QPushButton::clicked, &frmProgSettings::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmProgSettings::cmdClose_Click);
    resize(640, 520);
}

void frmProgSettings::buildLayout()
{
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    forms::colorscheme::markBand(Shape2);
    Label6 = new QLabel(u"Add/ Edit Program Settings"_s, Shape2);
    Label6->setObjectName(u"Label6"_s);
    forms::colorscheme::markBandText(Label6);
    auto *band = new QHBoxLayout(Shape2);
    band->addWidget(Label6);

    txtSearchText = new TextBox(this);
    txtSearchText->setObjectName(u"txtSearchText"_s);
    cmdSearch = new QPushButton(u"..."_s, this);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u" Search Text : "_s, this));
    search->addWidget(txtSearchText, 1);
    search->addWidget(cmdSearch);

    grdAccess = new FlexGrid(this);
    grdAccess->setObjectName(u"grdAccess"_s);
    grdAccess->setSelectionMode(forms::flexSelectionByRow);
    grdAccess->setCols(4);
    grdAccess->setFixedCols(1);
    for (int col = 0; col < 4; ++col) {
        grdAccess->setColWidth(col, kWidths[col]);
    }

    fmeProperties = new QGroupBox(this);
    fmeProperties->setObjectName(u"fmeProperties"_s);
    txtCode = new TextBox(fmeProperties);
    txtCode->setObjectName(u"txtCode"_s);
    // The number is the catalogue's: taken from the list or given by the save.
    txtCode->setLocked(true);
    txtDescription = new TextBox(fmeProperties);
    txtDescription->setObjectName(u"txtDescription"_s);
    chkStatus = new CheckBox(u"&Active"_s, fmeProperties);
    chkStatus->setObjectName(u"chkStatus"_s);
    auto *fields = new QGridLayout(fmeProperties);
    // clang-format off
    fields->addWidget(new QLabel(u" Code : "_s, fmeProperties),        0, 0); fields->addWidget(txtCode,        0, 1);
    fields->addWidget(new QLabel(u" Description :"_s, fmeProperties),  1, 0); fields->addWidget(txtDescription, 1, 1);
    fields->addWidget(new QLabel(u" Status : "_s, fmeProperties),      2, 0); fields->addWidget(chkStatus,      2, 1);
    // clang-format on

    const auto button = [this](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    cmdAdd = button(u"&Add"_s, u"cmdAdd"_s);
    cmdEdit = button(u"&Edit"_s, u"cmdEdit"_s);
    cmdSave = button(u"&Save"_s, u"cmdSave"_s);
    cmdClose = button(u"&Close"_s, u"cmdClose"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdSave, cmdClose}) {
        buttons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(search);
    layout->addWidget(grdAccess, 1);
    layout->addWidget(fmeProperties);
    layout->addLayout(buttons);
}

void frmProgSettings::Form_Load()
{
    ModFunc::LimitToColumns(
        appDb(), u"radiology"_s, u"tbRadioUserSettings"_s, {{txtDescription, u"Description"_s}});
    txtSearchText->clear();
    loadList();
    setState(State::Browsing);
    // setState opens the fields but never closes them, so the closed start has to be set here.
    fmeProperties->setEnabled(false);
    trail(u"Open Access Settings Form; "_s);
}

// Cancel is left as given, so unsaved typing does not hold up the closing.
void frmProgSettings::Form_Unload(int & /*Cancel*/)
{
    trail(u"Exit Access Settings Form; "_s);
}

void frmProgSettings::cmdSearch_Click()
{
    loadList();
}

// A search that finds nothing leaves the list as it was.
void frmProgSettings::loadList()
{
    const db::Rows rows = UserRightsData::SearchProgramAccess(appDb(), txtSearchText->Text());
    if (rows.isEmpty()) {
        return;
    }
    // While this is set, grdAccess_RowColChange ignores row changes raised by the refill. Without
    // it a refill could replace the fields, for example the number just shown by cmdSave_Click,
    // with whichever row becomes current.
    m_binding = true;
    grdAccess->Clear();
    grdAccess->bind(rows);
    for (int col = 0; col < 4; ++col) {
        grdAccess->setColWidth(col, kWidths[col]);
    }
    m_binding = false;
}

// Takes the current row even when the selection has not moved, so clicking the same entry again
// brings back its listed values over anything typed.
void frmProgSettings::grdAccess_Click()
{
    takeCurrentRow();
}

void frmProgSettings::grdAccess_RowColChange()
{
    if (!m_binding) {
        takeCurrentRow();
    }
}

// Copies the list's current entry into the fields, except while adding.
void frmProgSettings::takeCurrentRow()
{
    const int row = grdAccess->Row();
    // Row 0 is the heading, and a row outside the grid means there is no selection. While editing,
    // picking another row is allowed: the fields then hold that entry, and the save changes that
    // one.
    if (m_state == State::Adding || row < 1 || row >= grdAccess->Rows()) {
        return;
    }
    const QString code = grdAccess->TextMatrix(row, kColCode).trimmed();
    // A row without a code names no entry; the fields and m_taken keep what they had.
    if (code.isEmpty()) {
        return;
    }
    txtCode->setText(code);
    ModFunc::ShowWholeText(*txtDescription, grdAccess->TextMatrix(row, kColDescription));
    // Only A ticks the box; any other status, blank included, shows as inactive.
    chkStatus->setValue(grdAccess->TextMatrix(row, kColStatus).trimmed() == u"A"
                            ? forms::vbChecked
                            : forms::vbUnchecked);
    m_taken = true;
}

void frmProgSettings::cmdAdd_Click()
{
    txtCode->clear();
    txtDescription->clear();
    chkStatus->setValue(forms::vbChecked);
    // Nothing on screen is a catalogue entry any more. (NEW) only fills the locked code box until
    // the save returns a number.
    m_taken = false;
    setState(State::Adding);
    txtCode->setText(u"(NEW)"_s);
}

void frmProgSettings::cmdEdit_Click()
{
    // The click is logged before the check, so a refused edit leaves a trace too.
    trail(u"Click Edit; "_s);
    if (!m_taken) {
        forms::MsgBox(u"Please choose the entry to edit from the list."_s, forms::vbInformation);
        return;
    }
    setState(State::Editing);
}

void frmProgSettings::cmdSave_Click()
{
    if (m_state == State::Browsing) {
        return;
    }
    // A refusal returns with state and fields untouched, so the user can press Save again without
    // retyping.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    const bool adding = m_state == State::Adding;
    // State and fields change only after this returns, so if it throws, the window is still adding
    // or editing with the same entries.
    const int id = UserRightsData::SaveProgramSetting(appDb(),
                                                      adding,
                                                      txtCode->Text(),
                                                      txtDescription->Text(),
                                                      chkStatus->Value() == forms::vbChecked);
    forms::MsgBox(u"Record Successfully Added"_s, forms::vbInformation | forms::vbOKOnly);
    trail(u"Click Save; "_s);
    // After an add this replaces (NEW) with the new number. Together with m_taken it lets Edit
    // reopen the entry at once, without picking it from the list.
    txtCode->setText(QString::number(id));
    m_taken = true;
    setState(State::Browsing);
    loadList();
}

void frmProgSettings::cmdClose_Click()
{
    trail(u"Exit RADIOLOGY: Access Settings Form; "_s);
    unload();
}

// Browsing: Add and Edit usable, Save not; adding or editing: the reverse, with
// the fields open. The fields stay open after a save.
void frmProgSettings::setState(State state)
{
    m_state = state;
    const bool browsing = state == State::Browsing;
    cmdAdd->setEnabled(browsing);
    cmdEdit->setEnabled(browsing);
    cmdSave->setEnabled(!browsing);
    if (!browsing) {
        fmeProperties->setEnabled(true);
    }
}
