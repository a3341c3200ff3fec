/*
 * Reads single facts about a request, its result, its staff and its patient for the result-entry
 * window. The functions keep no state and write nothing: each takes an open connection, selects
 * with bound values and turns the row found into a small struct or a string. Those returning an
 * optional answer none when there is no row, so a caller can tell a missing record from an empty
 * field; the doctor name and doctor code look-ups answer an empty string instead. Only table
 * names, column names and fixed expressions are joined into the SQL text.
 */
#include "database/SectionTables.h"
#include "results/entry/ResultEntryData.h"

#include "database/SectionTables.h"
#include "platform/db/Connection.h"
#include "state/CurrentSection.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace ResultEntryData {

namespace {

// One section's tables, without the schema name, which ResultTechnologist puts in front; creator
// is the column of the request table that holds who made the request.
struct TechTables
{
    const char16_t *form;
    const char16_t *result;
    const char16_t *request;
    const char16_t *creator;
};

// The tables of the technologist look-up by section form; any other form reads
// the shared tables.
const TechTables kTechTables[] = {
    {u"XRAY", u"tbXRResult", u"tbXRRequest", u"UserID"},
    {u"ULTRA", u"tbULResult", u"tbULRequest", u"UserID"},
    {u"CTSCAN", u"tbCTResult", u"tbCTRequest", u"UserID"},
    {u"MRI", u"tbMRIResult", u"tbMRIRequest", u"UserID"},
    {u"OBULTRA", u"tbOBULResult", u"tbOBULRequest", u"UserID"},
    {u"MAMMO", u"tbMammoResult", u"tbMammoRequest", u"UserID"},
    {u"NUCLEAR", u"tbNUCResult", u"tbNUCRequest", u"UserID"},
};

// Reads a code and a name from a row under the given column aliases, and passes a missing row on
// as none.
std::optional<Person>
personOf(const std::optional<db::Row> &row, const QString &code, const QString &name)
{
    if (!row) {
        return std::nullopt;
    }
    return Person{(*row)[code].toText(), (*row)[name].toText()};
}

} // namespace

// The request number alone is not enough: the section's revenue code is part of the look-up.
bool HasResultRow(db::Connection &c, const QString &requestNum, const QString &revenueID)
{
    return c
        .first(u"SELECT RequestNum FROM radiology.tbRadiologyResults WHERE RequestNum = ?"
               u" AND RevenueID = ?"_s,
               {requestNum, revenueID})
        .has_value();
}

// A row whose EditCount is NULL reads as 0 edits, which is not the same as none, the answer when
// there is no row.
std::optional<EditRow>
ReadEditRow(db::Connection &c, const QString &requestNum, const QString &revenueID)
{
    const auto row = c.first(u"SELECT COALESCE(EditCount, 0) AS Count, ResultCode"
                             u" FROM radiology.tbRadiologyResults WHERE RequestNum = ?"
                             u" AND RevenueID = ?"_s,
                             {requestNum, revenueID});
    if (!row) {
        return std::nullopt;
    }
    return EditRow{(*row)[u"Count"_s].toInt(), (*row)[u"ResultCode"_s].toText()};
}

