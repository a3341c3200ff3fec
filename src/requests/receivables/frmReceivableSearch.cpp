/*
 * Runs a patient search and passes the chosen row to a modal late-charge window. Enter in the
 * search box calls SearchPatients, which binds the rows of receivables::billedPatients to the grid
 * and has InitGrid restore headings and widths. The grid is the only store of the result:
 * SelectPatient, reached by button or double-click, reads the patient back from its cells, hidden
 * ones included, by fixed column position. It checks the row, the account and the civil status
 * before it creates the entry window, so a refused patient leaves the list as it was.
 */
#include "requests/receivables/frmReceivableSearch.h"

#include "lookups/SchemeColors.h"
#include "platform/db/Like.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/NamedWidgets.h"
#include "requests/receivables/ReceivableData.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "state/AppDb.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The list's columns: heading and width in twips; from 9 on the columns keep
// the field names of the search and are hidden.
struct ListColumn
{
    const char16_t *heading;
    int width;
};
// The position in this array is the grid column, so the nine entries describe columns 0 to 8.
// Adding or moving an entry also shifts which columns InitGrid hides and has to stay in step with
// listcol.
const ListColumn kListColumns[] = {
    {u"", 200},
    {u"Hosp. #", 900},
    {u"Adm. #", 1000},
    {u"Last Name", 1800},
    {u"First Name", 1800},
    {u"Middle Name", 1500},
    {u"Room #", 800},
    {u"Adm. Date", 2000},
    {u"Dcr. Date", 2000},
};
// One more than the highest position in listcol, CompanyClass at 19. SelectPatient refuses a grid
// with fewer columns, so raise this when a later column is read.
constexpr int kListColumnCount = 20;

namespace listcol {
// Grid positions that SelectPatient reads. They depend on the order of the fields that
// billedPatients returns, so a change in that order puts values into the wrong boxes without any
// error.
constexpr int HospNum = 1, IdNum = 2, LastName = 3, FirstName = 4, MiddleName = 5, Room = 6,
              Civil = 10, Sex = 11, Birth = 12, Age = 13, House = 14, Barangay = 15, Town = 16,
              Province = 17, Account = 18, CompanyClass = 19;
}

} // namespace

frmReceivableSearch::frmReceivableSearch(QWidget *parent)
    : forms::Form(parent)
{
    setObjectName(u"frmReceivableSearch"_s);
    setCaption(u"Search List"_s);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    cmbSearch = new forms::ComboBox(this);
    cmbSearch->setObjectName(u"cmbSearch"_s);
    txtSearch = forms::namedBox(this, u"txtSearch"_s);
    chkCurrent = new forms::CheckBox(u"Current Registration Only"_s, this);
    chkCurrent->setObjectName(u"chkCurrent"_s);
    top->addWidget(new QLabel(u"Search by"_s, this));
    top->addWidget(cmbSearch);
    top->addWidget(txtSearch, 1);
    top->addWidget(chkCurrent);
    layout->addLayout(top);
    Shape2 = lookups::addBand(this, Label6, u"Patient List"_s);
    layout->addWidget(Shape2);
    auto *frame = forms::namedFrame(this, u"fraList"_s, u"Patient List"_s);
    auto *frameLayout = new QVBoxLayout(frame);
    grdTable = new forms::FlexGrid(frame);
    grdTable->setObjectName(u"grdTable"_s);
    frameLayout->addWidget(grdTable);
    layout->addWidget(frame, 1);
    auto *commands = new QHBoxLayout;
    cmdSelect = forms::namedButton(this, u"cmdSelect"_s, u"&Select"_s);
    cmdClose = forms::namedButton(this, u"cmdClose"_s, u"&Close"_s);
    commands->addStretch(1);
    commands->addWidget(cmdSelect);
    commands->addWidget(cmdClose);
    layout->addLayout(commands);

    on(txtSearch, &forms::TextBox::KeyPress, &frmReceivableSearch::txtSearch_KeyPress);
    on(txtSearch, &forms::TextBox::KeyDown, &frmReceivableSearch::txtSearch_KeyDown);
    on(cmdSelect, &QPushButton::clicked, &frmReceivableSearch::cmdSelect_Click);
    on(grdTable, &forms::FlexGrid::DblClick, &frmReceivableSearch::grdTable_DblClick);
    on(cmdClose, &QPushButton::clicked, &frmReceivableSearch::cmdClose_Click);
    resize(900, 560);
}

// ListCaption and PatientRecord are read once here, so a caller has to set them before the form
// loads. The caption given in the constructor is replaced even when ListCaption is empty. The
// first search text is only placed in the box; the search itself waits for Enter.
void frmReceivableSearch::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBand(Shape2, Label6);
    }
    cmbSearch->AddItem(u"Last Name"_s);
    cmbSearch->AddItem(u"Admission #"_s);
    cmbSearch->setListIndex(0);
    setCaption(ListCaption);
    txtSearch->setText(PatientRecord);
}

void frmReceivableSearch::Form_Activate()
{
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

// Typing: every letter in capitals, as the search compares them; Enter searches.
void frmReceivableSearch::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Zeroing the code consumes the Enter key, so it isn't handled further as typed input.
        KeyAscii = 0;
        SearchPatients();
        return;
    }
    // Codes up to 32, such as Backspace (8) and the space, pass unchanged. A typed "a" (97)
    // becomes "A" (65).
    if (KeyAscii > 32) {
        KeyAscii = db::upperText(QString(QChar(KeyAscii))).at(0).unicode();
    }
}

