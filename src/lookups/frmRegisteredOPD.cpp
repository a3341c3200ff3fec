// frmRegisteredOPD: the registered out-patients list.
#include "lookups/frmRegisteredOPD.h"

#include "data/AppDb.h"
#include "data/DoctorLookups.h"
#include "data/InputHelpers.h"
#include "data/RadioSetup.h"
#include "lookups/PickButtons.h"
#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

frmRegisteredOPD::frmRegisteredOPD(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRegisteredOPD"_s);
    setCaption(u"Registered Outpatients"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Shape2 = lookups::addBand(this, Label6, u"Registered Outpatients "_s);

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
    chkCurrent->setChecked(true);
    grdTable = new FlexGrid(Frame1);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    auto *list = new QVBoxLayout(Frame1);
    list->addWidget(chkCurrent);
    list->addWidget(grdTable, 1);

    auto *buttons = lookups::addPickButtons(this, cmdSelect, cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(search);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(9500, this), forms::twipsToPixels(7000, this));

    on(cmdSelect, &QPushButton::clicked, &frmRegisteredOPD::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &frmRegisteredOPD::cmdClose_Click);
    on(chkCurrent, &forms::CheckBox::Click, &frmRegisteredOPD::chkCurrent_Click);
    on(txtSearch, &TextBox::KeyPress, &frmRegisteredOPD::txtSearch_KeyPress);
    on(txtSearch, &TextBox::KeyDown, &frmRegisteredOPD::txtSearch_KeyDown);
    on(grdTable, &FlexGrid::DblClick, &frmRegisteredOPD::grdTable_DblClick);
    on(grdTable, &FlexGrid::KeyPress, &frmRegisteredOPD::grdTable_KeyPress);
}

void frmRegisteredOPD::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        lookups::paintBand(Shape2, Label6);
    }
    m_valid = false;
    m_resultCode.clear();
    cmbSearch->Clear();
    cmbSearch->AddItem(u"Last Name"_s);
    cmbSearch->AddItem(u"Admission #"_s);
    cmbSearch->setListIndex(0);
    txtSearch->setText(m_patientRecord);
    LoadPatientList();
}

void frmRegisteredOPD::Form_Activate()
{
    txtSearch->setFocus();
}

void frmRegisteredOPD::LoadPatientList()
{
    const QString current = chkCurrent->Value() == forms::vbChecked ? u"1"_s : u"0"_s;
    const QString searchBy = QString::number(std::max(0, cmbSearch->ListIndex()));
    const db::Rows rows = appDb().call(u"RADIOLOGY..spGlobal_RegisteredOPD"_s,
                                       {current, searchBy, txtSearch->Text().trimmed()});
    if (rows.isEmpty()) {
        grdTable->Clear();
        grdTable->setRows(2);
        FormatGrid();
        return;
    }
    grdTable->setRedraw(false);
    grdTable->bind(rows);
    FormatGrid();
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(true);
}

void frmRegisteredOPD::FormatGrid()
{
    const std::pair<const char16_t *, int> columns[] = {{u"", 200},
                                                        {u"Adm #", 1000},
                                                        {u"Last Name", 2000},
                                                        {u"First Name", 2000},
                                                        {u"Middle Name", 2000},
                                                        {u"Adm. Date", 1500}};
    grdTable->setCols(6);
    for (int c = 0; c < 6; ++c) {
        grdTable->setTextMatrix(0, c, QString::fromUtf16(columns[c].first));
        grdTable->setColWidth(c, columns[c].second);
    }
    cmdSelect->setEnabled(false);
}

void frmRegisteredOPD::cmdSelect_Click()
{
    const int row = grdTable->Row();
    if (row < 1 || grdTable->TextMatrix(row, 1).isEmpty()) {
        return;
    }
    m_valid = true;
    m_resultCode = grdTable->TextMatrix(row, 1);
    ModFunc::CheckOldAccounts(m_resultCode);
    unload();
}

void frmRegisteredOPD::cmdClose_Click()
{
    m_valid = false;
    unload();
}

void frmRegisteredOPD::chkCurrent_Click()
{
    LoadPatientList();
}

void frmRegisteredOPD::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    } else if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        LoadPatientList();
    }
}

void frmRegisteredOPD::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    ModFunc::DownArrowIntoGrid(KeyCode, *grdTable, true);
}

void frmRegisteredOPD::grdTable_DblClick()
{
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void frmRegisteredOPD::grdTable_KeyPress(int &KeyAscii)
{
    if (lookups::enterSelects(KeyAscii, *cmdSelect)) {
        cmdSelect_Click();
    }
}
