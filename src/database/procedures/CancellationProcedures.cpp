#include "database/procedures/CancellationProcedures.h"

#include "database/MoneyJournal.h"
#include "database/demo/RowInsert.h"
#include "database/procedures/DiscountProcedures.h"
#include "database/procedures/FallingFees.h"
#include "database/procedures/ProcedureHelpers.h"
#include "database/procedures/ReceiptOwners.h"
#include "database/procedures/RequestProcedures.h"
#include "database/procedures/SectionAccount.h"
#include "database/procedures/SectionTables.h"
#include "platform/base/Currency.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The department codes of doctors' fee lines.
constexpr auto kFeeCodes = u"('MD', 'RD', 'SN', 'RS')";

// A line of the lines list: the request's item, amount and quantity, the
// department of its charge line, and for a supply line (a request of another
// department that is no fee) the stock location of its issue on the slip's
// stock card and the kind of stock kept there ("CS" central supply, "PH"
// pharmacy; the issue's own code when the location is not known), and
// SectionID, the section the line was charged in. Only requests still open
// (not cancelled) are lines.
const QString kLineFields
    = u"SELECT r.ItemID AS Code,"
      u" COALESCE(r.Description, (SELECT m.ItemName FROM inventory.tbInvMaster m"
      u" WHERE m.ItemID = r.ItemID)) AS Description,"
      u" r.Amount, r.Quantity, COALESCE(r.LineDepartment, r.RevenueID) AS RevenueID, r.RequestNum,"
      u" r.RevenueID AS SectionID,"
      u" CASE WHEN COALESCE(r.LineDepartment, r.RevenueID) = r.RevenueID"
      u" OR r.LineDepartment IN "_s
      % QStringView(kFeeCodes)
      % u" THEN NULL ELSE (SELECT s.LocationID FROM inventory.tbInvStockCard s"
        u" WHERE s.RefNum = r.RefNum AND s.ItemID = r.ItemID AND s.EntryKind = 'I'"
        u" ORDER BY s.StockCardID LIMIT 1) END AS LocationID,"
        u" CASE WHEN COALESCE(r.LineDepartment, r.RevenueID) = r.RevenueID"
        u" OR r.LineDepartment IN "_s
      % QStringView(kFeeCodes)
      % u" THEN NULL ELSE COALESCE((SELECT l.InventoryType FROM inventory.tbInvLocation l"
        u" WHERE l.LocationID = (SELECT s.LocationID FROM inventory.tbInvStockCard s"
        u" WHERE s.RefNum = r.RefNum AND s.ItemID = r.ItemID AND s.EntryKind = 'I'"
        u" ORDER BY s.StockCardID LIMIT 1)), (SELECT s.InventoryCode"
        u" FROM inventory.tbInvStockCard s WHERE s.RefNum = r.RefNum AND s.ItemID = r.ItemID"
        u" AND s.EntryKind = 'I' ORDER BY s.StockCardID LIMIT 1)) END AS InventoryCode"_s;
const QString kLineColumns
    = kLineFields + u" FROM radiology.tbRadiologyRequests r WHERE COALESCE(r.swfin, '') <> 'C'"_s;

