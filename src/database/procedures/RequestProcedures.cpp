#include "database/procedures/RequestProcedures.h"

#include "database/ExamMasters.h"
#include "database/MoneyJournal.h"
#include "database/Schema.h"
#include "database/demo/RowInsert.h"
#include "database/procedures/ProcedureHelpers.h"
#include "database/procedures/RequestNumbers.h"
#include "database/procedures/SectionAccount.h"
#include "database/procedures/SectionTables.h"
#include "platform/base/Currency.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QTime>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace database {

namespace {

using Fields = ColumnValues;

struct Section
{
    QString revenueID;
    QString requestTable; // schema-qualified, checked
};

// The section a request goes to, by its type number or its revenue code. A
// section without a request table of its own keeps its requests in the shared
// tbrequestmaster.
Section findSection(db::Connection &c,
                    const QString &column,
                    const QVariant &value,
                    const QString &procedure)
{
    const auto row
        = c.first(u"SELECT RevenueID, RequestTableName FROM radiology.tbRadiologyRevenues"
                  u" WHERE "_s
                      + column + u" = ? ORDER BY RevenueID"_s,
                  {value});
    if (!row) {
        refuse(procedure, u"There is no section "_s + value.toString() + u'.');
    }
    QString table = (*row)[u"RequestTableName"_s].toText().trimmed();
    if (table.isEmpty()) {
        table = u"tbrequestmaster"_s;
    }
    return {(*row)[u"RevenueID"_s].toText(), radiologyTable(c, table, procedure)};
}

Section sectionByGtype(db::Connection &c, qint64 gtype, const QString &procedure)
{
    return findSection(c, u"Gtype"_s, gtype, procedure);
}

Section sectionByRevenue(db::Connection &c, const QString &revenueID, const QString &procedure)
{
    return findSection(c, u"RevenueID"_s, revenueID, procedure);
}

// An admission number ends in a digit; an out-patient registration in a letter.
QString patientType(const QString &idNum)
{
    const QString t = idNum.trimmed();
    return !t.isEmpty() && t.back().isDigit() ? u"I"_s : u"O"_s;
}

// The patient as registered now, copied onto the request: walk-ins (hospital
// numbers beginning with "T") from the walk-in table, everyone else from the
// patient master. Nothing is copied while the patient has no record there.
Fields patientFields(db::Connection &c, const QString &hospNum)
{
    const bool walkIn = hospNum.trimmed().startsWith(u'T');
    const QString table = walkIn ? u"tbCashPatient"_s : u"tbMaster"_s;
    if (!tableExists(c, u"patient_data"_s, table)) {
        return {};
    }
    const auto row = c.first(u"SELECT * FROM patient_data."_s + table + u" WHERE HospNum = ?"_s,
                             {hospNum.trimmed()});
    if (!row) {
        return {};
    }
    Fields fields;
    const std::pair<QString, QString> kColumns[] = {{u"LastName"_s, u"LastName"_s},
                                                    {u"FirstName"_s, u"FirstName"_s},
                                                    {u"MiddleName"_s, u"MiddleName"_s},
                                                    {u"BirthDate"_s, u"Birthdate"_s},
                                                    {u"Sex"_s, u"Sex"_s}};
    for (const auto &[from, to] : kColumns) {
        if (row->has(from)) {
            const db::Value v = (*row)[from];
            fields.append({to, from == u"BirthDate"_s ? QVariant(v.toDateTime()) : v.variant()});
        }
    }
    return fields;
}

// A doctor's display name for the request of a fee: last name, first name.
QVariant doctorName(db::Connection &c, const QString &doctorID)
{
    const auto row = c.first(u"SELECT LastName, FirstName FROM build_file.tbCoDoctor"
                             u" WHERE DoctorID = ?"_s,
                             {doctorID});
    if (!row) {
        return {};
    }
    return QVariant((*row)[u"LastName"_s].toText() + u", "_s + (*row)[u"FirstName"_s].toText());
}

// The reason and brief history of a visit's latest request, offered to its next.
void keepBriefHistory(db::Connection &c,
                      const QString &idNum,
                      const QString &reason,
                      const QString &history)
{
    if (idNum.trimmed().isEmpty() || (reason.isEmpty() && history.isEmpty())) {
        return;
    }
    c.execute(u"INSERT INTO radiology.tbRadioBriefHistory (IdNum, Reason, SurgicalReason,"
              u" UpdateDate) VALUES (?, ?, ?, ?) ON CONFLICT (IdNum) DO UPDATE"
              u" SET Reason = excluded.Reason, SurgicalReason = excluded.SurgicalReason,"
              u" UpdateDate = excluded.UpdateDate"_s,
              {idNum.trimmed(), reason, history, c.serverDateTime()});
}

// One charge row of the hospital bill.
struct Charge
{
    QString table; // billing.tbBillOPDailyOut or billing.tbBillDailyBill
    QString kind;  // 'E' exam, 'D' doctor's fee
    QVariant idNum, hospNum, revenueID, lineDepartment, itemID, doctorID, quantity, amount, refNum,
        requestNum, userID, accountNum;
    QVariant examRequestNum = {}; // of a doctor's fee: the request of the exam it was charged for
};

void insertCharge(db::Connection &c, const Charge &charge)
{
    const qint64 billId = insertRowReturning(
        c,
        charge.table,
              {{u"IDNum"_s, charge.idNum},
               {u"HospNum"_s, charge.hospNum},
               {u"RevenueID"_s, charge.revenueID},
               {u"LineDepartment"_s, charge.lineDepartment},
               {u"ChargeKind"_s, charge.kind},
               {u"ItemID"_s, charge.itemID},
               {u"DoctorID"_s, charge.doctorID},
               {u"Quantity"_s, charge.quantity},
               {u"Amount"_s, charge.amount},
               {u"RefNum"_s, charge.refNum},
               {u"RequestNum"_s, charge.requestNum},
               {u"TransDate"_s, c.serverDateTime()},
               {u"UserID"_s, charge.userID},
               {u"AccountNum"_s, charge.accountNum},
               {u"ExamRequestNum"_s, charge.examRequestNum}},
        u"BillID"_s);
    journal::chargeBillLine(c, charge.table, billId);
}

// The exam request a fee's writer passed at `at`, trimmed; null when it passed
// none (a fee charged on its own, or by an older caller).
QVariant examRequest(const db::Args &a, int at)
{
    const QString request = a[at].toText().trimmed();
    return request.isEmpty() ? QVariant() : QVariant(request);
}

QString chargeTable(const QString &patientType)
{
    return patientType == u"I"_s ? u"billing.tbBillDailyBill"_s : u"billing.tbBillOPDailyOut"_s;
}

// An exam line of a save: its request in the section's table and its charge.
struct ExamLine
{
    QString patientType;
    QString idNum, hospNum, itemID;
    QVariant description, quantity, amount, doctorID, doctorName, userID, refNum, roomID;
    QVariantList films; // seven
    QVariant classification, isPortable, lineDepartment, referenceNum, wardRequestNum;
    QVariantList diagnosis; // media, creatinine, EKG, oximeter, particular, relevant, precaution
    QString reason, history;
    QVariant isStat, readerCode, emailResult, queueNum, radTechID;
};

const QString kDiagnosisColumns[] = {u"Media"_s,
                                     u"Creatinine"_s,
                                     u"EKG"_s,
                                     u"Oximeter"_s,
                                     u"Particular"_s,
                                     u"Relevant"_s,
                                     u"Precaution"_s};

db::Rows saveExamLine(db::Connection &c, const Section &section, const ExamLine &line)
{
    const QString requestNum = takeRequestNumber(c, section.revenueID);
    Fields fields
        = {{u"RequestNum"_s, requestNum},
           {u"RevenueID"_s, section.revenueID},
           {u"PatientType"_s, line.patientType},
           {u"HospNum"_s, line.hospNum},
           {u"IdNum"_s, line.idNum},
           {u"ItemID"_s, line.itemID},
           {u"Description"_s, line.description},
           {u"LineDepartment"_s, line.lineDepartment},
           {u"Quantity"_s, line.quantity},
           {u"Amount"_s, line.amount},
           {u"RefNum"_s, line.refNum},
           {u"TransDate"_s, c.serverDateTime()},
           {u"RoomID"_s, line.roomID},
           {u"RequestDoctorCode"_s, line.doctorID},
           {u"RequestDoctorName"_s, line.doctorName},
           {u"UserID"_s, line.userID},
           {u"Classification"_s, line.classification},
           {u"isPortable"_s, line.isPortable},
           {u"ReferenceNum"_s, line.referenceNum},
           {u"WardRequestNum"_s, line.wardRequestNum},
           {u"ImagingReason"_s, line.reason},
           {u"BriefHistory"_s, line.history},
           {u"isStat"_s, line.isStat.isNull() ? QVariant(u"0"_s) : line.isStat},
           {u"ReaderCode"_s, line.readerCode},
           {u"EmailResult"_s, line.emailResult.isNull() ? QVariant(u"0"_s) : line.emailResult},
           {u"QueueNum"_s, line.queueNum},
           {u"RadTechID"_s, line.radTechID},
           {u"Status"_s, u"X"_s},
           {u"issupply"_s, u"0"_s}};
    for (int i = 0; i < 7; ++i) {
        fields.append({u"Film"_s + QString::number(i + 1), line.films.value(i)});
    }
    for (int i = 0; i < 7; ++i) {
        fields.append({kDiagnosisColumns[i], line.diagnosis.value(i)});
    }
    fields += patientFields(c, line.hospNum);
    insertRow(c, section.requestTable, fields);
    insertCharge(c,
                 {chargeTable(line.patientType),
                  u"E"_s,
                  line.idNum,
                  line.hospNum,
                  section.revenueID,
                  line.lineDepartment,
                  line.itemID,
                  {},
                  line.quantity,
                  line.amount,
                  line.refNum,
                  requestNum,
                  line.userID,
                  {}});
    keepBriefHistory(c, line.idNum, line.reason, line.history);
    return db::RowsBuilder({u"RequestNum"_s}).add({requestNum}).rows();
}

QVariantList argRange(const db::Args &a, int from, int count)
{
    QVariantList values;
    for (int i = from; i < from + count; ++i) {
        values.append(a.raw(i));
    }
    return values;
}

// RADIOLOGY..spRadio_SaveOutCharge: the request and the charge of one exam line
// of an out-patient save. Its callers send 21 arguments (type, visit, exam,
// quantity, amount, hospital number, doctor, employee, slip, room, seven film
// counts, the ward column, the doctor's name, portable, the line's department),
// 37 (then the reference, the seven additional-diagnosis texts, reason, brief
// history, STAT twice, the reader, a constant, the e-mail charge flag and the
// queue number) or 41 (then two unused values, one more and the technologist).
// The request takes the next request number of the section of that type, with
// status pending, dated by the server clock, and the patient's names as
// registered; the charge goes to the out-patient bill under the slip number.
// Returns the request number.
db::Rows saveOutCharge(db::Connection &c, const db::Args &a)
{
    const Section section = sectionByGtype(c, a[0].toInt(), u"spRadio_SaveOutCharge"_s);
    ExamLine line;
    line.patientType = u"O"_s;
    line.idNum = a[1].toText();
    line.itemID = a[2].toText();
    line.quantity = a.raw(3);
    line.amount = a.raw(4);
    line.hospNum = a[5].toText();
    line.doctorID = a.raw(6);
    line.userID = a.raw(7);
    line.refNum = a.raw(8);
    line.roomID = a.raw(9);
    line.films = argRange(a, 10, 7);
    line.classification = a.raw(17);
    line.doctorName = a.raw(18);
    line.isPortable = a.raw(19);
    line.lineDepartment = a.raw(20);
    line.referenceNum = a.raw(21);
    line.wardRequestNum = a.raw(21);
    line.diagnosis = argRange(a, 22, 7);
    line.reason = a[29].toText();
    line.history = a[30].toText();
    line.isStat = a.raw(31);
    line.readerCode = a.raw(33);
    line.emailResult = a.raw(35);
    line.queueNum = a.raw(36);
    line.radTechID = a.raw(40);
    // The out-patient windows send no description: the request carries the
    // exam's own, as the lists and printed results show it.
    if (const auto exam
        = database::examMasterRow(c, section.revenueID, line.itemID, u"Description"_s)) {
        line.description = exam->values().value(0);
    }
    return saveExamLine(c, section, line);
}

// RADIOLOGY..spRadio_SaveInCharge: the request and the charge of one exam line
// of an in-patient save. Its callers send 23 arguments (type, admission, exam,
// description, quantity, amount, hospital number, doctor, room, employee, slip,
// seven film counts, classification, the doctor's name, the department or an
// empty text, portable, the department), 36 (then the ward request number, the
// seven additional-diagnosis texts, reason, brief history, STAT twice and the
// reader) or 38 (then "N" and the technologist). As spRadio_SaveOutCharge, with
// the charge on the in-patient bill. Returns the request number.
db::Rows saveInCharge(db::Connection &c, const db::Args &a)
{
    const Section section = sectionByGtype(c, a[0].toInt(), u"spRadio_SaveInCharge"_s);
    ExamLine line;
    line.patientType = u"I"_s;
    line.idNum = a[1].toText();
    line.itemID = a[2].toText();
    line.description = a.raw(3);
    line.quantity = a.raw(4);
    line.amount = a.raw(5);
    line.hospNum = a[6].toText();
    line.doctorID = a.raw(7);
    line.roomID = a.raw(8);
    line.userID = a.raw(9);
    line.refNum = a.raw(10);
    line.films = argRange(a, 11, 7);
    line.classification = a.raw(18);
    line.doctorName = a.raw(19);
    line.isPortable = a.raw(21);
    line.lineDepartment = a.raw(22);
    line.wardRequestNum = a.raw(23);
    line.referenceNum = a.raw(23);
    line.diagnosis = argRange(a, 24, 7);
    line.reason = a[31].toText();
    line.history = a[32].toText();
    line.isStat = a.raw(33);
    line.readerCode = a.raw(35);
    line.radTechID = a.raw(37);
    return saveExamLine(c, section, line);
}

// RADIOLOGY..spRadio_SaveRequestOnly: the request of a line whose charge is
// written elsewhere (a doctor's fee, a reader's fee, a supply). Its callers send
// 22 arguments (section, hospital number, visit, item, requesting doctor,
// quantity, amount, room, slip, the line's department, employee, the seven
// additional-diagnosis texts, reason, brief history, the STAT flag and the
// priority), 20 (the same without reason and brief history), 13 (section,
// hospital number, visit, the fee's doctor, requesting doctor, quantity, fee,
// room, slip, "MD", employee, STAT flag, priority) or 14 (then the transplant
// choice). The request is pending, tagged as not an exam of the section
// (issupply '1') unless its department is the section's own code, and carries
// the fee doctor's name as its description. Returns the request number.
db::Rows saveRequestOnly(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"spRadio_SaveRequestOnly"_s;
    const int given = a.given();
    if (given != 13 && given != 14 && given != 20 && given != 22) {
        refuse(procedure,
               u"spRadio_SaveRequestOnly takes 13, 14, 20 or 22 arguments, not "_s
                   + QString::number(given) + u'.');
    }
    const bool shortForm = given <= 14;
    const Section section = sectionByRevenue(c, a[0].toText(), procedure);
    const QString hospNum = a[1].toText();
    const QString idNum = a[2].toText();
    const QString item = a[3].toText();
    const QString department = a[9].toText();
    const QString requestNum = takeRequestNumber(c, section.revenueID);
    const int flagAt = shortForm ? 11 : given - 2;
    Fields fields = {{u"RequestNum"_s, requestNum},
                     {u"RevenueID"_s, section.revenueID},
                     {u"PatientType"_s, patientType(idNum)},
                     {u"HospNum"_s, hospNum},
                     {u"IdNum"_s, idNum},
                     {u"ItemID"_s, item},
                     {u"LineDepartment"_s, department},
                     {u"RequestDoctorCode"_s, a.raw(4)},
                     {u"Quantity"_s, a.raw(5)},
                     {u"Amount"_s, a.raw(6)},
                     {u"RoomID"_s, a.raw(7)},
                     {u"RefNum"_s, a.raw(8)},
                     {u"UserID"_s, a.raw(10)},
                     {u"TransDate"_s, c.serverDateTime()},
                     {u"isStat"_s, a[flagAt].toText() == u"0"_s ? u"0"_s : u"1"_s},
                     {u"StatValue"_s, a.raw(flagAt + 1)},
                     {u"Status"_s, u"X"_s},
                     {u"issupply"_s, department == section.revenueID ? u"0"_s : u"1"_s}};
    static const QStringList kFeeCodes = {u"MD"_s, u"RD"_s, u"SN"_s, u"RS"_s};
    if (kFeeCodes.contains(department)) {
        fields.append({u"Description"_s, doctorName(c, item)});
    }
    if (shortForm) {
        fields.append({u"TransplantIndex"_s, a.raw(13)});
    } else {
        for (int i = 0; i < 7; ++i) {
            fields.append({kDiagnosisColumns[i], a.raw(11 + i)});
        }
        if (given == 22) {
            fields.append({u"ImagingReason"_s, a.raw(18)});
            fields.append({u"BriefHistory"_s, a.raw(19)});
        }
    }
    fields += patientFields(c, hospNum);
    insertRow(c, section.requestTable, fields);
    return db::RowsBuilder({u"RequestNum"_s}).add({requestNum}).rows();
}

// RADIOLOGY..spRadio_DoctorCharge (kind 'O' or 'I', slip, visit, doctor, amount,
// employee[, department[, exam request]]): a doctor's fee on the out-patient
// ('O') or in-patient ('I') bill, under the fee's department code ("MD" when
// none is given). A fee charged for an exam of the slip names that exam's
// request, and falls with that exam alone (feeStands()).
db::Rows doctorCharge(db::Connection &c, const db::Args &a)
{
    const QString kind = a[0].toText().trimmed().toUpper();
    if (kind != u"O"_s && kind != u"I"_s) {
        refuse(u"spRadio_DoctorCharge"_s, u"The charge kind must be 'O' or 'I'."_s);
    }
    QString department = a[6].toText();
    if (department.isEmpty()) {
        department = u"MD"_s;
    }
    insertCharge(c,
                 {chargeTable(kind),
                  u"D"_s,
                  a.raw(2),
                  {},
                  department,
                  department,
                  a.raw(3),
                  a.raw(3),
                  QVariant(u"1"_s),
                  a.raw(4),
                  a.raw(1),
                  {},
                  a.raw(5),
                  {},
                  examRequest(a, 7)});
    return {};
}

// A negated fee reverses the fee: the earliest standing fee charge of the doctor
// on the slip and visit for that amount, whatever fee code it was charged under,
// is marked cancelled ('C'), so the bill of each department goes back to what
// it was. A fee with no such charge standing is refused: it was reversed
// already.
void reverseDoctorCharge(db::Connection &c, const QString &kind, const db::Args &a)
{
    static const QString kName = u"spRadio_DoctorCharge1"_s;
    const auto fee = ris::Currency::fromText(a[4].toText());
    const QString table = chargeTable(kind);
    const db::Rows standing
        = c.select(u"SELECT BillID, Amount FROM "_s + table
                       + u" WHERE RefNum = ? AND TRIM(IDNum) = ? AND ItemID = ?"
                         u" AND ChargeKind = 'D' AND COALESCE(RecordStatus, '') <> 'C'"
                         u" ORDER BY BillID"_s,
                   {a[1].toText().trimmed(), a[2].toText().trimmed(), a[3].toText()});
    for (const db::Row &r : standing) {
        const auto amount = ris::Currency::fromText(r[u"Amount"_s].toText());
        if (fee && amount && amount->units() == -fee->units()) {
            c.execute(u"UPDATE "_s + table + u" SET RecordStatus = 'C' WHERE BillID = ?"_s,
                      {r[u"BillID"_s].variant()});
            journal::fallBillLine(c,
                                  r[u"BillID"_s].toInt(),
                                  journal::Document::Cancellation,
                                  a[1].toText().trimmed(),
                                  a[5].toText());
            return;
        }
    }
    refuse(kName,
           u"There is no standing fee of doctor "_s + a[3].toText() + u" on slip "_s
               + a[1].toText().trimmed() + u'.');
}

// RADIOLOGY..spRadio_DoctorCharge1 (kind, slip, visit, reader or PF doctor, fee,
// employee, hospital number, account[, exam request]): the reader's or
// professional fee of an exam line on the bill of that kind, under "MD", with
// the patient's account and the request of its exam line; a negated fee
// reverses it (above).
db::Rows doctorCharge1(db::Connection &c, const db::Args &a)
{
    const QString kind = a[0].toText().trimmed().toUpper();
    if (kind != u"O"_s && kind != u"I"_s) {
        refuse(u"spRadio_DoctorCharge1"_s, u"The charge kind must be 'O' or 'I'."_s);
    }
    if (a[4].toText().trimmed().startsWith(u'-')) {
        reverseDoctorCharge(c, kind, a);
        return {};
    }
    insertCharge(c,
                 {chargeTable(kind),
                  u"D"_s,
                  a.raw(2),
                  a.raw(6),
                  u"MD"_s,
                  u"MD"_s,
                  a.raw(3),
                  a.raw(3),
                  QVariant(u"1"_s),
                  a.raw(4),
                  a.raw(1),
                  {},
                  a.raw(5),
                  a.raw(7),
                  examRequest(a, 8)});
    return {};
}

// Closes the pending ward-request rows of one item of a visit in a section, and
// their log-book twins: 'R', taken over or revoked. With a request number only
// that ward request's rows. Gives the number of communication rows closed.
int closeWardItem(db::Connection &c,
                  const QString &idNum,
                  const QString &item,
                  const QString &revenueID,
                  const QString &requestNum)
{
    QString which = u" WHERE IDNum = ? AND ItemID = ? AND RevenueID = ?"
                    u" AND COALESCE(RecordStatus, '') <> 'R'"_s;
    QVariantList args = {idNum, item, revenueID};
    if (!requestNum.isEmpty()) {
        which += u" AND RequestNum = ?"_s;
        args.append(requestNum);
    }
    const int closed = c.execute(
        u"UPDATE station.tbNurseCommunicationFile SET RecordStatus = 'R', ProcessDate = ?"_s + which,
        QVariantList{c.serverDateTime()} + args);
    c.execute(u"UPDATE station.tbNurseLogBook SET RecordStatus = 'R'"_s + which, args);
    return closed;
}

// RADIOLOGY..spRadio_CheckCSlip (no arguments): the charge-slip numbers already
// used, one row each in a column RefNum: every slip number on the out-patient
// and the in-patient bill.
db::Rows checkCSlip(db::Connection &c, const db::Args &)
{
    return c.select(u"SELECT RefNum FROM billing.tbBillOPDailyOut WHERE RefNum IS NOT NULL"
                    u" UNION SELECT RefNum FROM billing.tbBillDailyBill WHERE RefNum IS NOT NULL"_s);
}

// RADIOLOGY..spRadio_InNurseUpdate (hospital number, visit, item, section, ward
// request number): the ward request of the item has been turned into a request.
// Gives one row: Updated, the number of open ward requests it closed (0: none
// was open, another workstation took it over first).
db::Rows inNurseUpdate(db::Connection &c, const db::Args &a)
{
    const int closed = closeWardItem(
        c, a[1].toText().trimmed(), a[2].toText(), a[3].toText(), a[4].toText().trimmed());
    return db::RowsBuilder({u"Updated"_s}).add({closed}).rows();
}

// Radiology..spRadio_RevokedStatusNurse (section, item, visit): the clerk
// cancelled the ward request of the item.
db::Rows revokedStatusNurse(db::Connection &c, const db::Args &a)
{
    closeWardItem(c, a[2].toText().trimmed(), a[1].toText().trimmed(), a[0].toText(), QString());
    return {};
}

// RADIOLOGY..spRadio_CashUpdate (receipt or assessment number, item, section): one
// paid line of the item under the number has been turned into a request: the
// first of its paid lines that no request has served yet is marked served. A
// receipt line serves one charge line, so a quantity paid on two lines serves
// two. Gives one row: Updated, the number of lines marked (0: none was left,
// another desk served it first).
db::Rows cashUpdate(db::Connection &c, const db::Args &a)
{
    const int served = c.execute(
        u"UPDATE billing.tbCashAssessment SET ServedDate = ? WHERE ServedDate IS NULL"
        u" AND AssessID = (SELECT MIN(a.AssessID) FROM billing.tbCashAssessment a"
        u" WHERE (TRIM(a.ORNumber) = ? OR a.RefNum = ?) AND a.ItemID = ? AND a.SectionID = ?"
        u" AND a.ServedDate IS NULL AND COALESCE(a.isDoctorFee, '0') <> '1' AND "_s
            + database::paidAssessment(u"a"_s) + u')',
        {c.serverDateTime(), a[0].toText().trimmed(), a.raw(0), a.raw(1), a.raw(2)});
    return db::RowsBuilder({u"Updated"_s}).add({served}).rows();
}

// RADIOLOGY..Radio_UpdateCashCommunicationFile (receipt or assessment number,
// section): the section has processed what it served of the assessment: the
// lines a request served leave the list of paid assessments waiting for the
// section ('X'), and its doctors' fee lines with the last of them. A line not
// served yet (a receipt served in part) stays on the list until a save serves it.
db::Rows updateCashCommunicationFile(db::Connection &c, const db::Args &a)
{
    const QString number = a[0].toText().trimmed();
    const QString ofNumber = u"(TRIM(ORNumber) = ? OR RefNum = ?) AND SectionID = ?"_s;
    c.execute(u"UPDATE billing.tbCashAssessment SET RecordStatus = 'X' WHERE "_s + ofNumber
                  + u" AND (ServedDate IS NOT NULL OR (COALESCE(isDoctorFee, '0') = '1'"
                    u" AND NOT EXISTS (SELECT 1 FROM billing.tbCashAssessment w"
                    u" WHERE (TRIM(w.ORNumber) = ? OR w.RefNum = ?) AND w.SectionID = ?"
                    u" AND w.ServedDate IS NULL AND COALESCE(w.isDoctorFee, '0') <> '1'"
                    u" AND COALESCE(w.RecordStatus, '') NOT IN ('R', 'C'))))"_s,
              {number, a.raw(0), a.raw(1), number, a.raw(0), a.raw(1)});
    return {};
}

// RADIOLOGY..spAssess_Revoke (line number or "NULL", assessment number,
// section): revokes every line of the assessment ('R'), in one statement that
// changes nothing when any of its lines is already paid (a receipt number or
// status '1'), revoked, cancelled or expired. The line number and the section
// name the line the clerk chose; the whole assessment goes with it, since the
// cashier collects an assessment whole. A line sent for payment from a ward
// request gives the ward its items back: the ward's rows the send renumbered to
// the assessment are pending again under their own request number, in the
// revoke's transaction. Gives one row: Revoked, the number of lines revoked (0:
// refused or no such assessment).
db::Rows assessRevoke(db::Connection &c, const db::Args &a)
{
    db::Transaction tx(c);
    const QString number = a[1].toText();
    const qsizetype revoked
        = c.select(u"UPDATE billing.tbCashAssessment SET RecordStatus = 'R'"
                   u" WHERE RefNum = ? AND NOT EXISTS (SELECT 1 FROM billing.tbCashAssessment p"
                   u" WHERE p.RefNum = ? AND (COALESCE(p.RecordStatus, '') <> ''"
                   u" OR COALESCE(TRIM(p.ORNumber), '') <> ''))"
                   u" RETURNING AssessID"_s,
                   {number, number})
              .size();
    if (revoked > 0) {
        const db::Rows sent
            = c.select(u"SELECT DISTINCT TRIM(IdNum) AS IdNum, ItemID, WardRequestNum"
                       u" FROM billing.tbCashAssessment WHERE RefNum = ?"
                       u" AND COALESCE(WardRequestNum, '') <> ''"_s,
                       {number});
        for (const db::Row &line : sent) {
            reopenWardItem(c,
                           line[u"WardRequestNum"_s].variant(),
                           number,
                           line[u"ItemID"_s].variant(),
                           line[u"IdNum"_s].variant());
        }
    }
    const db::Rows result = c.select(u"SELECT CAST(? AS INTEGER) AS Revoked"_s, {qint64(revoked)});
    tx.commit();
    return result;
}

// RADIOLOGY..spRadio_AssessmentReprint (assessment number): the assessment's
// lines as its reprinted slip lists them, in the order assessed: Code,
// Description (the exam's, else the item's code), Quantity, Amount. Reads only.
db::Rows assessmentReprint(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT a.ItemID AS Code, COALESCE(e.Description, a.ItemID) AS Description,"
                    u" a.Quantity, a.Amount FROM billing.tbCashAssessment a"
                    u" LEFT JOIN radiology.tbBillExamListing e ON e.RevenueID = a.RevenueID"
                    u" AND e.ItemID = a.ItemID WHERE a.RefNum = ? ORDER BY a.AssessID"_s,
                    {a.raw(0)});
}

