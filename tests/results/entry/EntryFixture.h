// Rows the result-entry tests share: the X-ray section, a patient with one
// pending request, the doctors and employees who read and verify it.
#pragma once

#include "support/TestDatabase.h"

#include <QString>

#include <memory>

class frmResultEntry;

namespace entrytest {

// The pending X-ray request "XR100" (exam "XR-CHEST", "CHEST PA") of patient
// "H100" (Dela Cruz, Maria Santos), admission "A100", requested by doctor D1;
// radiologist R1 (employee E1), resident R2; technologist T1; employees E1, E2.
void standardRequest(db::Connection &c);

// A save request for XR100 as the window would make it.
struct SaveDefaults
{
    static QString rtfOf(const QString &text);
};

// The result window as the worklist opens it: the six inputs in order, then
// loaded.
std::unique_ptr<frmResultEntry> openWindow(const QString &status,
                                           const QString &request = QStringLiteral("XR100"),
                                           const QString &section = QStringLiteral("XR"));

} // namespace entrytest
