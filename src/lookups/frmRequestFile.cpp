// frmRequestFile: one patient's requests in the current section.
#include "lookups/frmRequestFile.h"

#include "data/AppDb.h"
#include "data/CurrentSection.h"
#include "data/RadioSetup.h"
#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;

frmRequestFile::frmRequestFile(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRequestFile"_s);
    setCaption(u"Requests File"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *nameCaption = new QLabel(u"Patient's Name"_s, this);
    lblName = new QLabel(this);
    lblName->setObjectName(u"lblName"_s);
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    grdTable = new FlexGrid(this);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    cmdSelect = new QPushButton(u"&Select"_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    setCancelButton(cmdClose);
    auto *name = new QHBoxLayout;
    name->addWidget(nameCaption);
    name->addWidget(lblName, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(grdTable, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(9500, this), forms::twipsToPixels(6000, this));

    on(cmdSelect, &QPushButton::clicked, &frmRequestFile::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &frmRequestFile::cmdClose_Click);
    on(grdTable, &FlexGrid::DblClick, &frmRequestFile::grdTable_DblClick);
    on(grdTable, &FlexGrid::KeyPress, &frmRequestFile::grdTable_KeyPress);
}

void frmRequestFile::Form_Load()
{
    m_resultCode.clear();
    m_valid = false;
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
    }
    lblName->setText(m_patientName);
    const db::Rows rows
        = appDb().call(u"RADIOLOGY..spRadio_RequestFile"_s, {m_hospNum, gRevenueID});
    grdTable->bind(rows);
    if (rows.isEmpty()) {
        grdTable->setRows(1);
    }
    const int widths[] = {300, 1100, 1500, 1500, 4000};
    for (int c = 0; c < grdTable->Cols() && c < 5; ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
    cmdSelect->setEnabled(grdTable->Rows() > 1);
}

void frmRequestFile::cmdSelect_Click()
{
    const int row = grdTable->Row();
    if (row < 1 || grdTable->Cols() < 2) {
        return;
    }
    m_resultCode = grdTable->TextMatrix(row, 1);
    m_valid = true;
    unload();
}

void frmRequestFile::cmdClose_Click()
{
    m_valid = false;
    unload();
}

void frmRequestFile::grdTable_DblClick()
{
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void frmRequestFile::grdTable_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn && cmdSelect->isEnabled()) {
        KeyAscii = 0;
        cmdSelect_Click();
    }
}
