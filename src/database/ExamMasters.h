// Which build-file exam master holds a section's exams: X-ray, CT, ultrasound
// and nuclear medicine each have their own; every other section's items are in
// the other-revenue master under the section's code.
#pragma once

#include <QString>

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

} // namespace database
