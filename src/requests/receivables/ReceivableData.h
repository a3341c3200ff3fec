// What the late-charge windows read: the billed patients, the late-charges
// flag of an account, the age from a birth date, the out-patient's rate class,
// a room's class and the site rule's admission type and rates; and the rules
// that turn a billed-patient row into the late-charge window's header.
#pragma once

#include "platform/db/Row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace receivables {

// A visit number whose last character (after trimming) is a digit is an
// admission; anything else an out-patient visit.
bool isInPatientNumber(const QString &idNum);

// The billed admissions and visits whose number, hospital number or last name
// starts with the text.
db::Rows billedPatients(db::Connection &c, const QString &text);

// Whether the account no longer takes late charges: only a Latecharges flag
// that reads as false closes it; null or any other value leaves it open. None
// when the number has no admission or visit.
std::optional<bool> isAccountClosed(db::Connection &c, const QString &idNum);
// What the clerk is told of a closed account, at the search and at a save.
QString accountClosedMessage();

// An official receipt as the late-charge save may serve it: whether any paid
// assessment line of the patient (hospital number) bears it, and the items of
// the section whose paid line under it no request has served yet.
struct ReceiptLines
{
    bool paysPatient = false;
    QStringList unservedItems;
};
ReceiptLines receiptLines(db::Connection &c,
                          const QString &receipt,
                          const QString &hospNum,
                          const QString &section);
// Inside the save's transaction: holds the receipt's unserved paid line of the
// item for this save, so that a save elsewhere waits and then finds it served.
// False when no such line is left.
bool holdReceiptLine(db::Connection &c,
                     const QString &receipt,
                     const QString &hospNum,
                     const QString &item,
                     const QString &section);

// The age in years from the birth date's text; none when it is no date.
std::optional<QString> ageFromBirthDate(db::Connection &c, const QString &birthDate);

// The out-patient's rate letter: "A" for a personal account (the account is
// the patient's own hospital number), "H" for any other, a null included. None
// when the visit has no registration row.
std::optional<QString> outPatientRateClass(db::Connection &c, const QString &idNum);

// The class of the room; empty when the room has no row or no class.
QString roomClass(db::Connection &c, const QString &roomID);

// Whether the admission's type is 9 (the QEL site's own rates).
bool isAdmissionType9(db::Connection &c, const QString &admissionNumber);

// The exam kinds of late-charge pricing, by the section's form code.
enum class ExamKind { CT, XRay, Ultrasound, Other };
ExamKind examKindOf(const QString &sectionForm);
// The code search's kind: 14, 29, 27, or 21 for every other section.
int searchKindOf(ExamKind kind);
// RateF of the item in its own master (the other-revenue master of the line's
// department); 0 without a row or for a null rate.
double
masterRateF(db::Connection &c, ExamKind kind, const QString &code, const QString &department);

// The header a billed-patient row gives the late-charge window.
struct BilledHeader
{
    QString hospNum, idNum, lastName, firstName, middleName, room, birthDate, age;
    int sex = 1;   // optSex index: 0 male, 1 female
    int civil = 1; // optCivil index
    QString house, barangay, town, account, companyClass;
};
// The sex option of the list's sex column: "M" is male, anything else female.
int sexOption(const QString &sex);
// The civil-status option of the list's code: blank and 0 tick Single (1), 1 to
// 5 their own option; none for any other code.
std::optional<int> civilOption(const QString &code);
// Whether the list's age column holds a number other than 0.
bool hasListedAge(const QString &age);

} // namespace receivables
