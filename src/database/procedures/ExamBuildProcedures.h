// The procedures of the exam build window and its pick list: the exam list,
// the exam's charge-master extras, the save of a price-list row (with the next
// exam code of the section for a new exam), the exam's default film, and the
// searches of films and result formats.
#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace database {

// The price-list columns' prefix of a build type's rate set: "A" exam rates
// ("Rate"), "B" and no letter reader fees ("ReaderFee"), "C" HMO rates
// ("HMORate"), "D" HMO reader fees ("HMOReaderFee"); empty for another letter.
QString rateSetPrefix(const QString &classification);

void registerExamBuildProcedures(db::ProcedureRegistry &registry);

} // namespace database
