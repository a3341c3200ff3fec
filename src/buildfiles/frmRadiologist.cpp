/*
 * Shows a doctor's stored tags and login ID and writes changed ones back. Enter in the code box
 * runs lookUp, which fills the boxes and keeps the found code in m_lookedUp; a click on one of the
 * two options then sets m_pick. cmdTagRad_Click takes both: it goes on only while the code box
 * still holds m_lookedUp, checks the login, asks for an administrator's approval and then saves. A
 * look-up therefore has to come before an update.
 */
#include "buildfiles/frmRadiologist.h"

#include "data/InputHelpers.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/HelperObjects.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using DoctorMaster::TagPick;
using forms::OptionButton;
using forms::TextBox;

frmRadiologist::frmRadiologist(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRadiologist"_s);
    setCaption(u"Tag Doctor as"_s);
    buildLayout();
    on(txtDoctorID, &TextBox::KeyPress, &frmRadiologist::txtDoctorID_KeyPress);
    // A click of the user's, not a tag shown by the look-up, picks the tag.
    on(chkRadiologist, &QAbstractButton::clicked, &frmRadiologist::chkRadiologist_Click);
    on(cmdTagRad, &QPushButton::clicked, &frmRadiologist::cmdTagRad_Click);
    on(cmdCancel, &QPushButton::clicked, &frmRadiologist::cmdCancel_Click);
}

void frmRadiologist::buildLayout()
{
    const auto box = [this](const QString &name) {
        auto *b = new TextBox(this);
        b->setObjectName(name);
        return b;
    };
    txtDoctorID = box(u"txtDoctorID"_s);
    txtDoctorName = box(u"txtDoctorName"_s);
    txtEmployeeCode = box(u"txtEmployeeCode"_s);
    auto *tags = new QGroupBox(this);
    auto *tagLayout = new QHBoxLayout(tags);
    const QString captions[] = {u"&Reader/Interventionist"_s, u"R&esident/Typist"_s};
    for (int i = 0; i < 2; ++i) {
        // The index given to add is the one chkRadiologist_Click receives and lookUp uses: 0 is
        // the reader, 1 the resident. Changing the order of the captions means changing both of
        // those methods too.
        auto *option = chkRadiologist.add(new OptionButton(captions[i], tags), i);
        option->setObjectName(u"chkRadiologist"_s);
        tagLayout->addWidget(option);
    }
    cmdTagRad = new QPushButton(u"Update"_s, this);
    cmdTagRad->setObjectName(u"cmdTagRad"_s);
    cmdCancel = new QPushButton(u"Cancel"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);

    auto *grid = new QGridLayout;
    // clang-format off
    grid->addWidget(new QLabel(u"Doctor's Code : "_s, this), 0, 0);
    grid->addWidget(txtDoctorID,                             0, 1);
    grid->addWidget(new QLabel(u"Doctor's Name :"_s, this),  1, 0);
    grid->addWidget(txtDoctorName,                           1, 1);
    grid->addWidget(new QLabel(u"LogIn ID : "_s, this),      2, 0);
    grid->addWidget(txtEmployeeCode,                         2, 1);
    // clang-format on
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdTagRad);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(tags);
    layout->addLayout(buttons);
}

void frmRadiologist::Form_Activate()
{
    if (txtDoctorID->isEnabled()) {
        txtDoctorID->setFocus();
    }
}

void frmRadiologist::cmdCancel_Click()
{
    unload();
}

void frmRadiologist::Form_Load()
{
    ModFunc::LimitToColumns(
        appDb(), u"build_file"_s, u"tbCoDoctor"_s, {{txtEmployeeCode, u"UserID"_s}});
}

// The look-up

void frmRadiologist::txtDoctorID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        lookUp();
    }
}

// The stored tags are shown as found, and the login box shows the stored
// login ID only: it is never filled with a doctor code.
void frmRadiologist::lookUp()
{
    // The search works on a local copy, so the code box changes only when a doctor was found and
    // his ResultCode is put in it.
    QString criteria = txtDoctorID->text();
    if (gCodeSearch->SearchListing(criteria, 1)) {
        const auto &d = gCodeSearch->DoctorRecord;
        txtDoctorID->setText(d.ResultCode);
        txtDoctorName->setText(d.LastName + u", "_s + d.FirstName + u' ' + d.MiddleName);
        cmdTagRad->setFocus();
    }
    // Leaving here, or below when no stored row is found, keeps m_lookedUp at its earlier value,
    // so an update is still accepted only for the doctor looked up before.
    if (txtDoctorID->text().trimmed().isEmpty() || txtDoctorName->text().trimmed().isEmpty()) {
        return;
    }
    const auto stored = DoctorMaster::tags(appDb(), txtDoctorID->text().trimmed());
    if (!stored) {
        return;
    }
    // Set only once a stored row is in hand, and trimmed as in cmdTagRad_Click, so that a code
    // typed with blanks around it still compares equal there.
    m_lookedUp = txtDoctorID->text().trimmed();
    txtEmployeeCode->setText(stored->userID);
    // Only a stored "Y" marks an option; an empty or different value shows it unmarked.
    chkRadiologist(0).setValue(stored->radiologist == u"Y"_s);
    chkRadiologist(1).setValue(stored->resident == u"Y"_s);
    // A click made for the doctor shown before must not be saved for this one, so each successful
    // look-up starts with no pick.
    m_pick = TagPick::None;
}

void frmRadiologist::chkRadiologist_Click(int Index)
{
    // The array holds two options, so an index other than 0 can only be the resident's.
    m_pick = Index == 0 ? TagPick::Reader : TagPick::Resident;
}

// Update

void frmRadiologist::cmdTagRad_Click()
{
    const QString doctorID = txtDoctorID->text().trimmed();
    if (doctorID.isEmpty()) {
        forms::MsgBox(u"No doctor is selected. \nInput Doctor's Code in text area and press Enter"
                      u" to search."_s,
                      forms::vbOKOnly);
        return;
    }
    // What the boxes show belongs to the doctor looked up: written to another
    // code, it would put that doctor's login and tag on this one.
    if (doctorID != m_lookedUp) {
        forms::MsgBox(u"The doctor "_s + doctorID
                          + u" has not been looked up. Press Enter in the code box to look the"
                            u" doctor up, then Update."_s,
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    const QString login = txtEmployeeCode->text();
    // A refusal comes back as the text to show, and no value means the login may be used. The
    // doctor's code goes along with the login to be judged.
    if (const auto refused = DoctorMaster::loginRefusal(appDb(), doctorID, login)) {
        forms::MsgBox(*refused, forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    // Approval is asked last, so an administrator isn't called for an entry the checks above would
    // turn down. Without it the method ends with no message and nothing is saved.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // With TagPick::None only the login is meant to change. m_pick and m_lookedUp stay as they are
    // after a save, so a second Update works on the same doctor with the same pick.
    if (!DoctorMaster::saveTags(appDb(), doctorID, m_pick, login)) {
        forms::MsgBox(u"No doctor has the code "_s + doctorID + u"; nothing was saved."_s,
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    forms::MsgBox(u"Data successfully saved."_s, forms::vbInformation);
}
