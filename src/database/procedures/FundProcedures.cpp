#include "database/procedures/FundProcedures.h"

#include "database/MoneyJournal.h"
#include "database/procedures/ProcedureHelpers.h"
#include "platform/base/Currency.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

using ris::Currency;

// A money column of the fund tables, exactly: they hold NUMERIC(19,4), which
// SQLite may hand back as a double.
Currency money(const db::Value &v, const QString &procedure)
{
    if (v.isNull()) {
        return {};
    }
    if (const auto exact = Currency::fromText(v.toText())) {
        return *exact;
    }
    if (const auto near = Currency::fromDouble(v.toDouble())) {
        return *near;
    }
    throw db::Error(ris::kErrOverflow, procedure, u"Overflow"_s);
}

Currency argMoney(const db::Args &a, int i, const QString &procedure)
{
    return money(a[i], procedure);
}

// The request of the charge line a posting pays, trimmed; null when the
// caller names none.
QVariant lineRequest(const db::Args &a, int i)
{
    const QString requestNum = a[i].toText().trimmed();
    return requestNum.isEmpty() ? QVariant() : QVariant(requestNum);
}

// The company account of the patient's registration for the visit. Empty when
// there is none.
QString registrationAccount(db::Connection &c, const QString &hospNum, const QString &idNum)
{
    const auto row = c.first(u"SELECT AccountNum FROM patient_data.tbOutPatient"
                             u" WHERE IDNum = ? AND HospNum = ?"_s,
                             {idNum, hospNum});
    return row ? (*row)[u"AccountNum"_s].toText().trimmed() : QString();
}

const QString kAllocationColumns
    = u"SELECT AllocationID, AccountNum, CompanyID, SeqNum, AllocatedFund, UtilizedFund"
      u" FROM billing.tbPDAFAllocation"_s;

Currency balanceOf(const db::Row &allocation, const QString &procedure)
{
    return Currency::fromUnits(money(allocation[u"AllocatedFund"_s], procedure).units()
                               - money(allocation[u"UtilizedFund"_s], procedure).units());
}

// sp_PDAF_GetAllocation (hospital number, department): the patient's fund
// allocations in the department, one row per allocation, in the order the
// billing module allocated them. The list names no visit; the posting puts the
// account of the visit it charges first itself. The rows stay locked until the
// caller's transaction ends.
db::Rows getAllocation(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"sp_PDAF_GetAllocation"_s;
    const db::Rows rows = c.select(kAllocationColumns
                                       + u" WHERE HospNum = ? AND DepartmentID = ?"
                                         u" ORDER BY AllocationID"_s
                                       + forUpdate(c),
                                   {a[0].toText(), a[1].toText()});
    db::RowsBuilder out({u"AccountNum"_s, u"FundBalance"_s, u"CompanyID"_s, u"SeqNum"_s});
    for (const db::Row &r : rows) {
        out.add({r[u"AccountNum"_s].variant(),
                 balanceOf(r, kName).toDouble(),
                 r[u"CompanyID"_s].variant(),
                 r[u"SeqNum"_s].variant()});
    }
    return out.rows();
}

// sp_PDAF_GetAllocation_RegAccount (hospital number, visit number, department):
// the balance of the registration's own account in the department (its first
// allocation there), locked until the caller's transaction ends; no row when
// the account has none.
db::Rows getAllocationRegAccount(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"sp_PDAF_GetAllocation_RegAccount"_s;
    const QString hospNum = a[0].toText();
    const QString account = registrationAccount(c, hospNum, a[1].toText());
    db::RowsBuilder out({u"AccountNum"_s, u"FundBalance"_s, u"SeqNum"_s});
    if (account.isEmpty()) {
        return out.rows();
    }
    const auto row = c.first(kAllocationColumns
                                 + u" WHERE HospNum = ? AND DepartmentID = ? AND AccountNum = ?"
                                   u" ORDER BY AllocationID LIMIT 1"_s
                                 + forUpdate(c),
                             {hospNum, a[2].toText(), account});
    if (row) {
        out.add({account, balanceOf(*row, kName).toDouble(), (*row)[u"SeqNum"_s].variant()});
    }
    return out.rows();
}

