/*
 * Turns the values of an out-patient save into stored-procedure calls, returned as Statement
 * values and not executed here. The arguments are positional, so the order of a list is what ties
 * it to its procedure. An absent film count or queue number is sent as an empty text to hold its
 * place, while the technologist's values go at the very end, where leaving them off shifts
 * nothing. The functions share no state, so the order in which the statements run is up to the
 * caller.
 */
#include "requests/outpatient/OutPatientStatements.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace OutPatientStatements {

namespace {

// The second member of Statement stays empty for the calls built here. The argument list is taken
// by value and moved on, so both a braced list and a named one can be passed.
Statement call(const char16_t *procedure, QVariantList args)
{
    return {QString::fromUtf16(procedure), QString(), std::move(args)};
}

QString flag(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

} // namespace

// The empty result still has all its elements, so the film positions are sent as empty texts and
// the arguments after them keep their places.
Films filmArguments(const QString &sectionForm, bool servesWardOrSchedule, const Films &counts)
{
    if (sectionForm == u"XRAY"_s && !servesWardOrSchedule) {
        return counts;
    }
    return {};
}

Statement cashUpdate(const QString &orNumber, const QString &code, const QString &revenueID)
{
    return call(u"RADIOLOGY..spRadio_CashUpdate", {orNumber, code, revenueID});
}

// The count is 10 leading values, 7 films, 5 values from the ward column to the reference, 7
// diagnosis texts and 8 closing ones, 37 in all; the technologist's tail makes it 41. A value
// added or dropped in the middle would move the later ones to the wrong parameters.
Statement saveOutCharge(const OutCharge &a)
{
    QVariantList args = {a.gtype,
                         a.idNum,
                         a.code,
                         a.quantity,
                         amountText(a.amount),
                         a.hospNum,
                         a.doctorCode,
                         a.actingEmployee,
                         a.slip,
                         a.room};
    for (const auto &film : a.films) {
        args.append(film);
    }
    args += QVariantList{
        a.wardColumn, a.doctorName, QString::number(a.portable), a.kind, a.reference.trimmed()};
    for (const auto &text : a.diagnosis) {
        args.append(text);
    }
    // The same stat number fills two neighbouring positions. Without a queue number an empty text
    // is sent, so the technologist's tail still starts at position 38.
    args += QVariantList{withBackticks(a.reason),
                         withBackticks(a.history),
                         QString::number(a.stat),
                         QString::number(a.stat),
                         a.readerCode,
                         u"0"_s,
                         flag(a.emailCharge),
                         a.queue.value_or(QString())};
    // Positions 38 to 40 go empty and the technologist is the 41st argument. The test is for
    // presence, not for text, so an empty code that is set still sends the tail.
    if (a.radTechCode) {
        args += QVariantList{QString(), QString(), QString(), *a.radTechCode};
    }
    return call(u"RADIOLOGY..spRadio_SaveOutCharge", args);
}

// The amount is a number and gets its two decimals here, unlike the fee of doctorCharge1, which is
// text and goes out exactly as the caller gives it.
Statement doctorCharge(const QString &slip,
                       const QString &idNum,
                       const QString &code,
                       double amount,
                       const QString &actingEmployee,
                       const QString &kind)
{
    return call(u"RADIOLOGY..spRadio_DoctorCharge",
                {u"O"_s, slip, idNum, code, amountText(amount), actingEmployee, kind});
}

Statement doctorCharge1(const QString &slip,
                        const QString &idNum,
                        const QString &feeDoctorCode,
                        const QString &fee,
                        const QString &signedInEmployee,
                        const QString &hospNum,
                        const QString &accountNum,
                        const QString &examRequestNum)
{
    return call(u"RADIOLOGY..spRadio_DoctorCharge1",
                {u"O"_s,
                 slip,
                 idNum,
                 feeDoctorCode,
                 fee,
                 signedInEmployee,
                 hospNum,
                 accountNum,
                 examRequestNum});
}

Statement cashCommunication(const QString &orNumber, const QString &revenueID)
{
    return call(u"RADIOLOGY..Radio_UpdateCashCommunicationFile", {orNumber.trimmed(), revenueID});
}

Statement fileNumber(const QString &revenueID,
                     const QString &fileNumber,
                     const QString &hospNum,
                     const QString &lastName,
                     const QString &firstName,
                     const QString &middleName)
{
    return call(
        u"RADIOLOGY..spRadio_FileNumUpdate",
        {revenueID, fileNumber.trimmed(), hospNum.trimmed(), lastName, firstName, middleName});
}

Statement auditLog(const QString &actingEmployee,
                   const QString &sectionForm,
                   bool savePrint,
                   const QString &hospNum,
                   const QString &idNum)
{
    // Save/Print for hospital number 100 and visit 200 gives "SAVE/PRINT OPD REQUEST; HOSPNUM:100;
    // IDNUM:200".
    const QString action
        = (savePrint ? u"SAVE/PRINT OPD REQUEST; HOSPNUM:"_s : u"SAVE OPD REQUEST; HOSPNUM:"_s)
          + hospNum + u"; IDNUM:"_s + idNum;
    return call(u"BUILD_FILE..spBuild_LogUserUpdate", {actingEmployee, sectionForm, action});
}

} // namespace OutPatientStatements

