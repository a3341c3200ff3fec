/*
 * Builds the shared patient piece and the window base around it, and carries a patient from search
 * text to filled account boxes. pickPatient comes first: it turns the text into an admission
 * number and a hospital number and puts them in their boxes. loadPatientDetails then reads those
 * two boxes to fetch the account header, so the boxes themselves hold the state between the two
 * calls. The department buttons work apart from this, filled by loadDepartments and acted on by
 * chooseDepartment.
 */
#include "accounts/PatientAccountPanel.h"

#include "accounts/AccountsData.h"
#include "lookups/clsAssessInfo.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/WindowLauncher.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace accounts {

namespace {

// Only the search box is made writable through this helper, so the patient's numbers and details
// cannot be typed over.
forms::TextBox *accountBox(QWidget *parent, const QString &name, bool readOnly)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    return box;
}

} // namespace

// Creates the controls here rather than on demand, because PatientAccountWindow copies their
// pointers as soon as this constructor returns; a control made later would stay null there.
PatientAccountPanel::PatientAccountPanel(const Captions &captions, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *departments = new QHBoxLayout;
    forms::addSectionButtons(optDepartment, this, departments, 1, kDepartmentButtons, true);
    departments->addStretch(1);
    outer->addLayout(departments);

    auto *search = new QHBoxLayout;
    Label1 = new QLabel(u"HospNum/Last Name:"_s, this);
    Label1->setObjectName(u"Label1"_s);
    txtSearch = accountBox(this, u"txtSearch"_s, false);
    Label1->setBuddy(txtSearch);
    cmdSearch = new QPushButton(captions.search, this);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    search->addWidget(Label1);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    outer->addLayout(search);

    Label2 = new QLabel(captions.heading, this);
    Label2->setObjectName(u"Label2"_s);
    outer->addWidget(Label2);

    auto *boxes = new QGridLayout;
    txtIDNum = accountBox(this, u"txtIDNum"_s, true);
    txtHospNum = accountBox(this, u"txtHospNum"_s, true);
    txtLastName = accountBox(this, u"txtLastName"_s, true);
    txtCompany = accountBox(this, u"txtCompany"_s, true);
    txtRoom = accountBox(this, u"txtRoom"_s, true);
    // The position in this list becomes the grid row: rows 0 to 4, plus row 5 when the room rate
    // is wanted. Each caption travels with its box, so reordering the list moves both together.
    QList<std::pair<QString, forms::TextBox *>> rows = {{captions.admission, txtIDNum},
                                                        {u"Hospital No.:"_s, txtHospNum},
                                                        {u"Name:"_s, txtLastName},
                                                        {captions.company, txtCompany},
                                                        {captions.room, txtRoom}};
    // Without the flag txtRoomRate stays null, so code using it must test the pointer first, as
    // loadPatientDetails does.
    if (captions.roomRate) {
        txtRoomRate = accountBox(this, u"txtRoomRate"_s, true);
        rows.append({u"Room Rate:"_s, txtRoomRate});
    }
    for (int r = 0; r < rows.size(); ++r) {
        auto *label = new QLabel(rows[r].first, this);
        label->setBuddy(rows[r].second);
        boxes->addWidget(label, r, 0);
        boxes->addWidget(rows[r].second, r, 1);
    }
    outer->addLayout(boxes);
}

void PatientAccountPanel::loadDepartments(bool toolTips)
{
    if (!gUnifiedSections) {
        return;
    }
    QList<QAbstractButton *> buttons;
    for (int i = 1; i <= kDepartmentButtons; ++i) {
        buttons.append(&optDepartment(i));
    }
    // Checks the current section's button, whose click re-selects it.
    ModFunc::FillDepartmentButtons(buttons);
    // Clearing comes after the fill, so a tip set by the fill does not survive when the window
    // wants none.
    if (!toolTips) {
        for (QAbstractButton *button : std::as_const(buttons)) {
            button->setToolTip(QString());
        }
    }
}

