// frmWalkIn: the walk-in registration window.
#include "requests/cash/frmWalkIn.h"

#include "data/InputHelpers.h"
#include "data/ServerClock.h"
#include "data/clsFunction.h"
#include "lookups/SchemeColors.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/NamedWidgets.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/cash/WalkInData.h"
#include "requests/cash/frmAssess.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::namedBox;
using forms::namedButton;
using forms::OptionButton;
using forms::TextBox;

// Registers a walk-in patient and tells the opener whether a new record was made. Form_Load clears
// the entry, the key handler works on the boxes as they are typed in, and cmdSave_Click asks for
// approval, checks the birth date, registers the patient and closes the window. The opener reads
// NewEntry after the window has closed. If FromAssessment was set beforehand, the new number is
// also passed to the open assessment window and the patient list. The layout must be built before
// the signals are connected, because it creates the controls.
frmWalkIn::frmWalkIn(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmWalkIn"_s);
    setCaption(u"Walk-In Patient Entry"_s);
    buildLayout();
    for (TextBox *box : {txtSname, txtFname, txtMname, txtHouse, txtBarangay, txtBirth, txtAge}) {
        // The boxes share one handler, so each connection captures its own box and the handler can
        // tell the birth-date box apart. txtTown is left out because it cannot be typed in.
        on(box, &TextBox::KeyPress, [this, box](int &KeyAscii) { entry_KeyPress(box, KeyAscii); });
    }
    on(cmdAddress, &QPushButton::clicked, &frmWalkIn::cmdAddress_Click);
    on(cmdSave, &QPushButton::clicked, &frmWalkIn::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmWalkIn::cmdClose_Click);
    setCancelButton(cmdClose);
}

void frmWalkIn::buildLayout()
{
    Shape2 = lookups::addBand(this, Label6, u"Walk-In Patient Entry"_s);
    txtSname = namedBox(this, u"txtSname"_s);
    txtFname = namedBox(this, u"txtFname"_s);
    txtMname = namedBox(this, u"txtMname"_s);
    txtHouse = namedBox(this, u"txtHouse"_s);
    txtBarangay = namedBox(this, u"txtBarangay"_s);
    txtTown = namedBox(this, u"txtTown"_s);
    // The town comes only from the address search, which sets the address code with it. Typed text
    // would no longer match the code that is saved.
    txtTown->setLocked(true);
    cmdAddress = namedButton(this, u"cmdAddress"_s, u"..."_s);
    txtBirth = namedBox(this, u"txtBirth"_s);
    txtBirth->setPlaceholderText(u"mm/dd/yyyy"_s);
    txtAge = namedBox(this, u"txtAge"_s);

    auto *town = new QHBoxLayout;
    town->addWidget(txtTown, 1);
    town->addWidget(cmdAddress);
    auto *fields = new QFormLayout;
    fields->addRow(u"Last Name"_s, txtSname);
    fields->addRow(u"First Name"_s, txtFname);
    fields->addRow(u"Middle Name"_s, txtMname);
    fields->addRow(u"House No./Street"_s, txtHouse);
    fields->addRow(u"Barangay"_s, txtBarangay);
    fields->addRow(u"Town/Province"_s, town);
    fields->addRow(u"Birth Date"_s, txtBirth);
    fields->addRow(u"Age"_s, txtAge);

    auto *sexFrame = forms::namedFrame(this, u"fraSex"_s, u"Sex"_s);
    auto *sexes = new QHBoxLayout(sexFrame);
    // The index carries meaning: cmdSave_Click stores M when option 0 is checked and F otherwise.
    for (int i = 0; i < 2; ++i) {
        auto *o = optSex.add(new OptionButton(i == 0 ? u"Male"_s : u"Female"_s, sexFrame), i);
        o->setObjectName(u"optSex(%1)"_s.arg(i));
        sexes->addWidget(o);
    }
    auto *civilFrame = forms::namedFrame(this, u"fraCivil"_s, u"Civil Status"_s);
    auto *civil = new QVBoxLayout(civilFrame);
    // The position of a caption is the code that gets saved, since civilStatusCode returns the
    // checked index. Reordering the captions would change what the saved codes mean.
    for (int i = 0; i < int(cash::kCivilStatusCaptions.size()); ++i) {
        auto *o = optCivil.add(new OptionButton(cash::kCivilStatusCaptions.at(i), civilFrame), i);
        o->setObjectName(u"optCivil(%1)"_s.arg(i));
        civil->addWidget(o);
    }
    auto *choices = new QHBoxLayout;
    choices->addWidget(sexFrame);
    choices->addWidget(civilFrame);

    cmdSave = namedButton(this, u"cmdSave"_s, u"&Save"_s);
    cmdClose = namedButton(this, u"cmdClose"_s, u"&Close"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addLayout(fields);
    layout->addLayout(choices);
    layout->addLayout(buttons);
}

// Opening and closing

void frmWalkIn::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        lookups::paintBand(Shape2, Label6);
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Walk-In Patient Entry; "_s);
    // Pairs typed boxes with their columns. The town is missing because its code is saved instead
    // of its text, and the birth date because it is saved as a parsed date.
    ModFunc::LimitToColumns(appDb(),
                            u"patient_data"_s,
                            u"tbCashPatient"_s,
                            {{txtSname, u"LastName"_s},
                             {txtFname, u"FirstName"_s},
                             {txtMname, u"MiddleName"_s},
                             {txtHouse, u"Address1"_s},
                             {txtBarangay, u"Address2"_s},
                             {txtAge, u"Age"_s}});
    clearEntry();
}

