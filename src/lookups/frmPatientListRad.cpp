// frmPatientListRad: the in-patient list of the patient search panel.
#include "lookups/frmPatientListRad.h"

#include "data/InputHelpers.h"
#include "lookups/BusyPointer.h"
#include "lookups/PickerData.h"
#include "lookups/PlaceControls.h"
#include "lookups/clsAssessInfo.h"
#include "platform/base/ProgramValues.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace {

// The list searches the last names: its frame asks the user for their first
// letters.
constexpr qint16 kSearchByLastName = 3;

// Searches the in-patients by last name and hands back the numbers of the picked row. The opener
// sets the list kind and search text before Form_Load; opening, typing, Enter and the Search
// button lead to Search, which binds the rows, formats them and marks the current cell. OK looks
// the admission up again before it stores the numbers. Inputs and results sit in one set of values
// shared by every instance, so they outlast the window until they are overwritten or the program
// reset clears them.
struct PatientListRadValues
{
    int listOption = 0;
    QString searchString;
    QString hospNumber;
    QString idNumber;
    bool isCancel = false;
};

// The function-local static is built on first use. It is returned by reference, so the setters and
// cmdOK_Click write straight into the shared values.
PatientListRadValues &patientListRadValues()
{
    static PatientListRadValues v;
    return v;
}

void resetPatientListRadValues()
{
    // Assigning a fresh struct puts the member defaults back: list kind 0, empty texts and
    // isCancel false.
    patientListRadValues() = {};
}

} // namespace

RIS_REGISTER_PROGRAM_RESET(patientListRad, resetPatientListRadValues)

