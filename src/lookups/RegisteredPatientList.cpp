/*
 * Builds and runs a dialog that lists patients for a search text and hands back one picked code.
 * The constructor lays out the controls and wires their signals; startLoad then resets the pick
 * and the search fields. LoadPatientList asks the derived window's listRows for the rows and lets
 * its FormatGrid dress the grid. Return in the search box or a click on the check box runs the
 * list again, and pick() stores the chosen code and closes the window.
 */
#include "lookups/RegisteredPatientList.h"

#include "data/InputHelpers.h"
#include "lookups/BusyPointer.h"
#include "lookups/PickButtons.h"
#include "lookups/SchemeColors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace lookups {

RegisteredPatientList::RegisteredPatientList(const QString &name,
                                             const QString &heading,
                                             QWidget *parent)
    : Form(parent)
{
    setObjectName(name);
    setCaption(u"Registered Outpatients"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Shape2 = addBand(this, Label6, heading);

    auto *searchLabel = lblLabel.add(new QLabel(u"Search"_s, this), 1);
    searchLabel->setObjectName(u"lblLabel"_s);
    cmbSearch = new forms::ComboBox(this);
    cmbSearch->setObjectName(u"cmbSearch"_s);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    auto *search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(cmbSearch);
    search->addWidget(txtSearch, 1);

    Frame1 = new QGroupBox(u"Patient List"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    chkCurrent = new forms::CheckBox(u"Current Registration Only"_s, Frame1);
    chkCurrent->setObjectName(u"chkCurrent"_s);
    // Ticked before the signals are connected further down, so the default starts no search. A
    // search from here would reach listRows, which is pure virtual while this constructor runs.
    chkCurrent->setChecked(true);
    grdTable = new FlexGrid(Frame1);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    auto *list = new QVBoxLayout(Frame1);
    list->addWidget(chkCurrent);
    list->addWidget(grdTable, 1);

    m_buttons = addPickButtons(this, cmdSelect, cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(search);
    layout->addWidget(Frame1, 1);
    layout->addLayout(m_buttons);
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and the window opens at
    // about 633 by 467 pixels.
    resize(forms::twipsToPixels(9500, this), forms::twipsToPixels(7000, this));

    // cmdSelect_Click is pure virtual in this class; a call through the member pointer reaches the
    // derived window's override.
    on(cmdSelect, &QPushButton::clicked, &RegisteredPatientList::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &RegisteredPatientList::cmdClose_Click);
    on(chkCurrent, &forms::CheckBox::Click, &RegisteredPatientList::chkCurrent_Click);
    on(txtSearch, &TextBox::KeyPress, &RegisteredPatientList::txtSearch_KeyPress);
    on(txtSearch, &TextBox::KeyDown, &RegisteredPatientList::txtSearch_KeyDown);
    on(grdTable, &FlexGrid::DblClick, &RegisteredPatientList::grdTable_DblClick);
    on(grdTable, &FlexGrid::KeyPress, &RegisteredPatientList::grdTable_KeyPress);
}

void RegisteredPatientList::startLoad()
{
    if (gColorScheme) {
        paintBackground(this, u"BackColor"_s);
        paintBand(Shape2, Label6);
    }
    // Drops the pick of an earlier load, so a window that is closed without a choice reports none.
    m_valid = false;
    m_resultCode.clear();
    // Emptied first, or a second load would add the search kinds again. The order of the two items
    // matters: their index is what LoadPatientList sends, 0 for the last name and 1 for the
    // admission number.
    cmbSearch->Clear();
    cmbSearch->AddItem(u"Last Name"_s);
    cmbSearch->AddItem(u"Admission #"_s);
    cmbSearch->setListIndex(0);
    txtSearch->setText(m_patientRecord);
}

void RegisteredPatientList::Form_Activate()
{
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

void RegisteredPatientList::LoadPatientList()
{
    const BusyPointer busy;
    const QString current = chkCurrent->Value() == forms::vbChecked ? u"1"_s : u"0"_s;
    // A negative index, as when no item is chosen, becomes 0 and so searches by last name.
    const QString searchBy = QString::number(std::max(0, cmbSearch->ListIndex()));
    // The rows are fetched before the grid is touched, so if listRows throws the previous list
    // stays on show.
    const db::Rows rows = listRows(current, searchBy, txtSearch->Text());
    if (rows.isEmpty()) {
        grdTable->Clear();
        grdTable->setRows(2);
        FormatGrid();
        return;
    }
    // Redrawing is held back until the rows are bound and formatted; it has to be switched on
    // again afterwards for the new list to show.
    grdTable->setRedraw(false);
    grdTable->bind(rows);
    FormatGrid();
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(true);
}

void RegisteredPatientList::chkCurrent_Click()
{
    LoadPatientList();
}

void RegisteredPatientList::txtSearch_KeyPress(int &KeyAscii)
{
    // Typed letters become capitals: 'a' is 97, less 32 gives 65, 'A'. Only a to z are changed, so
    // digits and accented letters pass as typed.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    } else if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        LoadPatientList();
    }
}

void RegisteredPatientList::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    ModFunc::DownArrowIntoGrid(KeyCode, *grdTable, true);
}

void RegisteredPatientList::grdTable_DblClick()
{
    // A double-click follows the state of the button: while Select is disabled it does nothing.
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void RegisteredPatientList::grdTable_KeyPress(int &KeyAscii)
{
    if (enterSelects(KeyAscii, *cmdSelect)) {
        cmdSelect_Click();
    }
}

void RegisteredPatientList::pick(const QString &code)
{
    // The result is stored before unload(), so it is in place by the time the window closes.
    m_valid = true;
    m_resultCode = code;
    unload();
}

void RegisteredPatientList::cmdClose_Click()
{
    // ResultCode is not touched here, so a caller has to go by Valid before using it.
    m_valid = false;
    unload();
}

} // namespace lookups
