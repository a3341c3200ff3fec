/*
 * Edits the two descriptive texts of a radiologist and records the change in an audit text. The
 * look-up fills the boxes and keeps the doctor's code with both stored texts in private strings.
 * Save writes the edited boxes to that remembered doctor and quotes the kept texts as the old
 * values. Save is enabled by a successful look-up and disabled again by a failed one or by a
 * completed save, so each save needs a look-up before it.
 */
#include "buildfiles/frmChangeTitle.h"

#include "buildfiles/DoctorMaster.h"
#include "data/InputHelpers.h"
#include "data/StoredText.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/HelperObjects.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::TextBox;

frmChangeTitle::frmChangeTitle(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmChangeTitle"_s);
    setCaption(u"Doctor's Title and Position"_s);
    buildLayout();
    on(txtDoctorID, &TextBox::KeyPress, &frmChangeTitle::txtDoctorID_KeyPress);
    on(cmdDoctor, &QPushButton::clicked, &frmChangeTitle::cmdDoctor_Click);
    on(cmbSave, &QPushButton::clicked, &frmChangeTitle::cmbSave_Click);
}

void frmChangeTitle::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *search = new QGroupBox(u"Search Doctor"_s, this);
    auto *searchLayout = new QHBoxLayout(search);
    txtDoctorID = new TextBox(search);
    txtDoctorID->setObjectName(u"txtDoctorID"_s);
    cmdDoctor = new QPushButton(u"..."_s, search);
    cmdDoctor->setObjectName(u"cmdDoctor"_s);
    cmdDoctor->setFixedWidth(32);
    txtDoctor = new TextBox(search);
    txtDoctor->setObjectName(u"txtDoctor"_s);
    searchLayout->addWidget(txtDoctorID);
    searchLayout->addWidget(cmdDoctor);
    searchLayout->addWidget(txtDoctor, 1);
    layout->addWidget(search);

    // Builds one captioned group holding a single text box, adds it to the form's layout and
    // returns the box, so the groups stand in the order of the calls.
    const auto frame = [this, layout](const QString &caption, const QString &name) {
        auto *group = new QGroupBox(caption, this);
        auto *box = new TextBox(group);
        box->setObjectName(name);
        (new QHBoxLayout(group))->addWidget(box);
        layout->addWidget(group);
        return box;
    };
    txtTitle = frame(u"DOCTOR TITLE"_s, u"txtTitle"_s);
    Text1 = frame(u"DOCTOR EXTENSION"_s, u"Text1"_s);
    cmbSave = new QPushButton(u"&Save"_s, this);
    cmbSave->setObjectName(u"cmbSave"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmbSave);
    layout->addLayout(buttons);
}

void frmChangeTitle::Form_Load()
{
    // Captions and columns do not share names: the box captioned as the title is paired with
    // Position, and the box captioned as the extension with Title. Keep the pairs in this order
    // when editing either.
    ModFunc::LimitToColumns(appDb(),
                            u"build_file"_s,
                            u"tbCoDoctor"_s,
                            {{txtTitle, u"Position"_s}, {Text1, u"Title"_s}});
    // No doctor has been looked up yet, so there is nothing to write to.
    cmbSave->setEnabled(false);
}

// The look-up

void frmChangeTitle::txtDoctorID_KeyPress(int &KeyAscii)
{
    // Enter in the code box does the same as the look-up button; other keys pass unchanged.
    if (KeyAscii == forms::vbKeyReturn) {
        cmdDoctor_Click();
    }
}

void frmChangeTitle::cmdDoctor_Click()
{
    QString criteria = txtDoctorID->text().trimmed();
    // A pick replaces the typed code and name. Without a pick the typed code stays, and the steps
    // below look it up all the same.
    if (gCodeSearch->SearchListing(criteria, 1)) {
        const auto &d = gCodeSearch->DoctorRecord;
        txtDoctorID->setText(d.ResultCode);
        txtDoctor->setText(d.LastName + u", "_s + d.FirstName + u' ' + d.MiddleName);
    }
    // Read again because the pick may have replaced the code in the box.
    const QString doctorID = txtDoctorID->text().trimmed();
    const auto found = DoctorMaster::radiologistTitle(appDb(), doctorID);
    if (!found) {
        // A code that yields no radiologist must also drop the doctor found before, or Save would
        // write to him while the box shows another code.
        m_doctorID.clear();
        cmbSave->setEnabled(false);
        return;
    }
    ModFunc::ShowWholeText(*txtTitle, found->position);
    ModFunc::ShowWholeText(*Text1, found->title);
    m_doctorID = doctorID;
    // Taken from the stored record rather than from the boxes, so the audit's old values do not
    // depend on how the boxes display them.
    m_previousTitle = found->position;
    m_previousExtension = found->title;
    cmbSave->setEnabled(true);
}

// Save

// Asks for the administrator first while the section wants one, so the audit
// row never names an earlier override.
void frmChangeTitle::cmbSave_Click()
{
    // Holds when no look-up has succeeded since the form opened or since the last save.
    if (m_doctorID.isEmpty()) {
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // Built while the boxes still hold the new texts; the clearing further down would leave the
    // audit without them.
    const QString audit = u"Change Doctor`s Title "_s + txtDoctor->text() + u" From "_s
                          + m_previousTitle + u" To "_s + txtTitle->text()
                          + u" And Doctors Extension Name From "_s + m_previousExtension + u" to "_s
                          + Text1->text() + u" "_s;
    if (!DoctorMaster::saveTitle(appDb(),
                                 m_doctorID,
                                 {txtTitle->text(), Text1->text()},
                                 ModFunc::ActingEmployeeCode(),
                                 gSectionForm,
                                 audit)) {
        // After this refusal the boxes and the remembered doctor stay, so the typed texts are not
        // lost.
        forms::MsgBox(u"The doctor "_s + m_doctorID
                          + u" is no longer tagged as a radiologist; nothing was saved."_s,
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    forms::MsgBox(u"Done."_s, forms::vbOKOnly);
    for (TextBox *b : {txtDoctorID, txtDoctor, txtTitle, Text1}) {
        b->clear();
    }
    // With the code emptied, another save ends at the first check until a new look-up succeeds.
    m_doctorID.clear();
    m_previousTitle.clear();
    m_previousExtension.clear();
    cmbSave->setEnabled(false);
}
