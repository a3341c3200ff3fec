// frmWalkInUpdate: the walk-in master file window.
#include "requests/cash/frmWalkInUpdate.h"

#include "data/InputHelpers.h"
#include "data/ServerClock.h"
#include "data/clsFunction.h"
#include "lookups/SchemeColors.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/NamedWidgets.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::namedBox;
using forms::namedButton;
using forms::ComboBox;
using forms::TextBox;

namespace {

// The result list: widths in twips and headings, after its hidden first column.
constexpr int kListWidths[] = {0, 1500, 2250, 2250, 2250};
// Matched to kListWidths by position: Search walks both with the size of kListWidths, so a column
// added to one has to be added to the other.
const char16_t *const kListHeadings[]
    = {u"", u"Hospital #", u"Last Name", u"First Name", u"Middle Name"};

// The order counts: LoadWalkIn shows entry 0 for a stored "M" and entry 1 for the rest, and
// recordFromFields saves the first letter of the entry picked.
const QStringList kSexes = {u"MALE"_s, u"FEMALE"_s};

// The civil-status list index a stored code shows: the code read as a number
// from 0 to 5; anything else (empty, null, a letter) shows "SINGLE".
int civilIndexOf(const QString &code)
{
    bool ok = false;
    // toInt gives 0 for text it cannot read, so without ok an empty code would show entry 0
    // instead of 1. " 3 " gives 3, while "7" and "S" give 1.
    const int index = code.trimmed().toInt(&ok);
    return ok && index >= 0 && index <= 5 ? index : 1;
}

// A text box read as a number the way the age check reads it: leading digits,
// an empty box 0.
int leadingNumber(const QString &text)
{
    int n = 0;
    for (const QChar ch : text.trimmed()) {
        // Stops at the first character that is not a digit, so "45 YRS" reads as 45. The limit is
        // tested before the next digit is taken, so n stays at 1000009 or below and cannot
        // overflow an int.
        if (ch < u'0' || ch > u'9' || n > 100000) {
            break;
        }
        n = n * 10 + (ch.unicode() - u'0');
    }
    return n;
}

} // namespace

