#include "database/procedures/ProfessionalFeeProcedures.h"

#include "database/MoneyJournal.h"
#include "database/procedures/ProcedureHelpers.h"
#include "database/procedures/ReceiptOwners.h"
#include "database/procedures/SectionAccount.h"
#include "database/procedures/SectionTables.h"
#include "database/procedures/StandingFees.h"
#include "platform/base/Currency.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace database {

namespace {

[[noreturn]] void refuseFee(const QString &procedure, const QString &message)
{
    throw db::Error(ris::kErrRaised, procedure, message);
}

// The two bills of the charge ledger and the patient type of each.
struct Bill
{
    QString table;
    QString patientType;
};
const Bill kBills[]
    = {{u"billing.tbBillOPDailyOut"_s, u"O"_s}, {u"billing.tbBillDailyBill"_s, u"I"_s}};

// A doctor's fee line of a bill that counts (feeStands()).
QString feeCounts(const Bill &bill)
{
    return feeStands(bill.table, u"f"_s);
}

// Money as the lists show it: "450.00"; empty for null.
QString moneyText(const db::Value &v)
{
    if (v.isNull()) {
        return {};
    }
    auto amount = ris::Currency::fromText(v.toText().trimmed());
    if (!amount) {
        amount = ris::Currency::fromDouble(v.toDouble());
    }
    return QString::number(amount.value_or(ris::Currency()).toDouble(), 'f', 2);
}

// "Last, First M.": the middle initial only when there is a middle name.
QString personName(const db::Value &last, const db::Value &first, const db::Value &middle)
{
    const QString m = middle.toText().trimmed();
    QString name = last.toText().trimmed() + u", "_s + first.toText().trimmed();
    if (!m.isEmpty()) {
        name += u' ' + m.left(1) + u'.';
    }
    return name.trimmed();
}

QString doctorName(const db::Row &r)
{
    if (r[u"DocLast"_s].isNull() && r[u"DocFirst"_s].isNull()) {
        return {};
    }
    return personName(r[u"DocLast"_s], r[u"DocFirst"_s], r[u"DocMiddle"_s]);
}

// The doctor of the doctor master, "Last, First M."; empty when it lacks the
// code.
QString doctorNamed(db::Connection &c, const QString &doctorID)
{
    const auto doctor = c.first(u"SELECT LastName AS DocLast, FirstName AS DocFirst,"
                                u" MiddleName AS DocMiddle FROM build_file.tbCoDoctor"
                                u" WHERE DoctorID = ?"_s,
                                {doctorID});
    return doctor ? doctorName(*doctor) : QString();
}

// The patient of an admission or visit, "Last, First M."; empty when neither
// registration knows the number.
QString patientName(db::Connection &c, const QString &idNum)
{
    const auto row
        = c.first(u"SELECT m.LastName, m.FirstName, m.MiddleName"
                  u" FROM patient_data.tbMaster m WHERE m.HospNum IN"
                  u" (SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = ?"
                  u" UNION SELECT HospNum FROM patient_data.tbOutPatient WHERE IDNum = ?)"
                  u" LIMIT 1"_s,
                  {idNum, idNum});
    return row ? personName((*row)[0], (*row)[1], (*row)[2]) : QString();
}

// The section's own request table, or the shared tbrequestmaster for a section
// without one; none for a code that is no section.
std::optional<QString> requestTableOf(db::Connection &c, const QString &revenueID)
{
    const auto row = c.first(u"SELECT RequestTableName FROM radiology.tbRadiologyRevenues"
                             u" WHERE RevenueID = ?"_s,
                             {revenueID});
    if (!row) {
        return std::nullopt;
    }
    QString table = (*row)[0].toText().trimmed();
    if (table.isEmpty()) {
        table = u"tbrequestmaster"_s;
    }
    return radiologyTable(c, table, u"Radio_SearchDailyCensusPF"_s);
}

// The name criterion "Lastname, Firstname M." as prefixes of the request's
// name columns: the last name before the comma, the first name after it, and a
// trailing initial ("M.") of the middle name.
void appendNameCriteria(QString &where, QVariantList &args, const QString &criteria)
{
    const QString text = criteria.trimmed();
    if (text.isEmpty()) {
        return;
    }
    const qsizetype comma = text.indexOf(u',');
    const QString last = (comma < 0 ? text : text.left(comma)).trimmed();
    QStringList given;
    if (comma >= 0) {
        given = text.mid(comma + 1).simplified().split(u' ', Qt::SkipEmptyParts);
    }
    QString middle;
    static const QRegularExpression initial(u"^\\w\\.?$"_s);
    if (given.size() > 1 && initial.match(given.last()).hasMatch()) {
        middle = given.takeLast().left(1);
    }
    if (!last.isEmpty()) {
        db::appendUpperPrefix(where, args, u"r.LastName"_s, last);
    }
    if (!given.isEmpty()) {
        db::appendUpperPrefix(where, args, u"r.FirstName"_s, given.join(u' '));
    }
    if (!middle.isEmpty()) {
        db::appendUpperPrefix(where, args, u"r.MiddleName"_s, middle);
    }
}

// RADIOLOGY..Radio_SearchDailyCensusPF (first day, last day, section, name
// criterion): the standing doctors' fees charged on those days on either bill,
// each once with the section's exam it is counted with (the first standing
// exam charge of its slip and visit whose request was not cancelled; a fee
// charged on a slip without exams, under the section of its own request, with
// no exam), by the time charged, for patients whose name matches "Lastname,
// Firstname M." (each part a prefix, ignoring case; empty for everyone). A fee
// that does not count (feeStands()) is left out. Name, IdNum, Description (the
// exam), DoctorsName, TransDate (when the fee was
// charged: a manual bill written from the row names the fee by it), RefNum (the
// slip), ORNum and DateSettled (what settled the fee: the receipt on its line,
// with no date, else its latest manual bill once its bills cover it; null
// while unsettled, a part payment too), ItemPrice
// (the exam's charge), ProfFee (the fee), PaymentType ("CASH" for an
// out-patient, "CHARGE" for an in-patient account), SectionID (the exam's
// section), FeeLine (the fee's line, which a manual bill written from the row
// pays).
db::Rows searchDailyCensusPF(db::Connection &c, const db::Args &a)
{
    const QDate first = a[0].toDate();
    const QDate last = a[1].toDate();
    const QString revenueID = a[2].toText().trimmed();
    static const QStringList names = {u"Name"_s,
                                      u"IdNum"_s,
                                      u"Description"_s,
                                      u"DoctorsName"_s,
                                      u"TransDate"_s,
                                      u"RefNum"_s,
                                      u"ORNum"_s,
                                      u"DateSettled"_s,
                                      u"ItemPrice"_s,
                                      u"ProfFee"_s,
                                      u"PaymentType"_s,
                                      u"SectionID"_s,
                                      u"FeeLine"_s};
    db::RowsBuilder out(names);
    const auto table = requestTableOf(c, revenueID);
    if (!table || !first.isValid() || !last.isValid()) {
        return out.rows();
    }
    QString nameWhere;
    QVariantList nameArgs;
    appendNameCriteria(nameWhere, nameArgs, a[3].toText());

    const FeeKey fee = keyOfFee(u"f"_s);
    // What settled the fee: the receipt on its line, else (once they cover it)
    // its latest manual bill.
    const auto settledBy = [](const QString &receiptValue, const QString &billValue) -> QString {
        return u"CASE WHEN "_s + feeReceipted(u"f"_s) + u" THEN "_s + receiptValue + u" WHEN "_s
               + feeSettled(u"f"_s) + u" THEN "_s + billValue + u" END"_s;
    };
    QStringList parts;
    QVariantList args;
    for (const Bill &bill : kBills) {
        parts << u"SELECT r.LastName, r.FirstName, r.MiddleName, f.IDNum AS IdNum,"
                 u" CASE WHEN e.BillID IS NULL THEN NULL ELSE r.Description END AS Description,"
                 u" f.TransDate, f.RefNum,"
                 u" CASE WHEN e.BillID IS NULL THEN NULL ELSE r.Amount END AS ItemPrice,"
                 u" r.RevenueID, f.BillID,"
                 u" f.Amount AS ProfFee, '"_s
                     + bill.patientType
                     + u"' AS PatientType, d.LastName AS DocLast, d.FirstName AS DocFirst,"
                       u" d.MiddleName AS DocMiddle,"
                       u" "_s
                     + settledBy(u"f.ORNumber"_s, u"m.RefNum"_s) + u" AS ORNum, "_s
                     + settledBy(u"NULL"_s, u"m.DateSettled"_s) + u" AS DateSettled FROM "_s
                     + bill.table
                     + u" f"_s + tracedExamJoin(bill.table, u"f"_s, u"e"_s, *table)
                     + u" JOIN "_s + *table
                     + u" r ON r.RequestNum = COALESCE(e.RequestNum, "_s
                     + requestOfFee(u"f"_s, *table)
                     + u")"
                       u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = "_s
                     + fee.doctor
                     + u" LEFT JOIN radiology.tbRadManualBill m ON m.SequenceNum ="
                       u" (SELECT MAX(x.SequenceNum) FROM radiology.tbRadManualBill x WHERE "_s
                     + manualBillOf(u"x"_s, u"f"_s) + u") WHERE "_s + feeCounts(bill)
                     + u" AND f.TransDate >= ? AND f.TransDate < ? AND r.RevenueID = ?"
                       u" AND (e.BillID IS NULL"
                       u" OR COALESCE(r.LineDepartment, r.RevenueID) = r.RevenueID)"_s
                     + nameWhere;
        args << first.startOfDay() << last.addDays(1).startOfDay() << revenueID;
        args += nameArgs;
    }
    const db::Rows rows = c.select(parts.join(u" UNION ALL "_s) + u" ORDER BY 6, 10"_s, args);
    for (const db::Row &r : rows) {
        out.add({personName(r[u"LastName"_s], r[u"FirstName"_s], r[u"MiddleName"_s]),
                 r[u"IdNum"_s].variant(),
                 r[u"Description"_s].variant(),
                 doctorName(r),
                 r[u"TransDate"_s].variant(),
                 r[u"RefNum"_s].variant(),
                 r[u"ORNum"_s].variant(),
                 r[u"DateSettled"_s].variant(),
                 moneyText(r[u"ItemPrice"_s]),
                 moneyText(r[u"ProfFee"_s]),
                 r[u"PatientType"_s].toText() == u"I" ? u"CHARGE"_s : u"CASH"_s,
                 r[u"RevenueID"_s].variant(),
                 r[u"BillID"_s].toText()});
    }
    return out.rows();
}

// The doctors' fees of an admission or visit on both bills that count
// (feeStands()), in the order charged, each with the section of its exam (of
// its own request, for a fee charged without exams) and whether it is
// settled.
db::Rows accountFees(db::Connection &c, const QString &idNum)
{
    QStringList parts;
    QVariantList args;
    for (const Bill &bill : kBills) {
        parts
            << u"SELECT f.IDNum, "_s + keyOfFee(u"f"_s).doctor
                   + u" AS DoctorID, f.TransDate, f.RefNum, f.Amount, f.BillID,"
                     u" d.LastName AS DocLast, d.FirstName AS DocFirst, d.MiddleName AS DocMiddle,"
                     u" v.SectionName AS DepartmentName, CASE WHEN "_s
                   + feeSettled(u"f"_s) + u" THEN 1 ELSE 0 END AS Settled FROM "_s + bill.table
                   + u" f"_s + tracedExamJoin(bill.table, u"f"_s, u"e"_s)
                   + u" LEFT JOIN radiology.tbRadiologyRevenues v ON v.RevenueID ="
                     u" COALESCE(e.RevenueID, "_s
                   + requestOfFee(u"f"_s, u"radiology.tbRadiologyRequests"_s, u"RevenueID"_s)
                   + u")"
                     u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = "_s
                   + keyOfFee(u"f"_s).doctor + u" WHERE TRIM(f.IDNum) = ? AND "_s + feeCounts(bill);
        args << idNum;
    }
    return c.select(parts.join(u" UNION ALL "_s) + u" ORDER BY 3, 6"_s, args);
}

// RADIOLOGY..Radio_SearchPFCharges (admission or visit): its doctors' fees
// still to be paid, counted as the census counts them and not yet settled, in
// the order charged: Name (the patient), IdNum, DoctorsName, TransDate (when
// the fee was charged), RefNum (the slip), Amount, DepartmentName (the
// section of the fee's exam).
db::Rows searchPFCharges(db::Connection &c, const db::Args &a)
{
    const QString idNum = a[0].toText().trimmed();
    const QString patient = patientName(c, idNum);
    db::RowsBuilder out({u"Name"_s,
                         u"IdNum"_s,
                         u"DoctorsName"_s,
                         u"TransDate"_s,
                         u"RefNum"_s,
                         u"Amount"_s,
                         u"DepartmentName"_s});
    for (const db::Row &r : accountFees(c, idNum)) {
        if (r[u"Settled"_s].toInt() != 0) {
            continue;
        }
        out.add({patient,
                 r[u"IDNum"_s].variant(),
                 doctorName(r),
                 r[u"TransDate"_s].variant(),
                 r[u"RefNum"_s].variant(),
                 moneyText(r[u"Amount"_s]),
                 r[u"DepartmentName"_s].variant()});
    }
    return out.rows();
}

// RADIOLOGY..Radio_SearchPFPayments (admission or visit): its manual bills, in
// the order recorded: Name (the patient), IdNum, DoctorsName, TransDate,
// RefNum (the O.R. number), Amount, DepartmentName (the section of the
// doctor's latest fee on the account), SequenceNum, ItemID (the doctor),
// FeeLine (the fee line it pays; empty for a bill written before bills named
// their line).
db::Rows searchPFPayments(db::Connection &c, const db::Args &a)
{
    const QString idNum = a[0].toText().trimmed();
    const QString patient = patientName(c, idNum);
    QHash<QString, QString> departmentOfDoctor;
    for (const db::Row &r : accountFees(c, idNum)) {
        departmentOfDoctor.insert(r[u"DoctorID"_s].toText(), r[u"DepartmentName"_s].toText());
    }
    db::RowsBuilder out({u"Name"_s,
                         u"IdNum"_s,
                         u"DoctorsName"_s,
                         u"TransDate"_s,
                         u"RefNum"_s,
                         u"Amount"_s,
                         u"DepartmentName"_s,
                         u"SequenceNum"_s,
                         u"ItemID"_s,
                         u"FeeLine"_s});
    for (const db::Row &r :
         c.select(u"SELECT b.SequenceNum, b.IDNum, b.ItemID, b.RefNum, b.Amount, b.TransDate,"
                  u" b.FeeBillID,"
                  u" d.LastName AS DocLast, d.FirstName AS DocFirst, d.MiddleName AS DocMiddle"
                  u" FROM radiology.tbRadManualBill b"
                  u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = b.ItemID"
                  u" WHERE TRIM(b.IDNum) = ? ORDER BY b.SequenceNum"_s,
                  {idNum})) {
        const QString doctor = r[u"ItemID"_s].toText();
        out.add({patient,
                 r[u"IDNum"_s].variant(),
                 doctorName(r),
                 r[u"TransDate"_s].variant(),
                 r[u"RefNum"_s].variant(),
                 moneyText(r[u"Amount"_s]),
                 departmentOfDoctor.value(doctor),
                 r[u"SequenceNum"_s].toText(),
                 doctor,
                 r[u"FeeBillID"_s].toText()});
    }
    return out.rows();
}

// The journal's payment of a manual bill: on the fee line it pays, under the
// bill's sequence number, for what it paid.
void journalManualBill(db::Connection &c, qint64 sequence, const QString &employee)
{
    const auto bill = c.first(u"SELECT IDNum, Amount, FeeBillID FROM radiology.tbRadManualBill"
                              u" WHERE SequenceNum = ?"_s,
                              {sequence});
    if (!bill) {
        return;
    }
    journal::Entry paid;
    paid.kind = journal::Kind::Payment;
    paid.idNum = (*bill)[u"IDNum"_s].toText();
    paid.document = journal::Document::ManualBill;
    paid.documentNum = QString::number(sequence);
    paid.amount = moneyUnits((*bill)[u"Amount"_s].variant());
    paid.userId = employee;
    const QString feeLine = (*bill)[u"FeeBillID"_s].toText().trimmed();
    if (!feeLine.isEmpty()) {
        const QString billTable = isAdmissionNumber(paid.idNum) ? u"billing.tbBillDailyBill"_s
                                                                : u"billing.tbBillOPDailyOut"_s;
        if (const auto line = c.first(u"SELECT RevenueID, RequestNum, ExamRequestNum FROM "_s
                                          + billTable + u" WHERE BillID = ?"_s,
                                      {feeLine})) {
            paid.line = journal::Line::Bill;
            paid.lineId = feeLine;
            paid.revenueId = (*line)[u"RevenueID"_s].toText();
            const QString exam = (*line)[u"ExamRequestNum"_s].toText().trimmed();
            paid.requestNum = exam.isEmpty() ? (*line)[u"RequestNum"_s].toText() : exam;
        }
    }
    journal::write(c, paid);
}

// A manual bill corrected or removed: the payment it stood for is reversed.
void reverseManualBillEntries(db::Connection &c, qint64 sequence, const QString &employee)
{
    for (const db::Row &r : c.select(u"SELECT EntryID FROM billing.tbMoneyJournal"
                                     u" WHERE DocumentKind = ? AND DocumentNum = ?"
                                     u" AND EntryKind = ?"_s,
                                     {journal::documentCode(journal::Document::ManualBill),
                                      QString::number(sequence),
                                      journal::kindCode(journal::Kind::Payment)})) {
        journal::reverse(c,
                         r[u"EntryID"_s].toInt(),
                         journal::Document::ManualBill,
                         QString::number(sequence),
                         employee);
    }
}

// RADIOLOGY..Radio_ManualInsertBill (admission or visit, doctor, O.R. number,
// amount, transaction date, date settled, employee, sequence number, insert
// flag, delete flag[, fee line]): the manual bill of a professional fee paid
// by hand. A bill pays one fee line: the line named (its BillID, as the census
// row gave it), else the doctor's fee on the account charged at the
// transaction date still to be paid (feeToSettle()); a new or corrected bill
// is refused when there is none, and unless it pays an amount above 0.00. It
// settles the fee when what its bills paid covers it. Without a sequence
// number a new payment, written only when the fee is not paid whole yet (no
// receipt on its line, bills below its charge) and the O.R. number is not
// already on the fee, or beside what paid it when the insert flag is "1" (the
// clerk was asked); a receipt another patient holds is refused, on a new bill
// and on a corrected one. With a sequence number the payment of that number
// on the account: removed when the delete flag is "1", else
// corrected to the given doctor, receipt, amount and dates. Gives one row,
// RowsWritten: the payments written or removed (0 when nothing was).
db::Rows manualInsertBill(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"Radio_ManualInsertBill"_s;
    const QString idNum = a[0].toText();
    const QString doctor = a[1].toText();
    const QString orNum = a[2].toText();
    const QString sequence = a[7].toText().trimmed();
    const bool insertNew = a[8].toText().trimmed() == u"1";
    const bool remove = a[9].toText().trimmed() == u"1";
    const auto written
        = [&c](qint64 n) { return c.select(u"SELECT CAST(? AS INTEGER) AS RowsWritten"_s, {n}); };
    if (idNum.trimmed().isEmpty()) {
        refuseFee(kName, u"The payment names no admission or visit."_s);
    }
    if (sequence.isEmpty() && remove) {
        refuseFee(kName, u"Only a recorded payment can be removed."_s);
    }
    if (!remove) {
        if (doctor.trimmed().isEmpty() || orNum.trimmed().isEmpty()) {
            refuseFee(kName, u"A payment needs its doctor and its O.R. number."_s);
        }
        if (a[3].isNull()) {
            refuseFee(kName, u"A payment needs its amount."_s);
        }
        const auto paid = ris::Currency::fromText(a[3].toText().trimmed());
        if (!paid || paid->units() <= 0) {
            refuseFee(kName, u"A manual bill pays an amount above 0.00."_s);
        }
    }
    // A receipt is one patient's, on a new bill and on a corrected one.
    if (!remove && !otherHoldersOfReceipt(c, orNum, patientOfAccount(c, idNum)).isEmpty()) {
        refuseFee(kName, receiptOfAnotherPatient(orNum));
    }
    const QString feeLine = a[10].toText().trimmed();
    std::optional<FeeToSettle> fee;
    if (!remove) {
        fee = feeToSettle(c, idNum, doctor, a[4].toDateTime(), true, feeLine);
        if (!fee) {
            refuseFee(kName, noFeeToSettle(c, idNum, doctor, a[4].toDateTime()));
        }
    }
    if (sequence.isEmpty()) {
        // A fee paid whole, or a receipt already on it, takes another bill
        // only when the clerk asked for a new one; a part payment leaves the
        // rest to be paid.
        if (!insertNew
            && (fee->covered()
                || findFeeReceipt(c, idNum, doctor, a[4].toDateTime(), orNum, fee->feeLine)
                       != FeeReceipt::None)) {
            return written(0);
        }
        const auto bill = c.first(
            u"INSERT INTO radiology.tbRadManualBill (IDNum, ItemID, RefNum, Amount,"
            u" TransDate, DateSettled, UserID, FeeBillID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
            u" RETURNING SequenceNum"_s,
            {idNum, doctor, orNum, a.raw(3), a.raw(4), a.raw(5), a.raw(6),
             fee->feeLine.toLongLong()});
        journalManualBill(c, bill ? (*bill)[0].toInt() : 0, a[6].toText());
        return written(1);
    }
    const auto number = db::parseWholeNumber(sequence);
    if (!number) {
        refuseFee(kName, u"There is no payment "_s + sequence + u'.');
    }
    if (remove) {
        const int removed = c.execute(u"DELETE FROM radiology.tbRadManualBill"
                                      u" WHERE SequenceNum = ? AND IDNum = ?"_s,
                                      {*number, idNum});
        if (removed > 0) {
            reverseManualBillEntries(c, *number, a[6].toText());
        }
        return written(removed);
    }
    const int corrected
        = c.execute(u"UPDATE radiology.tbRadManualBill SET ItemID = ?, RefNum = ?,"
                    u" Amount = ?, TransDate = ?, DateSettled = ?, UserID = ?, FeeBillID = ?"
                    u" WHERE SequenceNum = ? AND IDNum = ?"_s,
                    {doctor, orNum, a.raw(3), a.raw(4), a.raw(5), a.raw(6),
                     fee->feeLine.toLongLong(), *number, idNum});
    if (corrected > 0) {
        reverseManualBillEntries(c, *number, a[6].toText());
        journalManualBill(c, *number, a[6].toText());
    }
    return written(corrected);
}

// The journal's payments of a back-log receipt: each assessment line it
// posted pays what was taken on it, on the bill line of its item the slip
// charged that no receipt line pays yet (on the account, under the receipt,
// while no line serves it).
void journalBackEntry(db::Connection &c, const QString &slip, const QString &receipt)
{
    for (const db::Row &a :
         c.select(u"SELECT AssessID, IdNum, RevenueID, ItemID, Amount, UserID"
                  u" FROM billing.tbCashAssessment WHERE RefNum = ? AND ORNumber = ?"
                  u" AND RecordStatus = '1' ORDER BY AssessID"_s,
                  {slip, receipt})) {
        journal::Entry paid;
        paid.kind = journal::Kind::Payment;
        paid.idNum = a[u"IdNum"_s].toText();
        paid.revenueId = a[u"RevenueID"_s].toText();
        paid.document = journal::Document::Receipt;
        paid.documentNum = receipt;
        paid.amount = moneyUnits(a[u"Amount"_s].variant());
        paid.receiptLineId = a[u"AssessID"_s].toText();
        const auto line = c.first(
            u"SELECT L.BillID, L.RequestNum FROM billing.tbBillOPDailyOut L"
            u" WHERE TRIM(L.RefNum) = ? AND L.ItemID = ? AND L.RevenueID = ?"
            u" AND L.ChargeKind = 'E' AND COALESCE(L.RecordStatus, '') <> 'C'"
            u" AND NOT EXISTS (SELECT 1 FROM billing.tbMoneyJournal j WHERE j.LineKind = 'BILL'"
            u" AND j.LineID = CAST(L.BillID AS VARCHAR(20)) AND j.EntryKind = 'PAYMENT'"
            u" AND j.ReceiptLineID IS NOT NULL) ORDER BY L.BillID LIMIT 1"_s,
            {slip, a[u"ItemID"_s].variant(), paid.revenueId});
        if (line) {
            paid.line = journal::Line::Bill;
            paid.lineId = (*line)[u"BillID"_s].toText();
            paid.requestNum = (*line)[u"RequestNum"_s].toText();
        }
        journal::write(c, paid);
    }
}

// Radiology..spRadio_BackEntry (charge slip, O.R. number): a cash assessment of
// a radiology section paid by hand: every open line of the assessment (neither
// revoked nor cancelled) takes the receipt and the paid mark, and so do the
// slip's charges on the out-patient bill of the items and sections those lines
// paid that have no receipt yet.
// Refused when no radiology assessment has the number, when one of its lines
// carries a receipt already (a slip is posted once), and when the receipt is
// another patient's (on an assessment, a bill line or a manual fee bill of
// another hospital number, in any letter case): a receipt is one patient's.
// Gives one row,
// Posted: the assessment lines posted.
db::Rows backEntry(db::Connection &c, const db::Args &a)
{
    static const QString kName = u"spRadio_BackEntry"_s;
    const QString slip = a[0].toText().trimmed();
    const QString receipt = a[1].toText().trimmed();
    if (slip.isEmpty() || receipt.isEmpty()) {
        refuseFee(kName, u"The charge slip and the O.R. number are required."_s);
    }
    const QString radiologyLine
        = u" WHERE RefNum = ? AND RevenueID IN (SELECT RevenueID FROM radiology.tbRadiologyRevenues)"_s;
    const auto state
        = c.first(u"SELECT COUNT(*) AS Lines, SUM(CASE WHEN COALESCE(TRIM(ORNumber), '')"
                  u" <> '' THEN 1 ELSE 0 END) AS Paid FROM billing.tbCashAssessment"_s
                      + radiologyLine,
                  {slip});
    if (!state || (*state)[u"Lines"_s].toInt() == 0) {
        refuseFee(kName,
                  u"Reference Number "_s + slip + u" was not found in cash assessment file."_s);
    }
    if ((*state)[u"Paid"_s].toInt() > 0) {
        refuseFee(kName, u"Charge slip "_s + slip + u" has been posted already."_s);
    }
    // A receipt is one patient's: a number another patient holds, on an
    // assessment, a bill line or a manual fee bill, in any letter case, is
    // refused.
    const QString patient = c.scalar(u"SELECT MIN(TRIM(HospNum)) FROM billing.tbCashAssessment"
                                     u" WHERE RefNum = ? AND HospNum IS NOT NULL"_s,
                                     {slip})
                                .toText();
    if (!otherHoldersOfReceipt(c, receipt, patient).isEmpty()) {
        refuseFee(kName, receiptOfAnotherPatient(receipt));
    }
    // The receipt pays the whole assessment: its supplies and other
    // departments' lines too.
    const int posted = c.execute(u"UPDATE billing.tbCashAssessment SET ORNumber = ?,"
                                 u" RecordStatus = '1' WHERE RefNum = ?"
                                 u" AND COALESCE(TRIM(ORNumber), '') = ''"
                                       u" AND COALESCE(RecordStatus, '') NOT IN ('R', 'C')"_s,
                                 {receipt, slip});
    if (posted == 0) {
        refuseFee(kName, u"Charge slip "_s + slip + u" has no open line to post."_s);
    }
    // The receipt pays the slip's lines the cashier took it for: a line of an
    // item and department the assessment asked for (an exam in its section, a
    // reader's fee in the doctors' department), never another line of the slip.
    c.execute(u"UPDATE billing.tbBillOPDailyOut SET ORNumber = ?"
              u" WHERE RefNum = ? AND COALESCE(TRIM(ORNumber), '') = ''"
              u" AND EXISTS (SELECT 1 FROM billing.tbCashAssessment A WHERE A.RefNum = ?"
              u" AND A.ORNumber = ? AND A.ItemID = billing.tbBillOPDailyOut.ItemID"
              u" AND A.RevenueID = billing.tbBillOPDailyOut.RevenueID)"_s,
              {receipt, slip, slip, receipt});
    journalBackEntry(c, slip, receipt);
    return c.select(u"SELECT CAST(? AS INTEGER) AS Posted"_s, {qint64(posted)});
}

// Radiology..spRadio_Procedure_PF (charge slip): the doctors' fees of the slip
// on either bill that count (feeStands(), as every fee report counts them), in
// the order charged, in twelve columns: RefNum,
// TransDate, HospNum, IdNum, PatientType ("O" out-patient, "I" in-patient),
// PatientName, DoctorID, BillID, DoctorName, Amount, ORNumber, UserID. Reads
// only.
db::Rows procedurePF(db::Connection &c, const db::Args &a)
{
    const QString slip = a[0].toText().trimmed();
    QStringList parts;
    QVariantList args;
    for (const Bill &bill : kBills) {
        parts << u"SELECT f.RefNum, f.TransDate, f.HospNum, f.IDNum, '"_s + bill.patientType
                     + u"' AS PatientType, p.LastName, p.FirstName, p.MiddleName, f.DoctorID,"
                       u" f.BillID, d.LastName AS DocLast, d.FirstName AS DocFirst,"
                       u" d.MiddleName AS DocMiddle, f.Amount, f.ORNumber, f.UserID FROM "_s
                     + bill.table
                     + u" f LEFT JOIN patient_data.tbMaster p ON p.HospNum = f.HospNum"
                       u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = f.DoctorID"
                       u" WHERE f.RefNum = ? AND "_s
                     + feeCounts(bill);
        args << slip;
    }
    db::RowsBuilder out({u"RefNum"_s,
                         u"TransDate"_s,
                         u"HospNum"_s,
                         u"IdNum"_s,
                         u"PatientType"_s,
                         u"PatientName"_s,
                         u"DoctorID"_s,
                         u"BillID"_s,
                         u"DoctorName"_s,
                         u"Amount"_s,
                         u"ORNumber"_s,
                         u"UserID"_s});
    for (const db::Row &r : c.select(parts.join(u" UNION ALL "_s) + u" ORDER BY 2, 10"_s, args)) {
        out.add(
            {r[u"RefNum"_s].variant(),
             r[u"TransDate"_s].variant(),
             r[u"HospNum"_s].variant(),
             r[u"IDNum"_s].variant(),
             r[u"PatientType"_s].variant(),
             r[u"LastName"_s].isNull()
                 ? QVariant()
                 : QVariant(personName(r[u"LastName"_s], r[u"FirstName"_s], r[u"MiddleName"_s])),
             r[u"DoctorID"_s].variant(),
             r[u"BillID"_s].variant(),
             doctorName(r),
             moneyText(r[u"Amount"_s]),
             r[u"ORNumber"_s].variant(),
             r[u"UserID"_s].variant()});
    }
    return out.rows();
}

} // namespace

