/*
 * Assigns people, classes and releases to records the fixture has already written, and answers
 * what was assigned. Two constant tables hold the definition: employees by code, and staff by
 * request number. The constructor and the accessors read the same tables, so what a test expects
 * and what the database holds come from one place. The constructor mostly updates existing rows,
 * so ReportData must have written its records on the connection first. The fixture is kept by
 * reference for name lookups and must outlive the object.
 */
#include "support/ReportDataStaff.h"

#include "platform/db/Connection.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

struct Employee
{
    const char16_t *code, *last, *first;
};
// TECH1 to TECH3 are written by ReportData.
const Employee kEmployees[] = {
    {u"CLERK1", u"RAMOS", u"RITA"},
    {u"TYPIST1", u"SORIANO", u"LEA"},
    {u"TECH1", u"BAUTISTA", u"NOEL"},
    {u"TECH2", u"CRUZ", u"IRENE"},
    {u"TECH3", u"DIAZ", u"PAULO"},
};

// Per request: receptionist, resident, typist, classification.
struct Staff
{
    const char16_t *num, *receptionist, *resident, *typist, *classification;
};
// An empty text means the request has nobody in that role, or no classification. A request with no
// row here takes the fallback its accessor passes to field().
const Staff kStaff[] = {
    {u"XR0001", u"CLERK1", u"DR3", u"TYPIST1", u"A"},
    {u"XR0002", u"CLERK1", u"", u"TYPIST1", u"B"},
    {u"XR0003", u"TECH1", u"DR3", u"CLERK1", u"A"},
    {u"XR0004", u"TECH1", u"", u"", u"B"},
    {u"XR0005", u"TECH1", u"", u"", u""},
    {u"XR0006", u"TECH1", u"", u"", u""},
    {u"CT0001", u"CLERK1", u"DR2", u"TYPIST1", u"C"},
    {u"CT0002", u"TECH1", u"", u"", u""},
    {u"CT0003", u"TECH1", u"", u"TYPIST1", u""},
};

const Staff *staffOf(const QString &requestNum)
{
    for (const Staff &s : kStaff) {
        if (requestNum == QStringView(s.num)) {
            return &s;
        }
    }
    return nullptr;
}

// The fallback applies only when the request has no row in kStaff. An empty text in a row is kept:
// XR0004 has an empty typist, while XR0007, which has no row, gets CLERK1 as receptionist.
QString field(const QString &requestNum, const char16_t *Staff::*member, const char16_t *otherwise)
{
    const Staff *s = staffOf(requestNum);
    return QString::fromUtf16(s ? s->*member : otherwise);
}

const QHash<QString, QString> &patientClasses()
{
    static const QHash<QString, QString> classes{
        {u"H001"_s, u"P"_s}, {u"H002"_s, u"S"_s}, {u"H004"_s, u"S"_s}, {u"H006"_s, u"P"_s}};
    return classes;
}

// R1 has tables of its own; the other sections put their code in the name, so "CT" with "Request"
// gives radiology.tbCTRequest. The name is joined into the SQL text because a table name cannot be
// a bound value.
QString sectionTable(const QString &revenueId, const QString &kind)
{
    if (revenueId == u"R1"_s) {
        return kind == u"Request"_s ? u"radiology.tbrequestmaster"_s : u"radiology.tbResultMaster"_s;
    }
    return u"radiology.tb"_s + revenueId + kind;
}

} // namespace