frmWalkInUpdate::frmWalkInUpdate(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmWalkInUpdate"_s);
    setCaption(u"Walk-In Master File"_s);
    Shape2 = lookups::addBand(this, Label6, u"Walk-In Master File"_s);
    ssWalkIn = new QTabWidget(this);
    ssWalkIn->setObjectName(u"ssWalkIn"_s);
    ssWalkIn->addTab(buildSearchTab(), u"Search"_s);
    ssWalkIn->addTab(buildEditTab(), u"Edit"_s);
    cmdClose = namedButton(this, u"cmdClose"_s, u"&Close"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(ssWalkIn, 1);
    layout->addLayout(buttons);
    setCancelButton(cmdClose);
    wireEvents();
    resize(720, 480);
}

QWidget *frmWalkInUpdate::buildSearchTab()
{
    auto *tab = new QWidget(this);
    cmbSearchBy = new ComboBox(tab);
    cmbSearchBy->setObjectName(u"cmbSearchBy"_s);
    txtSearch = namedBox(tab, u"txtSearch"_s);
    grdTable = new forms::FlexGrid(tab);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    cmdEdit = namedButton(tab, u"cmdEdit"_s, u"&Edit"_s);
    auto *search = new QHBoxLayout;
    search->addWidget(cmbSearchBy);
    search->addWidget(txtSearch, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdEdit);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(search);
    layout->addWidget(grdTable, 1);
    layout->addLayout(buttons);
    return tab;
}

QWidget *frmWalkInUpdate::buildEditTab()
{
    auto *tab = new QWidget(this);
    txtHospNum = namedBox(tab, u"txtHospNum"_s);
    // LoadWalkIn and ClearFields set the hospital number; recordFromFields reads it back from this
    // box as the number of the record to save.
    txtHospNum->setLocked(true);
    txtLastname = namedBox(tab, u"txtLastname"_s);
    txtFirstname = namedBox(tab, u"txtFirstname"_s);
    txtMiddlename = namedBox(tab, u"txtMiddlename"_s);
    dtpBirthDate = new forms::DatePicker(tab);
    dtpBirthDate->setObjectName(u"dtpBirthDate"_s);
    // A walk-in may have no birth date: an empty picker skips the age check and leaves the date of
    // the saved record unset.
    dtpBirthDate->setCheckBox(true);
    dtpBirthDate->setFormat(forms::dtpCustom);
    dtpBirthDate->setCustomFormat(u"MM/dd/yyyy"_s);
    txtAge = namedBox(tab, u"txtAge"_s);
    cmbSex = new ComboBox(tab);
    cmbSex->setObjectName(u"cmbSex"_s);
    cmbCivil = new ComboBox(tab);
    cmbCivil->setObjectName(u"cmbCivil"_s);
    txtAddress1 = namedBox(tab, u"txtAddress1"_s);
    txtAddress2 = namedBox(tab, u"txtAddress2"_s);
    txtAddress3 = namedBox(tab, u"txtAddress3"_s);
    // Shown only: the text comes from the stored record or from the address picked by zip code,
    // and recordFromFields passes on the zip code without it.
    txtAddress3->setLocked(true);
    txtZipCode = namedBox(tab, u"txtZipCode"_s);
    cmdZipCode = namedButton(tab, u"cmdZipCode"_s, u"..."_s);
    cmdSave = namedButton(tab, u"cmdSave"_s, u"&Save"_s);

    auto *zip = new QHBoxLayout;
    zip->addWidget(txtZipCode, 1);
    zip->addWidget(cmdZipCode);
    auto *fields = new QFormLayout;
    fields->addRow(u"Hospital #"_s, txtHospNum);
    fields->addRow(u"Last Name"_s, txtLastname);
    fields->addRow(u"First Name"_s, txtFirstname);
    fields->addRow(u"Middle Name"_s, txtMiddlename);
    fields->addRow(u"Birth Date"_s, dtpBirthDate);
    fields->addRow(u"Age"_s, txtAge);
    fields->addRow(u"Sex"_s, cmbSex);
    fields->addRow(u"Civil Status"_s, cmbCivil);
    fields->addRow(u"House No./Street"_s, txtAddress1);
    fields->addRow(u"Barangay"_s, txtAddress2);
    fields->addRow(u"Town/Province"_s, txtAddress3);
    fields->addRow(u"Zip Code"_s, zip);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return tab;
}

void frmWalkInUpdate::wireEvents()
{
    on(cmdClose, &QPushButton::clicked, &frmWalkInUpdate::cmdClose_Click);
    on(txtSearch, &TextBox::KeyPress, &frmWalkInUpdate::txtSearch_KeyPress);
    on(txtSearch, &TextBox::KeyDown, &frmWalkInUpdate::txtSearch_KeyDown);
    on(grdTable, &forms::FlexGrid::DblClick, &frmWalkInUpdate::grdTable_DblClick);
    on(grdTable, &forms::FlexGrid::KeyPress, &frmWalkInUpdate::grdTable_KeyPress);
    on(cmdEdit, &QPushButton::clicked, &frmWalkInUpdate::cmdEdit_Click);
    on(cmdZipCode, &QPushButton::clicked, &frmWalkInUpdate::cmdZipCode_Click);
    on(txtZipCode, &TextBox::KeyPress, &frmWalkInUpdate::txtZipCode_KeyPress);
    on(cmdSave, &QPushButton::clicked, &frmWalkInUpdate::cmdSave_Click);
    // The zip code box is left out, since its own handler opens the address search on Enter
    // instead of moving on.
    for (TextBox *box :
         {txtLastname, txtFirstname, txtMiddlename, txtAge, txtAddress1, txtAddress2}) {
        on(box, &TextBox::KeyPress, &frmWalkInUpdate::edit_KeyPress);
    }
    // The picker and the lists move on with Enter and the picker checks the age
    // as it loses the focus: their events come through the window's filter.
    for (QWidget *w : {static_cast<QWidget *>(dtpBirthDate->editor()),
                       static_cast<QWidget *>(cmbSex),
                       static_cast<QWidget *>(cmbCivil)}) {
        w->installEventFilter(this);
    }
}

bool frmWalkInUpdate::eventFilter(QObject *watched, QEvent *event)
{
    // The age check does not end the event: it falls through to the filter of Form below, so the
    // loss of focus is still handled in the usual way.
    if (watched == dtpBirthDate->editor() && event->type() == QEvent::FocusOut) {
        runHandler([this] { dtpBirthDate_LostFocus(); });
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moving on from the picker takes its focus away, so Enter there brings the age check
            // as well. The true that follows keeps the key from the picker or list.
            focusNextChild();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Opening and closing

void frmWalkInUpdate::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
        lookups::paintBand(Shape2, Label6);
    }
    ModFunc::LimitToColumns(appDb(),
                            u"patient_data"_s,
                            u"tbCashPatient"_s,
                            {{txtLastname, u"LastName"_s},
                             {txtFirstname, u"FirstName"_s},
                             {txtMiddlename, u"MiddleName"_s},
                             {txtAge, u"Age"_s},
                             {txtAddress1, u"Address1"_s},
                             {txtAddress2, u"Address2"_s},
                             {txtZipCode, u"ZipCode"_s}});
    // Search passes the index of the chosen entry to the stored procedure, 0 for the last name and
    // 1 for the hospital number, so this order has to stay.
    cmbSearchBy->Clear();
    cmbSearchBy->AddItem(u"Last Name"_s);
    cmbSearchBy->AddItem(u"Hospital #"_s);
    cmbSex->Clear();
    for (const QString &sex : kSexes) {
        cmbSex->AddItem(sex);
    }
    cmbCivil->Clear();
    // The position of a caption is also its stored code: civilIndexOf turns "2" into entry 2, and
    // recordFromFields turns entry 2 back into "2".
    for (const QString &caption : cash::kCivilStatusCaptions) {
        cmbCivil->AddItem(caption.toUpper());
    }
    cmbSearchBy->setListIndex(0);
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Update Walk In Update Form; "_s);
    ssWalkIn->setCurrentIndex(0);
    clearBirthDate();
    cmdEdit->setEnabled(true);
    cmdSave->setEnabled(false);
}

void frmWalkInUpdate::Form_Activate()
{
    txtSearch->setFocus();
}

void frmWalkInUpdate::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Update Walk In Update Form; "_s);
}

