// The worklist's statement, built from the window's filters with every value
// bound, and the grid texts of its rows.
#include "worklist/WorklistQuery.h"

#include "database/ExamMasters.h"
#include "database/RequestStatus.h"
#include "database/functions/NameFunctions.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"

#include <QHash>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace worklist {

namespace {

QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) {
        marks.append(u"?"_s);
    }
    return marks.join(u", "_s);
}

QDateTime dayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// An in-patient's visit number ends in a digit.
const QString kInPatient
    = u"COALESCE(SUBSTR(A.IdNum, LENGTH(A.IdNum), 1), '') BETWEEN '0' AND '9'"_s;

// Without the right to previous files, a request is listed while it is current:
// an in-patient not yet discharged or an out-patient of today; a pending one;
// or one whose result is current in the same sense, read on the result's day.
void appendCurrentPatients(QString &where, QVariantList &args, const QDate &today)
{
    where += u" AND ((("_s + kInPatient + u" AND A.DcrDate IS NULL) OR (NOT ("_s + kInPatient
             + u") AND A.TransDate >= ? AND A.TransDate < ?))"
               u" OR COALESCE(A.Status, 'X') = 'X'"
               u" OR (A.ResultDate IS NOT NULL AND (("_s
             + kInPatient + u" AND A.DcrDate IS NULL) OR (NOT ("_s + kInPatient
             + u") AND A.ResultDate >= ? AND A.ResultDate < ?))))"_s;
    args << dayStart(today) << dayStart(today.addDays(1)) << dayStart(today)
         << dayStart(today.addDays(1));
}

// The result text is searched in each section's own result table, on the plain
// text kept beside the rich text; the sections' conditions are alternatives,
// since a request belongs to one section.
void appendResultText(QString &where, QVariantList &args, const Filters &f)
{
    const QString text = f.reportBody;
    if (text.trimmed().isEmpty() || f.resultSections.isEmpty()) {
        return;
    }
    QStringList alternatives;
    for (const auto &s : f.resultSections) {
        if (s.resultTable.isEmpty()) {
            alternatives.append(u"A.RevenueID = ?"_s);
            args << s.revenueID;
            continue;
        }
        const bool shared
            = s.resultTable.compare(u"radiology.tbResultMaster"_s, Qt::CaseInsensitive) == 0;
        alternatives.append(u"(A.RevenueID = ? AND EXISTS (SELECT 1 FROM "_s + s.resultTable
                            + u" R WHERE R.RequestNum = A.RequestNum"_s
                            + (shared ? u" AND R.RevenueID = A.RevenueID"_s : QString())
                            + u" AND UPPER(R.InterpretationText) LIKE ?"_s + db::kLikeEscape
                            + u"))"_s);
        args << s.revenueID << db::likeContains(text);
    }
    where += u" AND ("_s + alternatives.join(u" OR "_s) + u')';
}

// Leaves out the exams the exam build tags as supplies: the isSupply flag of
// the exam's row in its section's exam master, read for each chosen section
// from that section's master (supply lines are never listed).
void appendSupplyExclusion(QString &where, QVariantList &args, const QStringList &sections)
{
    for (const QString &section : sections) {
        const database::ExamMaster master = database::examMasterOf(section);
        // Table and column names from the fixed master list; values bound.
        where += u" AND NOT (A.RevenueID = ? AND EXISTS (SELECT 1 FROM "_s + master.table
                 + u" M WHERE M."_s + master.keyColumn + u" = A.ItemID"_s
                 + (master.keyedBySection ? u" AND M.OtherSectionID = A.RevenueID"_s : QString())
                 + u" AND M.isSupply = '1'))"_s;
        args << section;
    }
}

