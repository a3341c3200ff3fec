// frmSearch: the generic pick list.
#include "data/frmSearch.h"

#include "data/NewPatientRegistration.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/store/Settings.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace {

// Client area of the window, in twips.
constexpr int kWidthTwips = 7995;
constexpr int kHeightTwips = 7470;

// List column widths in twips: the marker column, the column the user reads
// (narrow for the residents' list) and the code.
constexpr int kMarkerWidth = 200;
constexpr int kNameWidth = 4150;
constexpr int kResidentNameWidth = 1000;
constexpr int kCodeWidth = 1500;

// A colour of the per-user colour scheme; none when the user has not set it.
std::optional<QColor> schemeColor(const QString &key)
{
    // The setting must be a whole decimal number. An empty or non-numeric text gives no colour,
    // and the caller then leaves its palette alone. In an OLE colour the low byte is red, so a
    // stored "255" means pure red.
    const QString stored = store::GetSetting(u"TorvikColor"_s, u"FormColor"_s, key);
    bool ok = false;
    const qint64 number = stored.trimmed().toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return forms::fromOleColor(number);
}

} // namespace

frmSearch::frmSearch(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSearch"_s);
    setCaption(u"Search List"_s);
    // Replaces the whole set of window flags: the dialog keeps a title and a close button but gets
    // no minimise or maximise button, in keeping with the fixed size set below.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // connectHandlers uses the control pointers, so the layout must be built first.
    buildLayout();
    connectHandlers();
    setFixedSize(forms::twipsToPixels(kWidthTwips, this), forms::twipsToPixels(kHeightTwips, this));
}

// ---- layout

