// frmSupplyEntry: pharmacy and central-supply requests for one patient.
#include "requests/ward/frmSupplyEntry.h"

#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "data/NurseChecks.h"
#include "data/RateLookups.h"
#include "data/ServerClock.h"
#include "lookups/clsOutpatientSearch.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ApostropheFilter.h"
#include "requests/chargeentry/FloatingEntry.h"
#include "requests/ward/SupplyRequestData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using SupplyRequestData::leadingNumber;
using SupplyRequestData::plainNumber;

using namespace supplygrid;

SupplyPolicy SupplyPolicy::pharmacy()
{
    // The values fill SupplyPolicy by position. Apart from the leading flag they are all strings,
    // so two swapped entries would still compile; keep them in the order the struct declares.
    return {false,
            u"Pharmacy Request Entry"_s,
            u"Pharmacy"_s,
            u"20"_s,
            u"PH"_s,
            u"List Of Medicines"_s,
            u"Can't Request the Same Medicine!"_s};
}

SupplyPolicy SupplyPolicy::centralSupplyRoom()
{
    // The leading true does more than label the window: it puts the grid in a group box, passes
    // the typed name to the searches untrimmed and turns on the admission checks in both patient
    // picks.
    return {true,
            u"CSS Request Entry"_s,
            u"CSS"_s,
            u"21"_s,
            u"CS"_s,
            u"List Of Supplies"_s,
            u"Can't Request the Same Supply!"_s};
}

frmSupplyEntry::frmSupplyEntry(SupplyPolicy policy, QWidget *parent)
    : Form(parent)
    , m_policy(std::move(policy))
{
    // Read from m_policy because the parameter has already been moved from. buildLayout also
    // depends on the policy, so m_policy must be set before it is called.
    setCaption(m_policy.caption);
    buildLayout();
    on(txtPname, &forms::TextBox::KeyDown, &frmSupplyEntry::txtPname_KeyDown);
    on(optType, &forms::OptionButton::Click, &frmSupplyEntry::optType_Click);
    on(cmdMedOption, &QPushButton::clicked, &frmSupplyEntry::cmdMedOption_Click);
    on(mshflexEntry, &forms::FlexGrid::EnterCell, &frmSupplyEntry::mshflexEntry_EnterCell);
    on(mshflexEntry, &forms::FlexGrid::LeaveCell, &frmSupplyEntry::mshflexEntry_LeaveCell);
    on(txtEntry, &forms::TextBox::Change, &frmSupplyEntry::txtEntry_Change);
    on(txtEntry, &forms::TextBox::GotFocus, &frmSupplyEntry::txtEntry_GotFocus);
    on(txtEntry, &forms::TextBox::KeyDown, &frmSupplyEntry::txtEntry_KeyDown);
    on(txtEntry, &forms::TextBox::KeyPress, &frmSupplyEntry::txtEntry_KeyPress);
    // The form's key handler is attached to the grid here, so F3 pressed in the grid deletes its
    // current row.
    on(mshflexEntry, &forms::FlexGrid::KeyDown, &frmSupplyEntry::Form_KeyDown);
    resize(820, 480);
}

void frmSupplyEntry::buildLayout()
{
    // Locked boxes are filled by the patient pick and cannot be typed in; the name box stays open
    // because its text starts the search.
    const auto box = [this](QWidget *parent, const char16_t *name, bool locked) {
        auto *b = new forms::TextBox(parent);
        b->setObjectName(QString::fromUtf16(name));
        b->setLocked(locked);
        return b;
    };
    auto *info = new QGroupBox(u"Patient's Info"_s, this);
    txtPname = box(info, u"txtPname", false);
    txtHospNum = box(info, u"txtHospNum", true);
    txtIdNum = box(info, u"txtIdNum", true);
    txtRoomNo = box(info, u"txtRoomNo", true);
    txtAgeSex = box(info, u"txtAgeSex", true);
    // clang-format off
    auto *infoGrid = new QGridLayout(info);
    infoGrid->addWidget(new QLabel(u"Patient Name "_s, info), 0, 0);
    infoGrid->addWidget(txtPname,                               0, 1, 1, 3);
    infoGrid->addWidget(new QLabel(u"Hosp. No. "_s, info),    1, 0);
    infoGrid->addWidget(txtHospNum,                             1, 1);
    infoGrid->addWidget(new QLabel(u"Adm. No. "_s, info),     1, 2);
    infoGrid->addWidget(txtIdNum,                               1, 3);
    infoGrid->addWidget(new QLabel(u"Room No. "_s, info),     2, 0);
    infoGrid->addWidget(txtRoomNo,                              2, 1);
    infoGrid->addWidget(new QLabel(u"Age/ Sex"_s, info),      2, 2);
    infoGrid->addWidget(txtAgeSex,                              2, 3);
    // clang-format on

    auto *type = new QGroupBox(u"Patient Type"_s, this);
    auto *typeLayout = new QVBoxLayout(type);
    // The indexes carry meaning elsewhere: 1 leads to SelectOPDPatient and the letter "O", 2 to
    // SelectConfinedPatient and "I".
    const std::pair<int, QString> types[] = {{1, u"&OPD Patients"_s},
                                             {2, u"&Confined Patients"_s}};
    for (const auto &[index, caption] : types) {
        auto *option = optType.add(new forms::OptionButton(caption, type), index);
        option->setObjectName(u"optType_"_s + QString::number(index));
        typeLayout->addWidget(option);
    }

    QWidget *gridParent = this;
    // fmeItemList stays null for the pharmacy, and later code tests the pointer to tell the two
    // layouts apart.
    if (m_policy.centralSupply) {
        fmeItemList = new QGroupBox(u"Item List"_s, this);
        fmeItemList->setObjectName(u"fmeItemList"_s);
        gridParent = fmeItemList;
    }
    mshflexEntry = new forms::FlexGrid(gridParent);
    mshflexEntry->setObjectName(u"mshflexEntry"_s);
    // As a child of the viewport, the box is positioned in the grid's own cell area and is
    // disabled along with the grid. It stays hidden until acceptPatient places it on a cell.
    txtEntry = new forms::TextBox(mshflexEntry->viewport());
    txtEntry->setObjectName(u"txtEntry"_s);
    txtEntry->hide();
    if (fmeItemList) {
        (new QVBoxLayout(fmeItemList))->addWidget(mshflexEntry);
    }
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(u"lblMessage"_s);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Index 0 must remain Save, because the patient checks switch cmdMedOption(0) on and off.
    const std::pair<int, QString> commands[] = {{0, u"&Save"_s}, {1, u"&Cancel"_s}, {2, u"&Delete"_s}};
    for (const auto &[index, caption] : commands) {
        auto *button = cmdMedOption.add(new QPushButton(caption, this), index);
        button->setObjectName(u"cmdMedOption_"_s + QString::number(index));
        buttons->addWidget(button);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(info, 1);
    top->addWidget(type);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fmeItemList ? static_cast<QWidget *>(fmeItemList) : mshflexEntry, 1);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
}