// The requests of the chosen sections, each section's own tables read alone
// (the list of every section would scan every section's tables for a range).
QString requestsSource(const Filters &f)
{
    if (f.tables.isEmpty()) {
        return u"radiology.tbRadiologyRequests"_s;
    }
    QStringList parts;
    for (const auto &t : f.tables) {
        parts.append(
            u"SELECT A.RequestNum, A.RevenueID, A.PatientType, A.HospNum, A.IdNum, A.LastName,"
            u" A.FirstName, A.MiddleName, A.Birthdate, A.Sex, A.ItemID, A.Description, A.RefNum,"
            u" A.TransDate, A.RoomID, A.RequestDoctorCode, A.isStat, A.EmailResult, A.Status,"
            u" A.swfin, A.isResultOngoing, A.ExamStart, A.ExamEnd, A.isImageAvailable, A.studyuid,"
            u" A.XrayNum, A.resident, A.isPeme, A.issupply, A.LineDepartment,"
            u" A.MSSClassification, A.DcrDate, R.ResultDate, R.VerifyDate, R.isReleased, "
            u"R.EditedBy,"
            u" R.TranscribedByID AS TranscribedBy, R.VerifyByID AS VerifiedBy,"
            u" COALESCE(R.RadCode, A.ReaderCode) AS RadCode, R.CoRadiologist1, R.CoRadiologist2"
            u" FROM "_s
            + t.requestTable + u" A LEFT JOIN "_s + t.resultTable
            + u" R ON R.RequestNum = A.RequestNum"_s
            + (t.shared ? u" AND R.RevenueID = A.RevenueID"_s : QString()));
    }
    return u'(' + parts.join(u" UNION ALL "_s) + u')';
}

QString fromClause(const Filters &f, const Options &o)
{
    QString from = u" FROM "_s + requestsSource(f) + u" A"_s;
    if (o.usePacsExamList) {
        from += u" LEFT JOIN radiology.tbRIS_ExamList B ON B.studyuid = A.studyuid"_s;
    }
    return from;
}

} // namespace

PatientText splitPatientText(const QString &text)
{
    PatientText p;
    if (text.isEmpty()) {
        return p;
    }
    if (text.front().isDigit()) {
        p.number = text;
        return p;
    }
    const QString t = text.trimmed();
    const qsizetype comma = t.indexOf(u',');
    if (comma < 0) {
        p.lastName = t;
        return p;
    }
    p.lastName = t.left(comma).trimmed();
    const QString rest = t.mid(comma + 1);
    p.firstName = rest.section(u',', 0, 0).trimmed();
    return p;
}

QStringList examCodes(const QString &text)
{
    QStringList codes;
    for (const auto &part : text.split(u',')) {
        const QString code = part.trimmed();
        if (!code.isEmpty()) {
            codes.append(code);
        }
    }
    return codes;
}

QString shownStatusExpression(const Options &o)
{
    if (o.ongoingStatus) {
        return u"CASE WHEN COALESCE(A.isResultOngoing, '') <> '' THEN 'ONGOING' ELSE "_s
               + database::requestStatusCode(o.procedureTiming) + u" END"_s;
    }
    return database::requestStatusCode(o.procedureTiming);
}