namespace OutPatientStatements {

// 14 leading values, 7 films and 9 closing ones make 30. Unlike in saveOutCharge, the reason and
// history are only trimmed, and apostrophes in them are not replaced here.
Statement assessmentEntry(const AssessmentLine &a)
{
    QVariantList args = {a.gtype,
                         a.patientName,
                         a.serverDate,
                         a.department,
                         a.code,
                         a.quantity,
                         amountText(a.amount),
                         a.actingEmployee,
                         a.assessmentNum,
                         a.idNum.trimmed(),
                         a.hospNum.trimmed(),
                         a.doctorCode,
                         a.doctorName,
                         a.revenueID};
    for (const auto &film : a.films) {
        args.append(film);
    }
    args += QVariantList{a.reason.trimmed(),
                         a.history.trimmed(),
                         u"0"_s,
                         u"0"_s,
                         a.remarks,
                         a.readerCode,
                         u"0"_s,
                         a.emailCharge ? u"1"_s : u"0"_s,
                         a.queue.value_or(QString())};
    // One empty value goes before the technologist here, against three in saveOutCharge, so the
    // two tails are not interchangeable.
    if (a.radTechID) {
        args += QVariantList{QString(), *a.radTechID};
    }
    return call(u"RADIOLOGY..spRadio_AssessmentEntry", args);
}

Statement saveDiscount(const QString &idNum,
                       const QString &hospNum,
                       const QString &discountType,
                       const QString &revenueID,
                       const QString &slip,
                       const QString &amount,
                       const QString &employee,
                       const QString &requestNum)
{
    return call(u"RADIOLOGY..spRadio_SaveDiscount",
                {idNum, hospNum, discountType, revenueID, slip, amount, employee, requestNum});
}

// The fee goes out as a line of its own: department "MD", the reader's code in the place of the
// exam code, quantity 1 and the fee as the amount. The hospital number comes before the visit, the
// reverse of assessmentEntry, and the reader's code and fee are repeated at the end.
Statement assessmentEntryDoctor(const AssessmentLine &a,
                                const QString &readerFee,
                                const QString &signedInEmployee)
{
    return call(u"RADIOLOGY..spRadio_AssessmentEntryDoctor",
                {a.gtype,
                 a.patientName,
                 a.serverDate,
                 u"MD"_s,
                 a.readerCode,
                 u"1"_s,
                 readerFee,
                 signedInEmployee,
                 a.assessmentNum,
                 a.hospNum.trimmed(),
                 a.idNum.trimmed(),
                 a.doctorCode,
                 withBackticks(a.doctorName),
                 a.readerCode,
                 readerFee});
}

Statement auditAssessment(const QString &actingEmployee,
                          const QString &sectionForm,
                          const QString &hospNum)
{
    // The explicit QString makes the joined text a real string before it enters the variant list,
    // even where Qt's + yields a string builder.
    return call(u"BUILD_FILE..spBuild_LogUserUpdate",
                {actingEmployee, sectionForm, QString(u"ASSESSMENT ENTRY; HOSPNUM:"_s + hospNum)});
}

} // namespace OutPatientStatements
