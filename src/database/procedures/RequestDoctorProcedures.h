// The procedure that finds a saved request by its charge slip or O.R. number
// and changes its requesting doctor.
#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace database {

// True when the doctor code is the number zero ("0", "00", " 0.0 "): the
// requesting doctor is then given by a typed name instead of a master code.
// Any other text, a number or not, is a code of the doctor master.
bool isTypedDoctorCode(const QString &code);

void registerRequestDoctorProcedures(db::ProcedureRegistry &registry);

} // namespace database