// radiology..spRadio_SaveEmailAddresses (hospital number, slip, address, order):
// one result e-mail address of the patient. The caller deletes the old ones.
db::Rows saveEmailAddresses(db::Connection &c, const db::Args &a)
{
    insertRow(c,
              u"radiology.tbRISPatientEmailAddresses"_s,
              {{u"HospNum"_s, a[0].toText().trimmed()},
               {u"RefNum"_s, a.raw(1)},
               {u"EmailAddress"_s, a.raw(2)},
               {u"SortOrder"_s, a.raw(3)}});
    return {};
}

// RADIOLOGY..spRadio_FileNumUpdate (section, file number, hospital number, last,
// first and middle name): the patient's file number in the section, replacing
// the one stored before.
db::Rows fileNumUpdate(db::Connection &c, const db::Args &a)
{
    c.execute(u"INSERT INTO radiology.tbRadioFileNumbers (RevenueID, FileNum, HospNum, LastName,"
              u" FirstName, MiddleName, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?)"
              u" ON CONFLICT (RevenueID, HospNum) DO UPDATE SET FileNum = excluded.FileNum,"
              u" LastName = excluded.LastName, FirstName = excluded.FirstName,"
              u" MiddleName = excluded.MiddleName, UpdateDate = excluded.UpdateDate"_s,
              {a.raw(0),
               a[1].toText().trimmed(),
               a[2].toText().trimmed(),
               a.raw(3),
               a.raw(4),
               a.raw(5),
               c.serverDateTime()});
    return {};
}