void frmSearch::buildLayout()
{
    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    // A frame does not paint its own background unless told to; without this the band colour that
    // applyColorScheme puts in the palette would not show.
    Shape2->setAutoFillBackground(true);
    imgTitle = new QLabel(Shape2);
    imgTitle->setObjectName(u"imgTitle"_s);
    lblSTitle = new QLabel(Shape2);
    lblSTitle->setObjectName(u"lblSTitle"_s);
    QFont titleFont = lblSTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblSTitle->setFont(titleFont);
    lblHospital = new QLabel(Shape2);
    lblHospital->setObjectName(u"lblHospital"_s);
    auto *titles = new QVBoxLayout;
    titles->addWidget(lblHospital);
    titles->addWidget(lblSTitle);
    auto *band = new QHBoxLayout(Shape2);
    band->addWidget(imgTitle);
    band->addLayout(titles, 1);

    txtSearchStr = new TextBox(this);
    txtSearchStr->setObjectName(u"txtSearchStr"_s);
    chkAutoSearch = new forms::CheckBox(u"AutoSearch"_s, this);
    chkAutoSearch->setObjectName(u"chkAutoSearch"_s);
    chkAutoSearch->setValue(forms::vbChecked);
    auto *search = new QHBoxLayout;
    search->addWidget(txtSearchStr, 1);
    search->addWidget(chkAutoSearch);

    fraDispWinFrame = new QGroupBox(u"Records List"_s, this);
    fraDispWinFrame->setObjectName(u"fraDispWinFrame"_s);
    grdDispWindow = new FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(u"grdDispWindow"_s);
    grdDispWindow->setSelectionMode(forms::flexSelectionByRow);
    // One heading row and one marker column: records start at row 1, the text the user reads is in
    // column 1 and the returned code in column 2. The handlers below rely on these positions.
    grdDispWindow->setFixedRows(1);
    grdDispWindow->setFixedCols(1);
    lblTotalCap = new QLabel(u"Total Records:"_s, fraDispWinFrame);
    lblTotalCap->setObjectName(u"lblTotalCap"_s);
    lblTotal = new QLabel(fraDispWinFrame);
    lblTotal->setObjectName(u"lblTotal"_s);
    auto *total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(lblTotalCap);
    total->addWidget(lblTotal);
    auto *list = new QVBoxLayout(fraDispWinFrame);
    list->addWidget(grdDispWindow, 1);
    list->addLayout(total);

    imgHelpTip = new QLabel(this);
    imgHelpTip->setObjectName(u"imgHelpTip"_s);
    lblHelpTip = new QLabel(u"Help Tip"_s, this);
    lblHelpTip->setObjectName(u"lblHelpTip"_s);
    cmdRegister = new QPushButton(u"Register New Patient"_s, this);
    cmdRegister->setObjectName(u"cmdRegister"_s);
    cmdRegister->hide(); // no user can reach the registration from here
    cmdSelect = new QPushButton(u"&Select"_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    cmdCancel = new QPushButton(u"&Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    forms::setCausesValidation(cmdCancel, false);
    setCancelButton(cmdCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(imgHelpTip);
    buttons->addWidget(lblHelpTip);
    buttons->addStretch(1);
    for (QPushButton *b : {cmdRegister, cmdSelect, cmdCancel}) {
        // 1200 twips are 80 pixels at 96 dpi (1200 / 1440 * 96). The hidden Register button takes
        // no room in the row.
        b->setMinimumWidth(forms::twipsToPixels(1200, this));
        buttons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(search);
    layout->addWidget(fraDispWinFrame, 1);
    layout->addLayout(buttons);
}

void frmSearch::connectHandlers()
{
    on(txtSearchStr, &TextBox::GotFocus, &frmSearch::txtSearchStr_GotFocus);
    on(txtSearchStr, &TextBox::KeyDown, &frmSearch::txtSearchStr_KeyDown);
    on(txtSearchStr, &TextBox::KeyPress, &frmSearch::txtSearchStr_KeyPress);
    // Change comes both from the user's typing and from setText in grdDispWindow_RowColChange;
    // m_typing tells the two apart.
    on(txtSearchStr, &TextBox::Change, &frmSearch::txtSearchStr_Change);
    on(grdDispWindow, &FlexGrid::RowColChange, &frmSearch::grdDispWindow_RowColChange);
    on(grdDispWindow, &FlexGrid::KeyPress, &frmSearch::grdDispWindow_KeyPress);
    on(grdDispWindow, &FlexGrid::DblClick, &frmSearch::grdDispWindow_DblClick);
    on(cmdSelect, &QPushButton::clicked, &frmSearch::cmdSelect_Click);
    on(cmdCancel, &QPushButton::clicked, &frmSearch::cmdCancel_Click);
    on(cmdRegister, &QPushButton::clicked, &frmSearch::cmdRegister_Click);
}

// ---- opening

void frmSearch::Form_Load()
{
    // Both results are reset on each load, so a window closed without Select reports no pick. The
    // query, the criteria and the caption are not reset: the opener must have set them before
    // loading.
    m_valid = false;
    m_resultCode.clear();
    m_typing = false;
    if (gColorScheme) {
        applyColorScheme();
    }
    lblHospital->setText(gCompanyName);
    lblSTitle->setText(m_searchCaption);

    // The list is filled first, because the column count and m_dataRows used below come from its
    // result.
    RefreshList();
    for (int c = 1; c < grdDispWindow->Cols(); ++c) {
        // The bold setting applies to the current cell, so each heading is made current in turn,
        // leaving out the marker column.
        grdDispWindow->setRow(0);
        grdDispWindow->setCol(c);
        grdDispWindow->setCellFontBold(true);
    }
    // Moves from the heading row to the first record, as cmdSelect_Click refuses a heading row.
    if (m_dataRows > 0) {
        grdDispWindow->setRow(1);
    }
    if (grdDispWindow->Cols() > 1) {
        grdDispWindow->setCol(1);
    }
    // The width calls below address columns 0 to 2, so a narrower result is widened to three
    // columns first.
    if (grdDispWindow->Cols() < 3) {
        grdDispWindow->setCols(3);
    }
    grdDispWindow->setColWidth(0, kMarkerWidth);
    // The caption is more than display text: exactly "Resident Doctors" gives a column of 1000
    // twips instead of 4150, so rewording it at the opener changes the layout.
    grdDispWindow->setColWidth(
        1, m_searchCaption == u"Resident Doctors"_s ? kResidentNameWidth : kNameWidth);
    grdDispWindow->setColWidth(2, kCodeWidth);
    // The further columns are as wide as their heading and their values.
    for (int c = 3; c < grdDispWindow->Cols(); ++c) {
        grdDispWindow->resizeColumnToContents(c);
    }
    cmdRegister->hide();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Subtracting the window's own centre from the screen's gives the top-left corner. For a
        // free area of 1920 x 1040 and a window of 533 x 498: (959, 519) - (266, 248) = (693,
        // 271).
        move(area.center() - rect().center());
    }
}

void frmSearch::Form_Activate()
{
    // Taking the focus also selects the box's text through txtSearchStr_GotFocus, so the first
    // letter typed replaces the name shown there.
    txtSearchStr->setFocus();
}

void frmSearch::applyColorScheme()
{
    // Works on a copy of the current palette, so a colour the user has not set keeps its present
    // value.
    QPalette window = palette();
    if (const auto back = schemeColor(u"BackColor"_s)) {
        window.setColor(QPalette::Window, *back);
        setPalette(window);
        setAutoFillBackground(true);
    }
    if (const auto bandColor = schemeColor(u"BandColor"_s)) {
        QPalette band = Shape2->palette();
        band.setColor(QPalette::Window, *bandColor);
        band.setColor(QPalette::WindowText, *bandColor);
        Shape2->setPalette(band);
    }
}

// ---- the list

void frmSearch::RefreshList()
{
    // Runs before anything is changed: if the query throws, the old list and its count remain and
    // m_refreshing is not left on.
    const db::Rows rows = m_query.run(appDb(), m_criteria);
    // Rebinding can move the current cell. The flag keeps grdDispWindow_RowColChange from
    // overwriting the text the user is still typing.
    m_refreshing = true;
    grdDispWindow->bind(rows);
    if (rows.isEmpty()) {
        // Cuts an empty result down to the heading row, leaving no row that could be picked.
        grdDispWindow->setRows(grdDispWindow->FixedRows());
    }
    m_refreshing = false;
    m_dataRows = int(rows.size());
    // The Enter and double-click handlers of the grid test this button's state, so this line
    // governs those ways of picking too.
    cmdSelect->setEnabled(m_dataRows > 0);
    lblTotal->setText(QString::number(m_dataRows));
}

void frmSearch::grdDispWindow_RowColChange()
{
    if (m_refreshing || grdDispWindow->Cols() < 2) {
        return;
    }
    // Shows the row the user is on; a text set here is no typing and runs no
    // query, even after a key that changed nothing (an arrow in the box).
    m_typing = false;
    txtSearchStr->setText(grdDispWindow->TextMatrix(grdDispWindow->Row(), 1));
}

// ---- typing

void frmSearch::txtSearchStr_GotFocus()
{
    txtSearchStr->selectAll();
}

void frmSearch::txtSearchStr_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyDown) {
        if (m_dataRows > 0) {
            // Goes to the first visible row, not to the row that was current. The key is used up
            // even when the list is empty.
            grdDispWindow->setRow(grdDispWindow->TopRow());
            grdDispWindow->setFocus();
        }
        KeyCode = 0;
        return;
    }
    if (KeyCode == forms::vbKeyReturn) {
        if (m_dataRows > 0) {
            // Enter in the box picks the first visible record, whichever row was current. The row
            // must be set first, since cmdSelect_Click reads the grid's current row.
            grdDispWindow->setRow(grdDispWindow->TopRow());
            cmdSelect_Click();
        }
        KeyCode = 0;
        return;
    }
    m_typing = true;
}

void frmSearch::txtSearchStr_KeyPress(int &KeyAscii)
{
    // Only a to z are turned into capitals, by subtracting 32: 'a' (97) becomes 'A' (65). Accented
    // letters pass unchanged.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    }
    // Every typed character is typing, also those without a key code of their
    // own (punctuation), which raise no KeyDown.
    m_typing = true;
}

void frmSearch::txtSearchStr_Change()
{
    // Typing "s" runs so: KeyDown sets m_typing, KeyPress turns 115 into 83, and Change finds "S"
    // in the box and queries with it. A text set by the grid finds the flag off and stops here.
    if (!m_typing) {
        return;
    }
    m_criteria = txtSearchStr->Text();
    RefreshList();
    // Switched off after each query, so the next change needs a key press of its own to count as
    // typing.
    m_typing = false;
}

// ---- picking

void frmSearch::grdDispWindow_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn && cmdSelect->isEnabled()) {
        KeyAscii = 0;
        cmdSelect_Click();
    }
}

void frmSearch::grdDispWindow_DblClick()
{
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void frmSearch::cmdSelect_Click()
{
    const int row = grdDispWindow->Row();
    // A heading row, an empty list or a list without a code column picks nothing, and the window
    // stays open.
    if (row < grdDispWindow->FixedRows() || m_dataRows == 0 || grdDispWindow->Cols() < 3) {
        return;
    }
    // The code in column 2 is what is returned, not the name shown in the box. Code and flag are
    // both set before unload(), so they are ready once the window has closed.
    m_resultCode = grdDispWindow->TextMatrix(row, 2);
    m_valid = true;
    unload();
}

void frmSearch::cmdCancel_Click()
{
    // The flag alone is enough here: Form_Load has emptied the code, and the only method that
    // fills it closes the window itself.
    m_valid = false;
    unload();
}

void frmSearch::cmdRegister_Click()
{
    lookups::RegisterNewPatient(*this, txtSearchStr->Text());
}
