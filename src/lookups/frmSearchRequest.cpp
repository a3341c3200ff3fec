// frmSearchRequest: the request pick list.
#include "lookups/frmSearchRequest.h"

#include "data/InputHelpers.h"
#include "lookups/SchemeColors.h"
#include "lookups/clsRequestSearch.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace {

// Lets the user search requests, tick one or more of them and hand them back together. A search
// fills the grid and marks each row unticked, grid clicks toggle rows and fill the two locked
// boxes, and Select checks the boxes against the ticks before storing the result. Ticked rows must
// share one slip number, since only one slip is returned. The stored selection is shared by all
// instances and outlives the form, so m_valid alone tells whether this opening made a choice.
const QString kTitle = forms::systemTitle();
// The buttons are numbered from 1 to 11, not from 0; buildLayout and Form_Load both rely on that.
constexpr int kDepartmentButtons = 11;
constexpr int kRowHeight = 280;
const QColor kTickedText(Qt::black);
const QColor kUntickedText(Qt::blue);
// The text in the flag column is the tick state itself, which isTicked compares with "1". The
// picture in column 0 is only for the eye.
const QString kTicked = u"1"_s;
const QString kUnticked = u"2"_s;
// The pictures of the tick column.
const QString kCheckedMark = u"\u2714"_s;
const QString kCrossedMark = u"\u2718"_s;

// The program's last selection: kept from one showing to the next, as the
// callers read it after look-ups that did not show the window.
struct LastSelection
{
    // The request shown in the accession box at Select; requestNumbers holds all the ticked ones
    // joined by '|', and chargeslip the one slip they share.
    QString resultCode;
    QString requestNumbers;
    QString chargeslip;
};

LastSelection &lastSelection()
{
    static LastSelection selection;
    return selection;
}

void resetLastSelection()
{
    lastSelection() = {};
}

} // namespace

RIS_REGISTER_PROGRAM_RESET(searchRequestSelection, resetLastSelection)

