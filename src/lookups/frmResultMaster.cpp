// frmResultMaster: the result master file of the current section.
#include "lookups/frmResultMaster.h"

#include "data/InputHelpers.h"
#include "lookups/BusyPointer.h"
#include "lookups/PickButtons.h"
#include "lookups/SchemeColors.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

namespace {

// Searches patients through a stored procedure and hands the picked row back through the form's
// properties. Enter in the search box runs LoadPatientList, which binds the rows and enables
// Select; a double click or Enter on the grid then goes through cmdSelect_Click, which stores code
// and name and unloads. The code belongs to the form and is cleared at each load. The name sits in
// one function static shared by all instances, so it outlives the form.
QString &keptRecordName()
{
    static QString name;
    return name;
}

void resetKeptResult()
{
    keptRecordName().clear();
}

} // namespace

// The kept name is tied to no form, so it needs its own entry in the program reset.
RIS_REGISTER_PROGRAM_RESET(resultMaster, resetKeptResult)

frmResultMaster::frmResultMaster(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmResultMaster"_s);
    setCaption(u"Result Inquiry"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Shape2 = lookups::addBand(this, Label6, u"Result Master File "_s);
    lblSearch = new QLabel(u"Search"_s, this);
    lblSearch->setObjectName(u"lblSearch"_s);
    lblSearch->setAutoFillBackground(true);
    cmbSearch = new forms::ComboBox(this);
    cmbSearch->setObjectName(u"cmbSearch"_s);
    for (const QString &kind : {u"Adm #"_s, u"Last Name"_s, u"Hosp #"_s, u"File #"_s}) {
        cmbSearch->AddItem(kind);
    }
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    grdTable = new FlexGrid(this);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    grdTable->setCols(6);
    grdTable->setRows(1);
    const QStringList headings
        = {u" "_s, u"Code "_s, u"Last Name "_s, u"First Name "_s, u"Middle Name "_s, u"File Num"_s};
    for (int c = 0; c < 6; ++c) {
        grdTable->setTextMatrix(0, c, headings.at(c));
    }

    auto *search = new QHBoxLayout;
    search->addWidget(lblSearch);
    search->addWidget(cmbSearch);
    search->addWidget(txtSearch, 1);
    auto *buttons = lookups::addPickButtons(this, cmdSelect, cmdClose);
    // Off until a search brings rows. The grid's double click and Enter test this button too, so
    // it also keeps the heading row from being picked.
    cmdSelect->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(search);
    layout->addWidget(grdTable, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(9000, this), forms::twipsToPixels(7000, this));

    on(txtSearch, &TextBox::KeyPress, &frmResultMaster::txtSearch_KeyPress);
    on(txtSearch, &TextBox::KeyDown, &frmResultMaster::txtSearch_KeyDown);
    on(grdTable, &FlexGrid::DblClick, &frmResultMaster::grdTable_DblClick);
    on(grdTable, &FlexGrid::KeyPress, &frmResultMaster::grdTable_KeyPress);
    on(cmdSelect, &QPushButton::clicked, &frmResultMaster::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &frmResultMaster::cmdClose_Click);
}

QString frmResultMaster::RecordName() const
{
    return keptRecordName();
}

// ---- opening

void frmResultMaster::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBand(Shape2, Label6);
    }
    m_resultCode.clear();
    m_valid = false;
    // Index 1 is "Last Name". LoadPatientList sends the index itself as the search kind, so the
    // order of the entries is part of the call.
    cmbSearch->setListIndex(1);
}

void frmResultMaster::Form_Activate()
{
    // Five widths for six columns: "File Num" keeps the width it has until a search sets all six.
    setColumnWidths({200, 1000, 2000, 2000, 2000});
    txtSearch->setFocus();
    // The search label wears the band's colours, with or without the scheme.
    lookups::paintBackground(lblSearch, u"BandColor"_s);
    lookups::paintForeground(lblSearch, u"OtherColor"_s);
}

// Pairs the widths with the columns from column 0 on. Surplus widths are dropped when the grid has
// fewer columns, and columns past the list keep their width.
void frmResultMaster::setColumnWidths(std::initializer_list<int> widths)
{
    int c = 0;
    for (const int w : widths) {
        if (c < grdTable->Cols()) {
            grdTable->setColWidth(c, w);
        }
        ++c;
    }
}

// ---- the list

void frmResultMaster::LoadPatientList()
{
    const lookups::BusyPointer busy;
    // With "Last Name" chosen and " ABC " typed, the call gets "1", the section's revenue id and
    // "ABC".
    const db::Rows rows = appDb().call(
        u"RADIOLOGY..spRadio_ResultMaster"_s,
        {QString::number(cmbSearch->ListIndex()), gRevenueID, txtSearch->Text().trimmed()});
    // Select keeps its state as well, so after a miss a row of the earlier list can still be
    // picked.
    if (rows.isEmpty()) {
        return; // the list stays as it was
    }
    grdTable->setRedraw(false);
    grdTable->bind(rows);
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(true);
    setColumnWidths({200, 1000, 2000, 1800, 1600, 1100});
}

void frmResultMaster::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        // Changes the typed character itself: 'a' (97) less 32 becomes 'A' (65). Only a to z are
        // raised.
        KeyAscii -= 'a' - 'A';
    } else if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        LoadPatientList();
    }
}

void frmResultMaster::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    ModFunc::DownArrowIntoGrid(KeyCode, *grdTable, true);
}

// ---- picking

void frmResultMaster::grdTable_DblClick()
{
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void frmResultMaster::grdTable_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        grdTable_DblClick();
    }
}

void frmResultMaster::cmdSelect_Click()
{
    const int row = grdTable->Row();
    m_valid = true;
    m_resultCode = lookups::cellText(*grdTable, row, 1);
    // Code and name are both stored before the unload, so they are ready once the form has closed.
    keptRecordName() = lookups::recordName(*grdTable, row);
    unload();
}

void frmResultMaster::cmdClose_Click()
{
    // The name of an earlier Select stays in place here, so a caller has to test Valid before it
    // uses RecordName.
    m_valid = false;
    unload();
}
