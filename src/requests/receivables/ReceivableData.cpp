/*
 * Answers the late-charge windows' questions about accounts, receipts, rooms and rates, and turns
 * raw codes into the windows' own choices. The functions keep no state: those that read take the
 * caller's connection and query afresh at each call. The form of a visit number decides which
 * patient table an account is looked up in. For a receipt, receiptLines gives a view without
 * holding anything, while holdReceiptLine claims a line under the same paid condition, so only its
 * answer counts during a save.
 */
#include "requests/receivables/ReceivableData.h"

#include "database/procedures/SectionAccount.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

using namespace Qt::StringLiterals;

namespace receivables {

bool isInPatientNumber(const QString &idNum)
{
    const QString trimmed = idNum.trimmed();
    // The empty test comes first because back() needs a character. isDigit() also accepts digits
    // of other scripts, so the bound of 128 narrows it to 0 to 9: "12345 " is an admission,
    // "12345B" and a blank are not.
    return !trimmed.isEmpty() && trimmed.back().isDigit() && trimmed.back().unicode() < 128;
}

db::Rows billedPatients(db::Connection &c, const QString &text)
{
    return c.call(u"RADIOLOGY..spGlobal_BilledPatients"_s, {text});
}

std::optional<bool> isAccountClosed(db::Connection &c, const QString &idNum)
{
    // The number's form alone picks the table; a number not found there is not tried in the other
    // one.
    const auto row = isInPatientNumber(idNum)
                         ? c.first(u"SELECT Latecharges FROM patient_data.tbPatient"
                                   u" WHERE IDNum = ?"_s,
                                   {idNum})
                         : c.first(u"SELECT Latecharges FROM patient_data.tbOutPatient"
                                   u" WHERE IDNum = ?"_s,
                                   {idNum});
    if (!row) {
        return std::nullopt;
    }
    // Compared with a set false because a plain negation would also hold for an unset value and
    // close accounts whose flag is null.
    return (*row)[u"Latecharges"_s].toBoolean() == std::optional<bool>(false);
}

QString accountClosedMessage()
{
    return u"Patient`s account has already been closed.\r\nIf you have charges to make, "
           u"pls. notify the Credit/Collections for further instructions."_s;
}

ReceiptLines receiptLines(db::Connection &c,
                          const QString &receipt,
                          const QString &hospNum,
                          const QString &section)
{
    ReceiptLines out;
    for (const db::Row &r : c.select(u"SELECT a.ItemID, a.SectionID, a.ServedDate"
                                     u" FROM billing.tbCashAssessment a"
                                     u" WHERE TRIM(a.ORNumber) = ? AND TRIM(a.HospNum) = ? AND "_s
                                         + database::paidAssessment(u"a"_s),
                                     {receipt.trimmed(), hospNum.trimmed()})) {
        // Set before the section and served tests, so a receipt whose lines are all served gives
        // true with an empty list, which tells it apart from a receipt that is not the patient's.
        out.paysPatient = true;
        if (r[u"SectionID"_s].toText() == section && r[u"ServedDate"_s].isNull()) {
            // An item with two unserved lines is listed twice, once for each line.
            out.unservedItems << r[u"ItemID"_s].toText();
        }
    }
    return out;
}

// RETURNING gives one row for each line held, so any row means success, and several lines of the
// same item are held together. The lock lasts only as long as the caller's transaction, so the
// charge must be written in that same transaction.
bool holdReceiptLine(db::Connection &c,
                     const QString &receipt,
                     const QString &hospNum,
                     const QString &item,
                     const QString &section)
{
    // A write that changes nothing takes the line's lock; the condition on
    // ServedDate is read again once a save that held it first has committed.
    return !c.select(u"UPDATE billing.tbCashAssessment SET ServedDate = ServedDate"
                     u" WHERE ServedDate IS NULL AND AssessID IN (SELECT a.AssessID"
                     u" FROM billing.tbCashAssessment a WHERE TRIM(a.ORNumber) = ?"
                     u" AND TRIM(a.HospNum) = ? AND a.ItemID = ? AND a.SectionID = ? AND "_s
                         + database::paidAssessment(u"a"_s) + u") RETURNING AssessID"_s,
                     {receipt.trimmed(), hospNum.trimmed(), item, section})
                .empty();
}

std::optional<QString> ageFromBirthDate(db::Connection &c, const QString &birthDate)
{
    const db::Rows rows = c.call(u"Laboratory..Lab_GetAge"_s, {birthDate});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front()[u"Age"_s].toText();
}

std::optional<QString> outPatientRateClass(db::Connection &c, const QString &idNum)
{
    const auto row = c.first(u"SELECT HospNum, AccountNum FROM patient_data.tbOutPatient"
                             u" WHERE IDNum = ?"_s,
                             {idNum});
    if (!row) {
        return std::nullopt;
    }
    const db::Value hospNum = (*row)[u"HospNum"_s];
    const db::Value account = (*row)[u"AccountNum"_s];
    // Nulls are ruled out first, so that two missing numbers do not pass for a personal account.
    const bool own = !hospNum.isNull() && !account.isNull() && hospNum.toText() == account.toText();
    return own ? u"A"_s : u"H"_s;
}

QString roomClass(db::Connection &c, const QString &roomID)
{
    const auto row
        = c.first(u"SELECT RoomClassID FROM build_file.tbCoRoom WHERE RoomID = ?"_s, {roomID});
    return row ? (*row)[u"RoomClassID"_s].toText() : QString();
}

bool isAdmissionType9(db::Connection &c, const QString &admissionNumber)
{
    // The type is part of the condition, so a missing admission and one of another type both give
    // false.
    return c
        .first(u"SELECT AdmissionTypeID FROM patient_data.tbPatient2"
               u" WHERE IDNum = ? AND AdmissionTypeID = '9'"_s,
               {admissionNumber})
        .has_value();
}

ExamKind examKindOf(const QString &sectionForm)
{
    // The match is exact and case-sensitive: "XRAY" is an X-ray section, "xray" falls to Other.
    if (sectionForm == u"CTSCAN") {
        return ExamKind::CT;
    }
    if (sectionForm == u"XRAY") {
        return ExamKind::XRay;
    }
    if (sectionForm == u"ULTRA") {
        return ExamKind::Ultrasound;
    }
    return ExamKind::Other;
}

int searchKindOf(ExamKind kind)
{
    switch (kind) {
    case ExamKind::CT:
        return 14;
    case ExamKind::XRay:
        return 29;
    case ExamKind::Ultrasound:
        return 27;
    case ExamKind::Other:
        break;
    }
    return 21;
}

double masterRateF(db::Connection &c, ExamKind kind, const QString &code, const QString &department)
{
    std::optional<db::Row> row;
    switch (kind) {
    case ExamKind::CT:
        row = c.first(u"SELECT RateF FROM build_file.tbCoCTExam WHERE CTExamID = ?"_s, {code});
        break;
    case ExamKind::XRay:
        row = c.first(u"SELECT RateF FROM build_file.tbCoXrayExam WHERE XrayExamID = ?"_s, {code});
        break;
    case ExamKind::Ultrasound:
        row = c.first(u"SELECT RateF FROM build_file.tbCoUltraExam WHERE UltraExamID = ?"_s,
                      {code});
        break;
    case ExamKind::Other:
        // Only this master is keyed by code and department together; the other three kinds ignore
        // the department.
        row = c.first(u"SELECT RateF FROM build_file.tbCoOtherRevenue"
                      u" WHERE OtherRevenueID = ? AND OtherSectionID = ?"_s,
                      {code, department});
        break;
    }
    return row ? (*row)[u"RateF"_s].toDouble() : 0.0;
}

int sexOption(const QString &sex)
{
    return sex == u"M" ? 0 : 1;
}

std::optional<int> civilOption(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) {
        return 1;
    }
    bool ok = false;
    const int n = trimmed.toInt(&ok);
    // toInt() gives 0 for text that is no number, so without the ok test such a code would tick
    // Single. " 0 " gives 1, "4" gives 4, "6" and "x" give none.
    if (!ok || n < 0 || n > 5) {
        return std::nullopt;
    }
    return n == 0 ? 1 : n;
}

bool hasListedAge(const QString &age)
{
    const auto n = db::parseNumber(age);
    // Text that is no number yields no value, and the first test keeps it from being dereferenced.
    return n && *n != 0;
}

} // namespace receivables