// Restores the defaults, Male and civil status 1, and drops the address code together with the
// town. m_fromAssessment is left alone because the opener sets it for this entry.
void frmWalkIn::clearEntry()
{
    for (TextBox *box :
         {txtSname, txtFname, txtMname, txtHouse, txtBarangay, txtTown, txtBirth, txtAge}) {
        box->setText(QString());
    }
    optSex(0).setChecked(true);
    optCivil(1).setChecked(true);
    m_addressCode.clear();
    m_newEntry = false;
}

void frmWalkIn::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Walk-In Patient Entry; "_s);
}

void frmWalkIn::cmdClose_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Walk-In Patient Entry; "_s);
    // Closing this way reports no new entry, so the cash listing does not repeat its search.
    m_newEntry = false;
    unload();
}

// Entry

void frmWalkIn::entry_KeyPress(TextBox *box, int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    KeyAscii = 0;
    // The age is filled before the focus moves on, so the clerk can still correct it; saving takes
    // the age box as it stands.
    if (box == txtBirth) {
        fillAge();
    }
    focusNextChild();
}

void frmWalkIn::fillAge()
{
    // The age is counted to the database server's date, so a wrong clock on the workstation does
    // not affect it. Text that is not a date leaves the age box unchanged.
    if (const auto birth = cash::readBirthDate(txtBirth->text())) {
        txtAge->setText(
            QString::number(cash::ageInYears(*birth, StoredProcs::GetServerDate(appDb()))));
    }
}

void frmWalkIn::cmdAddress_Click()
{
    QString criteria;
    // When the search yields nothing, the earlier town and its code both stay, so the two still
    // match.
    if (!gCodeSearch->SearchListing(criteria, 0)) {
        return;
    }
    const auto &address = gCodeSearch->AddressRecord;
    txtTown->setText(address.Town + u", "_s + address.Province);
    m_addressCode = address.ResultCode;
}

// Save

QString frmWalkIn::civilStatusCode() const
{
    for (const int i : optCivil.indexes()) {
        if (optCivil(i).isChecked()) {
            return QString::number(i);
        }
    }
    // Falls back to the option that clearEntry checks by default when no button is checked.
    return u"1"_s;
}

void frmWalkIn::cmdSave_Click()
{
    // Approval comes before anything is checked or written; a refusal leaves the entry as typed.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    const auto birth = cash::readBirthDate(txtBirth->text());
    // An unreadable date stops the save with the window open and the typed values kept. Past this
    // point birth holds a value and can be dereferenced.
    if (!birth) {
        forms::MsgBox(u"Pls enter a valid date to proceed.."_s,
                      forms::vbOKOnly | forms::vbInformation,
                      u"Message"_s);
        return;
    }
    cash::NewWalkIn w;
    w.lastName = txtSname->text();
    w.firstName = txtFname->text();
    w.middleName = txtMname->text();
    w.houseStreet = txtHouse->text();
    w.barangay = txtBarangay->text();
    w.addressCode = m_addressCode;
    w.birthDate = *birth;
    w.civilStatus = civilStatusCode();
    w.age = txtAge->text();
    w.sex = optSex(0).isChecked() ? u"M"_s : u"F"_s;
    // The registration is made under ActingEmployeeCode(), while the log entries in this window
    // use gEmployeeCode. The returned number is what handBack passes on.
    const QString number
        = cash::registerWalkIn(appDb(), w, ModFunc::ActingEmployeeCode(), gSectionForm);
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Save; "_s);
    // Set only after the registration has returned, so the opener never sees a new entry for a
    // save that stopped earlier.
    m_newEntry = true;
    if (m_fromAssessment) {
        handBack(number);
    }
    unload();
}

// The assessment window whose patient search opened the patient list, then the
// list, take the number; the assessment window searches it at its next
// activation. Its last-name box clears the header when it changes, so the
// number goes into it after the hospital-number box.
void frmWalkIn::handBack(const QString &number)
{
    frmAssess *assess = nullptr;
    // Qt's top-level list includes hidden windows, hence the isLoaded() test. The loop does not
    // stop at a match, so with several loaded windows the last one in the list is used.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *candidate = qobject_cast<frmAssess *>(w);
        if (candidate && candidate->isLoaded()) {
            assess = candidate;
        }
    }
    if (assess) {
        assess->setHospitalNumber(number);
        assess->txtHospNum->setText(number);
        assess->txtSname->setText(number);
    }
    // The list is updated even if no assessment window was found, and the other way round. A
    // walk-in has a single number, so it serves as both hospital and visit number.
    if (forms::Form *list = forms::findDefaultInstance(u"frmPatientList"_s)) {
        forms::setInput(*list, u"HospNumber"_s, number);
        forms::setInput(*list, u"Idnumber"_s, number);
    }
    // Comes last, so that the boxes and the list already hold the number when the search is
    // requested.
    if (assess) {
        assess->setSearchNow(true);
    }
}
