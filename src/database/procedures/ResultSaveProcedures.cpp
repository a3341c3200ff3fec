#include "database/procedures/ResultSaveProcedures.h"

#include "database/procedures/ResultInquiryProcedures.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

QVariant textOrNull(const db::Value &v)
{
    const QString t = v.toText().trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// A request date as the result window shows it (month/day/year, with or without
// a 24-hour time); null when it is empty or no date.
QVariant shownDate(const db::Value &v)
{
    const QString t = v.toText().trimmed();
    for (const auto &format : {u"MM/dd/yyyy HH:mm:ss"_s, u"MM/dd/yyyy"_s}) {
        const QDateTime d = QDateTime::fromString(t, format);
        if (d.isValid()) {
            return d;
        }
    }
    return QVariant(QMetaType(QMetaType::QDateTime));
}

// The result status of the request row ('Y' drafted, 'V' verified) follows its
// result, so the worklist finds it by status.
void markRequest(db::Connection &c,
                 const ResultSection &s,
                 const QString &requestNum,
                 const QString &status)
{
    c.execute(u"UPDATE "_s + s.requestTable + u" SET Status = ? WHERE "_s + s.whereKey(),
              QVariantList{status} + s.keyArgs(requestNum));
}

// RADIOLOGY..spRadio_SaveResult (34 values): the first result of a request. A
// verifier (position 25) verifies it at the server time (26). Refused when the
// request has a result already: a re-save goes through spRadio_SaveRetrieve.
db::Rows saveResult(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfType(c, int(a[0].toInt()), u"spRadio_SaveResult"_s);
    const QString requestNum = a[3].toText().trimmed();
    if (c.first(u"SELECT 1 FROM "_s + s.resultTable + u" WHERE "_s + s.whereKey(),
                s.keyArgs(requestNum))) {
        throw db::Error(ris::kErrRaised,
                        u"spRadio_SaveResult"_s,
                        u"The result of request "_s + requestNum + u" is saved already."_s);
    }
    const QString verifier = a[24].toText().trimmed();
    const QVariant now = a[25].variant();
    c.execute(
        u"INSERT INTO "_s + s.resultTable
            + u" (RequestNum, RevenueID, HospNum, IdNum, ItemCode, TransDate, ResultDate,"
              u" DoctorID, RadCode, Interpretation, RoomID, TranscribedByID, EditedBy, FileNum,"
              u" ControlNum, Examination, CoRadiologist1, Remarks, ExamDate, VerifyByID,"
              u" VerifyDate, CoRadiologist2, CoRadiologist3, ResultCode, Equipment, RadTechID,"
              u" InterpretationText, NumCase, EditCount, Status, SaveStamp, SavedAt)"
              u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
              u" ?, ?, ?, ?, 0, ?, 1, ?)"_s,
        {requestNum,
         s.revenueID,
         a[1].toText().trimmed(),
         a[2].toText().trimmed(),
         a[4].toText().trimmed(),
         shownDate(a[5]),
         a.raw(6),
         textOrNull(a[7]),
         textOrNull(a[8]),
         a[9].toText(),
         a[10].toText().trimmed(),
         a[11].toText().trimmed(),
         a[11].toText().trimmed(),
         a[17].toText().trimmed(),
         a[18].toText().trimmed(),
         a[20].toText(),
         textOrNull(a[21]),
         a[22].toText(),
         a.raw(23),
         textOrNull(a[24]),
         verifier.isEmpty() ? QVariant(QMetaType(QMetaType::QDateTime)) : now,
         textOrNull(a[26]),
         textOrNull(a[27]),
         a[28].toText(),
         a[29].toText(),
         textOrNull(a[31]),
         a[32].toText(),
         a[33].toText(),
         verifier.isEmpty() ? u"Y"_s : u"V"_s,
         now});
    markRequest(c, s, requestNum, verifier.isEmpty() ? u"Y"_s : u"V"_s);
    return {};
}

// RADIOLOGY..spRadio_SaveRetrieve (19 values): a saved result written again. A
// verifier (position 11) verifies it at the server time (12); without one the
// result keeps the verification it has. PreInterpret keeps the text before this
// save (position 15). Refused for a request without a saved result.
db::Rows saveRetrieve(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfType(c, int(a[0].toInt()), u"spRadio_SaveRetrieve"_s);
    const QString requestNum = a[1].toText().trimmed();
    const QString verifier = a[10].toText().trimmed();
    const QVariant now = a[11].variant();
    QVariantList values{textOrNull(a[2]),
                        textOrNull(a[3]),
                        a[4].toText(),
                        a[5].toText(),
                        textOrNull(a[6]),
                        a.raw(7),
                        a.raw(8),
                        a[9].toText().trimmed()};
    QString verification;
    if (!verifier.isEmpty()) {
        verification = u" VerifyByID = ?, VerifyDate = ?, Status = 'V',"_s;
        values << verifier << now;
    }
    values << textOrNull(a[12]) << textOrNull(a[13]) << a[14].toText() << a[15].toText()
           << textOrNull(a[16]) << a[17].toText() << a[18].toText() << now;
    const int changed = c.execute(
        u"UPDATE "_s + s.resultTable
            + u" SET RadCode = ?, DoctorID = ?, Interpretation = ?, Remarks = ?,"
              u" CoRadiologist1 = ?, ResultDate = ?, ExamDate = ?, EditedBy = ?,"_s
            + verification
            + u" CoRadiologist2 = ?, CoRadiologist3 = ?, PreInterpret = ?, ResultCode = ?,"
              u" RadTechID = ?, InterpretationText = ?, NumCase = ?,"
              u" SaveStamp = SaveStamp + 1, SavedAt = ? WHERE "_s
            + s.whereKey(),
        values + s.keyArgs(requestNum));
    if (changed == 0) {
        throw db::Error(ris::kErrRaised,
                        u"spRadio_SaveRetrieve"_s,
                        u"Request "_s + requestNum + u" has no saved result."_s);
    }
    if (!verifier.isEmpty()) {
        markRequest(c, s, requestNum, u"V"_s);
    }
    return {};
}

// RADIOLOGY..spRadio_SaveVersion (17 values): the next version of the result in
// the section's version table: the text being replaced (position 5) with the
// plain text the result row holds, the reader, resident and requesting doctor
// who stand with that text in the row (a re-save may name others; the version
// keeps those of its own text), the verification that text carried (the row's
// verifier and date; the ones passed when the row has none), the reason (6),
// its category flags (16) and other category (17).
db::Rows saveVersion(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfType(c, int(a[0].toInt()), u"spRadio_SaveVersion"_s);
    const QString requestNum = a[1].toText().trimmed();
    const auto row = c.first(u"SELECT InterpretationText, VerifyByID, VerifyDate, Remarks, RadCode,"
                             u" CoRadiologist1, DoctorID FROM "_s
                                 + s.resultTable + u" WHERE "_s + s.whereKey(),
                             s.keyArgs(requestNum));
    if (!row) {
        throw db::Error(ris::kErrRaised,
                        u"spRadio_SaveVersion"_s,
                        u"Request "_s + requestNum + u" has no saved result."_s);
    }
    const qint64 version = c.scalar(u"SELECT COALESCE(MAX(Version), 0) + 1 FROM "_s + s.historyTable
                                        + u" WHERE RequestNum = ? AND RevenueID = ?"_s,
                                    {requestNum, s.revenueID})
                               .toInt();
    const bool verified = !(*row)[u"VerifyByID"_s].toText().trimmed().isEmpty();
    c.execute(u"INSERT INTO "_s + s.historyTable
                  + u" (RequestNum, RevenueID, Version, VerifyDate, Interpretation,"
                    u" InterpretationText, Remarks, RadCode, RadCode2, DoctorID, Reason,"
                    u" ReasonCategory, OtherCategory, VerifybyID, Verifier1, Verifier2, ResultCode,"
                    u" SavedBy, SavedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                    u" ?, ?, ?)"_s,
              {requestNum,
               s.revenueID,
               version,
               verified ? (*row)[u"VerifyDate"_s].variant() : a.raw(11),
               a[4].toText(),
               (*row)[u"InterpretationText"_s].variant(),
               (*row)[u"Remarks"_s].variant(),
               textOrNull((*row)[u"RadCode"_s]),
               textOrNull((*row)[u"CoRadiologist1"_s]),
               textOrNull((*row)[u"DoctorID"_s]),
               a[5].toText(),
               a[15].toText(),
               a[16].toText(),
               verified ? (*row)[u"VerifyByID"_s].variant() : textOrNull(a[10]),
               a[13].toText(),
               a[14].toText(),
               a[12].toText(),
               a[9].toText().trimmed(),
               c.serverDateTime()});
    return {};
}

