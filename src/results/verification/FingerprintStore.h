// The enrolled fingerprints (radiology.tbFingerPrint): what the fingerprint
// windows read and write.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace FingerPrints {

struct StoredPrint
{
    QString finger;
    QByteArray print;
};

// The prints enrolled under the code (trimmed) by the reader driver given, in
// the order they were enrolled.
QList<StoredPrint> printsOf(db::Connection &c, const QString &employeeCode, const QString &driver);

// The finger codes stored for the employee code exactly as given.
QStringList registeredFingers(db::Connection &c, const QString &employeeCode);

// What one enrolment stores.
struct Enrolment
{
    QString employeeCode; // as typed or picked, not trimmed
    QString finger;       // "LT" ... "RP"
    QByteArray print;     // the reader's stored form
    QString driver;       // the reader driver that made it
};

// Replaces the employee's print of the finger and writes the audit row (acting
// employee, module) in one transaction: a failure leaves the earlier print.
// Throws db::Error.
void saveEnrolment(db::Connection &c,
                   const Enrolment &enrolment,
                   const QString &actingEmployee,
                   const QString &module);

// The users found by the radiology users search: code, name, position.
struct User
{
    QString code;
    QString name;
    QString position;
};
QList<User> searchUsers(db::Connection &c, const QString &sectionCode, const QString &text);

} // namespace FingerPrints
