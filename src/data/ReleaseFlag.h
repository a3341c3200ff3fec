// Whether a result is saved and verified, and the release flag of the section
// result tables (isReleased: empty not released, "1" released, "2" e-mailed
// without counting as released).
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace StoredProcs {

// True when the request has a saved result whose VerifyByID is not empty.
// Database errors go to the caller.
bool IsResultVerified(const QString &RequestNum, const QString &Gtype);
bool IsResultVerified(db::Connection &c, const QString &RequestNum, const QString &Gtype);

// True when the request has a saved result, verified or not.
bool HasResultVerification(const QString &RequestNum, const QString &Gtype);
bool HasResultVerification(db::Connection &c, const QString &RequestNum, const QString &Gtype);

// Marks the result of the request and patient in the section result table as
// released ("1"); its first release also records the signed-in employee
// (ReleasedBy) and the server's time (ReleasedDate). True when a result row was marked; a request that matches no
// row gives false. On a failure (an unknown table, a failed update) the member
// without a connection shows "unable to update as isReleased." and gives false;
// the one with a connection throws. Callers write the release to the audit log
// only on true.
bool MarkResultReleased(const QString &RequestNum,
                        const QString &HospNum,
                        const QString &ResultTable);
bool MarkResultReleased(db::Connection &c,
                        const QString &RequestNum,
                        const QString &HospNum,
                        const QString &ResultTable);

// The same, in the result table of the section with that revenue code, so a
// print released after the program's current section moved on still marks the
// result's own row. False when the section has no result table or no row.
bool MarkSectionResultReleased(db::Connection &c,
                               const QString &RequestNum,
                               const QString &HospNum,
                               const QString &RevenueID);

} // namespace StoredProcs
