/*
 * Registers, loads and updates walk-ins, and works out their ages. Both saves run alike: the texts
 * are measured against the master's columns before a transaction opens, then the row and its audit
 * row are written and committed together, so an early exit or a throw before the commit leaves
 * neither. An update also needs the record as loadWalkIn gave it, since it compares that with the
 * stored row to notice a change made by someone else in between.
 */
#include "requests/cash/WalkInData.h"

#include "database/Schema.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "reports/ReportDates.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace cash {

int ageInYears(const QDate &birth, const QDate &today)
{
    int years = today.year() - birth.year();
    // Born 02/29/2004, the year difference on 02/28/2024 is 20, but day 28 comes before 29, so the
    // age is 19; it becomes 20 on 02/29.
    if (today.month() < birth.month()
        || (today.month() == birth.month() && today.day() < birth.day())) {
        --years;
    }
    // A birth date after today would otherwise give a negative age.
    return std::max(years, 0);
}

std::optional<QDate> readBirthDate(const QString &text)
{
    return reports::readDate(text.trimmed());
}

namespace {

void writeAudit(db::Connection &c,
                const QString &actingEmployee,
                const QString &sectionForm,
                const QString &text)
{
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {actingEmployee, sectionForm, text});
}

// A missing date goes to the procedure as a null, not as an invalid date.
QVariant dateOrNull(const std::optional<QDate> &date)
{
    return date ? QVariant(*date) : QVariant();
}

// A text longer than the master's column is refused by its box's caption:
// the names, the age, house and street, barangay, and the extra ones given.
void refuseOverlongWalkIn(db::Connection &c,
                          const QString &procedure,
                          const QStringList &namesAndAge,
                          const QString &houseStreet,
                          const QString &barangay,
                          const QList<database::SizedText> &more = {})
{
    // namesAndAge is read by position: last name, first name, middle name, age. In another order a
    // text would be measured against the wrong column and refused under the wrong caption. value()
    // reads a missing entry as empty.
    QList<database::SizedText> texts{{u"LastName"_s, namesAndAge.value(0), u"Last Name"_s},
                                     {u"FirstName"_s, namesAndAge.value(1), u"First Name"_s},
                                     {u"MiddleName"_s, namesAndAge.value(2), u"Middle Name"_s},
                                     {u"Age"_s, namesAndAge.value(3), u"Age"_s},
                                     {u"Address1"_s, houseStreet, u"House No./Street"_s},
                                     {u"Address2"_s, barangay, u"Barangay"_s}};
    database::refuseOverlongTexts(
        c, procedure, u"patient_data"_s, u"tbCashPatient"_s, texts + more);
}

} // namespace

QString registerWalkIn(db::Connection &c,
                       const NewWalkIn &w,
                       const QString &actingEmployee,
                       const QString &sectionForm)
{
    // Checked before the number is taken, so a refusal does not touch the counter.
    refuseOverlongWalkIn(c,
                         u"spRadio_AddCashPatient"_s,
                         {w.lastName, w.firstName, w.middleName, w.age},
                         w.houseStreet,
                         w.barangay);
    db::Transaction tx(c);
    // Taken inside the transaction, so a failed insert or audit gives the number back.
    const QString number = database::takeWalkInNumber(c);
    c.call(u"RADIOLOGY..spRadio_AddCashPatient"_s,
           {number,
            w.lastName,
            w.firstName,
            w.middleName,
            w.houseStreet,
            w.barangay,
            w.addressCode,
            w.birthDate,
            w.civilStatus,
            w.age,
            w.sex});
    writeAudit(c, actingEmployee, sectionForm, u"SAVE WALK-IN MASTERFILE; WALKINNUM:"_s + number);
    tx.commit();
    return number;
}

std::optional<WalkInRecord> loadWalkIn(db::Connection &c, const QString &hospNum)
{
    const db::Rows rows = c.call(u"PATIENT_DATA..spGlobal_LoadWalkIn"_s, {hospNum});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const db::Row &r = rows.first();
    WalkInRecord w;
    w.hospNum = r[u"HospNum"_s].toText();
    w.lastName = r[u"LastName"_s].toText();
    w.firstName = r[u"FirstName"_s].toText();
    w.middleName = r[u"MiddleName"_s].toText();
    // A null stays an empty optional. An invalid QDate in its place would not equal an empty one
    // in updateWalkIn's comparison.
    if (!r[u"BirthDate"_s].isNull()) {
        w.birthDate = r[u"BirthDate"_s].toDate();
    }
    w.age = r[u"Age"_s].toText();
    w.sex = r[u"Sex"_s].toText();
    w.civilStatus = r[u"CivilStatusId"_s].toText();
    w.address1 = r[u"Address1"_s].toText();
    w.address2 = r[u"Address2"_s].toText();
    w.address3 = r[u"Address3"_s].toText();
    w.zipCode = r[u"ZipCode"_s].toText();
    return w;
}

std::optional<QString> updateWalkIn(db::Connection &c,
                                    const WalkInRecord &loaded,
                                    const WalkInRecord &w,
                                    const QString &actingEmployee,
                                    const QString &sectionForm)
{
    refuseOverlongWalkIn(c,
                         u"spGlobal_UpdateWalkIn"_s,
                         {w.lastName, w.firstName, w.middleName, w.age},
                         w.address1,
                         w.address2,
                         {{u"ZipCode"_s, w.zipCode, u"Zip Code"_s}});
    db::Transaction tx(c);
    // Writing the row to itself first holds it until the save ends, so the
    // comparison below sees what the save would overwrite.
    c.execute(u"UPDATE patient_data.tbCashPatient SET HospNum = HospNum WHERE HospNum = ?"_s,
              {w.hospNum.trimmed()});
    // loaded must be the unedited record: every field of WalkInRecord is compared, also address3,
    // which the save does not write. With no stored row there is nothing to compare, and the
    // procedure call below is reached.
    if (const auto stored = loadWalkIn(c, w.hospNum); stored && !(*stored == loaded)) {
        // UpdatedBy is not part of WalkInRecord, so it is read on its own, while the row is still
        // held; the name then belongs to the change just found.
        const QString by = c.scalar(u"SELECT UpdatedBy FROM patient_data.tbCashPatient"
                                    u" WHERE HospNum = ?"_s,
                                    {w.hospNum.trimmed()})
                               .toText()
                               .trimmed();
        return by.isEmpty() ? u"another user"_s : by;
    }
    c.call(u"PATIENT_DATA..spGlobal_UpdateWalkIn"_s,
           {w.hospNum,
            w.lastName,
            w.firstName,
            w.middleName,
            dateOrNull(w.birthDate),
            w.age,
            w.sex,
            w.civilStatus,
            w.address1,
            w.address2,
            w.zipCode});
    // This name is what a later save reads when it finds the row changed. The time is the
    // server's, so workstation clocks do not matter.
    c.execute(u"UPDATE patient_data.tbCashPatient SET UpdatedBy = ?, UpdatedAt = ?"
              u" WHERE HospNum = ?"_s,
              {actingEmployee, c.serverDateTime(), w.hospNum.trimmed()});
    writeAudit(
        c, actingEmployee, sectionForm, u"SAVE EDITED WALK-IN DATA; WALKINNUM:"_s + w.hospNum);
    tx.commit();
    return std::nullopt;
}

} // namespace cash
