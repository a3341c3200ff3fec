// Texts the report dialogs compose: the program's title for their messages and
// the logbook report's title.
#pragma once

#include <QString>

namespace reports {

// The application's title.
QString programTitle();
// The title of the missing-template message: the application's title, a blank,
// its major version, a point and its minor version ("Radiology 6.2").
QString versionedProgramTitle();

// The logbook's title by section and patient type ("I" in-patient, any other
// out-patient), both compared exactly. A section without a title of its own
// gets its form code followed by " Logbook Report".
QString logbookTitle(const QString &revId, const QString &patientType, const QString &sectionForm);

} // namespace reports
