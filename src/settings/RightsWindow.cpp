/*
 * Carries an employee from search to save for the windows built on it. A search fills grdUsers,
 * and a double-click or a single hit leads to pick, which has the derived window load the saved
 * codes and then records the employee in m_picked. That member steers the rest: while it is set,
 * the search button releases the pick and Return does nothing; while it is empty, saving is
 * refused. The derived window creates cmdSave, calls buildRightsFrame and layOut, and only then
 * connectShared.
 */
#include "settings/RightsWindow.h"

#include "data/clsFunction.h"
#include "database/CodeList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "settings/UserRightsData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/UserRights.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::CheckBox;
using forms::FlexGrid;
using forms::TextBox;

namespace {

const QString kAppTitle = forms::systemTitle();
// Applied in FormatUserGrid and again after each bind in SearchUsers, one width for each of the
// four columns.
constexpr int kUserWidths[] = {80, 1100, 3000, 2000};

} // namespace

namespace rightslist {

void add(QListWidget *list, const QString &text, const QString &code)
{
    // Passing the list to the constructor appends the item and makes the list its owner. The check
    // state must be set explicitly, because Qt draws no check box for an item that has none.
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, code);
}

// The row must lie between 0 and count() - 1: item() returns null outside that range and the
// result is used at once.
QString code(const QListWidget *list, int row)
{
    return list->item(row)->data(Qt::UserRole).toString();
}

void tick(QListWidget *list, const QString &stored)
{
    tickAll(list, false);
    for (const QString &wanted : codelist::codes(stored)) {
        for (int row = 0; row < list->count(); ++row) {
            if (code(list, row) == wanted) {
                list->item(row)->setCheckState(Qt::Checked);
                // Stops at the first match, so with entries 1, 2, 2, 5 and stored codes 2 and 5
                // only the second and fourth entries are ticked.
                break;
            }
        }
    }
}

void tickAll(QListWidget *list, bool ticked)
{
    for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Built from the entries alone, so the order of the stored list is not kept, and a stored code
// that has no entry is not written back.
QString ticked(const QListWidget *list)
{
    QStringList codes;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked) {
            codes << code(list, row);
        }
    }
    return codelist::write(codes);
}

} // namespace rightslist

RightsWindow::RightsWindow(QWidget *parent)
    : Form(parent)
{
    setCaption(u"Add/ Edit User Rights "_s);
}

void RightsWindow::layOut(const QString &usersCaption, QWidget *lists, QLayout *buttons)
{
    Frame1 = buildSearchFrame();
    auto *listArea = new QWidget(this);
    auto *stack = new QStackedLayout(listArea);
    // StackAll keeps both widgets visible on the same area, and the first one added becomes the
    // current one, which lies on top. The users panel must therefore be added before the lists.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(buildUsersPanel(usersCaption));
    stack->addWidget(lists);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(listArea, 1);
    layout->addLayout(buttons);
}

QPushButton *RightsWindow::button(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    return b;
}

QGroupBox *RightsWindow::buildSearchFrame()
{
    auto *frame = new QGroupBox(u"1. Search User"_s, this);
    frame->setObjectName(u"Frame1"_s);
    txtEmployeeID = new TextBox(frame);
    txtEmployeeID->setObjectName(u"txtEmployeeID"_s);
    cmdSearch = new QPushButton(u"..."_s, frame);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    txtEmployee = new TextBox(frame);
    txtEmployee->setObjectName(u"txtEmployee"_s);
    // Locked because the name is only ever filled in by pick and emptied by releasePick.
    txtEmployee->setLocked(true);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(txtEmployeeID);
    row->addWidget(cmdSearch);
    row->addWidget(txtEmployee, 1);
    return frame;
}

QGroupBox *RightsWindow::buildUsersPanel(const QString &caption)
{
    fmeUsers = new QGroupBox(caption, this);
    fmeUsers->setObjectName(u"fmeUsers"_s);
    grdUsers = new FlexGrid(fmeUsers);
    grdUsers->setObjectName(u"grdUsers"_s);
    grdUsers->setSelectionMode(forms::flexSelectionByRow);
    auto *layout = new QVBoxLayout(fmeUsers);
    layout->addWidget(grdUsers);
    fmeUsers->hide();
    return fmeUsers;
}