// Radiology..Sp_RadioFileNoSetup (section[, "1"]): the section's file-number
// counter (FileNumber, the last number given, and FileNoPrefix); no row when the
// section has no set-up. With "1" the counter first advances by one.
db::Rows radioFileNoSetup(db::Connection &c, const db::Args &a)
{
    const QString revenueID = a[0].toText();
    const QString mode = a[1].toText().trimmed();
    if (mode == u"1"_s) {
        advanceFileNumber(c, revenueID);
    } else if (!mode.isEmpty()) {
        refuse(u"Sp_RadioFileNoSetup"_s, u"Unknown mode of Sp_RadioFileNoSetup: "_s + mode);
    }
    return c.select(u"SELECT FileNumber, FileNoPrefix FROM radiology.tbRadioSetup"
                    u" WHERE Department = ?"_s,
                    {revenueID});
}

// RADIOLOGY..spRadio_AssessmentEntry: one line of a cash assessment. Arguments:
// section type, patient name, date, the line's department, item, quantity,
// amount, employee, assessment number, visit, hospital number, doctor, doctor's
// name, the section, seven film counts, reason, brief history, STAT, portable,
// remarks, reader, a constant, the e-mail charge flag, queue number, and at one
// site an unused value and the technologist.
db::Rows assessmentEntry(db::Connection &c, const db::Args &a)
{
    Fields fields = {{u"Gtype"_s, a.raw(0)},          {u"PatientName"_s, a.raw(1)},
                     {u"TransDate"_s, a.raw(2)},      {u"RevenueID"_s, a.raw(3)},
                     {u"ItemID"_s, a.raw(4)},         {u"Quantity"_s, a.raw(5)},
                     {u"Amount"_s, a.raw(6)},         {u"UserID"_s, a.raw(7)},
                     {u"RefNum"_s, a.raw(8)},         {u"IdNum"_s, a.raw(9)},
                     {u"HospNum"_s, a.raw(10)},       {u"DoctorID"_s, a.raw(11)},
                     {u"DoctorName"_s, a.raw(12)},    {u"SectionID"_s, a.raw(13)},
                     {u"ImagingReason"_s, a.raw(21)}, {u"BriefHistory"_s, a.raw(22)},
                     {u"isStat"_s, a.raw(23)},        {u"isPortable"_s, a.raw(24)},
                     {u"Remarks"_s, a.raw(25)},       {u"ReaderCode"_s, a.raw(26)},
                     {u"EmailCharge"_s, a.raw(28)},   {u"QueueNum"_s, a.raw(29)},
                     {u"RadTechID"_s, a.raw(31)},     {u"isDoctorFee"_s, u"0"_s}};
    for (int i = 0; i < 7; ++i) {
        fields.append({u"Film"_s + QString::number(i + 1), a.raw(14 + i)});
    }
    insertRow(c, u"billing.tbCashAssessment"_s, fields);
    return {};
}