// sp_PDAF_GetAllocation_unRegAccount (hospital number, account number,
// department): the patient's allocations in the department under accounts
// other than the registration's own (the account number given).
db::Rows getAllocationUnregAccount(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"sp_PDAF_GetAllocation_unRegAccount"_s;
    const db::Rows rows = c.select(kAllocationColumns
                                       + u" WHERE HospNum = ? AND DepartmentID = ?"
                                         u" AND AccountNum <> ? ORDER BY AllocationID"_s,
                                   {a[0].toText(), a[2].toText(), a[1].toText().trimmed()});
    db::RowsBuilder out({u"AccountNum"_s, u"CompanyID"_s, u"FundBalance"_s, u"SeqNum"_s});
    for (const db::Row &r : rows) {
        out.add({r[u"AccountNum"_s].variant(),
                 r[u"CompanyID"_s].variant(),
                 balanceOf(r, kName).toDouble(),
                 r[u"SeqNum"_s].variant()});
    }
    return out.rows();
}

// The standing fund total of a registration, recounted from its payments.
void updateRegistration(db::Connection &c, const QString &hospNum, const QString &idNum)
{
    static const QString kName = u"SP_PDAF_UpdateOPDRegistration"_s;
    Currency posted;
    for (const db::Row &r :
         c.select(u"SELECT Amount FROM billing.tbPDAFPayment WHERE IdNum = ?"_s, {idNum})) {
        posted = Currency::fromUnits(posted.units() + money(r[u"Amount"_s], kName).units());
    }
    const QDateTime now = c.serverDateTime();
    if (c.execute(u"UPDATE billing.tbPDAFRegistration SET HospNum = ?, FundPosted = ?,"
                  u" UpdatedOn = ? WHERE IdNum = ?"_s,
                  {hospNum, posted.toText(), now, idNum})
        == 0) {
        c.execute(u"INSERT INTO billing.tbPDAFRegistration (IdNum, HospNum, FundPosted, UpdatedOn)"
                  u" VALUES (?, ?, ?, ?)"_s,
                  {idNum, hospNum, posted.toText(), now});
    }
}

// SP_PDAF_UpdateOPDRegistration (hospital number, visit number): brings the
// fund total standing on the registration up to date.
db::Rows updateOPDRegistration(db::Connection &c, const db::Args &a)
{
    updateRegistration(c, a[0].toText(), a[1].toText());
    return {};
}

// The journal's entry of a fund's draw on a line: on the out-patient bill line
// it paid (an exam or supply line by its request; a doctor's fee, whose line
// keeps no request, the latest fee of the doctor on the slip the fund has not
// drawn on yet), under the posting's own number, so that its reversal gives
// back exactly this draw.
void journalFundDraw(db::Connection &c,
                     const FundLine &line,
                     const QString &postingId,
                     qint64 amount)
{
    const QString drawn = u" AND NOT EXISTS (SELECT 1 FROM billing.tbMoneyJournal j"
                          u" WHERE j.LineKind = 'BILL' AND j.LineID = CAST(L.BillID AS VARCHAR(20))"
                          u" AND j.EntryKind = 'FUND')"_s;
    const QString ofSlip = u"SELECT L.BillID, L.RequestNum, L.ExamRequestNum"
                           u" FROM billing.tbBillOPDailyOut L WHERE TRIM(L.IDNum) = ?"
                           u" AND TRIM(L.RefNum) = ? AND L.RevenueID = ? AND L.ItemID = ?"
                           u" AND COALESCE(L.RecordStatus, '') <> 'C'"_s;
    const QVariantList args{
        line.idNum.trimmed(), line.refNum.trimmed(), line.revenueID, line.itemID};
    std::optional<db::Row> bill;
    if (!line.requestNum.isNull()) {
        bill = c.first(ofSlip + u" AND L.RequestNum = ? ORDER BY L.BillID DESC LIMIT 1"_s,
                       args + QVariantList{line.requestNum});
    }
    if (!bill) {
        bill = c.first(ofSlip + drawn + u" ORDER BY L.BillID DESC LIMIT 1"_s, args);
    }
    journal::Entry draw;
    draw.kind = journal::Kind::Fund;
    draw.idNum = line.idNum;
    draw.revenueId = line.revenueID;
    draw.document = journal::Document::Fund;
    draw.documentNum = postingId;
    draw.amount = amount;
    draw.userId = line.userID;
    draw.requestNum = line.requestNum.toString();
    if (bill) {
        draw.line = journal::Line::Bill;
        draw.lineId = (*bill)[u"BillID"_s].toText();
        const QString exam = (*bill)[u"ExamRequestNum"_s].toText().trimmed();
        draw.requestNum = exam.isEmpty() ? (*bill)[u"RequestNum"_s].toText() : exam;
    }
    journal::write(c, draw);
}

