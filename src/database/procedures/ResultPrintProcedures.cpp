#include "database/procedures/ResultPrintProcedures.h"

#include "database/ResultPageParts.h"
#include "database/RtfValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace database {

namespace {

const char16_t *const kAlignmentColumns[] = {
    u"DLeftMargin", u"DTopMargin",     u"DRightMargin", u"DBottomMargin", u"BodyLeftMargin",
    u"BodyTopMargin", u"BodyRightMargin", u"BodyBottomMargin", u"HTop",       u"HP1Top",
    u"HP1Right",    u"HP2Top",         u"HP2Left",      u"HP2Right",      u"HPL1Top",
    u"HPL1Bottom",  u"HPL1Left",       u"HPL1Right",    u"HPL2Top",       u"HPL2Left",
    u"HPL2Right",   u"F1Top",          u"F1bottom",     u"F2Top",         u"F2Right",
    u"F3Top",       u"F3Left",         u"F4Top",        u"F4Bottom",      u"F5Top",
    u"F6Top",
};

// "Name, Title" as the print row keeps it: "Name|Title". A line that already
// holds "|" (a name and position) is kept; one without ", " is a name alone.
QString signatureValue(const QString &line)
{
    if (line.contains(u'|')) {
        return line;
    }
    const qsizetype at = line.lastIndexOf(u", "_s);
    if (at < 0) {
        return line.isEmpty() ? QString() : line + u'|';
    }
    return line.left(at) + u'|' + line.mid(at + 2);
}

QDateTime parseDateTime(const QString &text, const QString &format)
{
    const QDateTime at = QDateTime::fromString(text.trimmed(), format);
    return at;
}

// RADIOLOGY..spRadio_ResultPrint (patient name, hospital number, requesting
// doctor, exam, civil status, age, sex, admission number, request number, room,
// exam date "MM/dd/yyyy HH:mm:ss", result RTF, first radiologist line, address,
// telephone, film file number, control number, employee code, second
// radiologist line, remarks, version number, verifier's doctor id, third and
// fourth radiologist lines, section, request date "MM/dd/yyyy", equipment,
// classification[, case number]): adds the user's print row. Radiologist keeps
// the first line as "name|title"; Verifier is the verifier doctor's name and
// title, when a verifier id is given, and then ResultDate is the result's
// verification date, so an unverified result prints as a draft. The patient's
// birth date and type come from the request.
db::Rows resultPrint(db::Connection &c, const db::Args &a)
{
    const QString requestNum = a[8].toText();
    const QString revenueId = a[24].toText();
    const QString verifierId = a[21].toText().trimmed();

    QVariant birthDate;
    QVariant patientType;
    if (auto req = c.first(u"SELECT Birthdate, PatientType FROM radiology.tbRadiologyRequests"
                           u" WHERE RequestNum = ? ORDER BY CASE WHEN RevenueID = ? THEN 0 ELSE 1 END"
                           u" LIMIT 1"_s,
                           {requestNum, revenueId})) {
        const QDate born = (*req)[u"Birthdate"_s].toDate();
        birthDate = born.isValid() ? QVariant(born.toString(u"MM/dd/yyyy"_s)) : QVariant(QString());
        patientType = (*req)[u"PatientType"_s].toText();
    }

    QVariant verifier;
    QVariant resultDate = QVariant(QMetaType(QMetaType::QDateTime));
    if (!verifierId.isEmpty()) {
        auto doctor = c.first(u"SELECT LastName, FirstName, MiddleName, Title FROM build_file.tbCoDoctor"
                              u" WHERE DoctorID = ?"_s,
                              {verifierId});
        if (doctor) {
            QString name = (*doctor)[u"FirstName"_s].toText().trimmed();
            const QString middle = (*doctor)[u"MiddleName"_s].toText().trimmed();
            if (!middle.isEmpty()) {
                name += u' ' + middle.left(1) + u'.';
            }
            name += u' ' + (*doctor)[u"LastName"_s].toText().trimmed();
            QString title = (*doctor)[u"Title"_s].toText().trimmed();
            if (title.isEmpty()) {
                title = u"M.D."_s;
            }
            verifier = QString(name.trimmed() + u'|' + title);
        } else {
            verifier = QString(verifierId + u'|');
        }
        if (auto result = c.first(u"SELECT VerifyDate, ResultDate FROM radiology.tbRadiologyResults"
                                  u" WHERE RequestNum = ? ORDER BY CASE WHEN RevenueID = ? THEN 0 ELSE 1 END"
                                  u" LIMIT 1"_s,
                                  {requestNum, revenueId})) {
            QDateTime at = (*result)[u"VerifyDate"_s].toDateTime();
            if (!at.isValid()) {
                at = (*result)[u"ResultDate"_s].toDateTime();
            }
            if (at.isValid()) {
                resultDate = at;
            }
        }
    }

    const QDateTime examDate = parseDateTime(a[10].toText(), u"MM/dd/yyyy HH:mm:ss"_s);
    const QDateTime transDate = parseDateTime(a[25].toText(), u"MM/dd/yyyy"_s);
    const QVariant noDate = QVariant(QMetaType(QMetaType::QDateTime));
    c.execute(
        u"INSERT INTO radiology.tbRadioResult (PatientName, HOSPNUM, Doctor, Examination,"
        u" CivilStatus, Age, Sex, AdmNum, CTNum, RoomNo, ExamDate, Interpretation, Radiologist,"
        u" Address, TelNum, FileNum, ControlNum, UserID, Radiologist2, Remarks, VersionNum,"
        u" Verifier, Radiologist3, Radiologist4, RevenueID, TransDate, Equipment, Classification,"
        u" numCase, ResultDate, BirthDate, Transplant, PrintedAt)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
        u" ?, ?, ?, ?, ?, ?)"_s,
        {a[0].toText(),
         a[1].toText(),
         a[2].toText(),
         a[3].toText(),
         a[4].toText(),
         a[5].toText(),
         a[6].toText(),
         a[7].toText(),
         requestNum,
         a[9].toText(),
         examDate.isValid() ? QVariant(examDate) : noDate,
         a[11].toText(),
         signatureValue(a[12].toText()),
         a[13].toText().left(60),
         a[14].toText(),
         a[15].toText(),
         a[16].toText(),
         a[17].toText(),
         a[18].toText(),
         a[19].toText(),
         a[20].toText(),
         verifier,
         a[22].toText(),
         a[23].toText(),
         revenueId,
         transDate.isValid() ? QVariant(transDate) : noDate,
         a[26].toText(),
         a[27].toText(),
         a[28].isNull() ? QVariant() : QVariant(a[28].toText()),
         resultDate,
         birthDate,
         patientType,
         c.serverDateTime()});
    return {};
}

// Radiology..spRadio_PrintResultAlignment (mode '0' preview or '1' printer,
// section, request number): the 31 offsets that place the parts of the page;
// the request's own row when it has one, else the section's.
db::Rows printResultAlignment(db::Connection &c, const db::Args &a)
{
    QString columns;
    for (const char16_t *name : kAlignmentColumns) {
        columns += (columns.isEmpty() ? u""_s : u", "_s) + QString::fromUtf16(name);
    }
    return c.select(u"SELECT "_s + columns
                        + u" FROM radiology.tbRadioPrintAlignment WHERE Mode = ? AND RevenueID = ?"
                          u" AND (RequestNum = ? OR RequestNum = '')"
                          u" ORDER BY CASE WHEN RequestNum = '' THEN 1 ELSE 0 END LIMIT 1"_s,
                    {a[0].toText().trimmed(), a[1].toText(), a[2].toText()});
}

// The print row's value for a <<Field>> of a template, as the page shows it:
// a column, or the name or title part of Radiologist or Verifier
// (RadiologistName, RadiologistTitle, VerifierName, VerifierTitle).
QString templateValue(const db::Row &row, const QString &field)
{
    for (const QString &signer : {u"Radiologist"_s, u"Verifier"_s}) {
        for (const QString &part : {u"Name"_s, u"Title"_s}) {
            if (field.compare(signer + part, Qt::CaseInsensitive) == 0) {
                const QStringList parts = row[signer].toText().split(u'|');
                const int i = part == u"Name"_s ? 0 : 1;
                return i < parts.size() ? parts[i] : QString();
            }
        }
    }
    if (!row.has(field)) {
        return {};
    }
    const db::Value v = row[field];
    const QVariant &raw = v.variant();
    if (!v.isNull() && (raw.typeId() == QMetaType::QDateTime || field.endsWith(u"Date"_s, Qt::CaseInsensitive))) {
        const QDateTime at = v.toDateTime();
        if (at.isValid()) {
            return field.compare(u"ExamDate"_s, Qt::CaseInsensitive) == 0
                           || field.compare(u"TransDate"_s, Qt::CaseInsensitive) == 0
                       ? at.toString(u"MM/dd/yyyy"_s)
                       : at.toString(u"MM/dd/yyyy hh:mm AP"_s);
        }
    }
    return v.toText();
}

// Radiology..spRadio_PrintResultTemplate (request number, hospital number, user,
// 'True' to print or 'False' to preview): the user's print row poured into the
// section's page templates, each field escaped, and the result body. A template
// without an end-of-report part (Footer1) or draft notice (Footer5) gets the
// standard one for the row's result date. No row without a print row or
// without a template of the row's section.
db::Rows printResultTemplate(db::Connection &c, const db::Args &a)
{
    const auto printRow = c.first(u"SELECT * FROM radiology.tbRadioResult"
                                  u" WHERE CTNum = ? AND HOSPNUM = ? AND UserID = ?"
                                  u" ORDER BY PrintID DESC LIMIT 1"_s,
                                  {a[0].toText(), a[1].toText(), a[2].toText()});
    if (!printRow) {
        return {};
    }
    const QString forPrint = a[3].toText().trimmed().compare(u"True"_s, Qt::CaseInsensitive) == 0
                                 ? u"True"_s
                                 : u"False"_s;
    const auto tpl = c.first(u"SELECT Header, Footer1, Footer2, Footer3, Footer4, Footer5, Footer6,"
                             u" Header2, Header3 FROM radiology.tbRadioPrintTemplate"
                             u" WHERE RevenueID = ? AND (ForPrint = ? OR ForPrint = '')"
                             u" ORDER BY CASE WHEN ForPrint = '' THEN 1 ELSE 0 END LIMIT 1"_s,
                             {(*printRow)[u"RevenueID"_s].toText(), forPrint});
    if (!tpl) {
        return {};
    }
    const QString resultDate = (*printRow)[u"ResultDate"_s].isNull() ? QString() : templateValue(*printRow, u"ResultDate"_s);
    static const QRegularExpression field(u"<<([A-Za-z0-9_]+)>>"_s);
    QStringList names;
    QVariantList values;
    for (int i = 0; i < tpl->count(); ++i) {
        const QString text = (*tpl)[i].toText();
        QString out;
        qsizetype from = 0;
        for (auto it = field.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out += text.mid(from, m.capturedStart() - from);
            out += ResultPrinting::rtfValue(ResultPrinting::fromStored(templateValue(*printRow, m.captured(1))));
            from = m.capturedEnd();
        }
        out += text.mid(from);
        const QString name = tpl->name(i);
        if (out.isEmpty() && name.compare(u"Footer1"_s, Qt::CaseInsensitive) == 0) {
            out = ResultPrinting::Footer_EndOfReport(resultDate);
        } else if (out.isEmpty() && name.compare(u"Footer5"_s, Qt::CaseInsensitive) == 0) {
            out = ResultPrinting::Footer_DraftNotice(resultDate);
        }
        names << name;
        values << out;
    }
    names << u"Interpretation"_s;
    values << (*printRow)[u"Interpretation"_s].toText();
    db::RowsBuilder rows(names);
    rows.add(values);
    return rows.rows();
}

} // namespace