// RADIOLOGY..spRadio_LoadRequest_New (charge slip): the request of the slip that
// a cancellation starts from, with its patient and account: an exam line of the
// slip first, else its first open line. BillingDate is the admission's or
// visit's closing date, 1900-01-01 while the account is open (and for a patient
// without an admission or visit); OpenLateCharge the account's late-charges
// flag. No row when the slip has no open line: nothing is left to cancel.
db::Rows loadRequest(db::Connection &c, const db::Args &a)
{
    return c.select(
        u"SELECT r.RequestNum, r.RefNum, r.HospNum, r.IdNum, r.RoomID, r.TransDate,"
        u" COALESCE(r.LastName, m.LastName, w.LastName) AS LastName,"
        u" COALESCE(r.FirstName, m.FirstName, w.FirstName) AS FirstName,"
        u" COALESCE(r.MiddleName, m.MiddleName, w.MiddleName) AS MiddleName,"
        u" COALESCE(r.Sex, m.Sex, w.Sex) AS Sex,"
        u" COALESCE(m.CivilStatus, w.CivilStatusId) AS CivilStatus,"
        u" COALESCE(r.Birthdate, m.BirthDate, w.BirthDate) AS BirthDate,"
        u" COALESCE(m.Age, w.Age) AS Age,"
        u" COALESCE(m.HouseStreet, w.Address1) AS HouseStreet,"
        u" COALESCE(m.Barangay, w.Address2) AS Barangay,"
        u" COALESCE(m.Town, w.Address3) AS Town, m.Province,"
        u" COALESCE(p.BillingDate, o.BillingDate, '1900-01-01 00:00:00') AS BillingDate,"
        u" COALESCE(p.Latecharges, o.Latecharges, '0') AS OpenLateCharge"
        u" FROM radiology.tbRadiologyRequests r"
        u" LEFT JOIN patient_data.tbMaster m ON m.HospNum = r.HospNum"
        u" LEFT JOIN patient_data.tbCashPatient w ON w.HospNum = r.HospNum"
        u" LEFT JOIN patient_data.tbPatient p ON p.IDNum = r.IdNum"
        u" LEFT JOIN patient_data.tbOutPatient o ON o.IDNum = r.IdNum"
        u" WHERE r.RefNum = ? AND COALESCE(r.swfin, '') <> 'C'"
        u" ORDER BY CASE WHEN COALESCE(r.LineDepartment, r.RevenueID) = r.RevenueID"
        u" THEN 0 ELSE 1 END, r.RequestNum LIMIT 1"_s,
        {a[0].toText().trimmed()});
}

// RADIOLOGY..spRadio_LoadRequest_ByRefNum_New (charge slip): every open line of
// the slip, in the order they were requested.
db::Rows loadLinesOfSlip(db::Connection &c, const db::Args &a)
{
    return c.select(kLineColumns + u" AND r.RefNum = ? ORDER BY r.TransDate, r.RequestNum"_s,
                    {a[0].toText().trimmed()});
}

// RADIOLOGY..spRadio_LoadRequest_Byitem (section type, request number): the open
// lines of that request's slip in the sections of that type, for the user to
// choose the one to cancel.
db::Rows loadLinesByItem(db::Connection &c, const db::Args &a)
{
    return c.select(kLineColumns
                        + u" AND r.RefNum = (SELECT q.RefNum FROM radiology.tbRadiologyRequests q"
                          u" WHERE q.RequestNum = ? LIMIT 1)"
                          u" AND r.RevenueID IN (SELECT v.RevenueID"
                          u" FROM radiology.tbRadiologyRevenues v WHERE v.Gtype = ?)"
                          u" ORDER BY r.TransDate, r.RequestNum"_s,
                    {a[1].toText().trimmed(), a[0].toInt()});
}

// The sections (revenue code and checked request table) whose `column` is the
// value: a section type or a revenue code.
QList<std::pair<QString, QString>> sectionTables(db::Connection &c,
                                                 const QString &column,
                                                 const QVariant &value,
                                                 const QString &procedure)
{
    QList<std::pair<QString, QString>> sections;
    for (const db::Row &row :
         c.select(u"SELECT RevenueID, RequestTableName FROM radiology.tbRadiologyRevenues WHERE "_s
                      + column + u" = ? ORDER BY RevenueID"_s,
                  {value})) {
        QString table = row[u"RequestTableName"_s].toText().trimmed();
        if (table.isEmpty()) {
            table = u"tbrequestmaster"_s;
        }
        sections.append({row[u"RevenueID"_s].toText(), radiologyTable(c, table, procedure)});
    }
    if (sections.isEmpty()) {
        refuse(procedure, u"There is no section "_s + value.toString() + u'.');
    }
    return sections;
}

