/*
 * Turns the data of a late-charge line into a stored-procedure statement, without touching the
 * database itself. Each builder returns the procedure's name, an empty string and a list of
 * values. The values carry no names, so their order is the contract with the procedure, and the
 * builders differ in order as well as in trimming.
 */
#include "requests/receivables/LateChargeStatements.h"

using namespace Qt::StringLiterals;

namespace LateChargeStatements {

namespace {

// Keeps a slot for an empty count too, so the values that follow the films never shift.
QVariantList filmValues(const Films &films)
{
    QVariantList values;
    for (const QString &count : films) {
        values.append(count);
    }
    return values;
}

} // namespace

Statement saveInCharge(const ExamCharge &a)
{
    QVariantList args = {a.gtype,
                         a.idNum.trimmed(),
                         a.code,
                         a.description,
                         a.quantity,
                         ChargeStatements::amountText(a.amount),
                         a.hospNum.trimmed(),
                         a.doctorCode.trimmed(),
                         a.room.trimmed(),
                         a.actingEmployee,
                         a.slip};
    // 11 values so far, 7 films and the 5 below make the 23 of the in-patient procedure.
    args += filmValues(a.films);
    args += QVariantList{
        QString(), a.doctorName, QString(), QString::number(a.portable), a.department};
    return {u"RADIOLOGY..spRadio_SaveInCharge"_s, QString(), args};
}

Statement saveOutCharge(const ExamCharge &a)
{
    QVariantList args = {a.gtype,
                         a.idNum,
                         a.code,
                         a.quantity,
                         ChargeStatements::amountText(a.amount),
                         a.hospNum,
                         a.doctorCode,
                         a.actingEmployee,
                         a.slip,
                         a.room};
    // 10 values, 7 films and 4 more make 21; the description and one of the empty values of the
    // in-patient list have no place here.
    args += filmValues(a.films);
    args += QVariantList{QString(), a.doctorName, QString::number(a.portable), a.department};
    return {u"RADIOLOGY..spRadio_SaveOutCharge"_s, QString(), args};
}

Statement saveRequestOnly(const SupplyRequest &a)
{
    QVariantList args = {a.revenueID,
                         a.hospNum,
                         a.idNum,
                         a.code,
                         a.doctorCode,
                         a.quantity,
                         ChargeStatements::amountText(a.amount),
                         a.room,
                         a.slip,
                         a.department,
                         a.signedInEmployee};
    // Blank texts are appended as well: 11 values, 7 texts and the 2 fixed ones below must come to
    // 20.
    for (const QString &text : a.diagnosis) {
        args.append(text);
    }
    // Not STAT, routine priority.
    args += QVariantList{u"0"_s, u"Routine"_s};
    return {u"RADIOLOGY..spRadio_SaveRequestOnly"_s, QString(), args};
}

Statement updateReceivableOtherInfo(const QString &idNum)
{
    return {u"Billing..sp_Pars_UpdateReceivableOtherInfo"_s, QString(), {idNum.trimmed(), u"0"_s}};
}

} // namespace LateChargeStatements