Statement fromWhere(const Filters &f, const Options &o)
{
    Statement st;
    QString &w = st.sql;
    QVariantList &args = st.args;
    w = fromClause(f, o) + u" WHERE 1 = 1"_s;

    if (!f.allDates) {
        w += u" AND A.TransDate >= ? AND A.TransDate < ?"_s;
        args << dayStart(f.startDate) << dayStart(f.endDate.addDays(1));
    }
    const PatientText patient = splitPatientText(f.patientText);
    if (!patient.lastName.isEmpty()) {
        db::appendUpperPrefix(w, args, u"A.LastName"_s, patient.lastName);
    }
    if (!patient.firstName.isEmpty()) {
        db::appendUpperPrefix(w, args, u"A.FirstName"_s, patient.firstName);
    }
    if (!patient.number.isEmpty()) {
        w += o.numberIsXrayNum ? u" AND A.XrayNum = ?"_s : u" AND A.IdNum = ?"_s;
        args << patient.number;
    }
    if (!f.hospNum.trimmed().isEmpty()) {
        w += u" AND A.HospNum = ?"_s;
        args << f.hospNum.trimmed();
    }
    if (!f.residentId.isEmpty()) {
        w += u" AND A.resident = ?"_s;
        args << f.residentId;
    }
    if (!f.accession.isEmpty()) {
        w += u" AND A.RequestNum = ?"_s;
        args << f.accession;
    }
    if (o.currentPatientsOnly) {
        appendCurrentPatients(w, args, o.today);
    }
    if (o.pemeFilter && f.peme) {
        w += u" AND A.isPeme = '1'"_s;
    }
    // No section chosen lists nothing, as no ticked box matches any request.
    if (f.sections.isEmpty()) {
        w += u" AND 1 = 0"_s;
    } else {
        w += u" AND A.RevenueID IN ("_s + placeholders(f.sections.size()) + u')';
        for (const auto &s : f.sections) {
            args << s;
        }
    }
    if (f.statOnly) {
        w += u" AND A.isStat = '1'"_s;
    } else if (f.routineOnly) {
        w += u" AND A.isStat = '0'"_s;
    }
    if (o.emailResults && f.forEmail) {
        w += u" AND A.EmailResult = '1'"_s;
    }
    if (f.searchByExam) {
        if (f.examsByCode) {
            const QStringList codes = examCodes(f.exams);
            if (!codes.isEmpty()) {
                w += u" AND A.ItemID IN ("_s + placeholders(codes.size()) + u')';
                for (const auto &c : codes) {
                    args << c;
                }
            }
        } else if (!f.exams.trimmed().isEmpty()) {
            w += u" AND UPPER(A.Description) LIKE ?"_s + db::kLikeEscape;
            args << db::likeContains(f.exams.trimmed());
        }
    }
    // The list is of exams: a doctor's fee or a supply line (a film charged
    // with the exams) saved with them is never one, and never has a result.
    w += u" AND COALESCE(A.LineDepartment, '') NOT IN ('MD', 'RD', 'SN', 'RS')"
         u" AND COALESCE(A.issupply, '0') <> '1'"_s;
    if (f.excludeSupplies) {
        appendSupplyExclusion(w, args, f.sections);
    }
    appendResultText(w, args, f);
    if (!f.myPatientsDoctor.isEmpty()) {
        w += u" AND (A.RequestDoctorCode = ? OR A.RadCode = ?)"_s;
        args << f.myPatientsDoctor << f.myPatientsDoctor;
    }
    // Every other filter applies to each of the doctor alternatives alike.
    if (!f.radiologistId.isEmpty() && !f.coRadiologistId.isEmpty()) {
        w += u" AND (A.CoRadiologist1 = ? OR A.CoRadiologist2 = ? OR A.RadCode = ?)"_s;
        args << f.coRadiologistId << f.coRadiologistId << f.radiologistId;
    } else if (!f.radiologistId.isEmpty()) {
        w += u" AND A.RadCode = ?"_s;
        args << f.radiologistId;
    } else if (!f.coRadiologistId.isEmpty()) {
        w += u" AND (A.CoRadiologist1 = ? OR A.CoRadiologist2 = ?)"_s;
        args << f.coRadiologistId << f.coRadiologistId;
    }
    // The status boxes choose by the request's own status, also while the
    // request shows as open in result entry.
    if (!f.allStatuses) {
        QStringList codes;
        for (const auto &s : f.statuses) {
            if (kStatusCodes.contains(s) && !codes.contains(s)) {
                codes.append(s);
            }
        }
        if (codes.isEmpty()) {
            codes.append(u"X"_s);
        }
        w += u" AND ("_s + database::requestStatusCode(o.procedureTiming) + u") IN ("_s + placeholders(codes.size())
             + u')';
        for (const auto &c : codes) {
            args << c;
        }
    }
    return st;
}

Statement listStatement(const Filters &f, const Options &o)
{
    QString sql
        = u"SELECT "_s + shownStatusExpression(o)
          + u" AS Status, A.RevenueID AS Section, A.TransDate, A.IdNum, A.HospNum,"
            u" A.LastName, A.FirstName, A.MiddleName, A.ItemID, A.Description, A.RoomID,"
            u" A.RequestDoctorCode, A.Birthdate, A.Sex, A.RefNum, A.RequestNum, A.TranscribedBy,"
            u" A.EditedBy, A.VerifiedBy, A.MSSClassification, A.VerifyDate, A.ResultDate,"
            u" A.isReleased,"_s;
    sql += o.usePacsExamList
               ? u" B.imagestatus AS isImageAvailable, B.procedure_date AS ProcedureDate,"_s
               : u" A.isImageAvailable, NULL AS ProcedureDate,"_s;
    sql += u" CASE WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL AND A.EmailResult = '1'"
           u" THEN '1' ELSE '0' END AS EmailFlag"_s;
    Statement st = fromWhere(f, o);
    st.sql = sql + st.sql;
    // A limit keeps the newest requests that pass every filter, the status too.
    if (f.allDates && (f.rowLimit == u"B"_s || f.rowLimit == u"C"_s)) {
        st.sql += u" ORDER BY A.TransDate DESC LIMIT "_s
                  + (f.rowLimit == u"B"_s ? u"100"_s : u"200"_s);
    }
    return st;
}