// The request as it stands, and where it is kept.
struct FoundRequest
{
    QString table;
    QString revenueID;
    db::Row row;
};

std::optional<FoundRequest> findRequest(db::Connection &c,
                                        const QList<std::pair<QString, QString>> &sections,
                                        const QString &requestNum,
                                        bool openOnly)
{
    for (const auto &[revenueID, table] : sections) {
        const auto row
            = c.first(u"SELECT RequestNum, HospNum, IdNum, ItemID, Amount, RefNum,"
                      u" PatientType, WardRequestNum FROM "_s
                          + table + u" WHERE RequestNum = ? AND RevenueID = ?"_s
                          + (openOnly ? u" AND COALESCE(swfin, '') <> 'C'"_s : QString()),
                      {requestNum, revenueID});
        if (row) {
            return FoundRequest{table, revenueID, *row};
        }
    }
    return std::nullopt;
}

// Marks the open request cancelled (swfin 'C') and gives it as it stood. A
// request that is not open (cancelled before, by this workstation or another)
// is refused, so no line is reversed twice.
FoundRequest cancelRequest(db::Connection &c,
                           const QList<std::pair<QString, QString>> &sections,
                           const QString &requestNum,
                           const QString &procedure)
{
    const auto found = findRequest(c, sections, requestNum, true);
    const int marked = found
                           ? c.execute(u"UPDATE "_s + found->table
                                           + u" SET swfin = 'C' WHERE RequestNum = ?"
                                             u" AND RevenueID = ? AND COALESCE(swfin, '') <> 'C'"_s,
                                       {requestNum, found->revenueID})
                           : 0;
    if (marked != 1) {
        refuse(procedure,
               u"The request "_s + requestNum
                   + u" is not open for cancellation: it was cancelled already or does not"
                     u" exist."_s);
    }
    return *found;
}

// The request of an exam line: its item must be the line's, so the wrong
// request is never reversed in the line's name.
FoundRequest cancelExamRequest(db::Connection &c, const db::Args &a, const QString &procedure)
{
    const auto sections = sectionTables(c, u"Gtype"_s, a[0].toInt(), procedure);
    const QString requestNum = a[1].toText().trimmed();
    const auto found = findRequest(c, sections, requestNum, true);
    if (found && found->row[u"ItemID"_s].toText().trimmed() != a[3].toText().trimmed()) {
        refuse(procedure,
               u"The request "_s + requestNum + u" is not for the item "_s + a[3].toText().trimmed()
                   + u'.');
    }
    return cancelRequest(c, sections, requestNum, procedure);
}

// A credit memo's reversal, or a cancellation's, by the procedure's name.
journal::Document reversalDocument(const QString &procedure)
{
    return procedure.contains(u"credit"_s, Qt::CaseInsensitive) ? journal::Document::Memo
                                                                : journal::Document::Cancellation;
}

// Marks the exam charge of the request on the slip cancelled ('C'), each
// line's share of its slip's discount taken off the discount first, in the
// name of the employee of the call (none for a paid line); a request whose
// charge is no longer standing is refused.
void cancelExamCharge(db::Connection &c,
                      const QString &table,
                      const db::Args &a,
                      const QString &procedure)
{
    const QString requestNum = a[1].toText().trimmed();
    const db::Rows lines
        = c.select(u"SELECT BillID FROM "_s + table
                       + u" WHERE RequestNum = ? AND RefNum = ? AND TRIM(IDNum) = ?"
                         u" AND ChargeKind = 'E' AND COALESCE(RecordStatus, '') <> 'C'"
                         u" ORDER BY BillID"_s,
                   {requestNum, a[5].toText().trimmed(), a[2].toText().trimmed()});
    if (lines.isEmpty()) {
        refuse(procedure,
               u"The charge of request "_s + requestNum + u" on slip "_s + a[5].toText().trimmed()
                   + u" is not standing."_s);
    }
    const QString employee = a.count() > 6 ? a[6].toText() : QString();
    for (const db::Row &line : lines) {
        const qint64 billId = line[u"BillID"_s].toInt();
        reverseDiscountShare(c, table, billId, employee);
        if (c.execute(u"UPDATE "_s + table
                          + u" SET RecordStatus = 'C' WHERE BillID = ?"
                            u" AND COALESCE(RecordStatus, '') <> 'C'"_s,
                      {billId})
            > 0) {
            journal::fallBillLine(c,
                                  billId,
                                  reversalDocument(procedure),
                                  a[5].toText().trimmed(),
                                  employee);
        }
    }
}