frmSearchRequest::frmSearchRequest(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSearchRequest"_s);
    setCaption(QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    connectHandlers();
}

void frmSearchRequest::setQuery(const QString &procedure, const QString &revenueId)
{
    m_procedure = procedure.trimmed();
    m_queryRevenueId = revenueId;
}

QString frmSearchRequest::ResultCode() const
{
    return lastSelection().resultCode;
}

QString frmSearchRequest::RequestNumbers() const
{
    return lastSelection().requestNumbers;
}

QString frmSearchRequest::chargeslip() const
{
    return lastSelection().chargeslip;
}

// ---- layout

void frmSearchRequest::buildLayout()
{
    Shape2 = lookups::addBand(this, Label6, QString());

    auto *departments = new QHBoxLayout;
    forms::addSectionButtons(optDepartment, this, departments, 1, kDepartmentButtons);
    departments->addStretch(1);

    cmbSearch = new forms::ComboBox(this);
    cmbSearch->setObjectName(u"cmbSearch"_s);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *search = new QHBoxLayout;
    search->addWidget(cmbSearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);

    grdTable = new FlexGrid(this);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);

    Frame3 = new QGroupBox(u"Selected Request"_s, this);
    Frame3->setObjectName(u"Frame3"_s);
    txtRefnum = new TextBox(Frame3);
    txtRefnum->setObjectName(u"txtRefnum"_s);
    // Locked, so the boxes change only through code: a grid click fills them, and a search, Select
    // or closing empties them.
    txtRefnum->setLocked(true);
    txtAccession = new TextBox(Frame3);
    txtAccession->setObjectName(u"txtAccession"_s);
    txtAccession->setLocked(true);
    auto *selected = new QGridLayout(Frame3);
    selected->addWidget(new QLabel(u"Reference:"_s, Frame3), 0, 0);
    selected->addWidget(txtRefnum, 0, 1);
    selected->addWidget(new QLabel(u"Request/Accession:"_s, Frame3), 1, 0);
    selected->addWidget(txtAccession, 1, 1);

    const QString messages[] = {u"Click on the Grid to select an item."_s,
                                u"Selected Item"_s,
                                u"Unselected Item"_s,
                                u"LEGEND:"_s,
                                u"Guideline:"_s,
                                u"Click on the header/column to sort the list"_s};
    for (int i = 0; i < 6; ++i) {
        auto *label = lblMessage.add(new QLabel(messages[i], this), i);
        label->setObjectName(u"lblMessage"_s);
    }
    auto *legend = new QGridLayout;
    legend->addWidget(&lblMessage(4), 0, 0);
    legend->addWidget(&lblMessage(0), 0, 1);
    legend->addWidget(&lblMessage(5), 1, 1);
    legend->addWidget(&lblMessage(3), 2, 0);
    legend->addWidget(new QLabel(kCheckedMark, this), 2, 1);
    legend->addWidget(&lblMessage(1), 2, 2);
    legend->addWidget(new QLabel(kCrossedMark, this), 3, 1);
    legend->addWidget(&lblMessage(2), 3, 2);

    cmdSelect = new QPushButton(u"&Select"_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    setCancelButton(cmdClose);
    auto *buttons = new QHBoxLayout;
    buttons->addLayout(legend);
    buttons->addStretch(1);
    buttons->addWidget(Frame3);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(departments);
    layout->addLayout(search);
    layout->addWidget(grdTable, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(14000, this), forms::twipsToPixels(8000, this));
}

void frmSearchRequest::connectHandlers()
{
    on(cmdSearch, &QPushButton::clicked, &frmSearchRequest::cmdSearch_Click);
    on(txtSearch, &TextBox::KeyDown, &frmSearchRequest::txtSearch_KeyDown);
    on(txtSearch, &TextBox::KeyPress, &frmSearchRequest::txtSearch_KeyPress);
    on(txtSearch, &TextBox::GotFocus, &frmSearchRequest::txtSearch_GotFocus);
    on(grdTable, &FlexGrid::Click, &frmSearchRequest::grdTable_Click);
    on(grdTable, &FlexGrid::MouseUp, &frmSearchRequest::grdTable_MouseUp);
    on(cmdSelect, &QPushButton::clicked, &frmSearchRequest::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &frmSearchRequest::cmdClose_Click);
    on(optDepartment, &forms::OptionButton::Click, &frmSearchRequest::optDepartment_Click);
}

// ---- opening

void frmSearchRequest::Form_Load()
{
    // Clears what belongs to one opening but leaves the last selection alone, so the earlier
    // values can still be read after an opening that ends without a choice.
    m_valid = false;
    m_strRevenueId.clear();
    m_lastToggled = 0;
    if (gColorScheme) {
        applyColorScheme();
    }
    cmbSearch->Clear();
    // SearchRequests sends the index plus one as the search type: "1" for last name, "2" for the
    // slip number. A new entry has to keep to that order.
    cmbSearch->AddItem(u"Last Name"_s);
    cmbSearch->AddItem(u"ChargeSlip #"_s);
    cmbSearch->setListIndex(0);
    Label6->setText(m_formTitle + u"   "_s + gSectionForm);

    txtSearch->setText(m_criteria);
    // A text like a slip number (C1234S, OR12345): digits from its third
    // character up to its last.
    if (m_criteria.size() > 3) {
        // C1234S has 6 characters, so the 3 from index 2 are tested: "234" is a number and the
        // slip search is chosen. The last character is not looked at. The length test leaves at
        // least one character to check.
        bool numeric = false;
        m_criteria.mid(2, m_criteria.size() - 3).toDouble(&numeric);
        if (numeric) {
            cmbSearch->setListIndex(1);
        }
    }

    // Without unified sections the buttons are not filled here and m_strRevenueId stays empty
    // unless a department button is clicked.
    if (gUnifiedSections) {
        QList<QAbstractButton *> buttons;
        for (int i = 1; i <= kDepartmentButtons; ++i) {
            buttons.append(&optDepartment(i));
        }
        // Checking the current section's button runs its click, which makes it
        // current again and fills strRevenueID and the heading.
        ModFunc::FillDepartmentButtons(buttons);
    }
    FormatGrid();
    // No search runs at opening, even with a preset text, so there is nothing to select yet.
    cmdSelect->setEnabled(false);
}

void frmSearchRequest::Form_Activate()
{
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

void frmSearchRequest::Form_QueryUnload(int & /*Cancel*/, int UnloadMode)
{
    // Only the window's own close control counts as a cancel here. Select sets m_valid and then
    // unloads from code, and without this test that answer would be wiped.
    if (UnloadMode == forms::vbFormControlMenu) {
        m_valid = false;
        clearSelectionBoxes();
    }
}

void frmSearchRequest::applyColorScheme()
{
    lookups::paintBackground(Shape2, u"BandColor"_s);
    lookups::paintForeground(Shape2, u"BandColor"_s);
    for (const int i : optDepartment.indexes()) {
        lookups::paintBackground(&optDepartment(i), u"BandColor"_s);
    }
    lookups::paintBackground(txtRefnum, u"BandColor"_s);
    lookups::paintBackground(txtAccession, u"BandColor"_s);
    lookups::paintForeground(Label6, u"OtherColor"_s);
}

void frmSearchRequest::FormatGrid()
{
    struct Column
    {
        const char16_t *header;
        int width;
    };
    // Zero width hides columns 1, 7 and 10 while their cells stay readable. Column 1 holds the
    // request number that clicks and Select read.
    const Column columns[kCols] = {{u"", 300},
                                   {u"", 0},
                                   {u"Slip #", 1000},
                                   {u"Adm #", 1000},
                                   {u"Last Name", 1750},
                                   {u"First Name", 1750},
                                   {u"Middle Name", 1750},
                                   {u"Code", 0},
                                   {u"Description", 2700},
                                   {u"Date", 3000},
                                   {u"", 0}};
    // The headings are written into row 0, so that row has to exist first.
    if (grdTable->Rows() < 1) {
        grdTable->setRows(1);
    }
    // Forces the full column count whatever the bound rows brought, so that markRow can reach its
    // flag column and colour each cell.
    grdTable->setCols(kCols);
    for (int c = 0; c < kCols; ++c) {
        grdTable->setTextMatrix(0, c, QString::fromUtf16(columns[c].header));
        grdTable->setColWidth(c, columns[c].width);
    }
}

// ---- searching

void frmSearchRequest::cmdSearch_Click()
{
    if (txtSearch->Text().trimmed().isEmpty()) {
        forms::MsgBox(u"Invalid Search"_s, forms::vbOKOnly, QString());
        return;
    }
    SearchRequests();
    // The request in the boxes belonged to the list just replaced.
    clearSelectionBoxes();
}

void frmSearchRequest::SearchRequests()
{
    // The old rows and their ticks go before the call, so a search that finds nothing leaves an
    // empty list.
    grdTable->setRows(1);
    grdTable->Clear();
    const QString type = QString::number(cmbSearch->ListIndex() + 1);
    // With unified sections the list follows the current section, which a
    // department button may have switched.
    const bool unified = gUnifiedSections;
    // A filled m_sp replaces the procedure given to setQuery, but only with unified sections.
    // Otherwise both the procedure and the revenue id are those the caller set.
    const QString procedure = unified && !m_sp.isEmpty() ? m_sp : m_procedure;
    const QString revenueId = unified ? gRevenueID : m_queryRevenueId;
    const db::Rows rows = appDb().call(procedure, {type, revenueId, txtSearch->Text()});
    if (!rows.isEmpty()) {
        grdTable->bind(rows);
    }
    // Has to follow both Clear and the bind, as it writes the headings and widths over whatever
    // they left.
    FormatGrid();
    if (rows.isEmpty()) {
        grdTable->setRows(1);
    }
    cmdSelect->setEnabled(grdTable->Rows() > 1);
    // markRow writes to each cell of each row, so painting waits until all rows are done.
    grdTable->setRedraw(false);
    for (int r = 1; r < grdTable->Rows(); ++r) {
        grdTable->setRowHeight(r, kRowHeight);
        markRow(r, false);
    }
    grdTable->setRedraw(true);
    // The remembered row number belongs to the old list and would point at an unrelated request.
    m_lastToggled = 0;
}

void frmSearchRequest::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    // When the helper has taken the key, the focus is the grid's concern and Enter is not tested.
    if (ModFunc::DownArrowIntoGrid(KeyCode, *grdTable, false)) {
        return;
    }
    if (KeyCode == forms::vbKeyReturn) {
        KeyCode = 0;
        SearchRequests();
        clearSelectionBoxes();
    }
}

void frmSearchRequest::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    }
}