namespace {

// The sections' own request and result tables of the schema: a name read from a
// section's row goes into a statement only when it is one of these.
QString knownTable(const QString &name)
{
    static const QStringList known = {
        u"tbXRRequest"_s,
        u"tbCTRequest"_s,
        u"tbULRequest"_s,
        u"tbMRIRequest"_s,
        u"tbMammoRequest"_s,
        u"tbOBULRequest"_s,
        u"tbNUCRequest"_s,
        u"tbrequestmaster"_s,
        u"tbXRResult"_s,
        u"tbCTResult"_s,
        u"tbULResult"_s,
        u"tbMRIResult"_s,
        u"tbMammoResult"_s,
        u"tbOBULResult"_s,
        u"tbNUCResult"_s,
        u"tbResultMaster"_s,
    };
    for (const auto &k : known) {
        if (k.compare(name, Qt::CaseInsensitive) == 0) {
            return u"radiology."_s + k;
        }
    }
    throw std::runtime_error("Invalid object name '" + name.toStdString() + "'.");
}

} // namespace

SectionTables sectionTablesNamed(const QString &requestTable, const QString &resultTable)
{
    const QString request = requestTable.trimmed();
    const QString result = resultTable.trimmed();
    if (request.isEmpty() || result.isEmpty()) {
        return {u"radiology.tbrequestmaster"_s, u"radiology.tbResultMaster"_s, true};
    }
    return {knownTable(request), knownTable(result), false};
}

QList<SectionTables> sectionTablesOf(db::Connection &c, const QStringList &revenueIDs)
{
    QList<SectionTables> tables;
    if (revenueIDs.isEmpty()) {
        return tables;
    }
    QVariantList args;
    for (const auto &id : revenueIDs) {
        args << id;
    }
    QHash<QString, std::pair<QString, QString>> names;
    for (const auto &row : c.select(u"SELECT RevenueID, RequestTableName, ResultTableName"
                                    u" FROM radiology.tbRadiologyRevenues WHERE RevenueID IN ("_s
                                        + placeholders(revenueIDs.size()) + u')',
                                    args)) {
        names.insert(row[u"RevenueID"_s].toText(),
                     {row[u"RequestTableName"_s].toText().trimmed(),
                      row[u"ResultTableName"_s].toText().trimmed()});
    }
    for (const auto &id : revenueIDs) {
        const auto [request, result] = names.value(id);
        const SectionTables t = sectionTablesNamed(request, result);
        if (!tables.contains(t)) {
            tables.append(t);
        }
    }
    return tables;
}

QList<ResultSection> resultSectionsOf(db::Connection &c, const QStringList &revenueIDs)
{
    QList<ResultSection> sections;
    for (const auto &id : revenueIDs) {
        const QList<SectionTables> own = sectionTablesOf(c, {id});
        sections.append({id, own.isEmpty() ? QString() : own.first().resultTable});
    }
    return sections;
}

