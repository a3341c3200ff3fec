// The standard operating procedures of a section, for the SOP windows.
#pragma once

#include "platform/db/Row.h"

#include <QString>

namespace db {
class Connection;
}

namespace SopData {

// The section's SOPs whose title or code holds the text (all for an empty
// text), each with SOPTitle, SOPCode, QPNumber, SOPDescription and Department.
db::Rows SearchSOP(db::Connection &c, const QString &section, const QString &text);

} // namespace SopData