// sp_PARS_SaveCompanyPayment (visit number, hospital number, account number,
// amount, charge slip, debit/credit code, revenue code, sequence number, user,
// item, and the request of the line paid): posts a company payment of the
// amount against the allocation of the patient's account in the department of
// the revenue code with the sequence number, recording the line's request with
// it. The allocation is read locked and must hold the whole amount; an amount
// beyond its balance is refused, so no fund is ever overdrawn.
db::Rows saveCompanyPayment(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"sp_PARS_SaveCompanyPayment"_s;
    const QString idNum = a[0].toText();
    const QString hospNum = a[1].toText();
    const QString account = a[2].toText();
    const Currency amount = argMoney(a, 3, kName);
    const QString revenueID = a[6].toText();
    const QString seqNum = a[7].toText();
    if (amount <= Currency()) {
        refuse(kName, u"A company payment must be above 0."_s);
    }
    const auto allocation = c.first(kAllocationColumns
                                        + u" WHERE HospNum = ? AND DepartmentID = ?"
                                          u" AND AccountNum = ? AND SeqNum = ?"_s
                                        + forUpdate(c),
                                    {hospNum, revenueID, account, seqNum});
    if (!allocation) {
        refuse(kName,
               u"Account "_s + account.trimmed() + u" has no fund for "_s + revenueID.trimmed()
                   + u'.');
    }
    const Currency balance = balanceOf(*allocation, kName);
    if (amount > balance) {
        refuse(kName,
               u"The fund of account "_s + account.trimmed() + u" has only "_s + balance.toText()
                   + u" left."_s);
    }
    const db::Value allocationID = (*allocation)[u"AllocationID"_s];
    const Currency utilized = money((*allocation)[u"UtilizedFund"_s], kName);
    c.execute(
        u"UPDATE billing.tbPDAFAllocation SET UtilizedFund = ? WHERE AllocationID = ?"_s,
        {Currency::fromUnits(utilized.units() + amount.units()).toText(), allocationID.variant()});
    const auto posted = c.first(
        u"INSERT INTO billing.tbPDAFPayment (AllocationID, IdNum, HospNum, AccountNum,"
        u" CompanyID, Amount, RefNum, DrCr, RevenueID, RequestNum, ItemID, UserID, TransDate,"
        u" LineRequestNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        u" RETURNING PaymentID"_s,
              {allocationID.variant(),
               idNum,
               hospNum,
               account,
               (*allocation)[u"CompanyID"_s].variant(),
               amount.toText(),
               a[4].toText(),
               a[5].toText(),
               revenueID,
               seqNum,
               a[9].toText(),
               a[8].toText(),
               c.serverDateTime(),
               lineRequest(a, 10)});
    journalFundDraw(c,
                    {idNum,
                     a[4].toText(),
                     revenueID,
                     a[9].toText(),
                     lineRequest(a, 10),
                     a[8].toText(),
                     a[5].toText()},
                    posted ? (*posted)[0].toText() : QString(),
                    amount.units());
    return {};
}