void frmWalkInUpdate::cmdClose_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Update Walk In Update Form; "_s);
    unload();
}

// Search

void frmWalkInUpdate::txtSearch_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        Search();
    }
}

void frmWalkInUpdate::txtSearch_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyDown && grdTable->isVisible()) {
        KeyCode = 0;
        grdTable->setFocus();
    }
}

// Fills the list from the stored procedure with the chosen criterion and the typed text. Enter in
// the search box runs it, and cmdSave_Click runs it again after a save so that the list is read
// afresh.
void frmWalkInUpdate::Search()
{
    const db::Rows rows
        = appDb().call(u"PATIENT_DATA..spGlobal_ListWalkIn"_s,
                       {QString::number(cmbSearchBy->ListIndex()), txtSearch->text()});
    // An empty result turns Edit off, and with it the double click and the Enter in the list,
    // which both test the button.
    cmdEdit->setEnabled(!rows.isEmpty());
    grdTable->setRedraw(false);
    grdTable->bind(rows);
    // With fewer than five columns in the result, the loop below would write past the last one, so
    // the grid is widened first. Widths and headings are set again after the bind on every search.
    if (grdTable->Cols() < int(std::size(kListWidths))) {
        grdTable->setCols(int(std::size(kListWidths)));
    }
    for (int c = 0; c < int(std::size(kListWidths)); ++c) {
        grdTable->setColWidth(c, kListWidths[c]);
        grdTable->setTextMatrix(0, c, QString::fromUtf16(kListHeadings[c]));
    }
    grdTable->setRedraw(true);
    txtSearch->setFocus();
}