FeeReceipt findFeeReceipt(db::Connection &c,
                          const QString &idNum,
                          const QString &doctorID,
                          const QDateTime &chargedAt,
                          const QString &orNum,
                          const QString &feeLine)
{
    const auto fee = feeToSettle(c, idNum, doctorID, chargedAt, false, feeLine);
    if (!fee) {
        return FeeReceipt::None;
    }
    const QVariantList line{idNum, fee->feeLine.toLongLong(), doctorID, fee->chargedAt};
    if (c.first(u"SELECT 1 FROM radiology.tbRadManualBill b WHERE "_s
                    + manualBillOfBoundLine(u"b"_s) + u" AND b.RefNum = ? LIMIT 1"_s,
                line + QVariantList{orNum})) {
        return FeeReceipt::ManualBill;
    }
    const std::pair<QString, FeeReceipt> bills[] = {
        {u"billing.tbBillDailyBill"_s, FeeReceipt::InPatientBill},
        {u"billing.tbBillOPDailyOut"_s, FeeReceipt::OutPatientBill},
    };
    for (const auto &[table, found] : bills) {
        if (c.first(u"SELECT 1 FROM "_s + table
                        + u" f WHERE f.IDNum = ? AND f.BillID = ?"
                          u" AND (f.ORNumber = ? OR f.RefNum = ?) LIMIT 1"_s,
                    {idNum, fee->feeLine.toLongLong(), orNum, orNum})) {
            return found;
        }
    }
    return FeeReceipt::None;
}

