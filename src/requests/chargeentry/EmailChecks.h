// The e-mail panel's look-up of a charge slip: whether the slip's lines were
// already charged the e-mail service fee.
#pragma once

#include "platform/db/Row.h"

#include <QString>

namespace db {
class Connection;
}

namespace chargeentry {

// The request lines of the slip (field isEmailCharge "1" on a line whose exam is
// the e-mail service fee); a line of the slip belongs to a section whose
// reference suffix is the slip's last character.
db::Rows chargeSlipLines(db::Connection &c, const QString &slip);

} // namespace chargeentry