ReportStaff::ReportStaff(db::Connection &c, const ReportData &data)
    : m_data(data)
{
    for (const ReportRequest &r : data.requests()) {
        if (r.requestNum == u"XR0001"_s || r.requestNum == u"CT0001"_s) {
            m_releases << ReportRelease{r.requestNum,
                                        r.requestNum == u"XR0001"_s ? u"CLERK1"_s : u"TYPIST1"_s,
                                        r.releasedDate};
        }
    }
    // A verified result released on the last minute of the range.
    m_releases << ReportRelease{u"XR0002"_s, u"CLERK1"_s,
                                QDateTime(ReportData::lastDay(), QTime(23, 59))};

    db::Transaction tx(c);
    for (const Employee &e : kEmployees) {
        // Codes that ReportData has already written are removed first, so each ends with one row
        // under the name given here.
        c.execute(u"DELETE FROM password.tbPasswordMain WHERE EmployeeID = ?"_s,
                  {QString::fromUtf16(e.code)});
        c.execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                  u" VALUES (?, ?, ?)"_s,
                  {QString::fromUtf16(e.code), QString::fromUtf16(e.last),
                   QString::fromUtf16(e.first)});
    }
    for (const ReportRequest &r : data.requests()) {
        const QString classification = classificationOf(r);
        c.execute(u"UPDATE "_s + sectionTable(r.revenueId, u"Request"_s)
                      + u" SET UserID = ?, MSSClassification = ? WHERE RequestNum = ?"_s,
                  {receptionistOf(r),
                   classification.isEmpty() ? QVariant() : QVariant(classification),
                   r.requestNum});
        if (hasResult(r)) {
            const QString resident = residentOf(r);
            // Clears any release already on the result, so that after the next loop only the
            // requests in m_releases are released. Run after that loop, this would wipe them.
            c.execute(u"UPDATE "_s + sectionTable(r.revenueId, u"Result"_s)
                          + u" SET CoRadiologist1 = ?, TranscribedByID = ?, isReleased = '0',"
                            u" ReleasedDate = NULL, ReleasedBy = NULL WHERE RequestNum = ?"_s,
                      {resident.isEmpty() ? QVariant() : QVariant(resident), typistOf(r),
                       r.requestNum});
        }
    }
    for (const ReportRelease &release : m_releases) {
        // A release does not hold its section, so the request is looked up to find the result
        // table.
        for (const ReportRequest &r : data.requests()) {
            if (r.requestNum == release.requestNum) {
                c.execute(u"UPDATE "_s + sectionTable(r.revenueId, u"Result"_s)
                              + u" SET isReleased = '1', ReleasedBy = ?, ReleasedDate = ?"
                                u" WHERE RequestNum = ?"_s,
                          {release.by, release.when, r.requestNum});
            }
        }
    }
    for (const ReportPatient &p : data.patients()) {
        const QString cls = patientClassOf(p);
        const QString table = p.kind == u"I"_s ? u"patient_data.tbPatient"_s
                                               : u"patient_data.tbOutPatient"_s;
        c.execute(u"UPDATE "_s + table + u" SET PatientClass = ? WHERE IDNum = ?"_s,
                  {cls.isEmpty() ? QVariant() : QVariant(cls), p.visit});
    }
    tx.commit();
}

bool ReportStaff::hasResult(const ReportRequest &r)
{
    // Also decides which requests get the result update in the constructor: a cancelled one (X)
    // and those of R1 are skipped.
    return r.status != u"X"_s && r.revenueId != u"R1"_s;
}

QString ReportStaff::receptionistOf(const ReportRequest &r) const
{
    return field(r.requestNum, &Staff::receptionist, u"CLERK1");
}

QString ReportStaff::residentOf(const ReportRequest &r) const
{
    return field(r.requestNum, &Staff::resident, u"");
}

QString ReportStaff::typistOf(const ReportRequest &r) const
{
    return hasResult(r) ? field(r.requestNum, &Staff::typist, u"") : QString();
}

QString ReportStaff::classificationOf(const ReportRequest &r) const
{
    return field(r.requestNum, &Staff::classification, u"");
}

QString ReportStaff::patientClassOf(const ReportPatient &p) const
{
    return patientClasses().value(p.hospNum);
}

QString ReportStaff::nameOf(const QString &code) const
{
    // Employees are tried before doctors, and an unknown code comes back unchanged. CLERK1 gives
    // "RAMOS, RITA".
    for (const Employee &e : kEmployees) {
        if (code == QStringView(e.code)) {
            return QString::fromUtf16(e.last) + u", "_s + QString::fromUtf16(e.first);
        }
    }
    const ReportDoctor *d = m_data.doctor(code);
    return d ? d->name() : code;
}

} // namespace testsupport