// The postings of a line that still stand: those of the slip, revenue code
// and item that record the line's request. A posting made before postings
// recorded their line has none, and cannot be told from another line's of the
// same slip, revenue code and item: while the line has no posting of its own,
// those are taken, all of them, as they always were. Without a request every
// standing posting of the slip, revenue code and item is the line's.
struct StandingPostings
{
    QString where;
    QVariantList args;
};

StandingPostings standingPostings(const QString &idNum,
                                  const QString &refNum,
                                  const QString &revenueID,
                                  const QString &itemID,
                                  const QVariant &requestNum)
{
    StandingPostings s{u" FROM billing.tbPDAFPayment WHERE IdNum = ? AND RefNum = ?"
                       u" AND RevenueID = ? AND ItemID = ? AND ReversalOf IS NULL"
                       u" AND ReversedBy IS NULL"_s,
                       {idNum, refNum, revenueID, itemID}};
    if (requestNum.isNull()) {
        return s;
    }
    s.where += u" AND (LineRequestNum = ? OR (LineRequestNum IS NULL AND NOT EXISTS"
               u" (SELECT 1 FROM billing.tbPDAFPayment o WHERE o.IdNum = ? AND o.RefNum = ?"
               u" AND o.RevenueID = ? AND o.ItemID = ? AND o.LineRequestNum = ?)))"_s;
    s.args += QVariantList{requestNum, idNum, refNum, revenueID, itemID, requestNum};
    return s;
}

// sp_PDAF_GetSavedPayment (visit number, charge slip, revenue code, item, and
// the request of the line): the postings of the line that still stand, in the
// order they were posted.
db::Rows getSavedPayment(db::Connection &c, const db::Args &a)
{
    const StandingPostings line = standingPostings(
        a[0].toText(), a[1].toText(), a[2].toText(), a[3].toText(), lineRequest(a, 4));
    return c.select(u"SELECT RequestNum, CompanyID, AccountNum, Amount"_s + line.where
                        + u" ORDER BY PaymentID"_s,
                    line.args);
}

// sp_PARS_CancelCompanyPayment (visit number, hospital number, company, amount,
// charge slip, debit/credit code, revenue code, sequence number, user, item,
// and the request of the line): reverses every posting of the line that still
// stands (standingPostings()), each for its own amount back to the allocation
// it drew on, and marks it reversed. The company,
// amount and sequence number sent are the caller's view of the line; what was
// recorded decides what is reversed, so a line posted over several accounts
// is reversed on each of them, and a second cancellation finds nothing left.
db::Rows cancelCompanyPayment(db::Connection &c, const db::Args &a)
{
    reverseLinePostings(c,
                        {a[0].toText(),
                         a[4].toText(),
                         a[6].toText(),
                         a[9].toText(),
                         lineRequest(a, 10),
                         a[8].toText(),
                         a[5].toText()});
    return {};
}

// sp_PDAF_GetBalance (hospital number, department): the patient's fund totals
// in the department: what is left, what was used and what was allocated. No
// row when the patient has no allocation there.
db::Rows getBalance(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"sp_PDAF_GetBalance"_s;
    const db::Rows rows
        = c.select(kAllocationColumns + u" WHERE HospNum = ? AND DepartmentID = ?"_s,
                   {a[0].toText(), a[1].toText()});
    db::RowsBuilder out({u"FundBalance"_s, u"UtilizedFund"_s, u"AllocatedFund"_s});
    if (rows.isEmpty()) {
        return out.rows();
    }
    qint64 allocated = 0;
    qint64 utilized = 0;
    for (const db::Row &r : rows) {
        allocated += money(r[u"AllocatedFund"_s], kName).units();
        utilized += money(r[u"UtilizedFund"_s], kName).units();
    }
    out.add({Currency::fromUnits(allocated - utilized).toDouble(),
             Currency::fromUnits(utilized).toDouble(),
             Currency::fromUnits(allocated).toDouble()});
    return out.rows();
}