// RADIOLOGY..spRadio_AssessmentEntryDoctor: the reader's fee line of a cash
// assessment. Arguments: section type, patient name, date, "MD", reader,
// quantity, fee, employee, assessment number, hospital number, visit, doctor,
// doctor's name, reader again, fee again. It belongs to the section of that type.
db::Rows assessmentEntryDoctor(db::Connection &c, const db::Args &a)
{
    const Section section = sectionByGtype(c, a[0].toInt(), u"spRadio_AssessmentEntryDoctor"_s);
    insertRow(c,
              u"billing.tbCashAssessment"_s,
              {{u"Gtype"_s, a.raw(0)},
               {u"PatientName"_s, a.raw(1)},
               {u"TransDate"_s, a.raw(2)},
               {u"RevenueID"_s, a.raw(3)},
               {u"ItemID"_s, a.raw(4)},
               {u"Quantity"_s, a.raw(5)},
               {u"Amount"_s, a.raw(6)},
               {u"UserID"_s, a.raw(7)},
               {u"RefNum"_s, a.raw(8)},
               {u"HospNum"_s, a.raw(9)},
               {u"IdNum"_s, a.raw(10)},
               {u"DoctorID"_s, a.raw(11)},
               {u"DoctorName"_s, a.raw(12)},
               {u"ReaderCode"_s, a.raw(13)},
               {u"SectionID"_s, section.revenueID},
               {u"isDoctorFee"_s, u"1"_s}});
    return {};
}

