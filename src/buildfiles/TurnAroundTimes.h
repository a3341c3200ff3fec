// The turn-around-time targets of a section's exams (radiology.tbBuildTAT):
// how long after an exam its result should be ready, for an uncomplicated and
// a complicated case.
#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace TurnAroundTimes {

// One exam's targets as the window shows them: each part as text, empty for a
// part that was saved empty.
struct Targets
{
    QString inHours;     // complicated
    QString inMinutes;
    QString outHours;    // uncomplicated
    QString outMinutes;
    bool active = true;
};

// The stored targets of the exam in the section; none when it has no row.
std::optional<Targets> read(db::Connection &c, const QString &section, const QString &examCode);

// The message for parts that are no whole numbers or minutes above 59; none
// when every part is empty or a whole number (minutes 0 to 59).
std::optional<QString> refusal(const Targets &t);

// Adds or replaces the exam's row in the section through
// Radiology..Radio_Save_TAT, naming the saving employee. Throws db::Error.
void save(db::Connection &c,
          const QString &section,
          const QString &examCode,
          const Targets &t,
          const QString &employeeCode);

} // namespace TurnAroundTimes