// sp_PDAF_GetRemBill (visit number, department): the registration's bill at
// the department (its charges there that are not cancelled) and what is left
// of it after the fund payments that stand.
db::Rows getRemBill(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"sp_PDAF_GetRemBill"_s;
    const QString idNum = a[0].toText();
    const QString department = a[1].toText();
    qint64 bill = 0;
    for (const db::Row &r :
         c.select(u"SELECT Amount FROM billing.tbBillOPDailyOut WHERE IDNum = ?"
                  u" AND RevenueID = ? AND COALESCE(RecordStatus, '') <> 'C'"_s,
                  {idNum, department})) {
        bill += money(r[u"Amount"_s], kName).units();
    }
    qint64 paid = 0;
    for (const db::Row &r :
         c.select(u"SELECT Amount FROM billing.tbPDAFPayment WHERE IdNum = ? AND RevenueID = ?"_s,
                  {idNum, department})) {
        paid += money(r[u"Amount"_s], kName).units();
    }
    db::RowsBuilder out({u"Amount"_s, u"HospBill"_s});
    out.add({Currency::fromUnits(bill - paid).toDouble(), Currency::fromUnits(bill).toDouble()});
    return out.rows();
}

// sp_Pars_CheckCompany (visit number): a row when the registration's company
// account holds a fund allocation for the patient.
db::Rows checkCompany(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT o.IDNum, o.AccountNum FROM patient_data.tbOutPatient o"
                    u" WHERE o.IDNum = ? AND EXISTS (SELECT 1 FROM billing.tbPDAFAllocation f"
                    u" WHERE f.HospNum = o.HospNum AND f.AccountNum = o.AccountNum)"_s,
                    {a[0].toText()});
}

} // namespace

namespace {

// The journal's reversal of a posting's draw, on the cancellation's slip.
void reverseFundEntry(db::Connection &c, const QString &postingId, const FundLine &line)
{
    for (const db::Row &r : c.select(u"SELECT EntryID FROM billing.tbMoneyJournal"
                                     u" WHERE DocumentKind = ? AND DocumentNum = ?"
                                     u" AND EntryKind = ?"_s,
                                     {journal::documentCode(journal::Document::Fund),
                                      postingId.trimmed(),
                                      journal::kindCode(journal::Kind::Fund)})) {
        journal::reverse(c,
                         r[u"EntryID"_s].toInt(),
                         journal::Document::Cancellation,
                         line.refNum.trimmed(),
                         line.userID);
    }
}

} // namespace

