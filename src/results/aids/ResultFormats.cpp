// The result formats that a result can be laid out in.
#include "results/aids/ResultFormats.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(resultFormats, RIS_RESULT_FORMAT_VALUES)

namespace ResultAids {

db::Rows resultFormats(db::Connection &c)
{
    return c.select(u"SELECT FormType AS FormatCode, FormDescription AS Format"
                    u" FROM radiology.tbRadioFormFormats ORDER BY FormDescription"_s);
}

} // namespace ResultAids