// RADIOLOGY..Radio_BriefHistory (mode, visit[, reason, brief history]): mode '0'
// gives the visit's chief complaint (from the admitting or out-patient history),
// its admission diagnosis, and the reason and brief history of its latest request
// (Reason, also as ImagingReason, and SurgicalReason); no row when nothing is
// known of the visit. Mode '1' keeps the reason and
// brief history given for the visit.
db::Rows briefHistory(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    const QString idNum = a[1].toText().trimmed();
    if (mode == u"1"_s) {
        keepBriefHistory(c, idNum, a[2].toText(), a[3].toText());
        return {};
    }
    if (mode != u"0"_s) {
        refuse(u"Radio_BriefHistory"_s, u"Unknown mode of Radio_BriefHistory: "_s + mode);
    }
    return c.select(u"SELECT COALESCE(PH.ChiefComplaint, OH.ChiefComplaints) AS ChiefComplaint,"
                    u" P.AdmissionDiagnosis AS AdmDiagnosis, B.Reason, B.Reason AS ImagingReason,"
                    u" B.SurgicalReason FROM (SELECT CAST(? AS VARCHAR(20)) AS IdNum) V"
                    u" LEFT JOIN radiology.tbRadioBriefHistory B ON B.IdNum = V.IdNum"
                    u" LEFT JOIN patient_data.tbPatientHistory PH ON PH.IDNum = V.IdNum"
                    u" LEFT JOIN patient_data.tbOutPatientHistory OH ON OH.IDNum = V.IdNum"
                    u" LEFT JOIN patient_data.tbPatient P ON P.IDNum = V.IdNum"
                    u" WHERE B.IdNum IS NOT NULL OR PH.IDNum IS NOT NULL OR OH.IDNum IS NOT NULL"
                    u" OR P.IDNum IS NOT NULL"_s,
                    {idNum});
}

// Radiology..spRadio_SelectRadTech (text): the active technologists whose code or
// name holds the text, in any case: code, then "last, first middle", by name.
db::Rows selectRadTech(db::Connection &c, const db::Args &a)
{
    const QString pattern = db::likeContains(a[0].toText().trimmed());
    return c.select(u"SELECT RadTechID AS Code, LastName || ', ' || COALESCE(FirstName, '') || ' '"
                    u" || COALESCE(MiddleName, '') AS Name FROM radiology.tbRadTechnologists"
                    u" WHERE Active = '1' AND (UPPER(RadTechID) LIKE ? ESCAPE '!'"
                    u" OR UPPER(LastName || ', ' || COALESCE(FirstName, '')) LIKE ? ESCAPE '!')"
                    u" ORDER BY LastName, FirstName, RadTechID"_s,
                    {pattern, pattern});
}

// Radiology..Radio_SaveBuildSupplies (mode, section, exam, ...): the supplies one
// exam consumes. Mode '0' lists them (RevenueID: the supply's department,
// ItemID, ItemDesc, Quantity, Location, InventoryCode, ExamCode); '1' adds or
// replaces one (department, item, description, quantity, location, inventory
// code); '2' removes the exam's whole list.
db::Rows saveBuildSupplies(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    const QString revenueID = a[1].toText().trimmed();
    const QString exam = a[2].toText().trimmed();
    if (mode == u"0"_s) {
        return c.select(u"SELECT DeptID AS RevenueID, ItemID, ItemDesc, Quantity, Location,"
                        u" InventoryCode, ExamCode FROM radiology.tbRadioBuildSupplies"
                        u" WHERE RevenueID = ? AND ExamCode = ? ORDER BY DeptID, ItemID"_s,
                        {revenueID, exam});
    }
    if (mode == u"1"_s) {
        c.execute(u"INSERT INTO radiology.tbRadioBuildSupplies (RevenueID, ExamCode, DeptID,"
                  u" ItemID, ItemDesc, Quantity, Location, InventoryCode)"
                  u" VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (RevenueID, ExamCode, DeptID,"
                  u" ItemID) DO UPDATE SET ItemDesc = excluded.ItemDesc,"
                  u" Quantity = excluded.Quantity, Location = excluded.Location,"
                  u" InventoryCode = excluded.InventoryCode"_s,
                  {revenueID,
                   exam,
                   a[3].toText().trimmed(),
                   a[4].toText().trimmed(),
                   a.raw(5),
                   a.raw(6),
                   a.raw(7),
                   a.raw(8)});
        return {};
    }
    if (mode == u"2"_s) {
        c.execute(u"DELETE FROM radiology.tbRadioBuildSupplies WHERE RevenueID = ?"
                  u" AND ExamCode = ?"_s,
                  {revenueID, exam});
        return {};
    }
    refuse(u"Radio_SaveBuildSupplies"_s, u"Unknown mode of Radio_SaveBuildSupplies: "_s + mode);
}

