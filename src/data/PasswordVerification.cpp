/*
 * Confirms who somebody is in two steps: the password is checked first, and only after a match is
 * the database asked whether the employee may verify in the section.
 */
#include "data/PasswordVerification.h"

#include "platform/components/Credentials.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace passwordcheck {

std::optional<QString> verify(db::Connection &c,
                              const QString &sectionCode,
                              const QString &employeeCode,
                              const QString &password)
{
    if (!credentials::checkPassword(c, employeeCode, password)) {
        return std::nullopt;
    }
    const auto rows
        = c.call(u"RADIOLOGY..spRadio_CheckIfCanVerify"_s, {sectionCode, employeeCode.trimmed()});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    // A returned row means acceptance even when its name is null; the result is then an empty
    // text, not nullopt.
    return rows.first()[u"VerifyName"_s].toText();
}

} // namespace passwordcheck
