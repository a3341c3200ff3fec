#include "database/procedures/RequestDoctorProcedures.h"

#include "database/procedures/SectionTables.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace database {

namespace {

const QString kRequestDoctorProcedure = u"spRadioChangeRequestDoctor"_s;

[[noreturn]] void refuseChange(const QString &message)
{
    throw db::Error(ris::kErrRaised, kRequestDoctorProcedure, message);
}

// The section's own request table, or the shared tbrequestmaster for a section
// without one; checked against the schema.
QString sectionRequestTable(db::Connection &c, const QString &revenueID)
{
    const auto row = c.first(u"SELECT RequestTableName FROM radiology.tbRadiologyRevenues"
                             u" WHERE RevenueID = ?"_s,
                             {revenueID});
    if (!row) {
        refuseChange(u"There is no section "_s + revenueID + u'.');
    }
    QString table = (*row)[u"RequestTableName"_s].toText().trimmed();
    if (table.isEmpty()) {
        table = u"tbrequestmaster"_s;
    }
    return radiologyTable(c, table, kRequestDoctorProcedure);
}

// The open (not cancelled) requests of the slip in the section.
const QString kSlipCondition
    = u" WHERE RefNum = ? AND RevenueID = ? AND COALESCE(swfin, '') <> 'C'"_s;

// Mode '2': the first request of the slip: the patient as the request names
// him, the day it was made and its requesting doctor (the typed name, else the
// master's name of its code). No row when the section has no open request of
// that number.
db::Rows
findRequest(db::Connection &c, const QString &table, const QString &slip, const QString &revenueID)
{
    return c.select(
        u"SELECT TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' '"
        u" || COALESCE(MiddleName, '')) AS PatientName, TransDate,"
        u" COALESCE(NULLIF(RequestDoctorName, ''), fn_GetDoctorsName(RequestDoctorCode))"
        u" AS DoctorName FROM "_s
            + table + kSlipCondition + u" ORDER BY RequestNum LIMIT 1"_s,
        {slip, revenueID});
}

// Mode '1': every open request of the slip in the section, and the cash
// assessment lines of the slip's patient that the section served under that
// number (the lines that carry the requesting doctor), take the new doctor.
// A master code is stored with the master's name of the doctor; the code 0
// with the typed name. Refused, changing nothing, for a code the master does
// not hold, for the code 0 without a name, and when the section has no open
// request of the number.
void changeDoctor(db::Connection &c,
                  const QString &table,
                  const QString &slip,
                  const QString &revenueID,
                  const QString &code,
                  const QString &typedName)
{
    QString doctorID;
    QString doctorName;
    if (isTypedDoctorCode(code)) {
        if (typedName.isEmpty()) {
            refuseChange(u"The requesting doctor's name is empty."_s);
        }
        doctorID = u"0"_s;
        doctorName = typedName;
    } else {
        const auto doctor = c.first(u"SELECT DoctorID, fn_GetDoctorsName(DoctorID) AS DoctorName"
                                    u" FROM build_file.tbCoDoctor WHERE DoctorID = ?"_s,
                                    {code});
        if (!doctor) {
            refuseChange(u"There is no doctor "_s + code + u" in the doctor master."_s);
        }
        doctorID = (*doctor)[u"DoctorID"_s].toText();
        doctorName = (*doctor)[u"DoctorName"_s].toText();
    }
    const qsizetype changed
        = c.select(u"UPDATE "_s + table + u" SET RequestDoctorCode = ?, RequestDoctorName = ?"_s
                       + kSlipCondition + u" RETURNING RequestNum"_s,
                   {doctorID, doctorName, slip, revenueID})
              .size();
    if (changed == 0) {
        refuseChange(u"The section has no open request of the number "_s + slip + u'.');
    }
    c.execute(u"UPDATE billing.tbCashAssessment SET DoctorID = ?, DoctorName = ?"
              u" WHERE (ORNumber = ? OR RefNum = ?) AND SectionID = ?"
              u" AND HospNum IN (SELECT HospNum FROM "_s
                  + table + kSlipCondition + u")"_s,
              {doctorID, doctorName, slip, slip, revenueID, slip, revenueID});
}

// RADIOLOGY..spRadioChangeRequestDoctor (charge slip or O.R. number, section,
// mode[, doctor code, typed doctor name]): mode '2' finds the request, mode
// '1' changes its requesting doctor (see findRequest and changeDoctor). The
// caller runs mode '1' in its transaction with the audit row.
db::Rows changeRequestDoctor(db::Connection &c, const db::Args &a)
{
    const QString slip = a[0].toText().trimmed();
    const QString revenueID = a[1].toText().trimmed();
    const QString mode = a[2].toText().trimmed();
    if (mode != u"1"_s && mode != u"2"_s) {
        refuseChange(u"Unknown mode of spRadioChangeRequestDoctor: "_s + mode);
    }
    const QString table = sectionRequestTable(c, revenueID);
    if (mode == u"2"_s) {
        return findRequest(c, table, slip, revenueID);
    }
    changeDoctor(c, table, slip, revenueID, a[3].toText().trimmed(), a[4].toText().trimmed());
    return {};
}

} // namespace

bool isTypedDoctorCode(const QString &code)
{
    static const QRegularExpression kZero(u"^[+-]?(0+(\\.0*)?|\\.0+)$"_s);
    return kZero.match(code.trimmed()).hasMatch();
}

void registerRequestDoctorProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadioChangeRequestDoctor"_s,
                 {db::textParam(u"@RefNum"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@Mode"_s),
                  db::optionalParam(db::textParam(u"@DoctorID"_s), QString()),
                  db::optionalParam(db::textParam(u"@DoctorName"_s), QString())},
                 changeRequestDoctor);
}

} // namespace database
