// The exam search of the build windows: the code search's kind for the
// section's form code, and the exam the user picks from it.
#pragma once

#include <QString>

#include <optional>

namespace buildfiles {

struct PickedExam
{
    QString code;
    QString name;
};

// The code search's exam kind of a section form code: "CTSCAN" 14, "XRAY" 29,
// "ULTRA" 27, "NUCLEAR" 20, any other 21 (the section's other revenues).
int examSearchKind(const QString &sectionForm);

// Shows the code search's pick list of the section's exams for the criteria;
// the exam chosen, none when nothing was. Throws std::runtime_error when the
// code search is not loaded.
std::optional<PickedExam>
searchSectionExam(const QString &criteria, const QString &sectionForm, const QString &revenueId);

} // namespace buildfiles