void frmWalkInUpdate::grdTable_DblClick()
{
    if (cmdEdit->isEnabled()) {
        cmdEdit_Click();
    }
}

void frmWalkInUpdate::grdTable_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn && cmdEdit->isEnabled()) {
        KeyAscii = 0;
        cmdEdit_Click();
    }
}

void frmWalkInUpdate::cmdEdit_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Edit; "_s);
    const int row = grdTable->Row();
    // Row 0 holds the headings and column 1 the hospital number. With no usable row nothing is
    // loaded, but the tab still changes.
    if (row >= 1 && row < grdTable->Rows() && grdTable->Cols() > 1) {
        LoadWalkIn(grdTable->TextMatrix(row, 1));
    }
    ssWalkIn->setCurrentIndex(1);
}

// Edit

void frmWalkInUpdate::clearBirthDate()
{
    // The server's date goes in first and the empty value over it, as in LoadWalkIn; the other way
    // round the picker would be left holding today's date.
    dtpBirthDate->setValue(StoredProcs::GetServerDateTime(appDb()));
    dtpBirthDate->setValue(QDateTime());
}

// Loads one walk-in into the edit tab and keeps it in m_loaded for the save. When the hospital
// number is not found it returns before touching a field, so the tab, Save and m_loaded stay as
// they were.
void frmWalkInUpdate::LoadWalkIn(const QString &hospNum)
{
    const QDateTime now = StoredProcs::GetServerDateTime(appDb());
    const auto w = cash::loadWalkIn(appDb(), hospNum);
    if (!w) {
        return;
    }
    cmdSave->setEnabled(true);
    txtHospNum->setText(w->hospNum);
    txtLastname->setText(w->lastName);
    txtFirstname->setText(w->firstName);
    txtMiddlename->setText(w->middleName);
    dtpBirthDate->setValue(now);
    dtpBirthDate->setValue(w->birthDate ? w->birthDate->startOfDay() : QDateTime());
    txtAge->setText(w->age);
    // Whatever is not "M", an empty code included, shows FEMALE; the indexes are kept so that an
    // untouched list gives the stored code back. A stored sex "" and civil status "9" both show
    // entry 1, and are saved as "" and "9" when left alone.
    m_loaded = Loaded{*w, w->sex == u"M"_s ? 0 : 1, civilIndexOf(w->civilStatus)};
    cmbSex->setListIndex(m_loaded->sexIndex);
    cmbCivil->setListIndex(m_loaded->civilIndex);
    txtAddress1->setText(w->address1);
    txtAddress2->setText(w->address2);
    txtAddress3->setText(w->address3);
    txtZipCode->setText(w->zipCode);
}

// Empties the boxes and the birth date. The two lists keep their entries until the next LoadWalkIn
// sets them, and m_loaded is not dropped here: cmdSave_Click does that.
void frmWalkInUpdate::ClearFields()
{
    for (TextBox *box : {txtAddress1,
                         txtAddress2,
                         txtAddress3,
                         txtAge,
                         txtFirstname,
                         txtHospNum,
                         txtLastname,
                         txtMiddlename,
                         txtZipCode}) {
        box->setText(QString());
    }
    clearBirthDate();
}

void frmWalkInUpdate::dtpBirthDate_LostFocus()
{
    if (dtpBirthDate->isEmpty()) {
        return;
    }
    const int age
        = cash::ageInYears(dtpBirthDate->Value().date(), StoredProcs::GetServerDate(appDb()));
    // Only the leading number is compared: with an age of 45, "45 YRS" is left as typed, while "44
    // YRS" is replaced by "45" after the message.
    if (leadingNumber(txtAge->text()) != age) {
        forms::MsgBox(u"The patient's age will be updated to "_s + QString::number(age) + u"."_s,
                      forms::vbOKOnly,
                      QString());
        txtAge->setText(QString::number(age));
    }
}