// A ward request a save took over, once every request the save made of it is
// cancelled, goes back to the ward: the items taken over are pending again
// under the ward request's number, so the ward can ask for them again. While
// one of its requests stands, it stays taken over. An item whose request a
// credit memo reversed gives nothing back: the ward asked for the credit
// itself, and it is not to be charged again. The ward's rows are locked before
// the check, so that two workstations cancelling the last two requests at once
// take turns and the second sees the first's cancellation.
void reopenWardRequest(db::Connection &c,
                       const FoundRequest &request,
                       const QString &beingCredited = {})
{
    const QString ward = request.row[u"WardRequestNum"_s].toText().trimmed();
    if (ward.isEmpty()) {
        return;
    }
    const QString idNum = request.row[u"IdNum"_s].toText().trimmed();
    for (const QString &table :
         {u"station.tbNurseCommunicationFile"_s, u"station.tbNurseLogBook"_s}) {
        c.execute(
            u"UPDATE "_s + table
                + u" SET RecordStatus = RecordStatus WHERE RequestNum = ? AND TRIM(IDNum) = ?"_s,
            {ward, idNum});
    }
    const QString ofWard = u" FROM radiology.tbRadiologyRequests r WHERE TRIM(r.WardRequestNum) = ?"
                           u" AND TRIM(r.IdNum) = ?"_s;
    if (c.first(u"SELECT r.RequestNum"_s + ofWard + u" AND COALESCE(r.swfin, '') <> 'C' LIMIT 1"_s,
                {ward, idNum})) {
        return;
    }
    for (const db::Row &item :
         c.select(u"SELECT DISTINCT r.ItemID"_s + ofWard
                      + u" AND r.RequestNum <> COALESCE(?, '') AND NOT EXISTS (SELECT 1"
                        u" FROM radiology.tbRadioCreditMemo m WHERE m.RevenueID = r.RevenueID"
                        u" AND m.RequestNum = r.RequestNum) ORDER BY r.ItemID"_s,
                  {ward, idNum, beingCredited})) {
        reopenWardItem(c, ward, ward, item[u"ItemID"_s].variant(), idNum);
    }
}

// The request and the standing charge of an exam line, with the line's share
// of its slip's discount, and the doctors' fees that fall with it
// (reverseFallenFees()).
struct ReversedExam
{
    FoundRequest request;
    QList<FallenFee> fallenFees;
};

ReversedExam reverseExam(db::Connection &c,
                         const db::Args &a,
                         const QString &billTable,
                         const QString &procedure)
{
    const QString slip = a[5].toText().trimmed();
    const QString idNum = a[2].toText().trimmed();
    // The slip's lines are locked, in one order, before what stands is read:
    // two desks reversing the slip's last two exams take turns, and the second
    // sees the first's reversal, so a fee that falls with both falls once.
    c.select(u"SELECT BillID FROM "_s + billTable
                 + u" WHERE TRIM(RefNum) = ? AND TRIM(IDNum) = ? ORDER BY BillID"_s
                 + forUpdate(c),
             {slip, idNum});
    const QList<StandingFee> fees = standingFeesOfSlip(c, billTable, slip, idNum);
    ReversedExam reversed{cancelExamRequest(c, a, procedure), {}};
    cancelExamCharge(c, billTable, a, procedure);
    const QString employee = a.count() > 6 ? a[6].toText() : QString();
    reversed.fallenFees = reverseFallenFees(
        c, billTable, slip, idNum, fees, a[3].toText().trimmed(), employee, procedure);
    return reversed;
}

