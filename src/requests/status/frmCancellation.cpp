// frmCancellation: loading the request and its lines, the checks, the cancel
// right, the closed-account check and closing. The save is in
// frmCancellation_save.cpp.

#include "requests/status/frmCancellation.h"

#include "data/ServerClock.h"
#include "data/clsFunction.h"
#include "database/procedures/ReceiptOwners.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "pricing/clsPDAF.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/status/CancellationData.h"
#include "requests/status/CancellationValues.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(cancellation, RIS_CANCELLATION_VALUES)

namespace {

const QString kTitle = forms::systemTitle();
// Marks an account without a billing date. A receipt slip is given this value in loadHeader, and
// txtSname_GotFocus lets it pass without asking the server for the date.
const QDate kNoBillingDate(1900, 1, 1);
// The right that lets a user cancel a request of an account the billing
// function no longer lets go.
constexpr int kCancelRight = 29;

} // namespace

frmCancellation::frmCancellation(QWidget *parent)
    : forms::Form(parent)
{
    buildLayout();
    connectHandlers();
}

// Defined here and not in the header because the unique_ptr members need the full types of
// BuildSupplies and clsPDAF to delete them, and the header only declares those classes.
frmCancellation::~frmCancellation() = default;

void frmCancellation::connectHandlers()
{
    on(cmdSave, &QPushButton::clicked, &frmCancellation::cmdSave_Click);
    on(cmdClose, &QPushButton::clicked, &frmCancellation::cmdClose_Click);
    on(txtSname, &forms::TextBox::GotFocus, &frmCancellation::txtSname_GotFocus);
    on(grdExams, &forms::FlexGrid::Click, &frmCancellation::grdExams_Click);
    on(grdExams, &forms::FlexGrid::RowColChange, &frmCancellation::grdExams_RowColChange);
}

// The checks

bool frmCancellation::CanCancelBilled(const QString &IdNum)
{
    return CancellationData::CanCancelBilled(appDb(), IdNum);
}

bool frmCancellation::CheckDeptCodeisSet(const QString &RevenueID)
{
    return CancellationData::CheckDeptCodeisSet(appDb(), RevenueID);
}

bool frmCancellation::CheckInventoryCancelled(const QString &ItemID, const QString &RefNum)
{
    return CancellationData::CheckInventoryCancelled(appDb(), ItemID, RefNum);
}

// Load

void frmCancellation::Form_Load()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Cancellation Form;"_s);
    m_billed = false;
    m_chosenRow = 0;
    // Keeps row changes raised while the grid is being filled from counting as the user's choice;
    // the last line of the load lifts this.
    m_choosing = false;
    bool found = false;
    bool linesLoaded = false;
    // The lambda sets found and linesLoaded by reference, so a throw partway leaves the flags not
    // yet reached at false and the test after it disables Save.
    const bool loaded = runHandler(
        [&] {
            found = loadHeader();
            // The lines depend on the header: loadLines reads the slip and request numbers from
            // the boxes that loadHeader fills.
            if (found) {
                linesLoaded = loadLines();
            }
            // Has to follow loadHeader, which may have disabled Save for a billed account. A
            // holder of right 29 gets the button back here, while an account that passes this
            // check keeps the state loadHeader left.
            if (!CanCancelBilled(txtAdmNo->text().trimmed())) {
                CheckCancelRight();
            }
        },
        forms::ErrorBox{
            QString(), u"(Loading item request details)"_s, forms::vbOKOnly, QString()});
    // Has the last word on Save: a failed load, a missing request or an empty line list disables
    // it even if CheckCancelRight has just enabled it.
    if (!loaded || !found || !linesLoaded) {
        cmdSave->setEnabled(false);
    }
    fraSupplies->move(forms::twipsToPixels(30, this), forms::twipsToPixels(330, this));
    m_choosing = true;
}

