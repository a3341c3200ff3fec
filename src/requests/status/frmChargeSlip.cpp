// frmChargeSlip: the entry of a charge-slip number.
#include "requests/status/frmChargeSlip.h"

#include "data/ChargeSlipNumbers.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "requests/inpatient/InPatientStatements.h"
#include "requests/status/ResultCancellation.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kHint = u"Please use the number in your chargeslip  as your reference number"_s;

} // namespace

// The controls are null until buildLayout has run, so it comes before the connections. The image
// button uses three signals: pressed shows picture 2, released brings back picture 1, and clicked
// closes the window. Qt sends released before clicked, and sends no click when the mouse is let go
// outside the button, so the window then stays open.
frmChargeSlip::frmChargeSlip(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmChargeSlip"_s);
    setCaption(u"CHARGESLIP"_s);
    buildLayout();
    on(txtNewCSlip, &forms::TextBox::KeyPress, &frmChargeSlip::txtNewCSlip_KeyPress);
    on(cmdSave, &QPushButton::clicked, &frmChargeSlip::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmChargeSlip::cmdClose_Click);
    on(imgControl, &QToolButton::pressed, &frmChargeSlip::imgControl_MouseDown);
    on(imgControl, &QToolButton::released, &frmChargeSlip::imgControl_MouseUp);
    on(imgControl, &QToolButton::clicked, &frmChargeSlip::imgControl_Click);
}

void frmChargeSlip::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *band = new QFrame(this);
    band->setObjectName(u"Shape1"_s);
    band->setFrameShape(QFrame::Box);
    auto *bandLayout = new QHBoxLayout(band);
    auto *title = new QLabel(u"CHARGESLIP"_s, band);
    bandLayout->addWidget(title, 1);
    imgControl = new QToolButton(band);
    imgControl->setObjectName(u"imgControl"_s);
    imgControl->setAutoRaise(true);
    bandLayout->addWidget(imgControl);
    forms::colorscheme::markBand(band);
    forms::colorscheme::markBandText(title);
    layout->addWidget(band);
    layout->addWidget(new QLabel(u"  NEW CHARGESLIP NUMBER"_s, this));
    txtNewCSlip = new forms::TextBox(this);
    txtNewCSlip->setObjectName(u"txtNewCSlip"_s);
    // The limit applies to the text as typed, before the save trims it: two leading blanks leave
    // room for only eight characters of the number.
    txtNewCSlip->setMaxLength(10);
    layout->addWidget(txtNewCSlip);
    auto *hint = new QLabel(kHint, this);
    // Without wrapping, the label would need the whole sentence on one line and force the window
    // wider.
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(u"&Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // Needs imgControl, so it follows the button's creation.
    showPicture(1);
    resize(forms::twipsToPixels(4200, this), forms::twipsToPixels(2600, this));
}

void frmChargeSlip::Form_Load()
{
    showPicture(1);
}

// Only a save or the image button closes the window; the close box does not.
void frmChargeSlip::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // Only the close box is refused. An unload() called by the form's own code arrives with
    // another mode and goes through, which is how a save or the image button can close the window.
    if (UnloadMode == forms::vbFormControlMenu) {
        Cancel = 1;
    }
}

// Enter moves the focus to Save but does not save. KeyAscii is passed by reference, and setting it
// to 0 uses up the key so the box does not handle it as well.
void frmChargeSlip::txtNewCSlip_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdSave->setFocus();
    }
}

// A number of blanks only is no number. The number is trimmed once: the slip
// compared, recorded and left for the caller is that same text.
void frmChargeSlip::cmdSave_Click()
{
    const QString number = txtNewCSlip->text().trimmed();
    if (number.isEmpty()) {
        forms::MsgBox(
            u"Cannot save a blank chargelip number."_s, forms::vbInformation, u"NOTICE"_s);
        txtNewCSlip->setFocus();
        return;
    }
    // The blank and duplicate checks come before the approval, so an administrator is asked only
    // about a number that can be accepted.
    if (!IsChargeSlipFree(number)) {
        forms::MsgBox(u"Chargeslip number already used."_s,
                      forms::vbInformation | forms::vbCritical,
                      u"ERROR"_s);
        txtNewCSlip->setFocus();
        return;
    }
    // A refusal ends the save without a further message here. Nothing is recorded, and the number
    // stays in the box for another try.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // The number is recorded before it is published in gLastSlipNumber, so an exception here
    // leaves the global as it was and the window open.
    ResultCancellation::RecordChargeSlip(
        appDb(), gRevenueID, number, ModFunc::ActingEmployeeCode());
    forms::MsgBox(u"New chargeslip number is saved."_s,
                  forms::vbInformation | forms::vbExclamation,
                  u"SUCCESS"_s);
    gLastSlipNumber = number;
    unload();
}

// True means the number may be used. The lookup gets the number alone, while the recording above
// also gets the section.
bool frmChargeSlip::IsChargeSlipFree(const QString &number)
{
    return InPatientStatements::CheckChargeSlip(appDb(), number);
}

// Does not close the window, whatever the box holds: it shows the message and returns the focus to
// the number.
void frmChargeSlip::cmdClose_Click()
{
    forms::MsgBox(
        u"Unable to proceed if Chargeslip number is blank."_s, forms::vbInformation, u"ERROR"_s);
    txtNewCSlip->setFocus();
}

// The image button

void frmChargeSlip::imgControl_MouseDown()
{
    showPicture(2);
}

void frmChargeSlip::imgControl_MouseUp()
{
    showPicture(1);
}

// Leaves without recording anything and without touching gLastSlipNumber, which keeps the value it
// had before the window opened.
void frmChargeSlip::imgControl_Click()
{
    unload();
}

// Keeps m_picture in step with the icon, so imgControlPicture reports what is shown. Any value
// other than 1 gives the held-down icon.
void frmChargeSlip::showPicture(int picture)
{
    m_picture = picture;
    imgControl->setIcon(style()->standardIcon(picture == 1 ? QStyle::SP_DialogCloseButton
                                                           : QStyle::SP_DialogCancelButton));
}
