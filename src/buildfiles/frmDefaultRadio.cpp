/*
 * Shows and replaces the default radiologist of the current section. One optional record,
 * m_doctor, drives the form: opening fills it from the stored row, and a search started from the
 * last name box can replace it. The four boxes are copied from that record, and Save writes the
 * record rather than the box texts. After the write, the program's globals for the default
 * radiologist are brought up to date, so code that reads them sees the new doctor at once.
 * Opening, closing and saving are also noted in the log.
 */
#include "buildfiles/frmDefaultRadio.h"

#include "data/InputHelpers.h"
#include "data/PatientLookups.h"
#include "data/clsFunction.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/Keys.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::TextBox;

frmDefaultRadio::frmDefaultRadio(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmDefaultRadio"_s);
    setCaption(u"Default Radiologist"_s);
    buildLayout();
    on(txtSname, &TextBox::KeyPress, &frmDefaultRadio::txtSname_KeyPress);
    on(txtSname, &TextBox::Validate, &frmDefaultRadio::txtSname_Validate);
    on(cmdOk, &QPushButton::clicked, &frmDefaultRadio::cmdOk_Click);
    on(cmdClose, &QPushButton::clicked, &frmDefaultRadio::cmdClose_Click);
}

void frmDefaultRadio::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Shape2 = forms::headingBand(this, Label6, u"Default Radiologist"_s);
    layout->addWidget(Shape2);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    auto *grid = new QGridLayout(Shape1);
    // The last name is the one box open to typing, because it holds the search text. The other
    // three are locked and change through showDoctor.
    const auto box = [this](const QString &name, bool readOnly) {
        auto *b = new TextBox(Shape1);
        b->setObjectName(name);
        b->setLocked(readOnly);
        return b;
    };
    txtSname = box(u"txtSname"_s, false);
    txtFname = box(u"txtFname"_s, true);
    txtMname = box(u"txtMname"_s, true);
    txtCode = box(u"txtCode"_s, true);
    // clang-format off
    grid->addWidget(new QLabel(u"Last Name"_s, Shape1),    0, 0);
    grid->addWidget(txtSname,                               0, 1);
    grid->addWidget(new QLabel(u"First Name"_s, Shape1),   1, 0);
    grid->addWidget(txtFname,                               1, 1);
    grid->addWidget(new QLabel(u"Middle Name"_s, Shape1),  2, 0);
    grid->addWidget(txtMname,                               2, 1);
    grid->addWidget(new QLabel(u"Doctors Code"_s, Shape1), 3, 0);
    grid->addWidget(txtCode,                                3, 1);
    // clang-format on
    layout->addWidget(Shape1);

    auto *buttons = new QHBoxLayout;
    cmdOk = new QPushButton(u"&Save"_s, this);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // Tab goes from the last name straight to Save, past the locked boxes.
    setTabOrder(txtSname, cmdOk);
}

// Opening and closing

void frmDefaultRadio::Form_Load()
{
    note(u"Open Default Radiologist form; "_s);
    m_doctor = DoctorMaster::defaultRadiologist(appDb(), gRevenueID);
    // Emptied first because showDoctor runs only when the section has a default. Without one, the
    // boxes stay blank.
    for (TextBox *b : {txtCode, txtSname, txtFname, txtMname}) {
        b->clear();
    }
    if (m_doctor) {
        showDoctor(*m_doctor);
    }
    txtSname->setFocus();
}

void frmDefaultRadio::cmdClose_Click()
{
    note(u"Close Default Radiologist form; "_s);
    unload();
}

void frmDefaultRadio::Form_Unload(int & /*Cancel*/)
{
    // Cancel is left alone, so this handler does not keep the form from closing.
    note(u"Exit Default Radiologist form; "_s);
}

// The look-up

void frmDefaultRadio::txtSname_KeyPress(int &KeyAscii)
{
    // Letters are raised to capitals first. Enter is then swallowed and becomes a move to the next
    // control; the search itself sits in the Validate handler.
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        focusNextChild();
    }
}

// A look-up that chooses nothing puts the shown doctor's last name back, so
// the four boxes always name one doctor.
void frmDefaultRadio::txtSname_Validate(bool & /*Cancel*/)
{
    // An empty box starts no search, and m_doctor stays as it was.
    if (txtSname->text().isEmpty()) {
        return;
    }
    QString criteria = txtSname->text();
    if (gCodeSearch->SearchListing(criteria, 1)) {
        const auto &d = gCodeSearch->DoctorRecord;
        // The values are given by position: code, last name, first name, middle name. A different
        // order of fields in DoctorNames would mix them up without a compile error.
        m_doctor = DoctorMaster::DoctorNames{d.ResultCode, d.LastName, d.FirstName, d.MiddleName};
    }
    // Serves both outcomes: a new pick is shown, and after a search without a pick the earlier
    // doctor replaces the typed text.
    if (m_doctor) {
        showDoctor(*m_doctor);
    } else {
        // No doctor was there to restore, so the typed text is removed rather than left looking
        // like a chosen name.
        txtSname->clear();
    }
}

void frmDefaultRadio::showDoctor(const DoctorMaster::DoctorNames &doctor)
{
    txtCode->setText(doctor.code);
    txtSname->setText(doctor.lastName);
    txtFname->setText(doctor.firstName);
    txtMname->setText(doctor.middleName);
}

// Save

// Only a doctor that the row or the look-up gave is saved; with none shown
// there is nothing to save.
void frmDefaultRadio::cmdOk_Click()
{
    // The code is tested as well because a record can be present with a blank code.
    if (!m_doctor || m_doctor->code.trimmed().isEmpty()) {
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    const DoctorMaster::DoctorNames doctor = *m_doctor;
    DoctorMaster::saveDefaultRadiologist(
        appDb(), gRevenueID, doctor, ModFunc::ActingEmployeeCode(), gSectionForm);
    note(u"Click Save; "_s);
    // Set after the write, so a write that throws leaves the globals at the former doctor. For
    // code D12, Ana Cruz, the first reads "D12 - Cruz, Ana" and the name reads "Ana Cruz".
    gDefaultRadiologist = doctor.code + u" - "_s + doctor.lastName + u", "_s + doctor.firstName;
    gDefaultRadiologistCode = doctor.code.trimmed();
    gDefaultRadiologistName = doctor.firstName.trimmed() + u' ' + doctor.lastName.trimmed();
    unload();
}

// Logs under the signed-in employee's code, while the save itself passes the acting employee, who
// can differ after an administrator's approval.
void frmDefaultRadio::note(const QString &text)
{
    gFunctions().Update_LogFile(gEmployeeCode, text);
}