bool frmCancellation::loadHeader()
{
    // The request is found by the global gCancelRefNum, which must be set before the form loads;
    // m_requestNum serves here only for the message.
    const db::Rows rows = appDb().call(u"RADIOLOGY..spRadio_LoadRequest_New"_s, {gCancelRefNum});
    if (rows.isEmpty()) {
        forms::MsgBox(
            u"Request '"_s + m_requestNum + u"' not found."_s, forms::vbInformation, kTitle);
        return false;
    }
    const db::Row &r = rows.first();
    txtSname->setText(r[u"LastName"_s].toText());
    txtFname->setText(r[u"FirstName"_s].toText());
    txtMname->setText(r[u"MiddleName"_s].toText());
    const QDate birth = r[u"BirthDate"_s].toDate();
    txtBirth->setText(birth.isValid() ? birth.toString(u"MM/dd/yyyy"_s) : QString());
    txtAge->setText(r[u"Age"_s].toText());
    txtHouse->setText(r[u"HouseStreet"_s].toText());
    txtBarangay->setText(r[u"Barangay"_s].toText());
    txtTown->setText(r[u"Town"_s].toText() + r[u"Province"_s].toText());
    const QDate trans = r[u"TransDate"_s].toDate();
    txtTransDate->setText(trans.isValid() ? trans.toString(u"MM/dd/yyyy"_s) : QString());
    txtCSlip->setText(r[u"RefNum"_s].toText());
    txtAdmNo->setText(r[u"IdNum"_s].toText());
    txtHospNo->setText(r[u"HospNum"_s].toText());
    txtRoomNo->setText(r[u"RoomID"_s].toText());
    txtTransNo->setText(r[u"RequestNum"_s].toText());

    // A paid slip's account never counts as closed; the billed test below still
    // reads the date as it came.
    const QDate billing = r[u"BillingDate"_s].toDate();
    m_billingDate = database::isReceiptSlip(appDb(), txtCSlip->text()) ? kNoBillingDate : billing;
    const bool openLateCharge = r[u"OpenLateCharge"_s].toBool(false);
    // A missing date counts as billed, like every date other than 1900-01-01, unless the late
    // charge is open. With OpenLateCharge false, an invalid date sets m_billed and disables Save,
    // while 1900-01-01 does neither.
    if (!openLateCharge && (!billing.isValid() || billing != kNoBillingDate)) {
        m_billed = true;
        forms::MsgBox(
            u"Cannot cancel request if patient is already billed."_s, forms::vbInformation, kTitle);
        cmdSave->setEnabled(false);
    }

    const QString sex = r[u"Sex"_s].toText();
    optSex(0).setValue(sex == u"M"_s);
    optSex(1).setValue(sex == u"F"_s);
    // An empty code and the code 6 show as "Widow/er"; a code without an option
    // selects none.
    const QString civil = r[u"CivilStatus"_s].toText().trimmed();
    // No option has index -1, so a code such as 9 switches all six off. Code 2 selects option 2,
    // while 3, 6 and an empty code all end at option 3.
    int civilIndex = -1;
    if (civil.isEmpty() || civil == u"6"_s) {
        civilIndex = 3;
    } else {
        for (int i = 0; i < 6; ++i) {
            if (civil == QString::number(i)) {
                civilIndex = i;
            }
        }
    }
    for (int i = 0; i < 6; ++i) {
        optCivil(i).setValue(i == civilIndex);
    }
    return true;
}

// True cancels the whole charge slip, false the one highlighted line.
bool frmCancellation::perSlip() const
{
    return gCancelRequestBy;
}

bool frmCancellation::loadLines()
{
    const QString slip = txtCSlip->text();
    db::Rows rows;
    // Text for the failure message only; the call itself passes its values as separate parameters.
    QString query;
    if (perSlip()) {
        query = u"RADIOLOGY..spRadio_LoadRequest_ByRefNum_New '"_s + slip + u"'"_s;
        rows = appDb().call(u"RADIOLOGY..spRadio_LoadRequest_ByRefNum_New"_s, {slip});
        lblTitle->setText(u"Request Cancellation - Per Chargeslip ("_s + slip + u")"_s);
        lblHint->hide();
        imgHint->hide();
    } else {
        query = u"RADIOLOGY..spRadio_LoadRequest_Byitem '"_s + gGtype + u"','"_s
                + txtTransNo->text() + u"'"_s;
        rows = appDb().call(u"RADIOLOGY..spRadio_LoadRequest_Byitem"_s,
                            {gGtype, txtTransNo->text()});
        lblTitle->setText(u"Request Cancellation - Per Item"_s);
        lblHint->show();
        imgHint->show();
    }
    if (rows.isEmpty()) {
        forms::MsgBox(u"There was a problem loading request detail(s). ("_s + query + u")"_s,
                      forms::vbCritical,
                      kTitle);
        return false;
    }
    m_lineCount = qint16(rows.size());
    // One entry more than there are lines, because lines start at grid row 1: three lines use
    // entries 1 to 3 and leave entry 0 empty. The list must have its size before fillLine assigns
    // to it by row.
    m_lineSections = QStringList(int(rows.size()) + 1);
    grdExams->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        fillLine(i + 1, rows[i]);
    }
    InitSuppliesGrid();
    LoadExamSupplies();
    return true;
}