frmPatientListRad::frmPatientListRad(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmPatientListRad"_s);
    setCaption(u"Patient List ( IN-PATIENT )"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Has to come before the connections below, because the control pointers are null until
    // buildLayout creates the controls.
    buildLayout();
    on(cmdSearch, &QPushButton::clicked, &frmPatientListRad::cmdSearch_Click);
    on(cmdOK, &QPushButton::clicked, &frmPatientListRad::cmdOK_Click);
    on(cmdCancel, &QPushButton::clicked, &frmPatientListRad::cmdCancel_Click);
    on(chkAuto, &forms::CheckBox::Click, &frmPatientListRad::chkAuto_Click);
    on(txtSearch, &TextBox::Change, &frmPatientListRad::txtSearch_Change);
    on(txtSearch, &TextBox::GotFocus, &frmPatientListRad::txtSearch_GotFocus);
    on(txtSearch, &TextBox::KeyPress, &frmPatientListRad::txtSearch_KeyPress);
    on(txtSearch, &TextBox::KeyDown, &frmPatientListRad::txtSearch_KeyDown);
    on(flexMSHList, &FlexGrid::KeyDown, &frmPatientListRad::flexMSHList_KeyDown);
    on(flexMSHList, &FlexGrid::KeyPress, &frmPatientListRad::flexMSHList_KeyPress);
    on(flexMSHList, &FlexGrid::DblClick, &frmPatientListRad::flexMSHList_DblClick);
    on(flexMSHList, &FlexGrid::Click, &frmPatientListRad::flexMSHList_Click);
    on(flexMSHList, &FlexGrid::EnterCell, &frmPatientListRad::flexMSHList_EnterCell);
    on(flexMSHList, &FlexGrid::LeaveCell, &frmPatientListRad::flexMSHList_LeaveCell);
}

int frmPatientListRad::ListOption() const
{
    return patientListRadValues().listOption;
}
void frmPatientListRad::setListOption(int kind)
{
    patientListRadValues().listOption = kind;
}
QString frmPatientListRad::SearchString() const
{
    return patientListRadValues().searchString;
}
void frmPatientListRad::setSearchString(const QString &text)
{
    patientListRadValues().searchString = text;
}
QString frmPatientListRad::HospNumber() const
{
    return patientListRadValues().hospNumber;
}
QString frmPatientListRad::Idnumber() const
{
    return patientListRadValues().idNumber;
}
bool frmPatientListRad::isCancel() const
{
    return patientListRadValues().isCancel;
}

void frmPatientListRad::buildLayout()
{
    auto *search
        = fraSearch.add(new QGroupBox(u"&1. Type first few letters of last name."_s, this), 0);
    search->setObjectName(u"fraSearch"_s);
    txtSearch = new TextBox(search);
    txtSearch->setObjectName(u"txtSearch"_s);
    cmdSearch = new QPushButton(u"Search"_s, search);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    chkAuto = new forms::CheckBox(u"&Auto search"_s, this);
    chkAuto->setObjectName(u"chkAuto"_s);

    auto *list
        = fraSearch.add(new QGroupBox(u"&2. Select patient then click OK button."_s, this), 1);
    // Both frames carry the same object name as elements of one control array; the index, 0 or 1,
    // tells them apart.
    list->setObjectName(u"fraSearch"_s);
    flexMSHList = new FlexGrid(list);
    flexMSHList->setObjectName(u"flexMSHList"_s);
    flexMSHList->setFixedCols(0);
    // One row means headings only, so the list counts as empty until the first search.
    flexMSHList->setRows(1);
    flexMSHList->setSelectionMode(forms::flexSelectionByRow);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(flexMSHList);

    cmdOK = new QPushButton(u"&OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdCancel = new QPushButton(u"E&xit"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    // Makes Escape act as Exit, so both set isCancel through cmdCancel_Click.
    setCancelButton(cmdCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkAuto);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(10000, this), forms::twipsToPixels(6500, this));
}

// ---- opening and searching

void frmPatientListRad::Form_Load()
{
    // Checked before the text is set below, because txtSearch_Change searches only while this box
    // is checked.
    chkAuto->setValue(forms::vbChecked);
    const QString seed = patientListRadValues().searchString;
    // Putting an empty text into an empty box cannot be relied on to raise a change, so the
    // unfiltered list is asked for directly.
    if (seed.isEmpty()) {
        Search();
    } else {
        txtSearch->setText(seed); // the change searches
    }
}

void frmPatientListRad::chkAuto_Click()
{
    // The Search button is needed only while typing does not search by itself.
    cmdSearch->setEnabled(chkAuto->Value() != forms::vbChecked);
}

void frmPatientListRad::txtSearch_Change()
{
    if (chkAuto->Value() == forms::vbChecked) {
        Search();
    }
}

void frmPatientListRad::cmdSearch_Click()
{
    Search();
}

void frmPatientListRad::Search()
{
    // The object needs a name: a temporary would be destroyed at the end of this statement,
    // whereas this one lasts until the method returns.
    const lookups::BusyPointer busy;
    // Drawing stays off while rows, headings, widths and the mark change, and comes back on as the
    // last step. A return added in between would have to turn it on again.
    flexMSHList->setRedraw(false);
    flexMSHList->bind(gAssessInfo().PatientList(
        qint16(patientListRadValues().listOption), kSearchByLastName, txtSearch->Text()));
    formatList();
    // A new list forgets that the first row was reached, so Up there does not leave the grid at
    // the first press.
    m_topReached = false;
    markCurrentCell(true);
    flexMSHList->setRedraw(true);
}

void frmPatientListRad::formatList()
{
    const QStringList headings = {u"Admission No. "_s,
                                  u"Hospital No. "_s,
                                  u"Last Name"_s,
                                  u"First Name "_s,
                                  u"Middle Name"_s};
    // Makes sure the five headings have columns to go into. It only widens, so further columns of
    // the result are kept.
    if (flexMSHList->Cols() < int(headings.size())) {
        flexMSHList->setCols(int(headings.size()));
    }
    for (int c = 0; c < int(headings.size()); ++c) {
        flexMSHList->setTextMatrix(0, c, headings.at(c));
        flexMSHList->setColAlignment(c, forms::flexAlignLeftCenter);
    }
    // A list filled as the window opens is placed in the window first.
    lookups::placeControls(*this);
    // Widths follow the grid's own width in twips. A grid 9000 wide gives first = 1500: the two
    // number columns get 1500 each and the three names 1600 each, 7800 together, and the last two
    // of the eight columns would get 2500 each.
    const int first = int(std::lround(forms::pixelsToTwips(flexMSHList->width(), this) / 6.0));
    const int widths[]
        = {first, first, first + 100, first + 100, first + 100, first, first + 1000, first + 1000};
    // Bounded both by the columns present and by the eight widths; columns past the eighth keep
    // the width they have.
    for (int c = 0; c < flexMSHList->Cols() && c < 8; ++c) {
        flexMSHList->setColWidth(c, widths[c]);
    }
}

// ---- keys and cells

void frmPatientListRad::txtSearch_GotFocus()
{
    ModFunc::SelectAllText(*txtSearch);
}

void frmPatientListRad::txtSearch_KeyPress(int &KeyAscii)
{
    // KeyAscii is a reference, so the changed value is what goes on to the box: 'a', 97, becomes
    // 65, 'A'. Only a to z are raised; accented letters pass unchanged.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    } else if (KeyAscii == forms::vbKeyReturn) {
        // Zero swallows the key, so Enter searches and is not handled further as a character. This
        // works with auto search on or off.
        KeyAscii = 0;
        Search();
    }
}