QGroupBox *RightsWindow::buildRightsFrame()
{
    Frame2 = new QGroupBox(u"2. Select User Rights"_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    chkSelectAll = new CheckBox(u"Select &All"_s, Frame2);
    chkSelectAll->setObjectName(u"chkSelectAll"_s);
    lstRights = new QListWidget(Frame2);
    lstRights->setObjectName(u"lstRights"_s);
    auto *layout = new QVBoxLayout(Frame2);
    layout->addWidget(chkSelectAll);
    layout->addWidget(lstRights, 1);
    return Frame2;
}

// Needs its controls to exist: the search controls and the grid come from layOut, chkSelectAll
// from buildRightsFrame and cmdSave from the derived window.
void RightsWindow::connectShared()
{
    on(cmdSearch, &QPushButton::clicked, &RightsWindow::cmdSearch_Click);
    on(txtEmployeeID, &TextBox::KeyPress, &RightsWindow::txtEmployeeID_KeyPress);
    on(txtEmployeeID, &TextBox::KeyDown, &RightsWindow::txtEmployeeID_KeyDown);
    on(grdUsers, &FlexGrid::DblClick, &RightsWindow::grdUsers_DblClick);
    on(chkSelectAll, &CheckBox::Click, &RightsWindow::chkSelectAll_Click);
    on(cmdSave, &QPushButton::clicked, &RightsWindow::cmdSave_Click);
}

// A search while an employee is picked first lets the pick go: the code box is
// free again for the text of the next search, and nothing can be saved until
// the next pick.
void RightsWindow::cmdSearch_Click()
{
    // After a pick it therefore takes two clicks to search again: the first frees the box, the
    // second runs the query.
    if (!m_picked.isEmpty()) {
        releasePick();
        txtEmployeeID->setFocus();
        return;
    }
    // Shown before the search, because a single hit makes pick hide the panel again; the other way
    // round it would stay open over the lists.
    fmeUsers->show();
    SearchUsers();
}

void RightsWindow::txtEmployeeID_KeyPress(int &KeyAscii)
{
    // With an employee picked, Return is ignored, so only the search button can release the pick.
    if (KeyAscii == forms::vbKeyReturn && m_picked.isEmpty()) {
        fmeUsers->show();
        SearchUsers();
    }
}

void RightsWindow::txtEmployeeID_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Turns the key code into the number of the function key: F1 gives 1 and F12 gives 12. Other
    // keys give numbers that match no branch, such as -46 for the letter A (65 - 112 + 1).
    const int f = KeyCode - forms::vbKeyF1 + 1;
    if (f == 12) {
        openInstead(u"frmProgSettings"_s);
    } else if (f == 10) {
        openInstead(u"frmBuildFormFormats"_s);
    } else if (f == 2) {
        openInstead(u"frmSetup"_s);
    } else if (f == 3) {
        if (txtEmployeeID->Text().isEmpty()) {
            forms::MsgBox(u"Please enter employee ID."_s, forms::vbInformation, kAppTitle);
            txtEmployeeID->setFocus();
            return;
        }
        openInstead(u"frmRegFingerPrint"_s);
    }
}

void RightsWindow::grdUsers_DblClick()
{
    // Refuses the heading and a row without a code, such as the blank row FormatUserGrid leaves
    // under the heading.
    if (grdUsers->Rows() > 1 && grdUsers->Row() >= 1
        && !grdUsers->TextMatrix(grdUsers->Row(), 1).trimmed().isEmpty()) {
        pick();
    }
}

void RightsWindow::chkSelectAll_Click()
{
    rightslist::tickAll(lstRights, chkSelectAll->Value() == forms::vbChecked);
}

void RightsWindow::cmdSave_Click()
{
    if (m_picked.isEmpty()) {
        forms::MsgBox(u"Please search and pick an employee first."_s,
                      forms::vbInformation,
                      kAppTitle);
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // The acting employee is read after the approval, and the record saved is that of m_picked,
    // whatever the box shows.
    save(m_picked, ModFunc::ActingEmployeeCode());
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Save and Exit User Rights Form; "_s);
    forms::MsgBox(u"User Rights Updated"_s, forms::vbInformation, u"Message"_s);
    // Reloads the rights of the signed-in user, not of the picked employee; the two can be the
    // same person, whose new rights then apply at once.
    ModFunc::LoadUserRights(appDb(), Session::currentEmployeeCode());
    unload();
}

void RightsWindow::SearchUsers()
{
    const db::Rows rows
        = UserRightsData::SearchUsers(appDb(), gSectionRevenueID, txtEmployeeID->Text());
    if (rows.isEmpty()) {
        forms::MsgBox(u"No employee found."_s, forms::vbInformation, kAppTitle);
    } else {
        FormatUserGrid();
        grdUsers->bind(rows);
        for (int col = 0; col < 4; ++col) {
            grdUsers->setColWidth(col, kUserWidths[col]);
        }
        grdUsers->setEnabled(true);
        // One hit needs no choice: row 1 is made current, because pick reads the grid's current
        // row.
        if (rows.size() == 1) {
            grdUsers->setRow(1);
            pick();
        }
    }
    fmeUsers->setEnabled(true);
    grdUsers->setEnabled(true);
    if (grdUsers->Cols() > 1 && grdUsers->Rows() > 1) {
        grdUsers->setColSel(1);
    }
}

void RightsWindow::FormatUserGrid()
{
    grdUsers->Clear();
    grdUsers->setFixedCols(1);
    grdUsers->setCols(4);
    // Leaves the heading and one blank row.
    grdUsers->setRows(2);
    const QStringList header{u" "_s, u" Employee Code "_s, u" Employee Name "_s, u" Position "_s};
    grdUsers->setRowTexts(0, header);
    for (int col = 0; col < 4; ++col) {
        grdUsers->setColWidth(col, kUserWidths[col]);
    }
}

// Reads the current row, so the caller must have checked or set it. The trimmed code is what gets
// loaded and saved.
void RightsWindow::pick()
{
    const int row = grdUsers->Row();
    const QString code = grdUsers->TextMatrix(row, 1).trimmed();
    txtEmployeeID->setText(grdUsers->TextMatrix(row, 1));
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    loadSaved(code);
    // Set only after loadSaved has returned: if loading throws, the employee does not count as
    // picked and cannot be saved.
    m_picked = code;
    txtEmployeeID->setLocked(true);
    fmeUsers->hide();
    setPicked(true);
}

// Covers lstRights alone; a window with more lists has to override it, as releasePick counts on
// every tick being gone.
void RightsWindow::clearTicks()
{
    rightslist::tickAll(lstRights, false);
}

void RightsWindow::releasePick()
{
    m_picked.clear();
    // Dropped together with the pick, so that no later save is checked against the previous
    // employee's lists.
    m_loaded = {};
    txtEmployeeID->setLocked(false);
    txtEmployeeID->clear();
    txtEmployee->clear();
    clearTicks();
    setPicked(false);
}

// Hides this window, shows the other one modally by its name, then unloads.
void RightsWindow::openInstead(const QString &window)
{
    // The modal call returns once the other window has closed, and this one is unloaded right
    // after, so callers do nothing more with it.
    hide();
    forms::showWindowModal(window);
    unload();
}
