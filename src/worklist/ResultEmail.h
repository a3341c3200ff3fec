// E-mail of verified results from the worklist: the result as a PDF document,
// sent to the patient's addresses through the mail service, and marked released
// (or e-mailed only) once the server has accepted it.
#pragma once

#include <QString>

class frmStatusPatientList;

namespace worklist {

// The Email button: checks the selected row and sends its result.
void sendSelectedResult(frmStatusPatientList &w);

} // namespace worklist

namespace ModFunc {

// Sends the verified result of the request to the patient's addresses. The
// released flag becomes "1" when the request asked for its result by e-mail
// (emailFlag), else "2", and only after the mail was accepted. Every stop is
// told in a message; true when the mail went.
bool EmailResult(const QString &gtype,
                 const QString &hospNum,
                 const QString &requestNum,
                 const QString &admissionNum,
                 bool emailFlag);

} // namespace ModFunc
