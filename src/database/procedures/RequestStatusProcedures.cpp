#include "database/procedures/RequestStatusProcedures.h"

#include "database/procedures/SectionTables.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The request tables of a section type (each once); the shared table for a
// section without a table of its own.
QStringList requestTablesOfType(db::Connection &c, qint64 gtype)
{
    QStringList tables;
    for (const auto &row : c.select(u"SELECT RequestTableName FROM radiology.tbRadiologyRevenues"
                                    u" WHERE Gtype = ?"_s,
                                    {gtype})) {
        const QString name = row[u"RequestTableName"_s].toText().trimmed();
        const QString table = name.isEmpty() ? u"radiology.tbrequestmaster"_s
                                             : radiologyTable(c, name, u"sp_saveProcedureExam"_s);
        if (!tables.contains(table, Qt::CaseInsensitive)) {
            tables.append(table);
        }
    }
    return tables;
}

// Radiology..sp_saveProcedureExam (request number, section type, hospital
// number, flag, employee, employee): stamps the procedure of the request with
// the server clock. Flag 1 starts it (once: a second start keeps the first
// time); flag 0 ends a started procedure that has no end yet. The request's own
// row carries the same times (ExamStart, ExamEnd), which the worklist shows as
// an exam under way.
db::Rows saveProcedureExam(db::Connection &c, const db::Args &a)
{
    const QString requestNum = a[0].toText();
    const qint64 gtype = a[1].toInt();
    const QString hospNum = a[2].toText();
    const bool start = a[3].toInt() == 1;
    const QString employee = a[4].toText();
    const QDateTime now = c.serverDateTime();
    if (start) {
        const int added = c.execute(
            u"INSERT INTO radiology.tbRadioDateofProcedureDone (RequestNum, DeptID, HospNum,"
            u" StartDate, StartedBy) SELECT ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM"
            u" radiology.tbRadioDateofProcedureDone WHERE RequestNum = ? AND DeptID = ?)"_s,
            {requestNum, gtype, hospNum, now, employee, requestNum, gtype});
        if (added > 0) {
            for (const auto &t : requestTablesOfType(c, gtype)) {
                c.execute(u"UPDATE "_s + t
                              + u" SET ExamStart = ?, ExamEnd = NULL"
                                u" WHERE RequestNum = ?"_s,
                          {now, requestNum});
            }
        }
        return {};
    }
    const int ended = c.execute(u"UPDATE radiology.tbRadioDateofProcedureDone"
                                u" SET DateandTime = ?, EndedBy = ?"
                                u" WHERE RequestNum = ? AND DeptID = ? AND DateandTime IS NULL"_s,
                                {now, employee, requestNum, gtype});
    if (ended > 0) {
        for (const auto &t : requestTablesOfType(c, gtype)) {
            c.execute(u"UPDATE "_s + t + u" SET ExamEnd = ? WHERE RequestNum = ?"_s,
                      {now, requestNum});
        }
    }
    return {};
}

// Radiology..sp_saveDateandtimeofProcedure (request number, section type,
// hospital number, end, start): stores the typed times of the request's
// procedure, replacing earlier ones; the request's row carries them too.
db::Rows saveDateandtimeofProcedure(db::Connection &c, const db::Args &a)
{
    const QString requestNum = a[0].toText();
    const qint64 gtype = a[1].toInt();
    const QString hospNum = a[2].toText();
    const QVariant end = a.raw(3);
    const QVariant start = a.raw(4);
    const int changed = c.execute(u"UPDATE radiology.tbRadioDateofProcedureDone"
                                  u" SET HospNum = ?, StartDate = ?, DateandTime = ?"
                                  u" WHERE RequestNum = ? AND DeptID = ?"_s,
                                  {hospNum, start, end, requestNum, gtype});
    if (changed == 0) {
        c.execute(u"INSERT INTO radiology.tbRadioDateofProcedureDone (RequestNum, DeptID, HospNum,"
                  u" StartDate, DateandTime) VALUES (?, ?, ?, ?, ?)"_s,
                  {requestNum, gtype, hospNum, start, end});
    }
    for (const auto &t : requestTablesOfType(c, gtype)) {
        c.execute(u"UPDATE "_s + t + u" SET ExamStart = ?, ExamEnd = ? WHERE RequestNum = ?"_s,
                  {start, end, requestNum});
    }
    return {};
}

