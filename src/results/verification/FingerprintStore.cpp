/*
 * Reads and writes the enrolled fingerprint rows over the connection the caller passes in and
 * keeps no state between calls. An enrolment replaces the earlier row and is logged in the same
 * transaction, and the two read functions return what such enrolments stored. The user search
 * stands apart and turns the rows of a stored procedure into users.
 */
#include "results/verification/FingerprintStore.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace FingerPrints {

QList<StoredPrint> printsOf(db::Connection &c, const QString &employeeCode, const QString &driver)
{
    QList<StoredPrint> prints;
    const auto rows = c.select(u"SELECT Finger, FingerPrint FROM radiology.tbFingerPrint"
                               u" WHERE Empnum = ? AND Driver = ?"
                               u" ORDER BY EnrolledOn, Finger"_s,
                               {employeeCode.trimmed(), driver});
    for (const auto &row : rows) {
        prints.append({row[u"Finger"_s].toText(), row[u"FingerPrint"_s].toBytes()});
    }
    return prints;
}

QStringList registeredFingers(db::Connection &c, const QString &employeeCode)
{
    QStringList fingers;
    const auto rows = c.select(u"SELECT Finger FROM radiology.tbFingerPrint WHERE Empnum = ?"_s,
                               {employeeCode});
    for (const auto &row : rows) {
        fingers.append(row[u"Finger"_s].toText());
    }
    return fingers;
}

void saveEnrolment(db::Connection &c,
                   const Enrolment &enrolment,
                   const QString &actingEmployee,
                   const QString &module)
{
    // Runs before the transaction opens, so a refused employee code has deleted nothing.
    database::refuseOverlongTexts(c,
                                  u"RegisterFingerPrint"_s,
                                  u"radiology"_s,
                                  u"tbFingerPrint"_s,
                                  {{u"Empnum"_s, enrolment.employeeCode, u"Radiologist"_s}});
    db::Transaction tx(c);
    // The driver is not part of the condition, so a print made with another reader driver is
    // replaced as well and one row per employee and finger remains.
    c.execute(u"DELETE FROM radiology.tbFingerPrint WHERE Empnum = ? AND Finger = ?"_s,
              {enrolment.employeeCode, enrolment.finger});
    c.execute(u"INSERT INTO radiology.tbFingerPrint (Empnum, Finger, FingerPrint, Driver,"
              u" EnrolledOn) VALUES (?, ?, ?, ?, ?)"_s,
              {enrolment.employeeCode,
               enrolment.finger,
               enrolment.print,
               enrolment.driver,
               c.serverDateTime()});
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {actingEmployee,
            module,
            QString(u"REGISTER FINGER PRINT; EMPNUM:"_s + enrolment.employeeCode + u" ;FINGER:"_s
                    + enrolment.finger)});
    // An exception from any statement above skips this line, and the deleted row comes back with
    // the rollback.
    tx.commit();
}

QList<User> searchUsers(db::Connection &c, const QString &sectionCode, const QString &text)
{
    QList<User> users;
    const auto rows
        = c.call(u"RADIOLOGY..spRadio_SearcRadioUsers"_s, {sectionCode.trimmed(), text});
    for (const auto &row : rows) {
        // Columns are read by position, so the procedure must return code, name and position in
        // that order.
        users.append({row[0].toText(), row[1].toText(), row[2].toText()});
    }
    return users;
}

} // namespace FingerPrints
