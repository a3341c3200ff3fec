// "Register New Patient" of the pick windows: the out-patient registration
// component started with the program's connection and the text searched.
#pragma once

#include <QString>

namespace forms {
class Form;
}

namespace lookups {

// Creates the registration component into gYarrowbyInit and runs its
// registration with the criteria. A component that cannot be created or handed
// the connection shows "Yarrowby DLL is not properly installed."; a later
// failure shows its own text under the window. Nothing is read back.
void RegisterNewPatient(forms::Form &window, const QString &criteria);

} // namespace lookups