// Load and unload

void frmSupplyEntry::Form_Load()
{
    trail(u"Open "_s + m_policy.trailName + u" Request Entry Form; "_s);
    // Confined is the starting type. Should this raise Click, optType_Click does nothing, as no
    // patient has been accepted yet.
    optType(2).setValue(true);
    setUpGrid();
    // No item before a patient is accepted.
    if (fmeItemList) {
        // Disabling the group box also disables the grid and entry box inside it, so they need no
        // calls of their own here.
        fmeItemList->setEnabled(false);
        cmdMedOption(0).setEnabled(false);
    } else {
        mshflexEntry->setEnabled(false);
        txtEntry->setEnabled(false);
    }
}

void frmSupplyEntry::Form_Unload(int & /*Cancel*/)
{
    trail(u"Exit "_s + m_policy.trailName + u" Request Entry Form; "_s);
}

void frmSupplyEntry::Form_KeyDown(int &KeyCode, int /*Shift*/)
{
    // Function key codes run in sequence, so F1 + 2 is F3.
    if (KeyCode != forms::vbKeyF1 + 2) {
        return;
    }
    KeyCode = 0;
    // The same override as the Delete command.
    if (gLoginID && !ModFunc::VerifyAdministrator()) {
        return;
    }
    DeleteRow(mshflexEntry->Row());
}

void frmSupplyEntry::trail(const QString &text) const
{
    ActivityLog::Update_LogFile(gEmployeeCode, text);
}

// Patient pick

void frmSupplyEntry::txtPname_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        unload();
        return;
    }
    if (KeyCode != forms::vbKeyReturn) {
        return;
    }
    // Zeroed before the search starts, so the Enter that opened it is not handled again as an
    // ordinary key.
    KeyCode = 0;
    bool picked = false;
    if (optType(1).Value()) {
        picked = SelectOPDPatient();
    } else if (!optType(2).Value()) {
        forms::MsgBox(u"Please select Patient Classification."_s, forms::vbInformation, u"Message"_s);
        return;
    } else {
        picked = SelectConfinedPatient();
    }
    // A pick that returns false never reaches acceptPatient. A cancelled search leaves an earlier
    // acceptance standing, whereas a failed check has already withdrawn it through refusePatient.
    if (picked) {
        acceptPatient();
    }
}

// A patient chosen under one type goes out only under that type: another type
// needs a new pick.
void frmSupplyEntry::optType_Click(int /*Index*/)
{
    // The test keeps a name that was typed but not yet searched when the user merely switches
    // type.
    if (m_patientAccepted) {
        refusePatient();
    }
}

bool frmSupplyEntry::SelectConfinedPatient()
{
    const QString criteria = m_policy.centralSupply ? txtPname->text() : txtPname->text().trimmed();
    // A missing search object is treated like a cancelled listing: false is returned and the
    // header is left alone.
    if (!gDirodovSearch || !gDirodovSearch->PatientListing(criteria, 205, true)) {
        return false;
    }
    const auto &patient = gDirodovSearch->Inpatient;
    // Checked before any header box is written. refusedByAdmissionFlags reads the same Inpatient
    // record, so it has to follow PatientListing.
    if (m_policy.centralSupply && refusedByAdmissionFlags(true)) {
        return false;
    }
    txtHospNum->setText(patient.HospitalNumber);
    txtIdNum->setText(patient.Idnumber);
    txtPname->setText(patient.LastName + u", "_s + patient.FirstName + patient.MiddleName);
    txtRoomNo->setText(patient.RoomID);
    return true;
}