// The person is chosen inside the SQL. With RadTechID NULL and transcriber E7, the answer is E7 if
// no doctor record has E7 as its UserID, and the request's creator if one has. A NULL transcriber
// makes the comparison NULL, so the ELSE branch applies and the creator is taken as well. A
// RadTechID that is not NULL wins in both branches.
std::optional<Person>
ResultTechnologist(db::Connection &c, const QString &sectionForm, const QString &requestNum)
{
    QString result = u"radiology.tbResultMaster"_s;
    QString request = u"radiology.tbRequestMaster"_s;
    QString creator = u"UserID"_s;
    // The match is exact, including case: "XRAY" reads the tbXR tables, while "xray" would stay
    // with the shared ones set above. The forms in the list differ, so at most one entry applies.
    for (const auto &t : kTechTables) {
        if (sectionForm == QStringView(t.form)) {
            result = u"radiology."_s + QString::fromUtf16(t.result);
            request = u"radiology."_s + QString::fromUtf16(t.request);
            creator = QString::fromUtf16(t.creator);
        }
    }
    // Table names come from the list above, never from input.
    const QString tech = u"CASE WHEN COALESCE((SELECT UserID FROM build_file.tbCoDoctor"
                         u" WHERE UserID = Res.TranscribedByID LIMIT 1), '') <> Res.TranscribedByID"
                         u" THEN COALESCE(Res.RadTechID, Res.TranscribedByID)"
                         u" ELSE COALESCE(Res.RadTechID, Req."_s
                         + creator + u") END"_s;
    // The name as the technologists' pick list shows it, for a code picked from
    // that list; an employee's name otherwise.
    const QString name = u"COALESCE((SELECT T.LastName || ', ' || COALESCE(T.FirstName, '') || ' '"
                         u" || COALESCE(T.MiddleName, '') FROM radiology.tbRadTechnologists T"
                         u" WHERE T.RadTechID = "_s
                         + tech + u" LIMIT 1), fn_GetEmployeeName("_s + tech + u"))"_s;
    // The tech expression stands three times in this statement, once as the code and twice inside
    // the name. It uses the aliases Res and Req, so both must stay, and it holds no placeholder,
    // so requestNum is the only value to bind. The LEFT JOIN keeps a result whose request row is
    // missing; the creator is then NULL.
    const auto rows
        = c.select(u"SELECT "_s + tech + u" AS RadTech, "_s + name + u" AS RadTechName FROM "_s
                       + result + u" Res LEFT JOIN "_s + request
                       + u" Req ON Req.RequestNum = Res.RequestNum"
                         u" WHERE Res.RequestNum = ? LIMIT 1"_s,
                   {requestNum});
    // LIMIT 1 leaves one row or none, so this is the case of a request without a result.
    if (rows.size() != 1) {
        return std::nullopt;
    }
    return Person{rows[0][u"RadTech"_s].toText(), rows[0][u"RadTechName"_s].toText()};
}

std::optional<Person>
RequestProfessional(db::Connection &c, const QString &revenueID, const QString &requestNum)
{
    // The reader named on the request is kept in the section's own request
    // table; the combined request list carries only the result's radiologist.
    const auto table = StoredProcs::SectionRequestTable(c, revenueID);
    // Without a request table for the revenue code there is nothing to read, and the answer is
    // none.
    if (!table) {
        return std::nullopt;
    }
    const QString statement
        = u"SELECT a.ReaderCode AS profID, b.FirstName, b.MiddleName, b.LastName FROM "_s
          + *table
          + u" a INNER JOIN build_file.tbCoDoctor b ON b.DoctorID = a.ReaderCode"
            u" WHERE a.RevenueID = ? AND a.RequestNum = ? AND a.Status = 'X'"_s;
    // The inner join drops a request whose ReaderCode matches no doctor record. That case, a
    // status other than 'X' and an unknown request all give none.
    const auto row = c.first(statement, {revenueID, requestNum});
    if (!row) {
        return std::nullopt;
    }
    const db::Row &r = *row;
    return Person{r[u"profID"_s].toText(),
                  DoctorShownName(r[u"FirstName"_s].toText(),
                                  r[u"MiddleName"_s].toText(),
                                  r[u"LastName"_s].toText())};
}

// Blank parts are left out and the others trimmed, so "A", " ", "C" gives "A C" with one blank and
// not three. Three blank parts give an empty string.
QString DoctorShownName(const QString &first, const QString &middle, const QString &last)
{
    QStringList names;
    for (const QString &part : {first, middle, last}) {
        if (!part.trimmed().isEmpty()) {
            names << part.trimmed();
        }
    }
    return names.join(u' ');
}

