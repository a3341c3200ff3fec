/*
 * Turns an employee's stored rights into enabled commands, captions and gRight flags.
 * LoadUserRights first switches everything off through DisableRightsControls, then hands each
 * stored code, checked by rightNumber, to applyRight. That looks in the plainRights table first
 * and falls back to a switch for rights that depend on the workstation or set a flag. The
 * workstation flags from HospitalInfo must therefore be loaded before the rights. The lookups at
 * the end ask the database about an employee without changing any of this state.
 */
#include "state/UserRights.h"

#include "database/CodeList.h"
#include "platform/db/Connection.h"
#include "state/CommandStates.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/HospitalInfo.h"

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(userRights, RIS_USER_RIGHTS_VALUES)

namespace ModFunc {

namespace {

const QString kMain = u"frmMain"_s;
const QString kReportBrowser = u"frmReportBrowser"_s;
const QString kSpellCheck = u"frmSpellCheckWord"_s;

// The rights that only enable commands: right, window, commands.
struct PlainRight
{
    int right;
    // Points at one of the window names above, which live as long as the program, so the table can
    // keep the address.
    const QString *window;
    QStringList commands;
};

// Rights that need nothing but enabling belong here. One that also sets a flag or depends on the
// workstation goes into the switch in applyRight, and must not be listed here too, because a match
// in this table ends the search.
const QList<PlainRight> &plainRights()
{
    static const QList<PlainRight> rights{
        {7, &kMain, {u"btnBorrow"_s, u"btnBorrowedFilmsStatus"_s}},
        {9, &kReportBrowser, {u"btnMenu1(1)"_s, u"mnuCen"_s, u"mnuCenSec"_s, u"mnuCensusDaily"_s}},
        {10,
         &kReportBrowser,
         {u"btnMenu1(0)"_s,
          u"btnMenu1(2)"_s,
          u"cmdRadReport(0)"_s,
          u"cmdRadReport(2)"_s,
          u"cmdRadReport(3)"_s,
          u"cmdRadReport(4)"_s,
          u"cmdRadReport(5)"_s,
          u"cmdRadReport(7)"_s,
          u"cmdRadReport(11)"_s}},
        {11, &kMain, {u"btnFilms"_s}},
        {12, &kMain, {u"btnExam"_s}},
        {13, &kMain, {u"btnInterpretation"_s}},
        {14, &kMain, {u"btnDefault"_s}},
        {15, &kMain, {u"btnCancellation"_s, u"mnuRequestCancellation"_s}},
        {16, &kMain, {u"btnAdjust"_s}},
        {17, &kMain, {u"btnWaste"_s}},
        {18, &kMain, {u"cmdWalkInUpdate"_s}},
        {19, &kMain, {u"cmdDuplicate"_s, u"mnuRequestForm"_s}},
        {20, &kMain, {u"cmdSlip"_s}},
        {21, &kMain, {u"cmdLedger"_s, u"mnuPatientLedger"_s}},
        {22, &kMain, {u"cmdFileNumbers"_s}},
        {23, &kMain, {u"cmdCensus"_s}},
        {24, &kMain, {u"cmdUserlogs"_s}},
        {26, &kMain, {u"btnPHRequest"_s, u"mnuPharmacyRequest"_s}},
        {27, &kMain, {u"btnCSRequest"_s, u"mnuCSRRequest"_s}},
        {29, &kMain, {u"btnAssessmentStatus"_s}},
        {30, &kMain, {u"btnRequestStatus"_s, u"btnRequestStat"_s}},
        {31, &kReportBrowser, {u"btnMenu1(3)"_s}},
        {32, &kMain, {u"cmdAppointment"_s, u"cmdAppointmentList"_s, u"cmdNewAppointment"_s}},
        {33, &kMain, {u"mnuTat"_s}},
        {34, &kMain, {u"btnDefault"_s}},
        {35, &kMain, {u"mnuCancelResult"_s}},
        {37, &kMain, {u"lblRequest"_s}},
        {42, &kMain, {u"btnDischargePatient"_s}},
        {45, &kMain, {u"DoctorPF"_s, u"cmdPF"_s, u"DoctorPFReport"_s}},
        {47, &kMain, {u"cmbModifyRP"_s}},
        {48, &kMain, {u"cmbCathAdd"_s}},
        {49, &kReportBrowser, {u"btnMenu1(4)"_s}},
    };
    return rights;
}

void enable(const QString &window, const QStringList &controls, bool on = true)
{
    for (const QString &control : controls) {
        CommandStates::setEnabled(window, control, on);
    }
}

// What one held right switches on. Rights 5 and 8 switch nothing.
void applyRight(int right)
{
    // Right 12 is found here, enables btnExam and returns. Right 4 is not in the table, so it
    // falls through to the switch.
    for (const auto &plain : plainRights()) {
        if (plain.right == right) {
            enable(*plain.window, plain.commands);
            return;
        }
    }
    switch (right) {
    case 1:
        // Holding the right is not enough: the workstation must allow charging too. On one that
        // does not, rights 1, 2, 3 and 28 leave their commands off.
        if (gWorkstationCharging) {
            CommandStates::setCaption(kMain, u"cmdMain(1)"_s, u"Request"_s);
            enable(kMain, {u"cmdMain(1)"_s, u"btnAssessment"_s, u"mnuAssessment"_s});
        }
        break;
    case 2:
        if (gWorkstationCharging) {
            enable(kMain, {u"cmdCharge"_s, u"mnuOutPatient"_s});
        }
        break;
    case 3:
        if (gWorkstationCharging) {
            enable(kMain, {u"btnInRequest"_s, u"mnuInPatient"_s});
        }
        break;
    case 4:
        // The same double condition as for charging, here with the workstation's result-entry
        // flag.
        if (gWorkstationResultEntry) {
            CommandStates::setCaption(kMain, u"cmdMain(0)"_s, u"Results"_s);
            enable(kMain, {u"cmdMain(0)"_s, u"mnuResultEntry"_s});
        }
        break;
    case 6:
        // This right enables no command; it only leaves a flag for other code to ask.
        gRightVerifyResult = true;
        break;
    case 25:
        gRightPendingRequests = true;
        enable(kMain, {u"cmdPendingReq"_s, u"mnuPendingRequest"_s});
        break;
    case 28:
        if (gWorkstationCharging) {
            enable(kMain, {u"cmdReceivableEntry"_s});
        }
        break;
    case 36:
        gRightPreviousResults = true;
        break;
    case 38:
        gRightPrintWorklist = true;
        break;
    case 39:
        gRightPrintResult = true;
        break;
    case 40:
        gRightPrepaidRequests = true;
        enable(kMain, {u"cmdPrepaid"_s});
        break;
    case 41:
        gRightEmailResult = true;
        break;
    case 43:
        if (gManualPostingEnabled) {
            CommandStates::setCaption(kMain, u"Label1(11)"_s, u"Manual Posting"_s);
        }
        // Visibility follows the manual posting switch in both directions, so the label and button
        // are hidden for a holder of this right while posting is off.
        CommandStates::setVisible(kMain, u"Label1(11)"_s, gManualPostingEnabled);
        CommandStates::setVisible(kMain, u"btnRequestEntry"_s, gManualPostingEnabled);
        enable(kMain, {u"btnRequestEntry"_s});
        break;
    case 44:
        gRightPrintRequestForm = true;
        break;
    case 46:
        gRightInventory = true;
        enable(kMain, {u"inv"_s, u"cmdInventory"_s});
        break;
    case 50:
        gRightDictionary = true;
        enable(kSpellCheck, {u"cmdAdd"_s, u"cmdOptions"_s});
        break;
    case 51:
        // Shown rather than enabled, the counterpart of the setVisible call in
        // DisableRightsControls.
        CommandStates::setVisible(kMain, u"cmbDp"_s, true);
        break;
    default:
        break;
    }
}

// A stored code counts only as the exact text of a number from 1 to 51 ("06"
// and "52" count for nothing).
int rightNumber(const QString &code)
{
    // Comparing with the number's own text rejects what a numeric conversion would accept: "6"
    // gives 6, but "06" and " 6" match nothing and give 0, which applyRight ignores. A right
    // numbered above 51 needs this bound raised as well.
    for (int right = 1; right <= 51; ++right) {
        if (code == QString::number(right)) {
            return right;
        }
    }
    return 0;
}

} // namespace

void LoadUserRights()
{
    // Loads the rights of the employee signed in to the session, over the session's connection.
    LoadUserRights(Session::currentConnection(), Session::currentEmployeeCode());
}

void LoadUserRights(db::Connection &c, const QString &employeeCode)
{
    // Trimmed once, so the section lookup and the rights procedure are asked about the same code.
    const QString code = employeeCode.trimmed();
    // Has to come before the queries. If one of them throws, the new employee is left without
    // rights instead of with those of the previous one.
    DisableRightsControls();
    gUserSectionID = GetUserSectionID(c, code);
    const db::Rows rows = c.call(u"RADIOLOGY..spRadio_GetSavedUserRights"_s, {code});
    // Rights only add to what is on, so neither the order of the rows nor a repeated right changes
    // the result.
    for (const auto &row : rows) {
        const QString rightsId = row[u"RightsID"_s].toText();
        if (rightsId.isEmpty()) {
            continue;
        }
        applyRight(rightNumber(rightsId));
    }
    // gRightOne records that right 1 is held even where the workstation does not allow charging,
    // in which case applyRight has left the commands of that right off.
    for (const auto &row : rows) {
        if (row[u"RightsID"_s].toText() == u"1") {
            gRightOne = true;
        }
    }
}

void ApplyReportBrowserSiteRules(const QString &siteCode)
{
    // The site code is compared exactly, so case and stray spaces matter.
    if (siteCode == u"SALTOR") {
        CommandStates::setCaption(kReportBrowser, u"cmdOutpatientCensus"_s, u"Readers Fee"_s);
    }
    if (siteCode == u"TYV") {
        CommandStates::setVisible(kReportBrowser, u"btnMenu1(4)"_s, true);
        CommandStates::setVisible(kReportBrowser, u"lblLabel(13)"_s, true);
        CommandStates::setCaption(kReportBrowser, u"lblLabel(13)"_s, u"Cardiology Reports"_s);
        CommandStates::setCaption(
            kReportBrowser, u"cmdRadReport(17)"_s, u"Accounts Recivable Report"_s);
        CommandStates::setCaption(
            kReportBrowser, u"cmdRadReport(19)"_s, u"MONTHLY REFFERAL FEE REPORT"_s);
        CommandStates::setCaption(kReportBrowser, u"cmdRadReport(21)"_s, u"REFFERAL FEE REPORT"_s);
    } else {
        // The height is in twips, 1440 to the inch, so 4260 is just under three inches. This
        // branch also runs for the site whose census caption was changed above.
        CommandStates::setHeightTwips(kReportBrowser, u"mnuOtherReports"_s, 4260);
    }
}

// The counterpart of applyRight. A command or flag that a right switches on has to be switched off
// here too, or it would stay on for the next employee who signs in.
void DisableRightsControls()
{
    const auto off = [](const QString &window, const QStringList &controls) {
        enable(window, controls, false);
    };
    off(kMain, {u"btnAssessment"_s, u"btnInRequest"_s, u"cmdMain(0)"_s, u"cmdMain(1)"_s});
    // A switched-off panel button keeps its caption, greyed, so that the next
    // employee sees what is there and not allowed.
    CommandStates::setCaption(kMain, u"cmdMain(0)"_s, u"Results"_s);
    CommandStates::setCaption(kMain, u"cmdMain(1)"_s, u"Request"_s);
    off(kMain, {u"btnBorrow"_s});

    off(kReportBrowser,
        {u"btnMenu1(0)"_s,
         u"btnMenu1(1)"_s,
         u"btnMenu1(2)"_s,
         u"btnMenu1(3)"_s,
         u"cmdRadReport(0)"_s,
         u"cmdRadReport(2)"_s,
         u"cmdRadReport(3)"_s,
         u"cmdRadReport(4)"_s,
         u"cmdRadReport(5)"_s,
         u"cmdRadReport(7)"_s,
         u"cmdRadReport(11)"_s,
         u"mnuCen"_s,
         u"mnuCenSec"_s,
         u"mnuTopDoctorsHMO"_s});
    // Unlike the panel buttons above, these lose their caption and are hidden as well as disabled.
    for (const auto &report : {u"cmdRadReport(6)"_s, u"cmdRadReport(11)"_s}) {
        CommandStates::setCaption(kReportBrowser, report, QString());
        CommandStates::setEnabled(kReportBrowser, report, false);
        CommandStates::setVisible(kReportBrowser, report, false);
    }

    off(kMain,
        {u"cmdCharge"_s,
         u"btnFilms"_s,
         u"btnExam"_s,
         u"btnInterpretation"_s,
         u"btnDefault"_s,
         u"btnCancellation"_s,
         u"btnAdjust"_s,
         u"btnWaste"_s,
         u"btnAssessmentStatus"_s,
         u"btnRequestStatus"_s,
         u"btnRequestStat"_s,
         u"cmdPrepaid"_s,
         u"cmdWalkInUpdate"_s,
         u"cmdDuplicate"_s,
         u"cmdSlip"_s,
         u"cmdLedger"_s,
         u"cmdFileNumbers"_s,
         u"cmdCensus"_s,
         u"cmdPendingReq"_s,
         u"btnPHRequest"_s,
         u"btnCSRequest"_s,
         u"cmdReceivableEntry"_s,
         u"btnBorrowedFilmsStatus"_s});
    off(kMain,
        {u"mnuPendingRequest"_s,
         u"mnuTat"_s,
         u"mnuCancelResult"_s,
         u"mnuAssessment"_s,
         u"mnuOutPatient"_s,
         u"mnuInPatient"_s,
         u"mnuPharmacyRequest"_s,
         u"mnuCSRRequest"_s,
         u"mnuResultEntry"_s,
         u"mnuRequestCancellation"_s,
         u"mnuRequestForm"_s,
         u"mnuPatientLedger"_s});
    off(kMain,
        {u"cmdAppointment"_s,
         u"cmdAppointmentList"_s,
         u"cmdNewAppointment"_s,
         u"cmdUserlogs"_s,
         u"lblRequest"_s});

    // Flags need clearing as much as commands do: PreviousResultsAllowed, for one, would otherwise
    // still answer for the previous employee.
    gRightVerifyResult = false;
    gRightPreviousResults = false;
    gRightPrintResult = false;
    gRightPrintWorklist = false;
    gRightPrepaidRequests = false;
    gRightPendingRequests = false;
    off(kMain, {u"btnDischargePatient"_s});
    if (gManualPostingEnabled) {
        off(kMain, {u"btnRequestEntry"_s});
    }

    gRightPrintRequestForm = false;
    gRightInventory = false;
    // The census detail (right 9) and the fee report (right 45) are switched off
    // with the rest, so no command of a signed-off employee stays on.
    off(kMain,
        {u"DoctorPF"_s,
         u"cmdPF"_s,
         u"DoctorPFReport"_s,
         u"inv"_s,
         u"cmdInventory"_s,
         u"cmbModifyRP"_s,
         u"cmbCathAdd"_s});
    off(kReportBrowser, {u"btnMenu1(4)"_s, u"mnuCensusDaily"_s});

    off(kSpellCheck, {u"cmdAdd"_s, u"cmdOptions"_s});
    gRightDictionary = false;
    // Hidden instead of disabled, because right 51 grants this control by showing it.
    CommandStates::setVisible(kMain, u"cmbDp"_s, false);
    gRightEmailResult = false;
    gRightOne = false;
}

QString GetUserSectionID(db::Connection &c, const QString &employeeCode)
{
    // Upper case on both sides and the trimmed code let " ab1 " find an employee stored as "AB1".
    // The code is passed as a parameter, not built into the SQL text.
    const auto row = c.first(u"SELECT RadioSectionID FROM radiology.tbRadioUserRights"
                             u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                             {employeeCode.trimmed()});
    // An employee without a row gets an empty section, not an error.
    return row ? (*row)[u"RadioSectionID"_s].toText() : QString();
}

// Reads the rights as one text from the employee's row, where LoadUserRights gets them as separate
// rows from a stored procedure. Without a row the text is empty.
QString EmployeeRights(db::Connection &c, const QString &employeeCode)
{
    const auto row = c.first(u"SELECT EmployeeRights FROM radiology.tbRadioUserRights"
                             u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                             {employeeCode.trimmed()});
    return row ? (*row)[u"EmployeeRights"_s].toText() : QString();
}

bool HoldsRight(const QString &rights, const QString &right)
{
    return codelist::contains(rights, right);
}

bool EmployeeHoldsRight(db::Connection &c, const QString &employeeCode, int right)
{
    // Queries the database on each call, so it can ask about someone other than the signed-in
    // employee and sees the rights as stored now. The number is written without leading zeros, 7
    // as "7".
    return HoldsRight(EmployeeRights(c, employeeCode), QString::number(right));
}

bool PreviousResultsAllowed()
{
    // Both must agree: an employee with right 36 is still refused at a workstation whose
    // PrevResults is not "1".
    return gRightPreviousResults && gWorkstationPrevResults;
}

} // namespace ModFunc
