// frmPatientListOPD: the radiology search's patient list.
#include "lookups/frmPatientListOPD.h"

#include "data/AppDb.h"
#include "data/InputHelpers.h"
#include "data/RadioSetup.h"
#include "lookups/BusyPointer.h"
#include "lookups/NewPatientRegistration.h"
#include "lookups/PickButtons.h"
#include "lookups/SchemeColors.h"
#include "lookups/clsRadioSearch.h"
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

namespace {

constexpr int kColumns = 10;
constexpr int kClosedColumn = 6;
const QColor kClosed(0, 0, 255);

// The sections whose lists mark the closed rows.
bool marksClosedRows(const QString &revenueId)
{
    static const QStringList sections
        = {u"XR"_s, u"MI"_s, u"US"_s, u"WC"_s, u"MM"_s, u"NU"_s, u"CT"_s};
    return sections.contains(revenueId);
}

QLabel *legendEntry(QWidget *parent, const QColor &colour, const QString &text)
{
    auto *label = new QLabel(
        u"<span style=\"color:%1\">&#9679;</span> %2"_s.arg(colour.name(), text.toHtmlEscaped()),
        parent);
    return label;
}

} // namespace

frmPatientListOPD::frmPatientListOPD(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmPatientListOPD"_s);
    setCaption(u"Registered Outpatients"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    on(cmdSelect, &QPushButton::clicked, &frmPatientListOPD::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &frmPatientListOPD::cmdClose_Click);
    on(cmdRegister, &QPushButton::clicked, &frmPatientListOPD::cmdRegister_Click);
    on(chkCurrent, &forms::CheckBox::Click, &frmPatientListOPD::chkCurrent_Click);
    on(txtSearch, &TextBox::KeyPress, &frmPatientListOPD::txtSearch_KeyPress);
    on(txtSearch, &TextBox::KeyDown, &frmPatientListOPD::txtSearch_KeyDown);
    on(grdTable, &FlexGrid::DblClick, &frmPatientListOPD::grdTable_DblClick);
    on(grdTable, &FlexGrid::KeyPress, &frmPatientListOPD::grdTable_KeyPress);
}

void frmPatientListOPD::buildLayout()
{
    Shape2 = lookups::addBand(this, Label6, u"Registered Outpatients"_s);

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

    Frame3 = new QGroupBox(u"Legend"_s, this);
    Frame3->setObjectName(u"Frame3"_s);
    lblCash = legendEntry(Frame3, Qt::red, u"- Cash "_s);
    lblCash->hide();
    auto *legend = new QHBoxLayout(Frame3);
    legend->addWidget(legendEntry(Frame3, QColor(64, 64, 64), u"- Open"_s));
    legend->addWidget(legendEntry(Frame3, kClosed, u"- Closed"_s));
    legend->addWidget(lblCash);

    cmdRegister = new QPushButton(u"Register New Patient"_s, this);
    cmdRegister->setObjectName(u"cmdRegister"_s);
    auto *buttons = lookups::addPickButtons(this, cmdSelect, cmdClose);
    buttons->insertWidget(0, Frame3);
    buttons->insertWidget(1, cmdRegister);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(search);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(9500, this), forms::twipsToPixels(7000, this));
}

// ---- opening

void frmPatientListOPD::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        lookups::paintBand(Shape2, Label6);
    }
    m_resultCode.clear();
    m_valid = false;
    cmbSearch->Clear();
    cmbSearch->AddItem(u"Last Name"_s);
    cmbSearch->AddItem(u"Admission #"_s);
    cmbSearch->setListIndex(0);
    setCaption(m_listCaption);
    if (m_currentCaption.isEmpty()) {
        chkCurrent->hide();
    } else {
        chkCurrent->setText(m_currentCaption);
    }
    txtSearch->setText(m_patientRecord);
    LoadPatientList();
    if (caption() == u"Confined Patients"_s) {
        cmdRegister->hide();
    }
}

void frmPatientListOPD::Form_Activate()
{
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

// ---- the list

QVariantList frmPatientListOPD::spPatientList(const QString &current,
                                              const QString &searchBy,
                                              const QString &text) const
{
    QVariantList args = m_patientQuery.leading;
    args << current << searchBy << text;
    return args;
}

void frmPatientListOPD::LoadPatientList()
{
    const lookups::BusyPointer busy;
    const QString current = chkCurrent->Value() != forms::vbUnchecked ? u"1"_s : u"0"_s;
    const QString searchBy = QString::number(std::max(0, cmbSearch->ListIndex()));
    const QString text = QString(txtSearch->Text()).replace(u'\'', u'`').trimmed();
    const db::Rows rows
        = appDb().call(m_patientQuery.procedure, spPatientList(current, searchBy, text));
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

void frmPatientListOPD::FormatGrid()
{
    const int widths[kColumns] = {200, 1000, 2000, 2000, 2000, 1500, 1, 1, 1, 1};
    grdTable->setCols(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
    if (marksClosedRows(gListRevenueID)) {
        for (int r = 1; r < grdTable->Rows(); ++r) {
            if (grdTable->TextMatrix(r, kClosedColumn).isEmpty()) {
                continue;
            }
            grdTable->setRow(r);
            for (int c = 1; c < kColumns; ++c) {
                grdTable->setCol(c);
                grdTable->setCellForeColor(kClosed);
            }
        }
    }
    cmdSelect->setEnabled(false);
}

void frmPatientListOPD::chkCurrent_Click()
{
    LoadPatientList();
}

void frmPatientListOPD::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    } else if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        LoadPatientList();
    }
}

void frmPatientListOPD::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    ModFunc::DownArrowIntoGrid(KeyCode, *grdTable, true);
}

// ---- picking

void frmPatientListOPD::grdTable_DblClick()
{
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void frmPatientListOPD::grdTable_KeyPress(int &KeyAscii)
{
    if (lookups::enterSelects(KeyAscii, *cmdSelect)) {
        cmdSelect_Click();
    }
}

void frmPatientListOPD::cmdSelect_Click()
{
    m_valid = true;
    m_resultCode = lookups::cellText(*grdTable, grdTable->Row(), 1);
    unload();
}

void frmPatientListOPD::cmdClose_Click()
{
    m_valid = false;
    unload();
}

void frmPatientListOPD::cmdRegister_Click()
{
    lookups::RegisterNewPatient(*this, txtSearch->Text());
}