// Reads the three name parts by doctor code and shapes them with the overload above, so that both
// ways give the same form of name.
QString DoctorShownName(db::Connection &c, const QString &doctorID)
{
    const auto row = c.first(u"SELECT FirstName, MiddleName, LastName FROM build_file.tbCoDoctor"
                             u" WHERE DoctorID = ?"_s,
                             {doctorID});
    return row ? DoctorShownName((*row)[u"FirstName"_s].toText(),
                                 (*row)[u"MiddleName"_s].toText(),
                                 (*row)[u"LastName"_s].toText())
               : QString();
}

// The name has its own form here: last name, first name and the first letter of the middle name,
// without a comma. The LEFT JOIN keeps a technologist code that has no employee record, but the
// name is then NULL, because joining text with NULL gives NULL; only the middle name is guarded
// against that.
std::optional<Person>
SlipTechnologist(db::Connection &c, const QString &refNum, const QString &itemID)
{
    return personOf(c.first(u"SELECT COALESCE(A.Radtech, '') AS RadTech, B.LastName || ' '"
                            u" || B.FirstName || ' ' || SUBSTR(COALESCE(B.MiddleName, ''), 1, 1)"
                            u" AS RadName FROM radiology.RadioRadTech A LEFT OUTER JOIN"
                            u" password.tbPasswordMain B ON B.EmployeeID = A.Radtech"
                            u" WHERE A.Refnum = ? AND A.itemid = ? LIMIT 1"_s,
                            {refNum, itemID}),
                    u"RadTech"_s,
                    u"RadName"_s);
}

// All three keys must agree, so a request number found under another hospital number gives none.
std::optional<Classification> RequestClassification(db::Connection &c,
                                                    const QString &requestNum,
                                                    const QString &revenueID,
                                                    const QString &hospNum)
{
    const auto row = c.first(u"SELECT MSSClassification, NumCase FROM"
                             u" radiology.tbRadiologyRequests WHERE RequestNum = ?"
                             u" AND RevenueID = ? AND HospNum = ?"_s,
                             {requestNum, revenueID, hospNum});
    if (!row) {
        return std::nullopt;
    }
    return Classification{(*row)[u"MSSClassification"_s].toText(), (*row)[u"NumCase"_s].toText()};
}

// An employee can have several doctor records; the ordering makes the lowest DoctorID the answer
// each time instead of whichever row comes first.
QString GetDocID(db::Connection &c, const QString &employeeCode)
{
    const auto row = c.first(u"SELECT DoctorID FROM build_file.tbCoDoctor WHERE UserID = ?"
                             u" ORDER BY DoctorID"_s,
                             {employeeCode});
    return row ? (*row)[u"DoctorID"_s].toText() : QString();
}

// An existing row with NULL remarks gives an empty string, and only a missing row gives none.
std::optional<QString> NurseRemarks(db::Connection &c,
                                    const QString &revenueID,
                                    const QString &idNum,
                                    const QString &itemID)
{
    const auto row = c.first(u"SELECT COALESCE(Remarks, '') AS Remarks FROM"
                             u" station.tbNurseCommunicationFile WHERE RevenueID = ?"
                             u" AND IDNum = ? AND ItemID = ?"_s,
                             {revenueID, idNum, itemID});
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"Remarks"_s].toText();
}

std::optional<QDateTime> BirthDate(db::Connection &c, const QString &hospNum)
{
    // The first letter decides the table, and only a capital T counts: "T123" is looked up in
    // tbCashPatient, "123" in tbMaster.
    const QString table
        = hospNum.startsWith(u'T') ? u"patient_data.tbCashPatient"_s : u"patient_data.tbMaster"_s;
    const auto row
        = c.first(u"SELECT BirthDate FROM "_s + table + u" WHERE HospNum = ?"_s, {hospNum});
    // None means that the patient was not found. A value says only that there is a row, not that a
    // date is recorded in it.
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"BirthDate"_s].toDateTime();
}

} // namespace ResultEntryData