void frmCancellation::fillLine(int row, const db::Row &line)
{
    const auto amount = line[u"Amount"_s];
    grdExams->setTextMatrix(row, kCode, line[u"Code"_s].toText());
    grdExams->setTextMatrix(row, kDescription, line[u"Description"_s].toText());
    // A null amount leaves the cell blank, so it can be told from a real zero, which shows as
    // 0.00; 1250.5 shows as 1250.50.
    grdExams->setTextMatrix(
        row, kAmount, amount.isNull() ? QString() : QString::number(amount.toDouble(), 'f', 2));
    grdExams->setTextMatrix(row, kQuantity, line[u"Quantity"_s].toText());
    grdExams->setTextMatrix(row, kRevenueID, line[u"RevenueID"_s].toText());
    grdExams->setTextMatrix(row, kRequestNum, line[u"RequestNum"_s].toText());
    grdExams->setTextMatrix(row, kLocationID, line[u"LocationID"_s].toText());
    grdExams->setTextMatrix(row, kInventoryCode, line[u"InventoryCode"_s].toText());
    // The grid has no column for the section, so it is kept beside the grid under the same row
    // number; the two must stay in step.
    m_lineSections[row] = line[u"SectionID"_s].toText().trimmed();
}

// The cancel right, asked only when the billing function refuses the account.
void frmCancellation::CheckCancelRight()
{
    const QString employee = Session::currentEmployeeCode().trimmed();
    // Sets the global section as a side effect, before the right is tested and so whether or not
    // the user holds it.
    gUserSectionID = ModFunc::GetUserSectionID(appDb(), employee);
    if (ModFunc::EmployeeHoldsRight(appDb(), employee, kCancelRight)) {
        cmdSave->setEnabled(true);
        return;
    }
    cmdSave->setEnabled(false);
    forms::MsgBox(u"You do not have right to cancel request! Please notify IT Department."_s,
                  forms::vbCritical,
                  kTitle);
}

// The closed account: checked each time the last-name box takes the focus.

void frmCancellation::Form_Activate()
{
    // Giving this box the focus is what sets off the closed-account check, through its GotFocus
    // event.
    if (txtSname->isVisible()) {
        txtSname->setFocus();
    }
}

void frmCancellation::txtSname_GotFocus()
{
    // Refuses only a billing date equal to the server's current date. The two local tests come
    // first, so an account without a billing date costs no call to the server.
    if (!m_billingDate.isValid() || m_billingDate == kNoBillingDate
        || m_billingDate != StoredProcs::GetServerDate(appDb())) {
        return;
    }
    forms::MsgBox(u"Cannot cancel this request. The patient's account was already closed. "_s
                  u"Please contact Billing Department for further instructions."_s,
                  forms::vbCritical,
                  kTitle);
    // Form_QueryUnload asks nothing when this box is empty, so clearing it lets the unload go
    // through without the question about abandoning the entry.
    txtSname->clear();
    unload();
}

// The choice follows the highlight: a click on the current row, and every
// move of it by mouse or keys after the load.
void frmCancellation::grdExams_Click()
{
    // Needed beside RowColChange because m_chosenRow is still 0 after the load: clicking the row
    // that is already current moves nothing, and the choice would go unrecorded.
    m_chosenRow = grdExams->Row();
}

void frmCancellation::grdExams_RowColChange()
{
    if (m_choosing) {
        m_chosenRow = grdExams->Row();
    }
}

// Close

void frmCancellation::cmdClose_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Cancellation Form;"_s);
    unload();
}

// Returning with Cancel untouched lets the window close; setting it to 1 keeps it open. An empty
// last-name box is taken as no entry to lose, as after a request that was not found or a closed
// account.
void frmCancellation::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // The idle lock asks nobody: its notice has said the entry is lost.
    if (txtSname->text().isEmpty() || UnloadMode == forms::vbAppTaskManager) {
        return;
    }
    if (forms::MsgBox(u"Abandon current entry?"_s, forms::vbYesNo | forms::vbQuestion, kTitle)
        != forms::vbYes) {
        Cancel = 1;
    }
}

void frmCancellation::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Cancellation Form;"_s);
    // Drops the reference number that loadHeader looks up, so a later opening cannot pick up this
    // request from a leftover value.
    gCancelRefNum.clear();
    gCancelRequestNums.clear();
}