const QString kInPatientBill = u"billing.tbBillDailyBill"_s;
const QString kOutPatientBill = u"billing.tbBillOPDailyOut"_s;

// RADIOLOGY..spRadio_CashCancellation (section type, request number, visit,
// item, amount, O.R. number): a paid exam of the section is cancelled: its
// request, its charge on the bill of the patient's number (the out-patient
// bill for a visit, the in-patient bill for an admission's late charge served
// on the receipt), the ward request it came from once none of its requests
// stands, and the served mark of the one paid assessment line the exam took,
// so the cashier sees the item as not served; another paid line of the item
// that another exam took stays served.
db::Rows cashCancellation(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"spRadio_CashCancellation"_s;
    const FoundRequest request
        = reverseExam(
              c, a, isAdmissionNumber(a[2].toText()) ? kInPatientBill : kOutPatientBill, kName)
              .request;
    reopenWardRequest(c, request);
    reopenReceiptLine(c, a[5].toText(), a[3].toText(), request.revenueID);
    return {};
}

// RADIOLOGY..spRadio_InCancellation3 (section type, request number, admission,
// item, amount, slip, employee, section): an in-patient exam is cancelled: its
// request and its charge on the in-patient bill, and the ward request it came
// from, once none of its requests stands. The employee and reason go to the
// revoke record the caller writes next.
db::Rows inCancellation(db::Connection &c, const db::Args &a)
{
    reopenWardRequest(c, reverseExam(c, a, kInPatientBill, u"spRadio_InCancellation3"_s).request);
    return {};
}

// RADIOLOGY..spRadio_OutCancellation3: the same for an out-patient exam and its
// charge on the out-patient bill.
db::Rows outCancellation(db::Connection &c, const db::Args &a)
{
    reopenWardRequest(c,
                      reverseExam(c, a, kOutPatientBill, u"spRadio_OutCancellation3"_s).request);
    return {};
}

// The revoke record of a cancelled exam charge (section, request number,
// employee, reason), for the patient type given.
void saveRevoke(db::Connection &c,
                const db::Args &a,
                const QString &patientType,
                const QString &procedure)
{
    const auto sections = sectionTables(c, u"RevenueID"_s, a[0].toText(), procedure);
    const QString requestNum = a[1].toText().trimmed();
    const auto found = findRequest(c, sections, requestNum, false);
    if (!found) {
        refuse(procedure, u"There is no request "_s + requestNum + u'.');
    }
    const db::Row &r = found->row;
    insertRow(c,
              u"radiology.tbRadioRevokeCharges"_s,
              {{u"RevenueID"_s, found->revenueID},
               {u"RequestNum"_s, requestNum},
               {u"PatientType"_s, patientType},
               {u"HospNum"_s, r[u"HospNum"_s].variant()},
               {u"IdNum"_s, r[u"IdNum"_s].variant()},
               {u"ItemID"_s, r[u"ItemID"_s].variant()},
               {u"RefNum"_s, r[u"RefNum"_s].variant()},
               {u"Amount"_s, r[u"Amount"_s].variant()},
               {u"UserID"_s, a[2].toText()},
               {u"Reason"_s, a[3].toText()},
               {u"RevokeDate"_s, c.serverDateTime()}});
}

// Radiology..spRadio_SaveRevokeCharges (section, request number, employee,
// reason): the revoke record of a cancelled in-patient charge.
db::Rows saveRevokeCharges(db::Connection &c, const db::Args &a)
{
    saveRevoke(c, a, u"I"_s, u"spRadio_SaveRevokeCharges"_s);
    return {};
}

