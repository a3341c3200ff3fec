/*
 * Lets the user choose one row of a patient's list and keeps the text of its column 1 as the
 * result. The constructor creates and connects the controls, while the derived window lays them
 * out and fills the grid, calling startLoad() first so that no earlier pick remains. Double-click
 * and Enter both go through cmdSelect_Click(), so a pick is recorded in one place.
 */
#include "lookups/PatientFilePicker.h"

#include "lookups/PickButtons.h"
#include "platform/forms/FlexGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::FlexGrid;

namespace lookups {

PatientFilePicker::PatientFilePicker(const QString &name, const QString &caption, QWidget *parent)
    : Form(parent)
{
    setObjectName(name);
    setCaption(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblName = new QLabel(this);
    lblName->setObjectName(u"lblName"_s);
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    grdTable = new FlexGrid(this);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    m_buttons = addPickButtons(this, cmdSelect, cmdClose);

    on(cmdSelect, &QPushButton::clicked, &PatientFilePicker::cmdSelect_Click);
    on(cmdClose, &QPushButton::clicked, &PatientFilePicker::cmdClose_Click);
    on(grdTable, &FlexGrid::DblClick, &PatientFilePicker::grdTable_DblClick);
    on(grdTable, &FlexGrid::KeyPress, &PatientFilePicker::grdTable_KeyPress);
}

// The row is returned without a parent layout, so the calling window has to add it to its own.
QHBoxLayout *PatientFilePicker::nameRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"Patient's Name"_s, this));
    row->addWidget(lblName, 1);
    return row;
}

void PatientFilePicker::startLoad()
{
    m_resultCode.clear();
    m_valid = false;
    lblName->setText(m_patientName);
}

void PatientFilePicker::cmdSelect_Click()
{
    const int row = grdTable->Row();
    // Data rows start at 1 and column 1 needs at least two columns, so a grid without them yields
    // no pick and the window stays open.
    if (row < 1 || grdTable->Cols() < 2) {
        return;
    }
    m_resultCode = grdTable->TextMatrix(row, 1);
    m_valid = true;
    unload();
}

void PatientFilePicker::cmdClose_Click()
{
    m_valid = false;
    unload();
}

void PatientFilePicker::grdTable_DblClick()
{
    // The grid reports a double-click even while Select is disabled, so the button's state is
    // checked here.
    if (cmdSelect->isEnabled()) {
        cmdSelect_Click();
    }
}

void PatientFilePicker::grdTable_KeyPress(int &KeyAscii)
{
    if (enterSelects(KeyAscii, *cmdSelect)) {
        cmdSelect_Click();
    }
}

} // namespace lookups