// Radiology..spRadio_UpdateFileNumber (hospital number, file number, section
// type, request number): the saved result's file number and the patient's file
// number in the section.
db::Rows updateFileNumber(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfType(c, int(a[2].toInt()), u"spRadio_UpdateFileNumber"_s);
    const QString hospNum = a[0].toText().trimmed();
    const QString fileNum = a[1].toText().trimmed();
    c.execute(u"UPDATE "_s + s.resultTable + u" SET FileNum = ? WHERE "_s + s.whereKey(),
              QVariantList{fileNum} + s.keyArgs(a[3].toText().trimmed()));
    c.execute(u"INSERT INTO radiology.tbRadioFileNumbers (RevenueID, FileNum, HospNum, UpdateDate)"
              u" VALUES (?, ?, ?, ?) ON CONFLICT (RevenueID, HospNum) DO UPDATE SET"
              u" FileNum = excluded.FileNum, UpdateDate = excluded.UpdateDate"_s,
              {s.revenueID, fileNum, hospNum, c.serverDateTime()});
    return {};
}

std::vector<db::Param> textParams(const QString &prefix, int count)
{
    std::vector<db::Param> params;
    for (int i = 1; i <= count; ++i) {
        params.push_back(db::textParam(prefix + QString::number(i)));
    }
    return params;
}

} // namespace

