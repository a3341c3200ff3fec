/*
 * Builds the procedure calls of an in-patient save and checks whether a charge slip's number is
 * taken. The builders touch no database: each returns a Statement with the procedure's name and
 * its arguments, left for the caller to run. Arguments are matched by position, so their order
 * must not change and an optional one can only stand at the end. CheckChargeSlip differs in that
 * it queries at once on the connection it is given.
 */
#include "requests/inpatient/InPatientStatements.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace InPatientStatements {

using ChargeStatements::amountText;
using ChargeStatements::withBackticks;

Statement saveInCharge(const InCharge &a)
{
    // The fixed entries are 11 before the films, 6 between films and diagnosis and 5 after them,
    // 22 in all. The films and diagnosis texts make up the rest, so a change in the size of either
    // shifts what follows it.
    QVariantList args = {a.gtype,
                         a.idNum.trimmed(),
                         a.code,
                         a.description,
                         a.quantity,
                         amountText(a.amount),
                         a.hospNum.trimmed(),
                         a.doctorCode.trimmed(),
                         a.room.trimmed(),
                         a.actingEmployee,
                         a.slip};
    for (const auto &film : a.films) {
        args.append(film);
    }
    // The department is sent twice in this group, on either side of the portable mark, and the
    // STAT mark twice further down. Each copy holds its own position, so neither can be dropped as
    // a repeat.
    args += QVariantList{a.classification,
                         a.doctorName.trimmed(),
                         a.department,
                         QString::number(a.portable),
                         a.department,
                         a.wardRequestNum.trimmed()};
    for (const auto &text : a.diagnosis) {
        args.append(text);
    }
    args += QVariantList{withBackticks(a.reason),
                         withBackticks(a.history),
                         QString::number(a.stat),
                         QString::number(a.stat),
                         a.readerCode};
    if (a.radTechCode) {
        // Added last, so the positions of the arguments before it are the same with or without a
        // technologist.
        args += QVariantList{u"N"_s, *a.radTechCode};
    }
    return {u"RADIOLOGY..spRadio_SaveInCharge"_s, QString(), args};
}

Statement doctorCharge(const QString &slip,
                       const QString &idNum,
                       const QString &doctorCode,
                       const QString &amount,
                       const QString &employee,
                       const std::optional<QString> &department)
{
    QVariantList args = {u"I"_s, slip, idNum, doctorCode, amount, employee};
    // Without a department the argument is left out, not sent empty: the call then has six
    // arguments instead of seven.
    if (department) {
        args.append(*department);
    }
    return {u"RADIOLOGY..spRadio_DoctorCharge"_s, QString(), args};
}

Statement examFeeCharge(const QString &slip,
                        const QString &idNum,
                        const QString &doctorCode,
                        const QString &amount,
                        const QString &employee,
                        const QString &examRequestNum)
{
    // The empty text holds the department's place, seventh, so that the exam's request number
    // arrives as the eighth argument.
    return {u"RADIOLOGY..spRadio_DoctorCharge"_s,
            QString(),
            {u"I"_s, slip, idNum, doctorCode, amount, employee, QString(), examRequestNum}};
}

Statement auditLog(const QString &actingEmployee,
                   const QString &sectionForm,
                   bool savePrint,
                   const QString &hospNum,
                   const QString &idNum)
{
    const QString action = (savePrint ? u"SAVE/PRINT IPD REQUEST; HOSPNUM:"_s
                                      : u"SAVE IN-PATIENT REQUEST; HOSPNUM:"_s)
                           + hospNum + u"; IDNUM:"_s + idNum;
    return {
        u"BUILD_FILE..spBuild_LogUserUpdate"_s, QString(), {actingEmployee, sectionForm, action}};
}

bool CheckChargeSlip(db::Connection &c, const QString &slip)
{
    // The procedure takes no argument and returns a list, so the search is made here. An empty
    // list means the number is free.
    const QString wanted = slip.trimmed();
    for (const db::Row &row : c.call(u"RADIOLOGY..spRadio_CheckCSlip"_s, {})) {
        if (row[u"RefNum"_s].toText() == wanted) {
            return false;
        }
    }
    return true;
}

} // namespace InPatientStatements
