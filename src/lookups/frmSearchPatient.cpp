// frmSearchPatient: the patient search panel.
#include "lookups/frmSearchPatient.h"

#include "lookups/clsAssessInfo.h"
#include "lookups/frmPatientListRad.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::TextBox;

namespace {

// Looks up one patient by the typed number and fills the name and number boxes. The find button
// and Enter both reach cmdFind_Click, which first asks the shared gAssessInfo object and, if that
// finds nobody, opens frmPatientListRad modally. A pick there puts its number in the box and
// searches again through findAfterEnter, so the two methods call each other until a search
// succeeds or the list is cancelled.
const QString kInpatient = u"Inpatient"_s;
const QString kOutpatient = u"Outpatient"_s;

} // namespace

frmSearchPatient::frmSearchPatient(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSearchPatient"_s);
    setCaption(u"Search Patient"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    forms::onKeyPress(cmbPatientCode, [this](int &KeyAscii) {
        runHandler([&] { cmbPatientCode_KeyPress(KeyAscii); });
    });
    on(txtIDNum, &TextBox::KeyPress, &frmSearchPatient::txtIDNum_KeyPress);
    on(cmdFind, &QPushButton::clicked, &frmSearchPatient::cmdFind_Click);
    on(cmdClose, &QPushButton::clicked, &frmSearchPatient::cmdClose_Click);
}

void frmSearchPatient::buildLayout()
{
    fraSearch = new QGroupBox(u"Search Patient"_s, this);
    fraSearch->setObjectName(u"fraSearch"_s);
    const QString captions[]
        = {u"Patient Code:"_s, u"Admission No.:"_s, u"Hospital No.:"_s, u"Patient Name:"_s};
    for (int i = 0; i < 4; ++i) {
        lblLabel.add(new QLabel(captions[i], fraSearch), i)->setObjectName(u"lblLabel"_s);
    }
    cmbPatientCode = new forms::ComboBox(fraSearch);
    cmbPatientCode->setObjectName(u"cmbPatientCode"_s);
    cmbPatientCode->AddItem(kInpatient);
    cmbPatientCode->AddItem(kOutpatient);
    txtIDNum = new TextBox(fraSearch);
    txtIDNum->setObjectName(u"txtIDNum"_s);
    cmdFind = new QPushButton(u"..."_s, fraSearch);
    cmdFind->setObjectName(u"cmdFind"_s);
    cmdFind->setToolTip(u"Find"_s);
    txtHospNum = new TextBox(fraSearch);
    txtHospNum->setObjectName(u"txtHospNum"_s);
    txtPatientName = new TextBox(fraSearch);
    txtPatientName->setObjectName(u"txtPatientName"_s);
    // clang-format off
    auto *grid = new QGridLayout(fraSearch);
    grid->addWidget(&lblLabel(0), 0, 0); grid->addWidget(cmbPatientCode, 0, 1);
    grid->addWidget(&lblLabel(1), 1, 0); grid->addWidget(txtIDNum, 1, 1);
                                         grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(&lblLabel(2), 2, 0); grid->addWidget(txtHospNum, 2, 1);
    grid->addWidget(&lblLabel(3), 3, 0); grid->addWidget(txtPatientName, 3, 1, 1, 2);
    // clang-format on

    cmdView = new QPushButton(u"&View"_s, this);
    cmdView->setObjectName(u"cmdView"_s);
    cmdView->setEnabled(false); // enabled by a find; it has no action of its own
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    setCancelButton(cmdClose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(6000, this), forms::twipsToPixels(3000, this));
}

void frmSearchPatient::Form_Load()
{
    cmbPatientCode->setListIndex(0);
}

// ---- keys

void frmSearchPatient::focusNumber()
{
    // While the box is not visible the focus stays where it is.
    if (txtIDNum->isVisible()) {
        txtIDNum->setFocus();
    }
}

void frmSearchPatient::cmbPatientCode_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        focusNumber();
    } else if (KeyAscii == 'I' || KeyAscii == 'i' || KeyAscii == 'O' || KeyAscii == 'o') {
        cmbPatientCode->setListIndex(KeyAscii == 'I' || KeyAscii == 'i' ? 0 : 1);
        KeyAscii = 0;
        focusNumber();
    }
}

void frmSearchPatient::txtIDNum_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        findAfterEnter();
    }
}

void frmSearchPatient::findAfterEnter()
{
    // Lets waiting events run before the search, and again after it so that the filled boxes are
    // painted. User input can be handled here too, so the form's state may change between the key
    // and the search.
    QCoreApplication::processEvents();
    cmdFind_Click();
    QCoreApplication::processEvents();
}

// ---- finding

void frmSearchPatient::cmdFind_Click()
{
    // Compares the shown text, so anything other than "Inpatient" is searched as an out-patient.
    const bool inpatient = cmbPatientCode->Text() == kInpatient;
    // The same kind goes to the direct search and to the list, which keeps both on one patient
    // group.
    const qint16 listKind = inpatient ? 6 : 5;
    clsAssessInfo &info = gAssessInfo();
    if (info.PatientInformationFound(listKind, 2, txtIDNum->Text().trimmed())) {
        txtPatientName->setText(info.LastName() + u", "_s + info.FirstName() + u' '
                                + info.MiddleName());
        txtHospNum->setText(info.HospNumber());
        // Replaces what was typed with the number held by the found record.
        txtIDNum->setText(info.Idnumber());
        cmdView->setEnabled(true);
        return;
    }
    // Lives on the stack past showModal, so its numbers and cancel flag can still be read after
    // the window closes.
    frmPatientListRad list;
    list.setListOption(listKind);
    list.setSearchString(txtIDNum->Text());
    list.setCaption(inpatient ? u"In Patient"_s : u"Out Patient"_s);
    forms::showModal(list);
    // Copied before the cancel test, so the boxes take the list's values whichever way it closes.
    txtHospNum->setText(list.HospNumber());
    txtIDNum->setText(list.Idnumber());
    if (list.isCancel()) {
        m_searchNow = false;
        return;
    }
    // The list hands over only numbers here; the repeated search fills in the name and enables
    // View. If it misses again, the list opens again.
    findAfterEnter();
}

void frmSearchPatient::cmdClose_Click()
{
    unload();
}