std::optional<FeeToSettle> feeToSettle(db::Connection &c,
                                       const QString &idNum,
                                       const QString &doctorID,
                                       const QDateTime &chargedAt,
                                       bool lock,
                                       const QString &feeLine)
{
    const bool named = !feeLine.trimmed().isEmpty();
    if (!named && !chargedAt.isValid()) {
        return std::nullopt;
    }
    const FeeKey line = keyOfFee(u"f"_s);
    QList<FeeToSettle> found;
    for (const Bill &bill : kBills) {
        // One table at a time: a locking read takes no UNION.
        QVariantList args{idNum, doctorID};
        args << (named ? QVariant(feeLine.trimmed().toLongLong()) : QVariant(chargedAt));
        const db::Rows rows = c.select(
            u"SELECT f.BillID, f.RefNum, f.Amount, f.ORNumber, f.TransDate FROM "_s + bill.table
                + u" f WHERE "_s + feeCounts(bill) + u" AND "_s
                + line.idNum + u" = ? AND "_s + line.doctor + u" = ? AND "_s
                + (named ? u"f.BillID"_s : line.chargedAt) + u" = ? ORDER BY f.BillID"_s
                + (lock ? forUpdate(c, u"f"_s) : QString()),
            args);
        for (const db::Row &r : rows) {
            FeeToSettle fee;
            fee.slip = r[u"RefNum"_s].toText().trimmed();
            fee.amount = moneyText(r[u"Amount"_s]);
            fee.feeLine = r[u"BillID"_s].toText();
            fee.chargedAt = r[u"TransDate"_s].toDateTime();
            fee.bill = bill.table;
            fee.charged = moneyUnits(r[u"Amount"_s].variant());
            // Read once the line is locked: a desk that waited for another's
            // bill sees it.
            fee.paid = c.scalar(u"SELECT COALESCE(SUM(CAST(ROUND(b.Amount * 10000) AS BIGINT)), 0)"
                                u" FROM radiology.tbRadManualBill b WHERE "_s
                                    + manualBillOfBoundLine(u"b"_s),
                                {idNum, fee.feeLine.toLongLong(), doctorID, fee.chargedAt})
                           .toInt();
            const QString receipt = r[u"ORNumber"_s].toText().trimmed();
            fee.receipted = !receipt.isEmpty();
            if (fee.receipted) {
                fee.receipts << receipt;
            }
            found << fee;
        }
    }
    if (found.isEmpty()) {
        return std::nullopt;
    }
    // Of the doctor's fees charged at one time, the first still to be paid.
    FeeToSettle fee = found.first();
    for (const FeeToSettle &f : std::as_const(found)) {
        if (!f.covered()) {
            fee = f;
            break;
        }
    }
    for (const db::Row &r : c.select(u"SELECT b.RefNum FROM radiology.tbRadManualBill b WHERE "_s
                                         + manualBillOfBoundLine(u"b"_s)
                                         + u" ORDER BY b.SequenceNum"_s,
                                     {idNum, fee.feeLine.toLongLong(), doctorID, fee.chargedAt})) {
        const QString receipt = r[u"RefNum"_s].toText().trimmed();
        if (!receipt.isEmpty() && !fee.receipts.contains(receipt)) {
            fee.receipts << receipt;
        }
    }
    fee.doctorName = doctorNamed(c, doctorID);
    if (fee.doctorName.isEmpty()) {
        fee.doctorName = doctorID.trimmed();
    }
    return fee;
}