void registerResultPrintProcedures(db::ProcedureRegistry &registry)
{
    std::vector<db::Param> printParams;
    const char16_t *const printNames[] = {
        u"@PatientName", u"@HospNum",    u"@Doctor",       u"@Examination", u"@CivilStatus",
        u"@Age",         u"@Sex",        u"@AdmNum",       u"@CTNum",       u"@RoomNo",
        u"@ExamDate",    u"@Interpretation", u"@Radiologist", u"@Address",  u"@TelNum",
        u"@FileNum",     u"@ControlNum", u"@UserID",       u"@Radiologist2", u"@Remarks",
        u"@VersionNum",  u"@Verifier",   u"@Radiologist3", u"@Radiologist4", u"@RevenueID",
        u"@TransDate",   u"@Equipment",  u"@Classification",
    };
    for (const char16_t *name : printNames) {
        printParams.push_back(db::textParam(QString::fromUtf16(name)));
    }
    printParams.push_back(db::optionalParam(db::textParam(u"@NumCase"_s)));
    registry.add(u"RADIOLOGY..spRadio_ResultPrint"_s, printParams, resultPrint);
    registry.add(u"Radiology..spRadio_PrintResultAlignment"_s,
                 {db::textParam(u"@Mode"_s), db::textParam(u"@RevenueID"_s), db::textParam(u"@RequestNum"_s)},
                 printResultAlignment);
    registry.add(u"Radiology..spRadio_PrintResultTemplate"_s,
                 {db::textParam(u"@RequestNum"_s),
                  db::textParam(u"@HospNum"_s),
                  db::textParam(u"@UserID"_s),
                  db::textParam(u"@ForPrint"_s)},
                 printResultTemplate);
}

} // namespace database