// Radiology..spRadio_SaveRevokeCharges_New: the same for an out-patient charge.
db::Rows saveRevokeChargesNew(db::Connection &c, const db::Args &a)
{
    saveRevoke(c, a, u"O"_s, u"spRadio_SaveRevokeCharges_New"_s);
    return {};
}

// RADIOLOGY..spRadio_CancelRequestOnly (section, request number): the open
// request of a doctor's fee or supply line is cancelled; its charge or stock is
// reversed by the caller.
db::Rows cancelRequestOnly(db::Connection &c, const db::Args &a)
{
    cancelOpenRequest(c, a[0].toText(), a[1].toText().trimmed(), u"spRadio_CancelRequestOnly"_s);
    return {};
}

} // namespace

QString slipLineFields()
{
    return kLineFields;
}

void cancelOpenRequest(db::Connection &c,
                       const QString &revenueID,
                       const QString &requestNum,
                       const QString &procedure)
{
    cancelRequest(c, sectionTables(c, u"RevenueID"_s, revenueID, procedure), requestNum, procedure);
}

db::Rows creditExamLine(db::Connection &c, const db::Args &a, bool inPatient, const QString &procedure)
{
    const ReversedExam reversed
        = reverseExam(c, a, inPatient ? kInPatientBill : kOutPatientBill, procedure);
    reopenWardRequest(c, reversed.request, reversed.request.row[u"RequestNum"_s].toText().trimmed());
    db::RowsBuilder out({u"RequestNum"_s,
                         u"RevenueID"_s,
                         u"ItemID"_s,
                         u"Amount"_s,
                         u"Discount"_s,
                         u"KeptAsCredit"_s});
    for (const FallenFee &f : reversed.fallenFees) {
        out.add({f.requestNum,
                 f.fee.revenueID,
                 f.fee.doctor,
                 ris::Currency::fromUnits(f.fee.amount).toText(),
                 ris::Currency::fromUnits(f.fee.discount).toText(),
                 ris::Currency::fromUnits(f.fee.paid).toText()});
    }
    return out.rows();
}

void registerCancellationProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_LoadRequest_New"_s, texts({u"@RefNum"}), loadRequest);
    registry.add(
        u"RADIOLOGY..spRadio_LoadRequest_ByRefNum_New"_s, texts({u"@RefNum"}), loadLinesOfSlip);
    registry.add(u"RADIOLOGY..spRadio_LoadRequest_Byitem"_s,
                 {db::integerParam(u"@Gtype"_s), db::textParam(u"@RequestNum"_s)},
                 loadLinesByItem);
    auto cash = texts({u"@RequestNum", u"@IdNum", u"@ItemID", u"@Amount", u"@RefNum"});
    cash.insert(cash.begin(), db::integerParam(u"@Gtype"_s));
    cash[4].type = db::ParamType::Number;
    registry.add(u"RADIOLOGY..spRadio_CashCancellation"_s, cash, cashCancellation);
    auto charge = cash;
    charge.push_back(db::textParam(u"@UserID"_s));
    charge.push_back(db::textParam(u"@RevenueID"_s));
    registry.add(u"RADIOLOGY..spRadio_InCancellation3"_s, charge, inCancellation);
    registry.add(u"RADIOLOGY..spRadio_OutCancellation3"_s, charge, outCancellation);
    const auto revoke = texts({u"@RevenueID", u"@RequestNum", u"@UserID", u"@Reason"});
    registry.add(u"Radiology..spRadio_SaveRevokeCharges"_s, revoke, saveRevokeCharges);
    registry.add(u"Radiology..spRadio_SaveRevokeCharges_New"_s, revoke, saveRevokeChargesNew);
    registry.add(u"RADIOLOGY..spRadio_CancelRequestOnly"_s,
                 texts({u"@RevenueID", u"@RequestNum"}),
                 cancelRequestOnly);
}

} // namespace database
