/*
 * Checks a typed text against the password hash in the hospital row, and replaces that hash. Both
 * functions address the one column OPDPasswordHash without a WHERE clause, so they rely on
 * tbHospitalInfo holding a single row.
 */
#include "data/OpdPassword.h"

#include "platform/components/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

using namespace Qt::StringLiterals;

namespace OpdPassword {

Check check(db::Connection &c, const QString &typed)
{
    const auto row = c.first(u"SELECT OPDPasswordHash FROM patient_data.tbHospitalInfo"_s);
    if (!row) {
        return Check::NoHospitalRow;
    }
    // A null, empty or blank column ends up as an empty hash here, so it gives NotSet and never
    // reaches verifyPassword.
    const QByteArray hash = (*row)[u"OPDPasswordHash"_s].toText().trimmed().toUtf8();
    if (hash.isEmpty()) {
        return Check::NotSet;
    }
    return credentials::verifyPassword(hash, typed) ? Check::Matches : Check::DoesNotMatch;
}

void set(db::Connection &c, const QString &password)
{
    if (password.isEmpty()) {
        throw db::Error(0, u"OpdPassword::set"_s, u"The OPD password may not be empty."_s);
    }
    const int changed = c.execute(u"UPDATE patient_data.tbHospitalInfo SET OPDPasswordHash = ?"_s,
                                  {QString::fromUtf8(credentials::hashPassword(password))});
    if (changed == 0) {
        throw db::Error(0, u"OpdPassword::set"_s, u"The hospital record is missing."_s);
    }
}

} // namespace OpdPassword