// Radiology..sp_Check_CurrentCharges (visit, section, item): the latest charge of
// the item to the visit in the section, out-patient or in-patient, with its
// Amount and DateCharge; no row when there is none.
db::Rows checkCurrentCharges(db::Connection &c, const db::Args &a)
{
    const QVariantList key = {a[0].toText().trimmed(), a.raw(1), a.raw(2)};
    return c.select(u"SELECT Amount, TransDate AS DateCharge FROM ("
                    u" SELECT Amount, TransDate FROM billing.tbBillOPDailyOut"
                    u" WHERE IDNum = ? AND RevenueID = ? AND ItemID = ?"
                    u" AND COALESCE(RecordStatus, '') <> 'C'"
                    u" UNION ALL SELECT Amount, TransDate FROM billing.tbBillDailyBill"
                    u" WHERE IDNum = ? AND RevenueID = ? AND ItemID = ?"
                    u" AND COALESCE(RecordStatus, '') <> 'C') charges"
                    u" ORDER BY TransDate DESC LIMIT 1"_s,
                    key + key);
}

// The films used for a request, eight sizes written together, each count as
// the text it came as (" 2", "-1"). A request the section does not hold is
// refused, so a count is never reported saved when it went nowhere.
db::Rows updateFilmsUsed(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"spRadio_UpdateFilmsUsed"_s;
    const Section section = sectionByGtype(c, a[0].toInt(), procedure);
    QString sql = u"UPDATE "_s + section.requestTable + u" SET "_s;
    QVariantList values;
    for (int size = 1; size <= 8; ++size) {
        sql += (size > 1 ? u", Film"_s : u"Film"_s) + QString::number(size) + u" = ?"_s;
        values << a.raw(size + 1);
    }
    sql += u" WHERE RequestNum = ?"_s;
    values << a[1].toText().trimmed();
    if (c.execute(sql, values) == 0) {
        refuse(procedure,
               u"There is no request "_s + a[1].toText().trimmed() + u" in the section."_s);
    }
    return {};
}

// The charge-grid fields a ward-request or schedule line is loaded with, in
// grid-column order: Department, Code, the exam, Price (the price list's first
// rate, which the window prices again), Quantity, Amount, the
// classification, then columns 8 to 29 with the line's request reference in
// columns 10, 22 and 29 (where the saves read it back), then the fields read by
// name.
QString gridColumns(const QString &department,
                    const QString &code,
                    const QString &description,
                    const QString &price,
                    const QString &quantity,
                    const QString &classification,
                    const QString &reference)
{
    QStringList cols = {department + u" AS Department"_s,
                        code + u" AS Code"_s,
                        description + u" AS Exam"_s,
                        price + u" AS Price"_s,
                        quantity + u" AS Quantity"_s,
                        u"("_s + price + u") * ("_s + quantity + u") AS Amount"_s,
                        classification + u" AS Classification"_s};
    for (int col = 8; col <= 29; ++col) {
        const bool ref = col == 10 || col == 22 || col == 29;
        cols.append((ref ? reference : u"''"_s) + u" AS Col"_s + QString::number(col));
    }
    return cols.join(u", "_s);
}

// RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs (visit, mode, section[, item]):
// the pending ward-request lines of the visit in the section (of the item only
// when one is given), as charge-grid lines, oldest first, each with RequestNum,
// DoctorID, DoctorName, isportable and Stat.
db::Rows nurseRequestByIdNum(db::Connection &c, const db::Args &a)
{
    const QString item = a[3].toText().trimmed();
    QVariantList args = {a[0].toText().trimmed(), a.raw(2)};
    if (!item.isEmpty()) {
        args.append(item);
    }
    return c.select(
        u"SELECT "_s
            + gridColumns(u"W.RevenueID"_s,
                          u"W.ItemID"_s,
                          u"COALESCE(W.Description, L.Description)"_s,
                          u"COALESCE(L.RateA, 0)"_s,
                          u"COALESCE(CAST(W.Quantity AS INTEGER), 1)"_s,
                          u"COALESCE(W.Classification, 'A')"_s,
                          u"W.RequestNum"_s)
            + u", W.RequestNum, W.DoctorID, W.DoctorName, W.isPortable AS isportable, W.Stat"
              u" FROM station.tbNurseCommunicationFile W"
              u" LEFT JOIN radiology.tbBillExamListing L"
              u" ON L.RevenueID = W.RevenueID AND L.ItemID = W.ItemID"
              u" WHERE W.IDNum = ? AND W.RevenueID = ? AND COALESCE(W.RecordStatus, '') <> 'R'"_s
            + (item.isEmpty() ? QString() : u" AND W.ItemID = ?"_s)
            + u" ORDER BY W.RequestDate, W.CommID"_s,
        args);
}

// RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs (visit, mode, section): the
// booked schedules of the visit in the section for today (a schedule of a later
// day waits for its day; one of an earlier day was missed and is charged only
// when somebody adds it), as charge-grid lines, earliest first, with
// RequestNum (the schedule's sequence number), DoctorID and DoctorName.
db::Rows schedRequestByIdNum(db::Connection &c, const db::Args &a)
{
    const QDate today = c.serverDateTime().date();
    return c.select(
        u"SELECT "_s
            + gridColumns(u"S.RevenueID"_s,
                          u"S.ExamCode"_s,
                          u"L.Description"_s,
                          u"COALESCE(L.RateA, 0)"_s,
                          u"1"_s,
                          u"'A'"_s,
                          u"CAST(S.SequenceNum AS VARCHAR(20))"_s)
            + u", CAST(S.SequenceNum AS VARCHAR(20)) AS RequestNum, S.DoctorID,"
              u" D.LastName || ', ' || D.FirstName AS DoctorName"
              u" FROM radiology.tbRadioSchedule S"
              u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = S.DoctorID"
              u" LEFT JOIN radiology.tbBillExamListing L"
              u" ON L.RevenueID = S.RevenueID AND L.ItemID = S.ExamCode"
              u" WHERE S.IDNum = ? AND S.RevenueID = ? AND S.Status = 'S'"
              u" AND S.SchedDate >= ? AND S.SchedDate < ?"
              u" ORDER BY S.SchedDate, S.SchedTime, S.SequenceNum"_s,
        {a[0].toText().trimmed(), a.raw(2), today.startOfDay(), today.addDays(1).startOfDay()});
}

// The time of a schedule as the desk typed it: a time value, or its text in
// the 24-hour ("14:30:00") or the 12-hour ("2:30:00 PM") form. Stored as
// "HH:mm:ss" so that the list orders a day's schedules by their time.
std::optional<QTime> scheduleTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime) {
        return value.toTime();
    }
    if (value.typeId() == QMetaType::QDateTime) {
        return value.toDateTime().time();
    }
    const QString text = value.toString().trimmed().toUpper();
    for (const QString &form : {u"HH:mm:ss.zzz"_s,
                                u"HH:mm:ss"_s,
                                u"H:mm:ss"_s,
                                u"HH:mm"_s,
                                u"H:mm"_s,
                                u"h:mm:ss AP"_s,
                                u"h:mm AP"_s,
                                u"hh:mm:ss AP"_s,
                                u"hh:mm AP"_s}) {
        const QTime time = QTime::fromString(text, form);
        if (time.isValid()) {
            return time;
        }
    }
    return std::nullopt;
}

