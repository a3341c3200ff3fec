// The request status monitor's statements, every value bound.
#include "requests/status/RequestStatusData.h"

#include "database/functions/NameFunctions.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace requeststatus {

namespace {

// Midnight at the start of the day, used for both ends of the search's date range.
QDateTime dayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The derived status of a request: cancelled (or any processing mark but a
// cancellation's) R; a result saved: V once verified, else Y; processed with no
// result X; a request without a result status S. The request's own status says
// whether a result was saved; the verification date is the result's.
const QString kStatusExpression
    = u"CASE WHEN A.swfin IS NOT NULL AND A.swfin <> '' THEN 'R'"
      u" WHEN A.Status = 'R' THEN 'R'"
      u" WHEN A.Status IN ('Y', 'V') THEN CASE WHEN R.VerifyDate IS NULL THEN 'Y' ELSE 'V' END"
      u" WHEN A.Status = 'X' THEN 'X' ELSE 'S' END"_s;

// Fee and supply lines (readers' fees, supplies, drugs) never show: a request
// line of an exam carries the section's own code.
const QStringList kExcludedRevenues = {u"RS"_s, u"RD"_s, u"SN"_s, u"MD"_s};

// The tables that hold case numbers.
bool hasCaseNumbers(const QString &requestTable)
{
    // Letter case is ignored because request table names can also come from the database, through
    // sectionSearch. The answer decides which columns the search selects and which tables
    // checkedCaseTable lets into a statement.
    for (const auto *t :
         {u"radiology.tbXRRequest", u"radiology.tbCTRequest", u"radiology.tbULRequest"}) {
        if (requestTable.compare(QStringView(t), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The date of a field as "MM/dd/yyyy"; empty for null or what is no date. Read
// without building a QDateTime or parsing a format: it runs twice a row.
QString mmddyyyy(const db::LocalDateTime &v)
{
    return v.isValid() ? worklist::usDateText(v.date) : QString();
}

// Gives the marks for an IN list: 3 becomes "?, ?, ?". A count of 0 would leave empty brackets,
// which is no valid list, so the lists passed must have entries; sectionSearch adds a table only
// along with a revenue code.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) {
        marks.append(u"?"_s);
    }
    return marks.join(u", "_s);
}

} // namespace

QStringList headings(bool caseNumbers)
{
    // Each position must agree with the Column value of the same number, since searchRows fills
    // its lines by those values: 16 entries here, 21 with the five below.
    QStringList h = {QString(),
                     u"Hosp #"_s,
                     u"Reg. #"_s,
                     u"Patient Name"_s,
                     u"Item Code"_s,
                     u"Item Description"_s,
                     u"Transaction Date"_s,
                     u"Request Status"_s,
                     u"RoomID"_s,
                     u"RequestDoctorCode"_s,
                     u"Birthdate"_s,
                     u"Age"_s,
                     u"Sex"_s,
                     u"refnum"_s,
                     u"requestnum"_s,
                     u"RevenueID"_s};
    if (caseNumbers) {
        h << u"AccessNum"_s << u"LastName"_s << u"FirstName"_s << u"MiddleName"_s << u"Payment"_s;
    }
    return h;
}

// Fills only the revenue codes and tables; the dates, name prefix, site options and today's date
// are left for the caller to set. A section type that is no number is looked up as 0.
Search sectionSearch(db::Connection &c, const QString &gtype)
{
    // The codes and their tables in one statement: it runs at every search.
    Search s;
    db::Cursor rows = c.query(u"SELECT RevenueID, RequestTableName, ResultTableName"
                              u" FROM radiology.tbRadiologyRevenues"
                              u" WHERE Gtype = ? ORDER BY RevenueID"_s,
                              {gtype.toLongLong()});
    while (rows.next()) {
        const QString id = rows.text(0);
        // Skipped before its tables are read, so a table used only by fee or supply codes never
        // enters the search.
        if (kExcludedRevenues.contains(id)) {
            continue;
        }
        s.revenueIDs.append(id);
        const worklist::SectionTables t = worklist::sectionTablesNamed(rows.text(1), rows.text(2));
        // Several codes can share one table. Each table must appear once, because searchStatement
        // joins one SELECT per table with UNION ALL, which would list every request twice for a
        // repeated table.
        if (!s.tables.contains(t)) {
            s.tables.append(t);
        }
    }
    return s;
}

// Builds one SELECT per table and joins them. The arguments of each are appended in the order of
// its question marks: two dates, the name prefix if any, the revenue codes, the excluded codes. A
// new condition must add its text and its values at the same point.
worklist::Statement searchStatement(const Search &s)
{
    worklist::Statement st;
    QStringList parts;
    for (const auto &t : s.tables) {
        QString where = u" WHERE A.TransDate >= ? AND A.TransDate < ?"_s;
        // The range is half-open so that the whole last day counts: an end date of March 5 becomes
        // "before March 6 00:00", and a request at 23:59 on the 5th is found.
        st.args << dayStart(s.startDate) << dayStart(s.endDate.addDays(1));
        if (!s.lastNamePrefix.isEmpty()) {
            // Adds both the condition and its bound value, which keeps text and arguments in step.
            db::appendUpperPrefix(where, st.args, u"A.LastName"_s, s.lastNamePrefix);
        }
        where += u" AND A.RevenueID IN ("_s + placeholders(s.revenueIDs.size()) + u')';
        for (const auto &id : s.revenueIDs) {
            st.args << id;
        }
        where += u" AND COALESCE(A.LineDepartment, '') NOT IN ("_s
                 + placeholders(kExcludedRevenues.size()) + u')';
        for (const auto &id : kExcludedRevenues) {
            st.args << id;
        }
        // Every branch of a UNION ALL needs the same number of columns, so a table without case
        // numbers supplies nulls in their place.
        const QString caseColumns = hasCaseNumbers(t.requestTable)
                                        ? u"A.AccessNum, A.Period"_s
                                        : u"NULL AS AccessNum, NULL AS Period"_s;
        // The LEFT JOIN keeps requests that have no result yet. In shared tables the revenue code
        // must match too, or a result of another section with the same request number could be
        // joined. The column order is fixed by searchRows, which reads by position, and by the
        // ORDER BY below.
        parts.append(u"SELECT A.HospNum, A.IdNum, A.LastName, A.FirstName, A.MiddleName,"
                     u" A.ItemID, A.Description, A.TransDate, "_s
                     + kStatusExpression
                     + u" AS RequestStatus, A.RoomID, A.RequestDoctorCode, A.Birthdate, A.Sex,"
                       u" A.RefNum, A.RequestNum, A.RevenueID, "_s
                     + caseColumns + u" FROM "_s + t.requestTable + u" A LEFT JOIN "_s
                     + t.resultTable + u" R ON R.RequestNum = A.RequestNum"_s
                     + (t.shared ? u" AND R.RevenueID = A.RevenueID"_s : QString()) + where);
    }
    // With no tables there is nothing to join, so a valid statement that yields no rows is given,
    // and its argument list is still empty.
    if (parts.isEmpty()) {
        st.sql = u"SELECT NULL AS RequestNum WHERE 1 = 0"_s;
        return st;
    }
    // A union is sorted by column position: 3, 4 and 5 are last, first and middle name, 15 is the
    // request number. Moving a column in the SELECT means changing these too.
    st.sql = parts.join(u" UNION ALL "_s) + u" ORDER BY 3, 4, 5, 15"_s;
    return st;
}

// Tests the form only and converts nothing, so length is no limit. " -12.5 " and "5." pass;
// "12-3", "1.2.3", "+", "." and an empty text do not, because at least one digit is required.
bool isNumericHospNum(const QString &hospNum)
{
    const QString t = hospNum.trimmed();
    qsizetype i = 0;
    if (!t.isEmpty() && (t.front() == u'+' || t.front() == u'-')) {
        i = 1;
    }
    bool digit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only the digits 0 to 9 count, not those of other scripts.
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Runs the statement and turns each row into grid texts. Field numbers here start at 0, so they
// are one less than the positions in the ORDER BY: the last name, column 3 there, is field 2.
QList<QStringList> searchRows(db::Connection &c, const Search &s)
{
    const worklist::Statement st = searchStatement(s);
    QList<QStringList> lines;
    db::Cursor rows = c.query(st.sql, st.args);
    // The width must cover the highest column written below; the case columns are written only
    // when the wider line was made.
    const int width = s.caseNumbers ? kCaseColumnCount : kColumnCount;
    while (rows.next()) {
        QString hospNum = rows.text(0);
        // The hospital number is tested here and not in the statement, so rows dropped by it are
        // still read from the database.
        if (s.numericHospNumOnly && !isNumericHospNum(hospNum)) {
            continue;
        }
        // Filled by position, each field read once.
        QStringList line(width);
        QString *cell = line.data();
        // Kept in variables because the name parts are used twice: first in the joined patient
        // name, then in their own columns, where they are moved out. The joined name must come
        // first.
        QString last = rows.text(2);
        QString first = rows.text(3);
        QString middle = rows.text(4);
        cell[kHospNum] = std::move(hospNum);
        cell[kIdNum] = rows.text(1);
        // "Cruz", "Ana" and "M" become "Cruz, Ana M"; the comma and spaces stay even when a part
        // is empty.
        cell[kPatientName] = last + u", "_s + first + u' ' + middle;
        cell[kItemCode] = rows.text(5);
        cell[kDescription] = rows.text(6);
        cell[kTransDate] = mmddyyyy(rows[7].toLocalDateTime());
        cell[kStatus] = rows.text(8);
        cell[kRoom] = rows.text(9);
        cell[kDoctorCode] = rows.text(10);
        const db::LocalDateTime birth = rows[11].toLocalDateTime();
        cell[kBirthdate] = mmddyyyy(birth);
        // Without a valid birthdate the age cell stays empty, as the birthdate cell does. The age
        // is reckoned to the search's own date, which the caller must set.
        if (birth.isValid()) {
            cell[kAge] = database::ageText(birth.date, s.today);
        }
        cell[kSex] = rows.text(12);
        cell[kRefNum] = rows.text(13);
        cell[kRequestNum] = rows.text(14);
        cell[kRevenueID] = rows.text(15);
        // The payment column is not filled here and stays empty, as does the fixed column 0.
        if (s.caseNumbers) {
            cell[kAccessNum] = rows.text(16);
            cell[kLastName] = std::move(last);
            cell[kFirstName] = std::move(first);
            cell[kMiddleName] = std::move(middle);
        }
        lines.append(std::move(line));
    }
    return lines;
}

// Procedure times

std::optional<ProcedureTimes>
procedureTimes(db::Connection &c, const QString &requestNum, const QString &gtype)
{
    // The section type is part of the key, so the same request can have separate times in
    // different sections.
    const auto row = c.first(u"SELECT StartDate, DateandTime"
                             u" FROM radiology.tbRadioDateofProcedureDone"
                             u" WHERE RequestNum = ? AND DeptID = ?"_s,
                             {requestNum, gtype.toLongLong()});
    if (!row) {
        return std::nullopt;
    }
    ProcedureTimes t;
    // Each time is read only when it is not null, so a row can give a start without an end; that
    // differs from nullopt, which means no row at all.
    if (!(*row)[u"StartDate"_s].isNull()) {
        t.start = (*row)[u"StartDate"_s].toDateTime();
    }
    if (!(*row)[u"DateandTime"_s].isNull()) {
        t.end = (*row)[u"DateandTime"_s].toDateTime();
    }
    return t;
}

bool hasTypedProcedureTimes(const QString &sectionForm)
{
    // Form codes are matched exactly; any other form, including an empty one, gives false.
    static const QStringList forms
        = {u"CTSCAN"_s, u"XRAY"_s, u"ULTRA"_s, u"MRI"_s, u"MAMMO"_s, u"OBULTRA"_s, u"NUCLEAR"_s};
    return forms.contains(sectionForm);
}

// Case numbers

QString caseTableOfRevenue(const QString &revenueID)
{
    // Codes are compared exactly. The caller must test for the empty result before going on:
    // caseNumber and saveCaseNumber throw when given an empty table name.
    if (revenueID == u"XR"_s) {
        return u"radiology.tbXRRequest"_s;
    }
    if (revenueID == u"CT"_s) {
        return u"radiology.tbCTRequest"_s;
    }
    if (revenueID == u"US"_s) {
        return u"radiology.tbULRequest"_s;
    }
    return {};
}

QString caseTableOfForm(const QString &sectionForm)
{
    // Gives the same three tables as caseTableOfRevenue, reached by form code: "XRAY" and "XR"
    // both lead to the X-ray table. A change to one mapping belongs in the other as well.
    if (sectionForm == u"XRAY"_s) {
        return u"radiology.tbXRRequest"_s;
    }
    if (sectionForm == u"CTSCAN"_s) {
        return u"radiology.tbCTRequest"_s;
    }
    if (sectionForm == u"ULTRA"_s) {
        return u"radiology.tbULRequest"_s;
    }
    return {};
}

namespace {

// A table name for a statement only when it is one of the case-number tables.
const QString &checkedCaseTable(const QString &table)
{
    // The name is joined into the statement's text, so anything outside the three tables is
    // refused with a database error before a statement is run. The reference returned is the
    // argument itself and lives no longer than it does.
    if (!hasCaseNumbers(table)) {
        throw db::Error(208, u"requeststatus"_s, u"Invalid object name '"_s + table + u"'."_s);
    }
    return table;
}

} // namespace

std::optional<CaseNumber>
caseNumber(db::Connection &c, const QString &table, const QString &requestNum)
{
    // A request with no case number yet gives an empty accessNum; nullopt is kept for a request
    // that has no row in the table.
    const auto row = c.first(u"SELECT COALESCE(AccessNum, '') AS AccessNum, Period FROM "_s
                                 + checkedCaseTable(table) + u" WHERE RequestNum = ?"_s,
                             {requestNum});
    if (!row) {
        return std::nullopt;
    }
    return CaseNumber{(*row)[u"AccessNum"_s].toText(), (*row)[u"Period"_s].toText()};
}

// The update itself tests that the number is free, and the follow-up query only explains a
// refusal. The request's own row counts in that test, so giving it the number it already holds
// changes nothing and answers Taken.
CaseSave saveCaseNumber(db::Connection &c,
                        const QString &table,
                        const QString &requestNum,
                        const QString &itemCode,
                        const QString &caseNum,
                        const QString &period)
{
    const QString t = checkedCaseTable(table);
    const QString number = caseNum.trimmed();
    // Asks afresh each time it is called, so it sees the table as it stands after the update was
    // tried.
    const auto taken = [&] {
        return c.first(u"SELECT 1 AS Taken FROM "_s + t + u" WHERE AccessNum = ?"_s, {number})
            .has_value();
    };
    try {
        // The number is bound twice, first as the new value and last for the NOT EXISTS test; both
        // must be the trimmed text, or the test would look for a different number than the one
        // written.
        const int changed = c.execute(u"UPDATE "_s + t
                                          + u" SET AccessNum = ?, Period = ?"
                                            u" WHERE RequestNum = ? AND ItemID = ?"
                                            u" AND NOT EXISTS (SELECT 1 FROM "_s
                                          + t + u" B WHERE B.AccessNum = ?)"_s,
                                      {number, period.trimmed(), requestNum, itemCode, number});
        // No row changed may mean that the number is held or that no row matched the request and
        // item, so the number is looked up before Taken is answered.
        if (changed == 0 && !number.isEmpty() && taken()) {
            return CaseSave::Taken;
        }
    } catch (const db::Error &) {
        // Another workstation gave the number between the check and the write.
        if (!number.isEmpty() && taken()) {
            return CaseSave::Taken;
        }
        throw;
    }
    return CaseSave::Saved;
}

// The imaging reason

QString reasonTableOfForm(const QString &sectionForm)
{
    static const QHash<QString, QString> tables = {
        {u"XRAY"_s, u"radiology.tbXRRequest"_s},
        {u"CTSCAN"_s, u"radiology.tbCTRequest"_s},
        {u"ULTRA"_s, u"radiology.tbULRequest"_s},
        {u"MAMMO"_s, u"radiology.tbMammoRequest"_s},
        {u"MRI"_s, u"radiology.tbMRIRequest"_s},
        {u"OBULTRA"_s, u"radiology.tbOBULRequest"_s},
        {u"NUCLEAR"_s, u"radiology.tbNUCRequest"_s},
    };
    // An unknown form falls back to the shared table. saveImagingReason compares with this same
    // name to decide on its extra condition, so the two spellings must stay alike.
    return tables.value(sectionForm, u"radiology.tbrequestmaster"_s);
}

std::optional<QString> imagingReason(db::Connection &c,
                                     const QString &refNum,
                                     const QString &itemCode,
                                     const QString &revenueID)
{
    // The reason is read from the table of all radiology requests, while saveImagingReason writes
    // to the section's own table. A null reason comes back as an empty text, distinct from nullopt
    // for no row.
    const auto row = c.first(u"SELECT COALESCE(ImagingReason, '') AS CancelReason"
                             u" FROM radiology.tbRadiologyRequests"
                             u" WHERE RefNum = ? AND ItemID = ? AND RevenueID = ?"_s,
                             {refNum, itemCode, revenueID});
    if (!row) {
        return std::nullopt;
    }
    return shownText((*row)[u"CancelReason"_s].toText());
}

void saveImagingReason(db::Connection &c,
                       const QString &sectionForm,
                       const QString &revenueID,
                       const QString &refNum,
                       const QString &itemCode,
                       const QString &reason)
{
    const QString table = reasonTableOfForm(sectionForm);
    QString sql
        = u"UPDATE "_s + table + u" SET ImagingReason = ? WHERE RefNum = ? AND ItemID = ?"_s;
    QVariantList args = {storedText(reason), refNum, itemCode};
    // Rows of several sections stand in the shared table, so the slip and item alone could also
    // match another section's request; the revenue code narrows the update. Its value goes last,
    // as its question mark does.
    if (table == u"radiology.tbrequestmaster"_s) {
        sql += u" AND RevenueID = ?"_s;
        args << revenueID;
    }
    c.execute(sql, args);
}

// The additional diagnosis

History patientHistory(db::Connection &c, const QString &idNum)
{
    History h;
    // The last character decides: "12345" is read as an admission, "12345A" as an out-patient
    // visit. An empty number counts as out-patient, and the emptiness test must come first because
    // back() needs a character.
    const bool admission = !idNum.isEmpty() && idNum.back().isDigit();
    if (admission) {
        if (const auto row = c.first(u"SELECT ChiefComplaint, BriefHistory"
                                     u" FROM patient_data.tbPatientHistory WHERE IDNum = ?"_s,
                                     {idNum})) {
            h.chiefComplaint = (*row)[u"ChiefComplaint"_s].toText();
            h.briefHistory = (*row)[u"BriefHistory"_s].toText();
        }
    } else if (const auto row = c.first(u"SELECT ChiefComplaints"
                                        u" FROM patient_data.tbOutPatientHistory WHERE IDNum = ?"_s,
                                        {idNum})) {
        h.chiefComplaint = (*row)[u"ChiefComplaints"_s].toText();
    }
    // No history row leaves both texts empty; the caller cannot tell that from a row with empty
    // fields.
    return h;
}

std::optional<RequestFormDiagnosis> requestFormDiagnosis(db::Connection &c, const QString &hospNum)
{
    // Reads only the patient's latest CT request by transaction date, whichever visit it belongs
    // to. COALESCE puts "|" in place of a null, not of an empty text, which stays empty.
    const auto row = c.first(
        u"SELECT COALESCE(Particular, '|') AS Particular, COALESCE(Precaution, '|') AS Precaution,"
        u" COALESCE(Relevant, '') AS Relevant, Media, EKG, Creatinine, Oximeter"
        u" FROM radiology.tbCTRequest WHERE HospNum = ? ORDER BY TransDate DESC LIMIT 1"_s,
        {hospNum});
    if (!row) {
        return std::nullopt;
    }
    const auto text = [&](const QString &name) { return shownText((*row)[name].toText()); };
    // The values fill the struct by position, so their order must follow its fields; all are
    // texts, and the compiler would not notice two swapped.
    return RequestFormDiagnosis{text(u"Particular"_s),
                                text(u"Precaution"_s),
                                text(u"Relevant"_s),
                                text(u"Media"_s),
                                text(u"EKG"_s),
                                text(u"Creatinine"_s),
                                text(u"Oximeter"_s)};
}

std::optional<QString> telephone(db::Connection &c, const QString &hospNum)
{
    const auto row
        = c.first(u"SELECT TelNum FROM patient_data.tbMaster WHERE HospNum = ?"_s, {hospNum});
    // nullopt means that no master record has this hospital number, not that the patient has no
    // telephone.
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"TelNum"_s].toText();
}

QString storedText(const QString &typed)
{
    // replace() changes the string in place, so it works on a copy. "patient's" is stored as
    // "patient`s".
    QString t = typed;
    return t.replace(u'\'', u'`');
}

// The way back is not exact: a back-tick that was typed as such is also shown as an apostrophe.
QString shownText(const QString &stored)
{
    QString t = stored;
    return t.replace(u'`', u'\'');
}

} // namespace requeststatus
