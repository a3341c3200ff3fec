// The two-step pickers of the film workflow: the request master list, then the
// picked patient's result file or request file. The windows belong to the
// look-up subsystem and are opened by name through the window launcher.
#pragma once

#include <QString>

namespace ModFunc {

// The master list with the search text, then the picked patient's results;
// the picked result's code, empty when either window is cancelled.
QString SelectPatientResult(const QString &SearchText);
// The master list, then the picked patient's requests; the picked request's
// code, empty when either window is cancelled.
QString SelectPatientRequest();

} // namespace ModFunc