// RADIOLOGY..spRadio_SaveSchedule (unused, date, time, hospital number, visit,
// reference, exam, employee, section, doctor): books one exam; the database
// gives the schedule its sequence number, and it is booked (status 'S'). A
// patient already booked for the exam on that day in the section is refused,
// also when another workstation booked it a moment before (the booked key).
db::Rows saveSchedule(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"spRadio_SaveSchedule"_s;
    const QDate day = a[1].toDateTime().date();
    if (!day.isValid()) {
        refuse(procedure, u"The schedule has no date."_s);
    }
    const auto time = scheduleTime(a.raw(2));
    if (!time) {
        refuse(procedure, u"The schedule time is no time of day."_s);
    }
    const QString exam = a[6].toText().trimmed();
    const int added = c.execute(
        u"INSERT INTO radiology.tbRadioSchedule (SchedDate, SchedTime, HospNum, IDNum, RefNum,"
        u" ExamCode, UserID, RevenueID, DoctorID, Status, EntryDate)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?) ON CONFLICT DO NOTHING"_s,
        {day.startOfDay(),
         time->toString(u"HH:mm:ss"_s),
         a[3].toText().trimmed(),
         a[4].toText().trimmed(),
         a[5].toText(),
         exam,
         a[7].toText().trimmed(),
         a[8].toText().trimmed(),
         a[9].toText().trimmed(),
         c.serverDateTime()});
    if (added == 0) {
        refuse(procedure,
               u"The patient is already scheduled for exam "_s + exam + u" on "_s
                   + day.toString(u"MM/dd/yyyy"_s) + u'.');
    }
    return {};
}

// RADIOLOGY..spRadio_GetSchedule (section, first day, last day): the section's
// booked schedules (status 'S'; cancelled and processed ones are not listed)
// dated from the first day to the last, by date, time and number, in the
// schedule list's column order: 0 the date and time, 1 the date, 2 the time as
// booked, 3 hospital number, 4 visit, 5 patient, 6 exam, 7 requesting doctor,
// 8 the employee who booked it, 9 SequenceNum, 10 section, 11 age, 12 to 14
// last, first and middle name, 15 exam code, 16 doctor's code, 17 gender, 18
// street, 19 town, 20 civil status, 21 barangay. The patient comes from the
// patient master, or from the walk-ins when the master has no such number.
db::Rows getSchedule(db::Connection &c, const db::Args &a)
{
    return c.select(
        u"SELECT S.SchedDate AS ScheduleDateTime, S.SchedDate, S.SchedTime, S.HospNum, S.IDNum,"
        u" COALESCE(M.LastName, W.LastName, '') || ', ' || COALESCE(M.FirstName, W.FirstName, '')"
        u" || ' ' || COALESCE(M.MiddleName, W.MiddleName, '') AS PatientName,"
        u" L.Description AS Exam, D.LastName || ', ' || D.FirstName AS DoctorName,"
        u" S.UserID AS RequestingNurse, S.SequenceNum, S.RevenueID,"
        u" COALESCE(M.Age, W.Age) AS Age, COALESCE(M.LastName, W.LastName) AS LastName,"
        u" COALESCE(M.FirstName, W.FirstName) AS FirstName,"
        u" COALESCE(M.MiddleName, W.MiddleName) AS MiddleName, S.ExamCode, S.DoctorID,"
        u" COALESCE(M.Sex, W.Sex) AS Sex, COALESCE(M.HouseStreet, W.Address1) AS Street,"
        u" COALESCE(M.Town, W.Address3) AS Town,"
        u" COALESCE(M.CivilStatus, W.CivilStatusId) AS CivilStatus,"
        u" COALESCE(M.Barangay, W.Address2) AS Barangay"
        u" FROM radiology.tbRadioSchedule S"
        u" LEFT JOIN patient_data.tbMaster M ON M.HospNum = S.HospNum"
        u" LEFT JOIN patient_data.tbCashPatient W ON W.HospNum = S.HospNum"
        u" AND M.HospNum IS NULL"
        u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = S.DoctorID"
        u" LEFT JOIN radiology.tbBillExamListing L"
        u" ON L.RevenueID = S.RevenueID AND L.ItemID = S.ExamCode"
        u" WHERE S.RevenueID = ? AND S.Status = 'S' AND S.SchedDate >= ? AND S.SchedDate < ?"
        u" ORDER BY S.SchedDate, S.SchedTime, S.SequenceNum"_s,
        {a[0].toText().trimmed(),
         a[1].toDate().startOfDay(),
         a[2].toDate().addDays(1).startOfDay()});
}

// The parameters from `from` on become optional: shorter calls leave them out.
std::vector<db::Param> optionalFrom(std::vector<db::Param> params, std::size_t from)
{
    for (std::size_t i = from; i < params.size(); ++i) {
        params[i] = db::optionalParam(params[i]);
    }
    return params;
}

std::vector<db::Param> typed(std::vector<db::Param> params,
                             std::initializer_list<std::pair<std::size_t, db::ParamType>> types)
{
    for (const auto &[at, type] : types) {
        params.at(at).type = type;
    }
    return params;
}

} // namespace

void reopenWardItem(db::Connection &c,
                    const QVariant &wardRequestNum,
                    const QVariant &closedUnder,
                    const QVariant &itemID,
                    const QVariant &idNum)
{
    const QVariantList key = {wardRequestNum, closedUnder, itemID, idNum};
    c.execute(u"UPDATE station.tbNurseCommunicationFile SET RequestNum = ?,"
              u" RecordStatus = NULL, Revoke_UserID = NULL"
              u" WHERE RequestNum = ? AND ItemID = ? AND TRIM(IDNum) = ?"
              u" AND RecordStatus = 'R'"_s,
              key);
    c.execute(u"UPDATE station.tbNurseLogBook SET RequestNum = ?,"
              u" RecordStatus = NULL, ProcessBy = NULL"
              u" WHERE RequestNum = ? AND ItemID = ? AND TRIM(IDNum) = ?"
              u" AND RecordStatus = 'R'"_s,
              key);
}

