// The walk-in master: a walk-in's age, the registration of a new walk-in under
// the next walk-in number, and the update of a walk-in's record, each save with
// its audit row in one transaction.
#pragma once

#include "requests/chargeentry/EntryControls.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace cash {

// The age in whole years on the day: a birthday not yet reached this year does
// not count (born 12/31/2000, on 01/01/2024 the age is 23). Never below 0.
int ageInYears(const QDate &birth, const QDate &today);

// The birth date a box holds: "mm/dd/yyyy", also without leading zeros; none
// for any other text.
std::optional<QDate> readBirthDate(const QString &text);

// A new walk-in as the registration window holds it.
struct NewWalkIn
{
    QString lastName, firstName, middleName;
    QString houseStreet, barangay, addressCode;
    QDate birthDate;
    QString civilStatus; // "0" to "5"
    QString age;         // as typed
    QString sex;         // "M" or "F"
};

// Takes the next walk-in number, writes the walk-in's master row and the audit
// row "SAVE WALK-IN MASTERFILE; WALKINNUM:" + number under the acting employee
// and the section's form name, in one transaction, and gives the number. A
// failure leaves nothing written and the counter where it was.
QString registerWalkIn(db::Connection &c,
                       const NewWalkIn &walkIn,
                       const QString &actingEmployee,
                       const QString &sectionForm);

// A walk-in's record as the master file window loads and saves it.
struct WalkInRecord
{
    QString hospNum, lastName, firstName, middleName;
    std::optional<QDate> birthDate;
    QString age, sex, civilStatus;
    QString address1, address2, address3, zipCode;

    friend bool operator==(const WalkInRecord &, const WalkInRecord &) = default;
};

// The walk-in's master row; none when the master has no such number.
std::optional<WalkInRecord> loadWalkIn(db::Connection &c, const QString &hospNum);

// Writes the record (all but the town and province text), who changed it, and
// the audit row "SAVE EDITED WALK-IN DATA; WALKINNUM:" + number in one
// transaction, unless the stored record is no longer the one loaded: then
// nothing is written and the answer is who changed it since (an employee
// code, "another user" when unknown). Throws db::Error, writing nothing, when
// the master has no such number.
std::optional<QString> updateWalkIn(db::Connection &c,
                                    const WalkInRecord &loaded,
                                    const WalkInRecord &record,
                                    const QString &actingEmployee,
                                    const QString &sectionForm);

} // namespace cash

namespace cash {

// The civil-status captions in the order of their codes "0" to "5".
using chargeentry::kCivilStatusCaptions;

} // namespace cash