void frmPatientListRad::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (ModFunc::DownArrowIntoGrid(KeyCode, *flexMSHList, false)) {
        // Set after the move into the grid, since entering a cell clears the flag. Landing on row
        // 1 counts as having reached the top, so the next Up returns to the search box.
        m_topReached = flexMSHList->Row() == 1;
    }
}

void frmPatientListRad::flexMSHList_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Other keys, and Up or Page Up on lower rows, are left to the grid's own handling.
    if ((KeyCode != forms::vbKeyUp && KeyCode != forms::vbKeyPageUp) || flexMSHList->Row() != 1) {
        return;
    }
    KeyCode = 0;
    // Leaving upwards takes one press more than reaching the top. From row 3, two presses of Up
    // lead to row 1, where flexMSHList_EnterCell has cleared the flag; the third sets it and the
    // fourth moves the focus to the search box.
    if (m_topReached) {
        txtSearch->setFocus();
    } else {
        m_topReached = true;
    }
}

void frmPatientListRad::flexMSHList_Click()
{
    // A click on row 1 sets the flag at once, so a single Up then leaves the grid; a click on
    // another row clears it.
    m_topReached = flexMSHList->Row() == 1;
}

void frmPatientListRad::flexMSHList_EnterCell()
{
    // Moving to another cell clears the flag again, so arriving on row 1 by keyboard does not
    // count as a press there.
    m_topReached = false;
    markCurrentCell(true);
}

void frmPatientListRad::flexMSHList_LeaveCell()
{
    markCurrentCell(false);
}

void frmPatientListRad::markCurrentCell(bool current)
{
    // Row 0 holds the headings and an empty list has no row below them, so neither case is
    // painted. The upper bound covers a current row past the end of a shorter list.
    if (flexMSHList->Row() < 1 || flexMSHList->Row() >= flexMSHList->Rows()) {
        return;
    }
    // The colours come from the window's palette. LeaveCell repaints the old cell with the
    // ordinary background before EnterCell marks the new one, so the mark travels with the cursor.
    const QPalette &p = palette();
    flexMSHList->setCellBackColor(current ? p.color(QPalette::ToolTipBase)
                                          : p.color(QPalette::Base));
    flexMSHList->setCellForeColor(p.color(QPalette::Text));
}

// ---- picking

void frmPatientListRad::flexMSHList_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdOK_Click();
    }
}

void frmPatientListRad::flexMSHList_DblClick()
{
    cmdOK_Click();
}

void frmPatientListRad::cmdOK_Click()
{
    // Column 0 is the admission number and column 1 the hospital number, so at least two columns
    // are needed. The heading row and a row without an admission number end here with the window
    // still open.
    const int row = flexMSHList->Row();
    if (row < 1 || flexMSHList->Cols() < 2 || flexMSHList->TextMatrix(row, 0).isEmpty()) {
        return; // an empty list has nothing to pick
    }
    PatientListRadValues &v = patientListRadValues();
    const QString idNum = flexMSHList->TextMatrix(row, 0);
    const QString hospNum = flexMSHList->TextMatrix(row, 1);
    // Such a row has the word CASH instead of an admission number, so there is none to look up and
    // the hospital number serves as both. A row with CASH and 12345 returns 12345 twice.
    if (idNum == u"CASH"_s) {
        v.isCancel = false;
        v.hospNumber = hospNum;
        v.idNumber = hospNum;
    } else if (lookups::admissionOrRegistrationExists(appDb(), idNum)) {
        v.isCancel = false;
        v.hospNumber = hospNum;
        v.idNumber = idNum;
    } else {
        // The admission went away since the list was read: nothing is picked.
        v.isCancel = true;
    }
    // The window closes even if the admission was not found. The opener then sees isCancel true
    // while the two numbers still hold an earlier pick.
    unload();
}

void frmPatientListRad::cmdCancel_Click()
{
    // The numbers are not cleared here, so isCancel has to be read before them.
    patientListRadValues().isCancel = true;
    unload();
}