// Radiology..spRadio_CaseNum (revenue code, exam code): the next case number of
// the section's X-ray, CT or ultrasound table (AccessNum): one above the highest
// number given there, "1" for the first. Case numbers run per section, whatever
// the exam; a number typed with other characters than digits is passed over.
// No row for any other section.
db::Rows caseNum(db::Connection &c, const db::Args &a)
{
    const QString revenueID = a[0].toText();
    QString table;
    if (revenueID == u"XR"_s) {
        table = u"radiology.tbXRRequest"_s;
    } else if (revenueID == u"CT"_s) {
        table = u"radiology.tbCTRequest"_s;
    } else if (revenueID == u"US"_s) {
        table = u"radiology.tbULRequest"_s;
    } else {
        return {};
    }
    qint64 highest = 0;
    db::Cursor rows = c.query(u"SELECT AccessNum FROM "_s + table + u" WHERE AccessNum <> ''"_s);
    while (rows.next()) {
        bool ok = false;
        const QString text = rows.text(0).trimmed();
        const qint64 n = text.toLongLong(&ok);
        if (ok && n > highest && !text.startsWith(u'+') && !text.startsWith(u'-')) {
            highest = n;
        }
    }
    return c.select(u"SELECT ? AS AccessNum"_s, {QString::number(highest + 1)});
}

// RADIOLOGY..spRadio_RequestFormDiag (hospital number, media, creatinine, EKG,
// oximeter, particular, relevant, precaution, contact number): the patient's
// request-form diagnosis, kept on the patient's CT requests (which the panel
// reads), and the contact number as the patient's telephone. Apostrophes are
// stored as back-ticks.
db::Rows requestFormDiag(db::Connection &c, const db::Args &a)
{
    const auto stored = [&](int i) {
        QString t = a[i].toText();
        return t.replace(u'\'', u'`');
    };
    const QString hospNum = a[0].toText();
    c.execute(
        u"UPDATE radiology.tbCTRequest SET Media = ?, Creatinine = ?, EKG = ?,"
        u" Oximeter = ?, Particular = ?, Relevant = ?, Precaution = ? WHERE HospNum = ?"_s,
        {stored(1), stored(2), stored(3), stored(4), stored(5), stored(6), stored(7), hospNum});
    c.execute(u"UPDATE patient_data.tbMaster SET TelNum = ? WHERE HospNum = ?"_s,
              {stored(8), hospNum});
    return {};
}

} // namespace

void registerRequestStatusProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"Radiology..sp_saveProcedureExam"_s,
                 {db::textParam(u"@RequestNum"_s),
                  db::integerParam(u"@DeptID"_s),
                  db::textParam(u"@HospNum"_s),
                  db::integerParam(u"@Flag"_s),
                  db::textParam(u"@UserID"_s),
                  db::textParam(u"@UserID2"_s)},
                 saveProcedureExam);
    registry.add(u"Radiology..sp_saveDateandtimeofProcedure"_s,
                 {db::textParam(u"@RequestNum"_s),
                  db::integerParam(u"@DeptID"_s),
                  db::textParam(u"@HospNum"_s),
                  db::dateTimeParam(u"@DateandTime"_s),
                  db::dateTimeParam(u"@StartDate"_s)},
                 saveDateandtimeofProcedure);
    registry.add(u"Radiology..spRadio_CaseNum"_s,
                 {db::textParam(u"@RevenueID"_s), db::textParam(u"@ItemID"_s)},
                 caseNum);
    registry.add(u"RADIOLOGY..spRadio_RequestFormDiag"_s,
                 {db::textParam(u"@HospNum"_s),
                  db::textParam(u"@Media"_s),
                  db::textParam(u"@Creatinine"_s),
                  db::textParam(u"@EKG"_s),
                  db::textParam(u"@Oximeter"_s),
                  db::textParam(u"@Particular"_s),
                  db::textParam(u"@Relevant"_s),
                  db::textParam(u"@Precaution"_s),
                  db::textParam(u"@ContactNum"_s)},
                 requestFormDiag);
}

} // namespace database