void registerResultSaveProcedures(db::ProcedureRegistry &registry)
{
    // Dates travel as dates: result, exam and server times.
    auto first = textParams(u"@Value"_s, 34);
    first[0] = db::integerParam(u"@GType"_s);
    for (const int i : {6, 23, 25}) {
        first[i] = db::dateTimeParam(first[i].name);
    }
    registry.add(u"RADIOLOGY..spRadio_SaveResult"_s, first, saveResult);

    auto again = textParams(u"@Value"_s, 19);
    again[0] = db::integerParam(u"@GType"_s);
    for (const int i : {7, 8, 11}) {
        again[i] = db::dateTimeParam(again[i].name);
    }
    registry.add(u"RADIOLOGY..spRadio_SaveRetrieve"_s, again, saveRetrieve);

    auto version = textParams(u"@Value"_s, 17);
    version[0] = db::integerParam(u"@GType"_s);
    for (const int i : {7, 8, 11}) {
        version[i] = db::dateTimeParam(version[i].name);
    }
    registry.add(u"RADIOLOGY..spRadio_SaveVersion"_s, version, saveVersion);

    registry.add(u"Radiology..spRadio_UpdateFileNumber"_s,
                 {db::textParam(u"@HospNum"_s),
                  db::textParam(u"@FileNum"_s),
                  db::integerParam(u"@GType"_s),
                  db::textParam(u"@RequestNum"_s)},
                 updateFileNumber);
}

} // namespace database