void PatientAccountPanel::chooseDepartment(int index)
{
    // The section comes from the button's Tag property, not from its index; a button without a tag
    // would pass an empty string.
    StoredProcs::ChooseDepartment(optDepartment(index).property("Tag").toString());
}

bool PatientAccountPanel::pickPatient(forms::Form &owner)
{
    // The list opens on the patient type where the text is found, an
    // out-patient's name on the out-patients, and where the patient's charges
    // are when the patient has an admission and a visit; a text no patient has
    // is said at once rather than shown as an empty list.
    const auto choice = lookups::patientListFor(txtSearch->text(), [](const QString &idNum) {
        return AccountsData::holdsCharges(appDb(), idNum);
    });
    if (!choice) {
        forms::MsgBox(u"No in-patient or out-patient is found by the last name or"
                      u" hospital number \"%1\"."_s.arg(txtSearch->text().trimmed()),
                      forms::vbInformation,
                      forms::systemTitle());
        return false;
    }
    forms::Form &list = forms::defaultInstance(u"frmPatientList"_s, &owner);
    // The inputs must be in place before showModal, and the result is read only once it has
    // returned.
    forms::setInput(list, u"ListOption"_s, choice->listOption);
    forms::setInput(list, u"SearchField"_s, choice->searchField);
    forms::setInput(list, u"SearchString"_s, txtSearch->text());
    forms::setInput(list, u"ComboBoxEnable"_s, true);
    forms::setInput(list, u"SearchAtOnce"_s, true);
    forms::showModal(list);
    const QString idNum = forms::result(list, u"Idnumber"_s).toString();
    // A list closed without a choice gives no numbers: the patient shown
    // before stays, rather than boxes emptied under the last patient's list.
    if (idNum.trimmed().isEmpty()) {
        return false;
    }
    // Both numbers are written after the blank test, so they change as a pair. The name, company
    // and room still show the former patient until loadPatientDetails runs.
    txtIDNum->setText(idNum);
    txtHospNum->setText(forms::result(list, u"HospNumber"_s).toString());
    return true;
}

void PatientAccountPanel::loadPatientDetails()
{
    const auto header
        = AccountsData::accountHeader(appDb(), txtHospNum->text().trimmed(), txtIDNum->text());
    if (!header.found) {
        return;
    }
    txtLastName->setText(header.patientName);
    txtCompany->setText(header.company);
    txtRoom->setText(header.roomID);
    if (txtRoomRate) {
        txtRoomRate->setText(header.roomRate);
    }
}

// The initialisers depend on the order of declaration in the class: panel stands before the
// members taken from it, and moving it below them would read an unset pointer. optDepartment is a
// reference to the panel's own array, while the others are copies of pointers to controls that
// belong to the panel.
PatientAccountWindow::PatientAccountWindow(const PatientAccountPanel::Captions &captions,
                                           const QString &bandText,
                                           QWidget *parent)
    : Form(parent)
    , panel(new PatientAccountPanel(captions, this))
    , optDepartment(panel->optDepartment)
    , Label1(panel->Label1)
    , Label2(panel->Label2)
    , txtSearch(panel->txtSearch)
    , cmdSearch(panel->cmdSearch)
    , txtIDNum(panel->txtIDNum)
    , txtHospNum(panel->txtHospNum)
    , txtLastName(panel->txtLastName)
    , txtCompany(panel->txtCompany)
    , txtRoom(panel->txtRoom)
    , txtRoomRate(panel->txtRoomRate)
{
    // The band is added before the panel to sit above it; what a derived window appends to outer
    // afterwards falls below both.
    outer = new QVBoxLayout(this);
    Shape2 = forms::headingBand(this, Label6, bandText);
    outer->addWidget(Shape2);
    outer->addWidget(panel);
}

} // namespace accounts