QString noFeeToSettle(db::Connection &c,
                      const QString &idNum,
                      const QString &doctorID,
                      const QDateTime &chargedAt)
{
    const QString name = doctorNamed(c, doctorID);
    const QString when = chargedAt.isValid()
                             ? QLocale(QLocale::English).toString(chargedAt, u"M/d/yyyy h:mm AP"_s)
                             : u"no date"_s;
    return u"Nothing was saved: "_s + (name.isEmpty() ? doctorID.trimmed() : name) + u" ("_s
           + doctorID.trimmed() + u") has no professional fee on account "_s + idNum.trimmed()
           + u" charged at "_s + when + u" that a manual bill could settle."_s;
}

void registerProfessionalFeeProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..Radio_SearchDailyCensusPF"_s,
                 {db::dateTimeParam(u"@StartDate"_s),
                  db::dateTimeParam(u"@EndDate"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@Criteria"_s)},
                 searchDailyCensusPF);
    registry.add(
        u"RADIOLOGY..Radio_SearchPFCharges"_s, {db::textParam(u"@IDNum"_s)}, searchPFCharges);
    registry.add(
        u"RADIOLOGY..Radio_SearchPFPayments"_s, {db::textParam(u"@IDNum"_s)}, searchPFPayments);
    registry.add(u"RADIOLOGY..Radio_ManualInsertBill"_s,
                 {db::textParam(u"@IDNum"_s),
                  db::textParam(u"@DoctorID"_s),
                  db::textParam(u"@ORNum"_s),
                  db::numberParam(u"@Amount"_s),
                  db::dateTimeParam(u"@TransDate"_s),
                  db::dateTimeParam(u"@DateSettled"_s),
                  db::textParam(u"@UserID"_s),
                  db::textParam(u"@SequenceNum"_s),
                  db::textParam(u"@InsertNew"_s),
                  db::textParam(u"@Delete"_s),
                  db::optionalParam(db::textParam(u"@FeeLine"_s))},
                 manualInsertBill);
    registry.add(u"Radiology..spRadio_BackEntry"_s,
                 {db::textParam(u"@RefNum"_s), db::textParam(u"@ORNum"_s)},
                 backEntry);
    registry.add(u"Radiology..spRadio_Procedure_PF"_s, {db::textParam(u"@RefNum"_s)}, procedurePF);
}

} // namespace database