void reverseLinePostings(db::Connection &c, const FundLine &fundLine)
{
    static const QString kName = u"sp_PARS_CancelCompanyPayment"_s;
    const QString idNum = fundLine.idNum;
    const StandingPostings line = standingPostings(
        idNum, fundLine.refNum, fundLine.revenueID, fundLine.itemID, fundLine.requestNum);
    const db::Rows postings
        = c.select(u"SELECT PaymentID, AllocationID, HospNum, AccountNum, CompanyID, Amount,"
                   u" RequestNum, LineRequestNum"_s
                       + line.where + u" ORDER BY PaymentID"_s + forUpdate(c),
                   line.args);
    const QDateTime now = c.serverDateTime();
    for (const db::Row &p : postings) {
        const Currency amount = money(p[u"Amount"_s], kName);
        const auto allocation
            = c.first(u"SELECT UtilizedFund FROM billing.tbPDAFAllocation WHERE AllocationID = ?"_s
                          + forUpdate(c),
                      {p[u"AllocationID"_s].variant()});
        if (allocation) {
            const qint64 left
                = money((*allocation)[u"UtilizedFund"_s], kName).units() - amount.units();
            c.execute(u"UPDATE billing.tbPDAFAllocation SET UtilizedFund = ?"
                      u" WHERE AllocationID = ?"_s,
                      {Currency::fromUnits(left).toText(), p[u"AllocationID"_s].variant()});
        }
        c.execute(u"INSERT INTO billing.tbPDAFPayment (AllocationID, IdNum, HospNum, AccountNum,"
                  u" CompanyID, Amount, RefNum, DrCr, RevenueID, RequestNum, ItemID, UserID,"
                  u" TransDate, ReversalOf, LineRequestNum)"
                  u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {p[u"AllocationID"_s].variant(),
                   idNum,
                   p[u"HospNum"_s].variant(),
                   p[u"AccountNum"_s].variant(),
                   p[u"CompanyID"_s].variant(),
                   Currency::fromUnits(-amount.units()).toText(),
                   fundLine.refNum,
                   fundLine.drCr,
                   fundLine.revenueID,
                   p[u"RequestNum"_s].variant(),
                   fundLine.itemID,
                   fundLine.userID,
                   now,
                   p[u"PaymentID"_s].variant(),
                   p[u"LineRequestNum"_s].variant()});
        c.execute(u"UPDATE billing.tbPDAFPayment SET ReversedBy = (SELECT MAX(PaymentID)"
                  u" FROM billing.tbPDAFPayment WHERE ReversalOf = ?) WHERE PaymentID = ?"_s,
                  {p[u"PaymentID"_s].variant(), p[u"PaymentID"_s].variant()});
        reverseFundEntry(c, p[u"PaymentID"_s].toText(), fundLine);
    }
    if (!postings.isEmpty()) {
        updateRegistration(c, postings.first()[u"HospNum"_s].toText(), idNum);
    }
}

void registerFundProcedures(db::ProcedureRegistry &registry)
{
    registry.add(
        u"BILLING..sp_PDAF_GetAllocation"_s, texts({u"@HospNum", u"@RevenueID"}), getAllocation);
    registry.add(u"BILLING..sp_PDAF_GetAllocation_RegAccount"_s,
                 texts({u"@HospNum", u"@IdNum", u"@DeptID"}),
                 getAllocationRegAccount);
    registry.add(u"BILLING..sp_PDAF_GetAllocation_unRegAccount"_s,
                 texts({u"@HospNum", u"@AccountNum", u"@DeptID"}),
                 getAllocationUnregAccount);
    auto payment = texts({u"@IdNum",
                          u"@HospNum",
                          u"@AccountNum",
                          u"@Amount",
                          u"@RefNum",
                          u"@DrCr",
                          u"@RevenueID",
                          u"@RequestNum",
                          u"@UserID",
                          u"@ItemID"});
    payment[3].type = db::ParamType::Number;
    payment.push_back(db::optionalParam(db::textParam(u"@LineRequestNum"_s), QString()));
    registry.add(u"BILLING..sp_PARS_SaveCompanyPayment"_s, payment, saveCompanyPayment);
    auto cancel = payment;
    cancel[2].name = u"@CompanyID"_s;
    registry.add(u"BILLING..sp_PARS_CancelCompanyPayment"_s, cancel, cancelCompanyPayment);
    registry.add(u"BILLING..SP_PDAF_UpdateOPDRegistration"_s,
                 texts({u"@HospNum", u"@IdNum"}),
                 updateOPDRegistration);
    registry.add(u"BILLING..sp_PDAF_GetBalance"_s, texts({u"@HospNum", u"@DeptID"}), getBalance);
    auto savedPayment = texts({u"@IdNum", u"@RefNum", u"@RevenueID", u"@ItemID"});
    savedPayment.push_back(db::optionalParam(db::textParam(u"@LineRequestNum"_s), QString()));
    registry.add(u"BILLING..sp_PDAF_GetRemBill"_s, texts({u"@IdNum", u"@DeptID"}), getRemBill);
    registry.add(u"BILLING..sp_PDAF_GetSavedPayment"_s, savedPayment, getSavedPayment);
    registry.add(u"Billing..sp_Pars_CheckCompany"_s, texts({u"@IdNum"}), checkCompany);
}

} // namespace database
