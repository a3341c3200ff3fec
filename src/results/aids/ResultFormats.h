// The result formats that a result can be laid out in.
#pragma once

#include "platform/base/ProgramValues.h"
#include "platform/db/Row.h"

#include <QString>

namespace db {
class Connection;
}

// gSelectedResultFormat: the code last double-clicked in the result-format
// picker.
#define RIS_RESULT_FORMAT_VALUES(X) X(QString, gSelectedResultFormat, )
RIS_DECLARE_PROGRAM_VALUES(RIS_RESULT_FORMAT_VALUES)

namespace ResultAids {

// Every result format, code first, in the order of its name.
db::Rows resultFormats(db::Connection &c);

} // namespace ResultAids