bool frmSupplyEntry::SelectOPDPatient()
{
    clsOutpatientSearch search;
    if (!search.ValidatePatient(m_policy.centralSupply ? txtPname->text() : QString())) {
        return false;
    }
    // A billing date means the account is closed, which both windows refuse. This and the two
    // checks below call refusePatient, so a patient accepted earlier does not stay active after a
    // refused pick.
    if (!search.BillingDate().isEmpty()) {
        forms::MsgBox(u"Cannot post charges because the patient's account has already been closed. "
                      u"\nPlease contact BILLING DEPARTMENT for further instructions."_s,
                      forms::vbExclamation,
                      u"Closed Bill"_s);
        refusePatient();
        return false;
    }
    const QString idNum = search.Idnumber();
    if (m_policy.centralSupply) {
        const auto flags = SupplyRequestData::admissionFlags(appDb(), idNum);
        // No admission record lets the patient through, but a record whose cash-basis flag is null
        // is refused just like a non-zero one; 0 passes. The confined check differs: there a null
        // flag passes and 1 refuses.
        if (flags && (!flags->AskCashbasis || *flags->AskCashbasis != 0)) {
            forms::MsgBox(u"Cannot post charges because the patient's account has been made under"
                          u" cash basis. "_s,
                          forms::vbInformation,
                          u"Message"_s);
            refusePatient();
            return false;
        }
    }
    if (!SupplyRequestData::CheckOPDStatus(appDb(), idNum)) {
        forms::MsgBox(u"Patient's Registration is Revoked."_s, forms::vbInformation, u"Message"_s);
        refusePatient();
        return false;
    }
    txtHospNum->setText(search.HospitalNumber());
    txtIdNum->setText(idNum);
    txtPname->setText(search.LastName() + u" , "_s + search.FirstName() + u' '
                      + search.MiddleName());
    // Outpatients get this fixed text in place of a room from the search.
    txtRoomNo->setText(u"OPD"_s);
    return true;
}

// The central-supply checks of a confined patient's admission; true (after the
// message) when the patient is refused.
bool frmSupplyEntry::refusedByAdmissionFlags(bool /*confined*/)
{
    const auto flags = SupplyRequestData::admissionFlags(appDb(), gDirodovSearch->Inpatient.Idnumber);
    QString message;
    // Cash basis is tested first, so an account that is both on cash basis and closed shows the
    // cash-basis message. Without a record neither test applies and the patient passes.
    if (flags && flags->AskCashbasis == 1) {
        message = u"Patient's account has been placed under cash basis."_s;
    } else if (flags && flags->OkeyPH == 0) {
        message = u"Patient's account has already been closed."_s;
    }
    if (message.isEmpty()) {
        return false;
    }
    forms::MsgBox(message, forms::vbInformation, u"Message"_s);
    refusePatient();
    // The name box is not disabled by refusePatient, so the user can start a new search at once.
    txtPname->setFocus();
    return true;
}

void frmSupplyEntry::acceptPatient()
{
    m_patientAccepted = true;
    if (fmeItemList) {
        fmeItemList->setEnabled(true);
    }
    cmdMedOption(0).setEnabled(true);
    // Enabling the group box is not enough after a refusal: Qt keeps a child disabled if it was
    // disabled by its own call, as refusePatient does with the grid and the entry box.
    mshflexEntry->setEnabled(true);
    txtEntry->setEnabled(true);
    // The box is moved to the current cell before it is shown. Focus comes last, since a disabled
    // widget cannot take it.
    PutTextBox(mshflexEntry->Col(), mshflexEntry->Row());
    txtEntry->setVisible(true);
    txtEntry->setFocus();
}

// A refused patient leaves no trace in the header, and no line can be entered
// or saved until a patient is accepted again.
void frmSupplyEntry::refusePatient()
{
    // Only the header and the controls are reset here; item lines already in the grid are not
    // removed.
    m_patientAccepted = false;
    clearHeader();
    if (fmeItemList) {
        fmeItemList->setEnabled(false);
    }
    // Disabled individually as well as through the group box, because the pharmacy window has no
    // group box.
    mshflexEntry->setEnabled(false);
    txtEntry->setEnabled(false);
    cmdMedOption(0).setEnabled(false);
}

void frmSupplyEntry::clearHeader()
{
    for (forms::TextBox *box : {txtPname, txtHospNum, txtIdNum, txtRoomNo}) {
        box->setText(QString());
    }
}

QString frmSupplyEntry::patientTypeLetter() const
{
    // Anything but a checked outpatient option counts as "I", even no choice at all;
    // txtPname_KeyDown turns that case away before a search.
    return optType(1).Value() ? u"O"_s : u"I"_s;
}
