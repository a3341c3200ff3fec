// frmVerifySlip: charge-slip verification.
#include "requests/cash/frmVerifySlip.h"

#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Looks up one charge slip by its number and shows the rows found in a grid. The constructor
// builds the controls and connects them, and Form_Load prepares the department buttons when
// sections are unified and shows the empty list. cmdSearch_Click then either binds the result or,
// for an unknown slip, returns to the empty list with a message. The department buttons are
// numbered from 1 to the count below, and both the layout and Form_Load rely on that range.
constexpr int kVerifyDepartmentButtons = 11;

} // namespace

frmVerifySlip::frmVerifySlip(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmVerifySlip"_s);
    // Must run before the connections, since the control pointers are null until the layout has
    // created them.
    buildLayout();
    on(optDepartment, &forms::OptionButton::Click, &frmVerifySlip::optDepartment_Click);
    on(txtRefNum, &forms::TextBox::KeyPress, &frmVerifySlip::txtRefNum_KeyPress);
    on(cmdSearch, &QPushButton::clicked, &frmVerifySlip::cmdSearch_Click);
    on(cmdReset, &QPushButton::clicked, &frmVerifySlip::cmdReset_Click);
    on(cmdClose, &QPushButton::clicked, &frmVerifySlip::cmdClose_Click);
    // The cancel action belongs to Reset here, so it clears the look-up and leaves the window
    // open.
    setCancelButton(cmdReset);
}

// Layout

void frmVerifySlip::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Shape2 = forms::headingBand(this, Label6, u"Charge Slip Verification"_s);
    layout->addWidget(Shape2);

    auto *departments = new QHBoxLayout;
    forms::addSectionButtons(optDepartment, this, departments, 1, kVerifyDepartmentButtons);
    departments->addStretch();
    layout->addLayout(departments);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"Charge Slip #"_s, this));
    txtRefNum = new forms::TextBox(this);
    txtRefNum->setObjectName(u"txtRefNum"_s);
    search->addWidget(txtRefNum, 1);
    cmdSearch = new QPushButton(u"..."_s, this);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    search->addWidget(cmdSearch);
    layout->addLayout(search);

    grdSlip = new forms::FlexGrid(this);
    grdSlip->setObjectName(u"grdSlip"_s);
    layout->addWidget(grdSlip, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdReset = new QPushButton(u"&Reset"_s, this);
    cmdReset->setObjectName(u"cmdReset"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(9000, this), forms::twipsToPixels(5600, this));
}

// An empty list (at opening, after Reset or a slip not found) still shows
// what its columns hold.
void frmVerifySlip::showEmptyList()
{
    grdSlip->Clear();
    // One heading row and one blank row. The seven heading texts below must match the column
    // count.
    grdSlip->setRows(2);
    grdSlip->setCols(7);
    grdSlip->setRowTexts(0, {QString(), u"Slip #"_s, u"Date"_s, u"Patient"_s, u"Item"_s, u"Amount"_s, u"Status"_s});
    setColumnWidths();
}

void frmVerifySlip::setColumnWidths()
{
    const int widths[] = {300, 1000, 1000, 3000, 1000, 1000, 1000};
    // A bound result may have a different number of columns, so the loop stops at the smaller
    // count. Five columns get the first five widths; with nine, the last two keep their own.
    for (int c = 0; c < 7 && c < grdSlip->Cols(); ++c) {
        grdSlip->setColWidth(c, widths[c]);
    }
}

// Opening and the department buttons

void frmVerifySlip::Form_Load()
{
    if (gUnifiedSections) {
        // The constructor has already connected these buttons, so the click raised below reaches
        // optDepartment_Click.
        QList<QAbstractButton *> buttons;
        for (int i = 1; i <= kVerifyDepartmentButtons; ++i) {
            buttons.append(&optDepartment(i));
        }
        // Checks the current section's button, whose click switches to it.
        ModFunc::FillDepartmentButtons(buttons);
    }
    showEmptyList();
}

// The button's section becomes the program's current section, with its
// set-up, and stays so after the window closes.
void frmVerifySlip::optDepartment_Click(int Index)
{
    // The section is taken from the button's Tag, not from its index or caption, so the Tag must
    // be set before the button can be clicked.
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
}

// The look-up

void frmVerifySlip::txtRefNum_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn && !txtRefNum->text().isEmpty()) {
        cmdSearch_Click();
    }
}

void frmVerifySlip::cmdSearch_Click()
{
    // An empty number is not sent to the database; the focus goes back to the box instead.
    if (txtRefNum->text().isEmpty()) {
        txtRefNum->setFocus();
        return;
    }
    // The number is a bound value: a quote typed into it is only text.
    const db::Rows rows = appDb().call(u"RADIOLOGY..spRadio_VerifySlip"_s, {txtRefNum->text()});
    if (rows.isEmpty()) {
        // Clears the previous slip before the message appears, so that its rows are not taken for
        // the number just asked for.
        showEmptyList();
        forms::MsgBox(u"Charge Slip # "_s + txtRefNum->text() + u" does not exists."_s,
                      forms::vbExclamation,
                      QString());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cmdSearch->setEnabled(false);
    // Runs on every way out from here, an exception included. Qt stacks override cursors, so the
    // one set above needs exactly one restore; the returns above come before it is set.
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        cmdSearch->setEnabled(true);
    });
    grdSlip->bind(rows);
    // Comes after the bind so that the widths go to the columns of the new result.
    setColumnWidths();
}

void frmVerifySlip::cmdReset_Click()
{
    // The chosen department is left as it is; only the list and the number are cleared.
    showEmptyList();
    txtRefNum->setText(QString());
    txtRefNum->setFocus();
}

void frmVerifySlip::cmdClose_Click()
{
    unload();
}