void frmReceivableSearch::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode != forms::vbKeyDown) {
        return;
    }
    // Row 0 holds the headings, so more than one row means there is a row 1 to select. The row is
    // chosen before the focus moves, and the arrow keys then continue from there.
    if (grdTable->Rows() > 1) {
        grdTable->setRow(1);
    }
    if (grdTable->isVisible()) {
        grdTable->setFocus();
    }
}

// The list

void frmReceivableSearch::InitGrid()
{
    grdTable->setFixedCols(1);
    for (int c = 0; c < grdTable->Cols(); ++c) {
        if (c < int(std::size(kListColumns))) {
            grdTable->setTextMatrix(0, c, QString::fromUtf16(kListColumns[c].heading));
            grdTable->setColWidth(c, kListColumns[c].width);
        } else {
            grdTable->setColWidth(c, 0);
        }
    }
    cmdSelect->setEnabled(false);
}

void frmReceivableSearch::SearchPatients()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including the early return for an empty result and an
    // exception from the query.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const db::Rows rows = receivables::billedPatients(appDb(), txtSearch->text());
    if (rows.empty()) {
        // Shrinking to the heading row drops the previous result, and growing to two rows leaves
        // one blank line. Its empty admission number makes SelectPatient answer a double-click
        // there with a message.
        grdTable->setRows(1);
        grdTable->setRows(2);
        for (int c = 0; c < grdTable->Cols(); ++c) {
            grdTable->setTextMatrix(1, c, QString());
        }
        InitGrid();
        return;
    }
    grdTable->setRedraw(false);
    grdTable->bind(rows);
    InitGrid();
    grdTable->setRedraw(true);
    // Has to follow InitGrid, which switches the button off.
    cmdSelect->setEnabled(true);
}

void frmReceivableSearch::cmdSelect_Click()
{
    SelectPatient(grdTable->Row());
}

void frmReceivableSearch::grdTable_DblClick()
{
    SelectPatient(grdTable->Row());
}

bool frmReceivableSearch::IsAccountClosed(const QString &idNum)
{
    // The result is optional: no value means that no registration was found for the number. That
    // case throws instead of counting as an open account, so late charges can't go to an unknown
    // one.
    const auto closed = receivables::isAccountClosed(appDb(), idNum);
    if (!closed) {
        throw std::runtime_error("The account of " + idNum.toStdString()
                                 + " has no admission or out-patient registration.");
    }
    return *closed;
}

void frmReceivableSearch::SelectPatient(int row)
{
    // A double-click gets here even while Select is disabled, so the row is checked again. Row 0
    // is the heading, and the column check covers a grid that no search has filled yet.
    if (row < 1 || row >= grdTable->Rows() || grdTable->Cols() < kListColumnCount) {
        forms::MsgBox(
            u"There is no patient in the list to select."_s, forms::vbInformation, u"Message"_s);
        return;
    }
    const auto cell = [this, row](int c) { return grdTable->TextMatrix(row, c).trimmed(); };
    const QString idNum = cell(listcol::IdNum);
    if (idNum.isEmpty()) {
        forms::MsgBox(
            u"There is no patient in the list to select."_s, forms::vbInformation, u"Message"_s);
        return;
    }
    if (IsAccountClosed(idNum)) {
        forms::MsgBox(receivables::accountClosedMessage(), forms::vbInformation, u"Message"_s);
        return;
    }
    // Everything the row gives is read before the window opens, so a row that
    // cannot be shown opens nothing.
    const auto civil = receivables::civilOption(cell(listcol::Civil));
    if (!civil) {
        throw std::runtime_error("The civil status code " + cell(listcol::Civil).toStdString()
                                 + " of the patient is unknown.");
    }
    // A listed age is used as it stands; otherwise it is worked out from the birth date, and "0"
    // is used when that gives no value.
    QString age = cell(listcol::Age);
    if (!receivables::hasListedAge(age)) {
        age = receivables::ageFromBirthDate(appDb(), cell(listcol::Birth)).value_or(u"0"_s);
    }

    frmReceivableEntry entry;
    // Loading comes before the boxes are filled, so nothing the window sets while loading can
    // overwrite the patient's values.
    entry.load();
    entry.txtHospNo->setText(cell(listcol::HospNum));
    entry.txtOPDNo->setText(idNum);
    entry.txtSname->setText(cell(listcol::LastName));
    entry.txtFname->setText(cell(listcol::FirstName));
    entry.txtMname->setText(cell(listcol::MiddleName));
    entry.txtRoomNo->setText(cell(listcol::Room));
    entry.txtBirth->setText(cell(listcol::Birth));
    entry.txtAdmNo->setText(idNum);
    entry.txtAge->setText(age);
    entry.optSex(receivables::sexOption(cell(listcol::Sex))).setChecked(true);
    entry.optCivil(*civil).setChecked(true);
    entry.txtHouse->setText(cell(listcol::House));
    entry.txtBarangay->setText(cell(listcol::Barangay));
    // Town and province share one box, so "A" and "B" appear as "A, B".
    entry.txtTown->setText(cell(listcol::Town) + u", "_s + cell(listcol::Province));
    entry.Account = cell(listcol::Account);
    entry.CompanyClassID = cell(listcol::CompanyClass);
    entry.txtDoctorID->setText(QString());
    entry.txtDoctor->setText(QString());
    // The entry window is a local object, so it must be shown modally: the call has to last until
    // the window closes, before entry is destroyed.
    forms::showModal(entry);
}

void frmReceivableSearch::cmdClose_Click()
{
    unload();
}