namespace {

// The cells' date and time texts, written digit by digit: the same texts as
// QDate/QTime's toString() with these formats, which parse the format on every
// call and cost a good part of a long list. Years outside 1 to 9999 (never
// stored) take toString() itself.
class FixedText
{
public:
    FixedText &number(int value, int width, char16_t pad = u'0')
    {
        char16_t digits[12];
        int n = 0;
        do {
            digits[n++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (int i = n; i < width; ++i) {
            m_text[m_size++] = pad;
        }
        while (n > 0) {
            m_text[m_size++] = digits[--n];
        }
        return *this;
    }
    FixedText &add(char16_t c)
    {
        m_text[m_size++] = c;
        return *this;
    }
    // "HH:mm:ss"
    FixedText &clock(const QTime &t)
    {
        return number(t.hour(), 2).add(u':').number(t.minute(), 2).add(u':').number(t.second(), 2);
    }
    FixedText &add(const char16_t *text)
    {
        while (*text) {
            m_text[m_size++] = *text++;
        }
        return *this;
    }
    QString text() const { return QString(reinterpret_cast<const QChar *>(m_text), m_size); }

private:
    char16_t m_text[32];
    int m_size = 0;
};

// A date's year, month and day, worked out once: each of QDate's year(),
// month() and day() works the whole date out again from its day number.
struct Day
{
    explicit Day(const QDate &d)
        : date(d)
    {
        d.getDate(&year, &month, &day);
    }
    QDate date;
    int year = 0;
    int month = 0;
    int day = 0;
    // Whether the year is written with four digits here (1 to 9999, as stored).
    bool fixed() const { return date.isValid() && year >= 1 && year <= 9999; }
};

// "yyyy/MM/dd HH:mm:ss"
QString listDateTimeText(const Day &d, const QTime &t)
{
    if (!d.fixed() || !t.isValid()) {
        return d.date.toString(u"yyyy/MM/dd"_s) + u' ' + t.toString(u"HH:mm:ss"_s);
    }
    return FixedText()
        .number(d.year, 4)
        .add(u'/')
        .number(d.month, 2)
        .add(u'/')
        .number(d.day, 2)
        .add(u' ')
        .clock(t)
        .text();
}

// "yyMMddHHmmss"
QString sortKeyText(const Day &d, const QTime &t)
{
    if (!d.fixed() || !t.isValid()) {
        return d.date.toString(u"yyMMdd"_s) + t.toString(u"HHmmss"_s);
    }
    return FixedText()
        .number(d.year % 100, 2)
        .number(d.month, 2)
        .number(d.day, 2)
        .number(t.hour(), 2)
        .number(t.minute(), 2)
        .number(t.second(), 2)
        .text();
}

} // namespace

QString usDateText(const QDate &date)
{
    const Day d(date);
    if (!d.fixed()) {
        return date.toString(u"MM/dd/yyyy"_s);
    }
    return FixedText()
        .number(d.month, 2)
        .add(u'/')
        .number(d.day, 2)
        .add(u'/')
        .number(d.year, 4)
        .text();
}

namespace {

// "HH:mm:ss"
QString clockText(const QTime &t)
{
    if (!t.isValid()) {
        return t.toString(u"HH:mm:ss"_s);
    }
    return FixedText().clock(t).text();
}

// "Mar  9 2026  2:05PM": the date and time as the request list's text column.
QString dateTimeStyle100(const Day &d, const QTime &t)
{
    static const char16_t *const kMonths[] = {u"Jan",
                                              u"Feb",
                                              u"Mar",
                                              u"Apr",
                                              u"May",
                                              u"Jun",
                                              u"Jul",
                                              u"Aug",
                                              u"Sep",
                                              u"Oct",
                                              u"Nov",
                                              u"Dec"};
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const char16_t *half = t.hour() < 12 ? u"AM" : u"PM";
    if (!d.fixed()) {
        return QLocale::c().monthName(d.month, QLocale::ShortFormat) + u' '
               + QString::number(d.day).rightJustified(2, u' ') + u' ' + QString::number(d.year)
               + u' ' + QString::number(hour).rightJustified(2, u' ') + u':'
               + QString::number(t.minute()).rightJustified(2, u'0') + QStringView(half).toString();
    }
    return FixedText()
        .add(kMonths[d.month - 1])
        .add(u' ')
        .number(d.day, 2, u' ')
        .add(u' ')
        .number(d.year, 0)
        .add(u' ')
        .number(hour, 2, u' ')
        .add(u':')
        .number(t.minute(), 2)
        .add(half)
        .text();
}

// usDateText of a date every row of a list shows: written once, then shared.
const QString &sameDayText(const QDate &d)
{
    thread_local QDate last;
    thread_local QString text;
    if (d != last || text.isNull()) {
        last = d;
        text = usDateText(d);
    }
    return text;
}

QString timeText(const db::LocalDateTime &t)
{
    return t.isValid() ? clockText(t.time) : QString();
}

// A field's date and time as the local-time QDateTime of its value shows them:
// a read row's value, or read by the cursor from the engine's own form.
db::LocalDateTime localDateTimeAt(const db::Row &row, int i)
{
    return row[i].toLocalDateTime();
}

db::LocalDateTime localDateTimeAt(const db::Cursor &row, int i)
{
    return row.localDateTime(i);
}

} // namespace

namespace {

// The statement's columns the cells are made of, in this order.
const QStringList kCellFields = {
    u"Status"_s,
    u"TransDate"_s,
    u"Birthdate"_s,
    u"isReleased"_s,
    u"isImageAvailable"_s,
    u"IdNum"_s,
    u"HospNum"_s,
    u"LastName"_s,
    u"FirstName"_s,
    u"MiddleName"_s,
    u"ItemID"_s,
    u"Description"_s,
    u"RoomID"_s,
    u"RequestDoctorCode"_s,
    u"Sex"_s,
    u"RefNum"_s,
    u"RequestNum"_s,
    u"Section"_s,
    u"TranscribedBy"_s,
    u"EditedBy"_s,
    u"VerifiedBy"_s,
    u"MSSClassification"_s,
    u"ProcedureDate"_s,
    u"VerifyDate"_s,
    u"ResultDate"_s,
    u"EmailFlag"_s,
};

} // namespace

const QStringList &cellFields()
{
    return kCellFields;
}

CellIndex cellIndex(const db::Row &row)
{
    if (!row.columns()) {
        throw std::logic_error("The worklist row has no fields");
    }
    return cellIndex(*row.columns());
}

CellIndex cellIndex(const db::Columns &columns)
{
    // Column names are found without regard to case; looked up in lower case,
    // the names need no conversion at every search.
    static const QStringList lowered = [] {
        QStringList names;
        for (const auto &field : kCellFields) {
            names.append(field.toLower());
        }
        return names;
    }();
    CellIndex index;
    for (qsizetype f = 0; f < kCellFields.size(); ++f) {
        const QString &field = kCellFields.at(f);
        const int i = columns.indexOf(lowered.at(f));
        if (i < 0) {
            // A statement without one of the list's columns is a fault of its maker.
            throw std::logic_error("The worklist row has no field " + field.toStdString());
        }
        index.positions.append(i);
    }
    return index;
}

QStringList cells(const db::Row &row, const CellOptions &o)
{
    return cells(row, o, cellIndex(row));
}

namespace {

// A row's cells from anything that hands its fields by position: a read row or
// a cursor's current row.
template<typename Source>
QStringList cellsOf(const Source &row, const CellOptions &o, const CellIndex &index)
{
    const auto local = [&](int field) { return localDateTimeAt(row, index.positions.at(field)); };
    const auto text = [&](int field) { return row.text(index.positions.at(field)); };
    enum Field {
        Status,
        TransDate,
        Birthdate,
        IsReleased,
        Image,
        IdNum,
        HospNum,
        LastName,
        FirstName,
        MiddleName,
        ItemID,
        Description,
        RoomID,
        Doctor,
        Sex,
        RefNum,
        RequestNum,
        Section,
        TranscribedBy,
        EditedBy,
        VerifiedBy,
        Classification,
        ProcedureDate,
        VerifyDate,
        ResultDate,
        EmailFlag
    };
    const QString status = text(Status);
    const db::LocalDateTime trans = local(TransDate);
    const QDate birth = local(Birthdate).date;
    const QString released = text(IsReleased).trimmed();
    const QString requestNum = text(RequestNum);
    // Filled by position: the list is made once per row of lists of thousands.
    QStringList c(kColumnCount);
    QString *cell = c.data();
    cell[0] = status;
    cell[1] = status;
    cell[2] = o.imageFlagInStatusCell ? text(Image) : status;
    if (trans.isValid()) {
        const Day day(trans.date);
        cell[3] = listDateTimeText(day, trans.time);
        cell[9] = dateTimeStyle100(day, trans.time);
        cell[28] = sortKeyText(day, trans.time);
    }
    cell[4] = u" "_s + text(IdNum);
    cell[5] = text(HospNum);
    cell[6] = text(LastName) + u", "_s + text(FirstName) + u' '
              + text(MiddleName);
    cell[7] = text(ItemID);
    cell[8] = text(Description);
    cell[10] = text(RoomID);
    cell[11] = text(Doctor);
    if (birth.isValid()) {
        cell[12] = usDateText(birth);
    }
    cell[13] = database::ageText(birth, trans.date);
    cell[14] = text(Sex);
    cell[15] = text(RefNum);
    cell[16] = requestNum;
    cell[17] = text(Section);
    cell[18] = text(TranscribedBy);
    cell[19] = text(EditedBy);
    cell[20] = text(VerifiedBy);
    cell[21] = requestNum;
    cell[22] = text(Classification);
    cell[24] = o.usePacsExamList ? text(ProcedureDate) : sameDayText(o.today);
    cell[25] = timeText(local(VerifyDate));
    cell[26] = timeText(local(ResultDate));
    // "2" marks a result e-mailed without being printed, which the e-mail
    // button and the legend tell apart from one never released.
    cell[27] = released == u"1"_s || released == u"2"_s ? released : u"0"_s;
    if (o.emailResults) {
        cell[29] = text(EmailFlag);
    }
    return c;
}

} // namespace

QStringList cells(const db::Row &row, const CellOptions &o, const CellIndex &index)
{
    return cellsOf(row, o, index);
}

QStringList cells(const db::Cursor &row, const CellOptions &o, const CellIndex &index)
{
    return cellsOf(row, o, index);
}

namespace {

// QString::compare ignoring case, with the common all-ASCII texts compared here
// without the general case folding; the first non-ASCII character before a
// difference hands the whole comparison to Qt, so the order is Qt's own.
int compareIgnoringCase(const QString &x, const QString &y)
{
    const qsizetype n = std::min(x.size(), y.size());
    const QChar *a = x.constData();
    const QChar *b = y.constData();
    // Characters equal as they are are equal ignoring case too, whatever they
    // are: the common start (a list's dates share most of theirs) is passed
    // over four at a time.
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 p;
        quint64 q;
        std::memcpy(&p, a + i, sizeof p);
        std::memcpy(&q, b + i, sizeof q);
        if (p != q) {
            break;
        }
    }
    for (; i < n; ++i) {
        char16_t p = a[i].unicode();
        char16_t q = b[i].unicode();
        if (p >= 0x80 || q >= 0x80) {
            return x.compare(y, Qt::CaseInsensitive);
        }
        if (p >= u'A' && p <= u'Z') {
            p = char16_t(p + (u'a' - u'A'));
        }
        if (q >= u'A' && q <= u'Z') {
            q = char16_t(q + (u'a' - u'A'));
        }
        if (p != q) {
            return p < q ? -1 : 1;
        }
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

} // namespace

std::vector<qsizetype> sortOrder(const QList<QStringList> &lines, int column, bool descending)
{
    // Whether each line's text is blank, found once rather than at every comparison,
    // and its first four characters folded to lower case, when they are ASCII, as
    // one number that orders as they do (shorter texts filled with zeros): most
    // comparisons of a long list end there.
    struct Key
    {
        bool blank;
        bool hasHead;
        quint64 head;
        qsizetype line;
        const QString *text;
    };
    const auto headOf = [](const QString &text, quint64 &head) {
        head = 0;
        for (qsizetype i = 0; i < 4; ++i) {
            char16_t c = i < text.size() ? text.at(i).unicode() : 0;
            if (c >= 0x80) {
                return false;
            }
            if (c >= u'A' && c <= u'Z') {
                c = char16_t(c + (u'a' - u'A'));
            }
            head = (head << 16) | c;
        }
        return true;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &text = lines.at(i).at(column);
        quint64 head = 0;
        const bool hasHead = headOf(text, head);
        keys.push_back({text.trimmed().isEmpty(), hasHead, head, i, &text});
    }
    const auto compare = [](const Key &a, const Key &b) {
        if (a.blank != b.blank) {
            return a.blank ? -1 : 1;
        }
        // Heads that differ differ where the full comparison below first finds
        // a difference, all before it being ASCII; equal heads decide nothing.
        if (a.hasHead && b.hasHead && a.head != b.head) {
            return a.head < b.head ? -1 : 1;
        }
        const QString &x = *a.text;
        const QString &y = *b.text;
        if (const int c = compareIgnoringCase(x, y); c != 0) {
            return c;
        }
        return x.compare(y, Qt::CaseSensitive);
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        const int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    });
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const Key &k : keys) {
        order.push_back(k.line);
    }
    return order;
}

void sortLines(QList<QStringList> &lines, int column, bool descending)
{
    QList<QStringList> sorted;
    sorted.reserve(lines.size());
    for (const qsizetype i : sortOrder(lines, column, descending)) {
        sorted.append(std::move(lines[i]));
    }
    lines = std::move(sorted);
}

} // namespace worklist