void frmWalkInUpdate::edit_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        focusNextChild();
    }
}

void frmWalkInUpdate::cmdZipCode_Click()
{
    pickAddress(QString());
}

void frmWalkInUpdate::txtZipCode_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        pickAddress(txtZipCode->text());
    }
}

// The common path of the zip code button and of Enter in the zip code box. The choice comes back
// in the shared gCodeSearch object; when SearchListing returns false the fields keep what they
// had.
void frmWalkInUpdate::pickAddress(const QString &typed)
{
    gCodeSearch->SearchMode = true;
    QString criteria = typed;
    if (!gCodeSearch->SearchListing(criteria, 0)) {
        return;
    }
    const auto &address = gCodeSearch->AddressRecord;
    txtZipCode->setText(address.ResultCode);
    txtAddress3->setText(address.Town + u", "_s + address.Province);
    if (cmdSave->isVisible()) {
        cmdSave->setFocus();
    }
}

// Save

// The record as the edit tab holds it. A list still on the entry that showed
// the stored sex or civil status gives the stored value back, so a record
// saved untouched keeps an empty or unusual code instead of taking the
// entry's letter or number.
cash::WalkInRecord frmWalkInUpdate::recordFromFields() const
{
    cash::WalkInRecord w;
    w.hospNum = txtHospNum->text();
    w.lastName = txtLastname->text();
    w.firstName = txtFirstname->text();
    w.middleName = txtMiddlename->text();
    if (!dtpBirthDate->isEmpty()) {
        w.birthDate = dtpBirthDate->Value().date();
    }
    w.age = txtAge->text();
    const bool sexKept = m_loaded && cmbSex->ListIndex() == m_loaded->sexIndex;
    w.sex = sexKept ? m_loaded->record.sex : cmbSex->currentText().left(1);
    const bool civilKept = m_loaded && cmbCivil->ListIndex() == m_loaded->civilIndex;
    w.civilStatus = civilKept ? m_loaded->record.civilStatus
                              : QString::number(cmbCivil->ListIndex());
    w.address1 = txtAddress1->text();
    w.address2 = txtAddress2->text();
    w.zipCode = txtZipCode->text();
    return w;
}

void frmWalkInUpdate::cmdSave_Click()
{
    // The record is tested first, so no approval is asked for when there is nothing to save. The
    // approval has to precede the update, which is called with ActingEmployeeCode().
    if (!m_loaded || !ModFunc::administratorApproves()) {
        return;
    }
    // The record as loaded goes along with the edited one. A value coming back names who changed
    // the walk-in since the load, and is not to be taken for a finished save; no value leads on to
    // the success message.
    const auto changedBy = cash::updateWalkIn(appDb(),
                                              m_loaded->record,
                                              recordFromFields(),
                                              ModFunc::ActingEmployeeCode(),
                                              gSectionForm);
    if (changedBy) {
        forms::MsgBox(u"The walk-in's record was changed by "_s + *changedBy
                          + u" since it was loaded. Edit it again to see the change."_s,
                      forms::vbOKOnly | forms::vbExclamation,
                      QString());
        // The typed corrections and m_loaded stay as they are; the clerk has to load the record
        // again from the list before a save can start from its new state.
        return;
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Save; "_s);
    forms::MsgBox(u"Patient's information has been updated."_s, forms::vbInformation, QString());
    ClearFields();
    // The cleared tab holds no record: Save waits for the next one loaded.
    cmdSave->setEnabled(false);
    m_loaded.reset();
    // The tab changes before the list is read again, as Search ends by putting the focus in the
    // box of the search tab.
    ssWalkIn->setCurrentIndex(0);
    Search();
}