void registerRequestProcedures(db::ProcedureRegistry &registry)
{
    using T = db::ParamType;
    registry.add(
        u"RADIOLOGY..spRadio_SaveOutCharge"_s,
        optionalFrom(
            typed(texts({u"@Gtype",      u"@IdNum",          u"@ItemID",       u"@Quantity",
                         u"@Amount",     u"@HospNum",        u"@DoctorID",     u"@UserID",
                         u"@RefNum",     u"@RoomID",         u"@Film1",        u"@Film2",
                         u"@Film3",      u"@Film4",          u"@Film5",        u"@Film6",
                         u"@Film7",      u"@Classification", u"@DoctorName",   u"@isPortable",
                         u"@Department", u"@ReferenceNum",   u"@Media",        u"@Creatinine",
                         u"@EKG",        u"@Oximeter",       u"@Particular",   u"@Relevant",
                         u"@Precaution", u"@Reason",         u"@BriefHistory", u"@isStat",
                         u"@StatMarkUp", u"@ReaderCode",     u"@Reserved",     u"@EmailCharge",
                         u"@QueueNum",   u"@Unused1",        u"@Unused2",      u"@Unused3",
                         u"@RadTechID"}),
                  {{0, T::Integer}, {3, T::Number}, {4, T::Number}}),
            21),
        saveOutCharge);
    registry.add(u"RADIOLOGY..spRadio_SaveInCharge"_s,
                 optionalFrom(typed(texts({u"@Gtype",          u"@IdNum",      u"@ItemID",
                                           u"@Description",    u"@Quantity",   u"@Amount",
                                           u"@HospNum",        u"@DoctorID",   u"@RoomID",
                                           u"@UserID",         u"@RefNum",     u"@Film1",
                                           u"@Film2",          u"@Film3",      u"@Film4",
                                           u"@Film5",          u"@Film6",      u"@Film7",
                                           u"@Classification", u"@DoctorName", u"@LineDepartment",
                                           u"@isPortable",     u"@Department", u"@WardRequestNum",
                                           u"@Media",          u"@Creatinine", u"@EKG",
                                           u"@Oximeter",       u"@Particular", u"@Relevant",
                                           u"@Precaution",     u"@Reason",     u"@BriefHistory",
                                           u"@isStat",         u"@StatMarkUp", u"@ReaderCode",
                                           u"@Reserved",       u"@RadTechID"}),
                                    {{0, T::Integer}, {4, T::Number}, {5, T::Number}}),
                              23),
                 saveInCharge);
    registry.add(
        u"RADIOLOGY..spRadio_SaveRequestOnly"_s,
        optionalFrom(
            typed(texts({u"@RevenueID",  u"@HospNum",  u"@IdNum",      u"@ItemID", u"@DoctorID",
                         u"@Quantity",   u"@Amount",   u"@RoomID",     u"@RefNum", u"@Department",
                         u"@UserID",     u"@Media",    u"@Creatinine", u"@EKG",    u"@Oximeter",
                         u"@Particular", u"@Relevant", u"@Precaution", u"@Reason", u"@BriefHistory",
                         u"@isStat",     u"@Priority"}),
                  {{5, T::Number}, {6, T::Number}}),
            13),
        saveRequestOnly);
    registry.add(u"RADIOLOGY..spRadio_DoctorCharge"_s,
                 optionalFrom(typed(texts({u"@Kind",
                                           u"@RefNum",
                                           u"@IdNum",
                                           u"@DoctorID",
                                           u"@Amount",
                                           u"@UserID",
                                           u"@Department",
                                           u"@ExamRequestNum"}),
                                    {{4, T::Number}}),
                              6),
                 doctorCharge);
    registry.add(u"RADIOLOGY..spRadio_DoctorCharge1"_s,
                 optionalFrom(typed(texts({u"@Kind",
                                           u"@RefNum",
                                           u"@IdNum",
                                           u"@DoctorID",
                                           u"@Amount",
                                           u"@UserID",
                                           u"@HospNum",
                                           u"@AccountNum",
                                           u"@ExamRequestNum"}),
                                    {{4, T::Number}}),
                              8),
                 doctorCharge1);
    registry.add(u"RADIOLOGY..spRadio_CheckCSlip"_s, texts({}), checkCSlip);
    registry.add(u"RADIOLOGY..spRadio_InNurseUpdate"_s,
                 texts({u"@HospNum", u"@IdNum", u"@ItemID", u"@RevenueID", u"@RequestNum"}),
                 inNurseUpdate);
    registry.add(u"RADIOLOGY..spRadio_RevokedStatusNurse"_s,
                 texts({u"@RevenueID", u"@ItemID", u"@IdNum"}),
                 revokedStatusNurse);
    registry.add(u"RADIOLOGY..spRadio_CashUpdate"_s,
                 texts({u"@ORNumber", u"@ItemID", u"@RevenueID"}),
                 cashUpdate);
    registry.add(u"RADIOLOGY..spRadio_AssessmentReprint"_s, texts({u"@RefNum"}), assessmentReprint);
    registry.add(u"RADIOLOGY..spAssess_Revoke"_s,
                 texts({u"@AssessNum", u"@RefNum", u"@RevenueID"}),
                 assessRevoke);
    registry.add(u"RADIOLOGY..Radio_UpdateCashCommunicationFile"_s,
                 texts({u"@ORNumber", u"@RevenueID"}),
                 updateCashCommunicationFile);
    registry.add(
        u"RADIOLOGY..spRadio_SaveEmailAddresses"_s,
        typed(texts({u"@HospNum", u"@RefNum", u"@EmailAddress", u"@SortOrder"}), {{3, T::Integer}}),
        saveEmailAddresses);
    registry.add(
        u"RADIOLOGY..spRadio_FileNumUpdate"_s,
        texts(
            {u"@RevenueID", u"@FileNum", u"@HospNum", u"@LastName", u"@FirstName", u"@MiddleName"}),
        fileNumUpdate);
    registry.add(u"Radiology..Sp_RadioFileNoSetup"_s,
                 optionalFrom(texts({u"@RevenueID", u"@Mode"}), 1),
                 radioFileNoSetup);
    registry.add(
        u"RADIOLOGY..spRadio_AssessmentEntry"_s,
        optionalFrom(
            typed(texts({u"@Gtype",       u"@PatientName", u"@TransDate",    u"@RevenueID",
                         u"@ItemID",      u"@Quantity",    u"@Amount",       u"@UserID",
                         u"@RefNum",      u"@IdNum",       u"@HospNum",      u"@DoctorID",
                         u"@DoctorName",  u"@SectionID",   u"@Film1",        u"@Film2",
                         u"@Film3",       u"@Film4",       u"@Film5",        u"@Film6",
                         u"@Film7",       u"@Reason",      u"@BriefHistory", u"@isStat",
                         u"@isPortable",  u"@Remarks",     u"@ReaderCode",   u"@Reserved",
                         u"@EmailCharge", u"@QueueNum",    u"@Unused",       u"@RadTechID"}),
                  {{2, T::DateTime}, {5, T::Number}, {6, T::Number}}),
            30),
        assessmentEntry);
    registry.add(u"RADIOLOGY..spRadio_AssessmentEntryDoctor"_s,
                 typed(texts({u"@Gtype",
                              u"@PatientName",
                              u"@TransDate",
                              u"@RevenueID",
                              u"@ItemID",
                              u"@Quantity",
                              u"@Amount",
                              u"@UserID",
                              u"@RefNum",
                              u"@HospNum",
                              u"@IdNum",
                              u"@DoctorID",
                              u"@DoctorName",
                              u"@ReaderCode",
                              u"@ReaderFee"}),
                       {{0, T::Integer}, {2, T::DateTime}, {5, T::Number}, {6, T::Number}}),
                 assessmentEntryDoctor);
    registry.add(u"RADIOLOGY..Radio_BriefHistory"_s,
                 optionalFrom(texts({u"@Mode", u"@IdNum", u"@Reason", u"@BriefHistory"}), 2),
                 briefHistory);
    registry.add(u"Radiology..spRadio_SelectRadTech"_s, texts({u"@SearchText"}), selectRadTech);
    registry.add(u"Radiology..Radio_SaveBuildSupplies"_s,
                 optionalFrom(texts({u"@Mode",
                                     u"@RevenueID",
                                     u"@ExamCode",
                                     u"@DeptID",
                                     u"@ItemID",
                                     u"@ItemDesc",
                                     u"@Quantity",
                                     u"@Location",
                                     u"@InventoryCode"}),
                              3),
                 saveBuildSupplies);
    // One statement that only reads (see Radiology_CheckIfHMO).
    registry.add(u"Radiology..sp_Check_CurrentCharges"_s,
                 texts({u"@IdNum", u"@RevenueID", u"@ItemID"}),
                 checkCurrentCharges,
                 db::CallScope::Statements);
    registry.add(u"RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs"_s,
                 optionalFrom(texts({u"@IdNum", u"@Mode", u"@RevenueID", u"@ItemID"}), 3),
                 nurseRequestByIdNum);
    registry.add(u"RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs"_s,
                 texts({u"@IdNum", u"@Mode", u"@RevenueID"}),
                 schedRequestByIdNum);
    registry.add(u"RADIOLOGY..spRadio_SaveSchedule"_s,
                 typed(texts({u"@Unused",
                              u"@SchedDate",
                              u"@SchedTime",
                              u"@HospNum",
                              u"@IdNum",
                              u"@RefNum",
                              u"@ExamCode",
                              u"@UserID",
                              u"@RevenueID",
                              u"@DoctorID"}),
                       {{1, T::DateTime}}),
                 saveSchedule);
    registry.add(u"RADIOLOGY..spRadio_UpdateFilmsUsed"_s,
                 typed(texts({u"@Gtype",
                              u"@RequestNum",
                              u"@Film1",
                              u"@Film2",
                              u"@Film3",
                              u"@Film4",
                              u"@Film5",
                              u"@Film6",
                              u"@Film7",
                              u"@Film8"}),
                       {{0, T::Integer}}),
                 updateFilmsUsed);
    registry.add(u"RADIOLOGY..spRadio_GetSchedule"_s,
                 typed(texts({u"@RevenueID", u"@StartDate", u"@EndDate"}),
                       {{1, T::DateTime}, {2, T::DateTime}}),
                 getSchedule);
}

} // namespace database
