// Which build-file exam master holds a section's exams: X-ray, CT, ultrasound
// and nuclear medicine each have their own; every other section's items are in
// the other-revenue master under the section's code.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace database {

struct ExamMaster
{
    QString table;     // "build_file.tbCoXrayExam"
    QString keyColumn; // "XrayExamID"
    // The other-revenue master: rows are keyed by OtherSectionID as well.
    bool keyedBySection = false;
};

// The master of the section with that revenue code (compared exactly).
ExamMaster examMasterOf(const QString &revenueId);
// The master of the section with that form code ("XRAY", "CTSCAN", "ULTRA",
// "NUCLEAR"; any other form: the other-revenue master).
ExamMaster examMasterOfForm(const QString &form);

// The exam's row in the master of its section, with the columns named (a fixed
// list of the caller's, e.g. "ICURate, RateI"); none when the master has no
// such exam.
std::optional<db::Row> examMasterRow(db::Connection &c,
                                     const QString &revenueId,
                                     const QString &examCode,
                                     const QString &columns);

} // namespace database