void frmSearchRequest::txtSearch_GotFocus()
{
    txtSearch->selectAll();
}

// ---- ticking

bool frmSearchRequest::isTicked(int row) const
{
    return grdTable->TextMatrix(row, kFlagCol) == kTicked;
}

void frmSearchRequest::markRow(int row, bool ticked)
{
    grdTable->setTextMatrix(row, kFlagCol, ticked ? kTicked : kUnticked);
    grdTable->setTextMatrix(row, 0, ticked ? kCheckedMark : kCrossedMark);
    // Colouring works on the current cell, so the position is saved here and put back at the end.
    // grdTable_Click and Select read the current row and must not find it moved.
    const int keepRow = grdTable->Row();
    const int keepCol = grdTable->Col();
    grdTable->setRow(row);
    // Starts at 1, so the mark in column 0 keeps its own colour.
    for (int c = 1; c < kCols; ++c) {
        grdTable->setCol(c);
        grdTable->setCellForeColor(ticked ? kTickedText : kUntickedText);
    }
    grdTable->setRow(keepRow);
    grdTable->setCol(keepCol);
}

void frmSearchRequest::grdTable_Click()
{
    const int row = grdTable->Row();
    // Row 0 is the heading, and a grid with fewer columns has no place for the tick flag.
    if (row < 1 || grdTable->Cols() < kCols) {
        return;
    }
    const QString slip = grdTable->TextMatrix(row, 2).trimmed();
    // With rows 1 and 3 ticked on one slip, a click on a row of another slip is refused, while a
    // click on row 3 passes and unticks it. Checking at each click keeps all the ticked rows on
    // one slip.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (isTicked(r) && grdTable->TextMatrix(r, 2).trimmed() != slip) {
            forms::MsgBox(u"Cannot Process with different Chargeslip Number."_s,
                          forms::vbInformation,
                          kTitle);
            // Takes the highlight back to the row toggled last. The range test covers 0, meaning
            // none since the last search, and rows past the end.
            if (m_lastToggled > 0 && m_lastToggled < grdTable->Rows()) {
                grdTable->setRow(m_lastToggled);
            }
            return;
        }
    }
    const bool tick = !isTicked(row);
    markRow(row, tick);
    m_lastToggled = row;
    // The boxes show a request the user has ticked: unticking the one shown
    // brings up the last one still ticked, or empties them, so Select never
    // returns a request the ticked list leaves out.
    int shown = tick ? row : 0;
    // Walks up from the bottom and stops at the first tick, so "last" means lowest in the list,
    // not most recently ticked. With rows 2, 4 and 5 ticked, unticking 5 shows row 4.
    for (int r = grdTable->Rows() - 1; shown == 0 && r >= 1; --r) {
        if (isTicked(r)) {
            shown = r;
        }
    }
    if (shown == 0) {
        clearSelectionBoxes();
        return;
    }
    // Column 2, the slip number, goes to the reference box and column 1, the request number, to
    // the accession box.
    txtRefnum->setText(grdTable->TextMatrix(shown, 2));
    txtAccession->setText(grdTable->TextMatrix(shown, 1));
}

