/*
 * Answers single questions about doctors, visits and exams, with one request to the database per
 * call. Every look-up has two overloads: the one without a connection gets the program's from
 * appDb() and hands over to the other, which does the work. Answers are return values, except for
 * the message CheckOldAccounts shows and the shared gServerDateTime. Errors are caught only in
 * GetDoctorTitle, which logs them and falls back to its usual title.
 */
#include "data/DoctorLookups.h"

#include "database/SectionTables.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"

#include <optional>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(doctorLookups, RIS_DOCTOR_LOOKUP_VALUES)

namespace ModFunc {

namespace {

// The first row's field as text (a null as empty); empty without a row.
QString firstText(const db::Rows &rows, const QString &field)
{
    return rows.isEmpty() ? QString() : rows.first()[field].toText();
}

// The last character decides: "10234" is an admission, "10234B" an out-patient visit. An empty
// number counts as out-patient, and the test keeps back() from being called on it.
bool isInPatientNumber(const QString &IdNum)
{
    return !IdNum.isEmpty() && IdNum.back().isDigit();
}

} // namespace

QString GetDoctorTitle(db::Connection &c, const QString &DoctorID)
{
    try {
        const auto row
            = c.first(u"SELECT Title FROM build_file.tbCoDoctor WHERE DoctorID = ?"_s, {DoctorID});
        // An unknown doctor and an empty title both become an empty text here, so one test below
        // covers them.
        const QString title = row ? (*row)[u"Title"_s].toText() : QString();
        return title.isEmpty() ? u"M.D."_s : title;
    } catch (const std::exception &e) {
        // A title that cannot be read prints as the common one.
        qWarning("A doctor's title could not be read: %s", e.what());
        return u"M.D."_s;
    }
}

QString GetDoctorTitle(const QString &DoctorID)
{
    // This second try is needed because appDb() runs before the other overload's own try is
    // entered.
    try {
        return GetDoctorTitle(appDb(), DoctorID);
    } catch (const std::exception &e) {
        qWarning("A doctor's title could not be read: %s", e.what());
        return u"M.D."_s;
    }
}

QString GetDoctorSpecialization(db::Connection &c, const QString &DoctorID)
{
    const auto rows = c.call(u"Radiology..spDoctor_Specialization"_s, {DoctorID});
    if (rows.isEmpty()) {
        return {};
    }
    // The separator is there even when one of the fields is empty, so a found doctor never gives
    // an empty text.
    return rows.first()[u"Doctor"_s].toText() + u'|' + rows.first()[u"Position"_s].toText();
}

QString GetDoctorSpecialization(const QString &DoctorID)
{
    return GetDoctorSpecialization(appDb(), DoctorID);
}

QString GetDoctorName(db::Connection &c, const QString &DoctorID)
{
    return c.scalar(u"SELECT fn_GetDoctorsName(?) AS DocName"_s, {DoctorID}).toText();
}

QString GetDoctorName(const QString &DoctorID)
{
    return GetDoctorName(appDb(), DoctorID);
}

bool DoctorExists(db::Connection &c, const QString &DoctorID)
{
    return !c.select(u"SELECT DoctorID FROM build_file.tbCoDoctor WHERE DoctorID = ?"_s, {DoctorID})
                .isEmpty();
}

bool DoctorExists(const QString &DoctorID)
{
    return DoctorExists(appDb(), DoctorID);
}

QString GetAttendingDoctor(db::Connection &c, const QString &IdNum)
{
    // Two rows under one number would be a fault of the other module's data:
    // no doctor is guessed then.
    const auto rows
        = isInPatientNumber(IdNum)
              ? c.select(
                  u"SELECT COALESCE(AttendingDR1, '') AS DoctorID FROM patient_data.tbPatient"
                  u" WHERE IDNum = ? LIMIT 2"_s,
                  {IdNum})
              : c.select(u"SELECT COALESCE(DoctorID1, '') AS DoctorID"
                         u" FROM patient_data.tbOutPatient WHERE IDNum = ? LIMIT 2"_s,
                         {IdNum});
    // Two rows are enough to tell a unique number from a repeated one, hence the LIMIT 2 in both
    // statements.
    return rows.size() == 1 ? rows.first()[u"DoctorID"_s].toText() : QString();
}

QString GetAttendingDoctor(const QString &IdNum)
{
    return GetAttendingDoctor(appDb(), IdNum);
}

QString GetExecutivePackage(db::Connection &c, const QString &IdNum)
{
    return firstText(c.call(u"Build_File..sp_Build_GetExecutivePackage"_s, {IdNum}), u"Package"_s);
}

QString GetExecutivePackage(const QString &IdNum)
{
    return GetExecutivePackage(appDb(), IdNum);
}

bool CheckSectionID(db::Connection &c, const QString &ExamCode)
{
    // Without a row the text is empty, which differs from "H", so an unknown exam gives false.
    return firstText(c.call(u"Radiology..spRadio_CheckSectionID"_s, {ExamCode}), u"SectionID"_s)
           == u"H"_s;
}

bool CheckSectionID(const QString &ExamCode)
{
    return CheckSectionID(appDb(), ExamCode);
}

QString GetPatientClass(db::Connection &c, const QString &IdNum)
{
    return firstText(c.call(u"RADIOLOGY..spRadio_CheckPatientClass"_s, {IdNum.trimmed()}),
                     u"PatientClass"_s);
}

QString GetPatientClass(const QString &IdNum)
{
    return GetPatientClass(appDb(), IdNum);
}

void CheckOldAccounts(db::Connection &c, const QString &IdNum)
{
    const auto rows = c.call(u"PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"_s, {IdNum});
    if (rows.isEmpty()) {
        return;
    }
    QString amount = rows.first()[u"Amount"_s].toText();
    // Any returned row leads to the message, whatever its amount; an empty amount is shown as 0.
    if (amount.isEmpty()) {
        amount = u"0"_s;
    }
    forms::MsgBox(
        u"The patient has unpaid bill of "_s + amount, forms::vbInformation, u"Message"_s);
}

void CheckOldAccounts(const QString &IdNum)
{
    CheckOldAccounts(appDb(), IdNum);
}

bool IsOPDChargeRate(db::Connection &c, const QString &IdNum)
{
    // One row of type "A" in any place decides: "B" then "A" gives false, and no rows at all give
    // true.
    for (const auto &r : c.call(u"PATIENT_DATA..sp_Get_OPD_Classification"_s, {IdNum})) {
        if (r[u"RateType"_s].toText() == u"A"_s) {
            return false;
        }
    }
    return true;
}

bool IsOPDChargeRate(const QString &IdNum)
{
    return IsOPDChargeRate(appDb(), IdNum);
}


QString
GetInterpretationEquipment(db::Connection &c, const QString &Code, const QString &SectionCode)
{
    // The table name has to be joined into the text because only values can be bound; the code
    // itself is bound.
    const auto row = c.first(u"SELECT Equipment FROM "_s + InterpretationTable(SectionCode)
                                 + u" WHERE code = ?"_s,
                             {Code});
    return row ? (*row)[u"Equipment"_s].toText() : QString();
}

QString GetInterpretationEquipment(const QString &Code, const QString &SectionCode)
{
    return GetInterpretationEquipment(appDb(), Code, SectionCode);
}

void LoadServerDateTime(db::Connection &c)
{
    // If reading the clock throws, the assignment does not happen and the earlier time stays.
    gServerDateTime = c.serverDateTime();
}

void LoadServerDateTime()
{
    LoadServerDateTime(appDb());
}

} // namespace ModFunc
