/*
 * Posts a manually issued receipt number to a cash assessment found by its charge slip. A look-up,
 * started by the Find button or by leaving the slip box, shows the assessment and stores its
 * number in m_foundSlip, which enables Save. Editing the slip afterwards clears that state, so a
 * save needs a fresh look-up. Saving then asks for administrator approval, posts the receipt, logs
 * the activity and closes the window.
 */
#include "accounts/frmBackLog.h"

#include "accounts/ProfessionalFees.h"
#include "accounts/SlipLookupPanel.h"
#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmBackLog::frmBackLog(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmBackLog"_s);
    setCaption(u"Cash Assessment Back Log Entry"_s);
    // The controls must exist before the connections below, since buildLayout is what sets their
    // pointers.
    buildLayout();
    on(txtChargeSlip, &forms::TextBox::Change, &frmBackLog::txtChargeSlip_Change);
    on(txtChargeSlip, &forms::TextBox::Validate, &frmBackLog::txtChargeSlip_Validate);
    on(cmdFind, &QPushButton::clicked, &frmBackLog::cmdFind_Click);
    on(cmdSave, &QPushButton::clicked, &frmBackLog::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmBackLog::cmdClose_Click);
}

void frmBackLog::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    const auto slip = accounts::addSlipLookup(this, layout, lblLabel);
    txtChargeSlip = slip.txtChargeSlip;
    cmdFind = slip.cmdFind;
    grdDetails = slip.grdDetails;

    auto *orRow = new QHBoxLayout;
    auto *orLabel = lblLabel.add(new QLabel(u"Manual OR Number:"_s, this), 2);
    orLabel->setObjectName(u"lblLabel"_s);
    txtORNum = new forms::TextBox(this);
    txtORNum->setObjectName(u"txtORNum"_s);
    orRow->addWidget(orLabel);
    orRow->addWidget(txtORNum);
    orRow->addStretch(1);
    layout->addLayout(orRow);

    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(u"Save Request(s)"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdSave->setToolTip(u"Proceed saving to request tables"_s);
    cmdSave->setEnabled(false);
    cmdClose = new QPushButton(u"Cancel"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    // Going to Cancel must not validate the slip box, or closing the window could first run a
    // look-up and show its not-found message.
    forms::setCausesValidation(cmdClose, false);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(700, 320);
}

void frmBackLog::Form_Load()
{
    // Ties the box to the width of the ORNumber column, the same column PostBackEntry checks
    // before it posts.
    ModFunc::LimitToColumns(
        appDb(), u"billing"_s, u"tbCashAssessment"_s, {{txtORNum, u"ORNumber"_s}});
    setCaption(u"Cash Assessment Back Log Entry - "_s + (Session::currentEmployeeName()));
}

// The look-up

// Save belongs to the slip that was found: a changed number withdraws it.
void frmBackLog::txtChargeSlip_Change()
{
    if (!m_foundSlip.isNull() && txtChargeSlip->Text() != m_foundSlip) {
        m_foundSlip = QString();
        cmdSave->setEnabled(false);
    }
}

// Cancel is left untouched; when the slip is not found, findSlip itself puts the focus back in the
// box.
void frmBackLog::txtChargeSlip_Validate(bool & /*Cancel*/)
{
    findSlip();
}

void frmBackLog::cmdFind_Click()
{
    findSlip();
}

void frmBackLog::findSlip()
{
    const QString slip = txtChargeSlip->Text();
    // A blank box is passed over silently, so leaving it empty raises no message.
    if (slip.trimmed().isEmpty()) {
        return;
    }
    const auto row = ProfessionalFees::FindAssessment(appDb(), slip);
    if (!row) {
        forms::MsgBox(u"Reference Number "_s + slip + u" was not found in cash assessment file."_s,
                      forms::vbOKOnly);
        txtChargeSlip->setFocus();
        return;
    }
    grdDetails->bind({*row});
    // The number is kept exactly as typed, blanks included, because the change and save handlers
    // compare it with the raw text of the box.
    m_foundSlip = slip;
    cmdSave->setEnabled(true);
}

// The posting

// The posting and its audit row are one transaction; the procedure checks
// again, inside it, that the slip is a radiology assessment not yet receipted,
// so a slip is posted once even from two workstations.
void frmBackLog::cmdSave_Click()
{
    if (txtORNum->Text().isEmpty()) {
        forms::MsgBox(u"OR Number is required!"_s, forms::vbInformation);
        return;
    }
    if (txtChargeSlip->Text().isEmpty()) {
        forms::MsgBox(u"Charge slip number is required!"_s, forms::vbInformation);
        return;
    }
    // Guards the save itself as well as the button: without a found slip that still matches the
    // box, nothing is posted.
    if (m_foundSlip.isNull() || m_foundSlip != txtChargeSlip->Text()) {
        return;
    }
    // Approval is asked last, so nobody is called to approve an entry that the checks above would
    // turn away.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    const QString slip = m_foundSlip;
    runHandler(
        [&] {
            // If the posting throws, the lines after it are skipped: no activity is logged, no
            // "Done." appears and the window stays open with its entries. The activity log is
            // written after PostBackEntry has committed, so it is not part of that transaction.
            ProfessionalFees::PostBackEntry(
                appDb(), slip, txtORNum->Text(), ModFunc::ActingEmployeeCode(), gSectionForm);
            ActivityLog::Update_LogFile(gEmployeeCode, u"Chargeslipnumber "_s + slip + u"; "_s);
            forms::MsgBox(u"Done."_s, forms::vbOKOnly, forms::systemTitle());
            unload();
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly, QString()});
}

void frmBackLog::cmdClose_Click()
{
    unload();
}
