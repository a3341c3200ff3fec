// The names of the windows registered with the window launcher, for checks that
// look at every window of the program.
#pragma once

#include <QStringList>

namespace forms {

// The registered names, lower-cased, in order.
QStringList registeredWindows();

} // namespace forms