void frmSearchRequest::grdTable_MouseUp(int Button, int /*Shift*/, int /*x*/, int /*y*/)
{
    // Only a left click on the heading row sorts; row 0 is the heading.
    if (Button == forms::vbLeftButton && grdTable->MouseRow() == 0 && grdTable->MouseCol() >= 0) {
        ModFunc::SortGridByColumn(grdTable->MouseCol(), *grdTable);
    }
}

// ---- closing

void frmSearchRequest::cmdSelect_Click()
{
    if (grdTable->Row() < 1) {
        return;
    }
    QStringList ticked;
    // Gathers the numbers in list order, not in the order they were ticked.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (isTicked(r)) {
            ticked.append(grdTable->TextMatrix(r, 1));
        }
    }
    const QString accession = txtAccession->Text();
    // The shown request has to be one of the ticked ones, so the result code is always part of the
    // returned list. This also stops a Select with nothing ticked.
    if (accession.isEmpty() || !ticked.contains(accession)) {
        forms::MsgBox(u"There was a problem loading Item/Exam RequestNumber."_s,
                      forms::vbInformation,
                      kTitle);
        txtSearch->setFocus();
        return;
    }
    // Checked only in cancel mode. A refusal returns before anything is stored, so the window
    // stays open with its ticks and the last selection is unchanged.
    if (m_cancelMode && clsRequestSearch::IsPaidORSlip(txtRefnum->Text())) {
        clsRequestSearch::RefusePaidORSlip();
        return;
    }
    // With requests 501 and 502 ticked and 502 shown, this stores 502, "501|502" and the slip
    // number. It must run before the boxes are cleared, as the slip is read from one of them.
    lastSelection() = {accession, ticked.join(u'|'), txtRefnum->Text()};
    m_valid = true;
    clearSelectionBoxes();
    unload();
}

void frmSearchRequest::cmdClose_Click()
{
    // The last selection is not touched; only m_valid reports that nothing was chosen.
    m_valid = false;
    clearSelectionBoxes();
    unload();
}

void frmSearchRequest::clearSelectionBoxes()
{
    txtRefnum->clear();
    txtAccession->clear();
}

void frmSearchRequest::optDepartment_Click(int Index)
{
    // Comes first because the heading and m_strRevenueId below are taken from the section it makes
    // current. The grid is not searched again here, so its rows stay until the next search, which
    // uses the new section when sections are unified.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    // The form's own title is shown only in cancel mode; otherwise the heading reads "CREDIT MEMO"
    // before the section.
    Label6->setText((m_cancelMode ? m_formTitle : u"CREDIT MEMO"_s) + u"   "_s + gSectionForm);
    m_strRevenueId = gRevenueID;
}
