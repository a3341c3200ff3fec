// frmFileNumbers: the file numbers inquiry.
#include "lookups/frmFileNumbers.h"

#include "lookups/SchemeColors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::FlexGrid;
using forms::TextBox;

frmFileNumbers::frmFileNumbers(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmFileNumbers"_s);
    setCaption(u"File Numbers Used"_s);
    // Replaces the default window flags: a dialog with a title and a close button, without
    // minimize or maximize, which suits the fixed size set below.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Shape2 = lookups::addBand(this, Label6, u"File Numbers Used     "_s);

    // Placeholder text, replaced as soon as Form_Load has read the last number.
    lblLastNumber = new QLabel(u"00-000000"_s, this);
    lblLastNumber->setObjectName(u"lblLastNumber"_s);
    cmbDisplay = new forms::ComboBox(this);
    cmbDisplay->setObjectName(u"cmbDisplay"_s);
    txtSearch = new TextBox(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    // clang-format off
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(u"Last Number Used:"_s, this), 0, 0); fields->addWidget(lblLastNumber, 0, 1);
    fields->addWidget(new QLabel(u"Display Type:"_s, this), 1, 0);     fields->addWidget(cmbDisplay, 1, 1);
    fields->addWidget(new QLabel(u"Search:"_s, this), 2, 0);           fields->addWidget(txtSearch, 2, 1);
    // clang-format on

    grdTable = new FlexGrid(this);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    setCancelButton(cmdClose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(fields);
    layout->addWidget(grdTable, 1);
    layout->addLayout(buttons);
    setFixedSize(forms::twipsToPixels(9500, this), forms::twipsToPixels(7500, this));

    on(cmbDisplay, &forms::ComboBox::Click, &frmFileNumbers::cmbDisplay_Click);
    on(txtSearch, &TextBox::KeyPress, &frmFileNumbers::txtSearch_KeyPress);
    on(cmdClose, &QPushButton::clicked, &frmFileNumbers::cmdClose_Click);
}

void frmFileNumbers::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBand(Shape2, Label6);
    }
    // The last number is looked up by gRevenueID, while LoadFileNumbers asks for its list by
    // gGtype. No row at all leaves the label empty.
    const db::Rows last = appDb().call(u"RADIOLOGY..spRadio_LastFileNum"_s, {gRevenueID});
    lblLastNumber->setText(last.isEmpty() ? QString() : last.first()[u"FileNum"_s].toText());
    cmbDisplay->Clear();
    // The order matters: LoadFileNumbers sends the position in this list to the procedure as the
    // display type, and cmbDisplay_Click takes positions 0 and 1 as the types that need no search
    // text.
    for (const QString &type : {u"Recent Issuance"_s,
                                u"Sorted by File Number"_s,
                                u"Search by File Number"_s,
                                u"Search by Patient"_s}) {
        cmbDisplay->AddItem(type);
    }
    // Choosing the first type lists the recent issues.
    cmbDisplay->setListIndex(0);
}

// Types 0 and 1 list at once with the search box disabled. Types 2 and 3 only enable the box; the
// grid keeps its earlier rows until Enter is pressed there.
void frmFileNumbers::cmbDisplay_Click()
{
    const int index = cmbDisplay->ListIndex();
    if (index < 2) {
        txtSearch->setEnabled(false);
        LoadFileNumbers();
        return;
    }
    txtSearch->setEnabled(true);
    if (txtSearch->isVisible()) {
        txtSearch->setFocus();
    }
}

void frmFileNumbers::txtSearch_KeyPress(int &KeyAscii)
{
    // Typed letters a to z become capitals: 'a' is 97, less 32 gives 65, 'A'. Letters outside that
    // range, such as accented ones, stay as typed.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') {
        KeyAscii -= 'a' - 'A';
    } else if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        LoadFileNumbers();
    }
}

// Fills the grid for the chosen display type. The search text is sent with every type, so the
// box's content goes along even while it is disabled.
void frmFileNumbers::LoadFileNumbers()
{
    const db::Rows rows
        = appDb().call(u"RADIOLOGY..spRadio_ListFileNum"_s,
                       {gGtype, QString::number(cmbDisplay->ListIndex()), txtSearch->Text()});
    grdTable->bind(rows);
    if (rows.isEmpty()) {
        // An empty result leaves one row in the grid, the heading row.
        grdTable->setRows(1);
    }
    const int widths[] = {200, 1500, 1500, 5500};
    // The column count comes from the result, so the loop stops at whichever ends first, the
    // grid's columns or the four widths. Further columns keep the width they have.
    for (int c = 0; c < grdTable->Cols() && c < 4; ++c) {
        grdTable->setColWidth(c, widths[c]);
    }
}

void frmFileNumbers::cmdClose_Click()
{
    unload();
}
