// What the verification tests share: two sections, the sign-in test employees
// and two doctors who verify, the simulated fingerprint reader as the program's,
// and prints enrolled straight into the table.
#pragma once

#include "platform/devices/FingerprintSimulated.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <QString>

namespace verificationtest {

// "D100" Dr. Reyes, radiologist (doctor code "DR-REYES"): right 6, verifies X-ray
//        (type 1) by section, department access IMG and XR.
// "D200" Dr. Lim, radiologist (doctor code "DR-LIM"): right 6, no verify rights
//        by section, access IMG and XR.
// "D300" clerk without right 6, access IMG and XR.
class VerificationTest : public testsupport::DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    devices::FingerprintSimulated &reader() { return *m_reader; }
    // Stores a print of the simulated finger under the employee and finger code.
    void enrol(const QString &employee,
               const QString &finger,
               const QString &fingerName,
               const QString &driver = QStringLiteral("simulated"));
    int fingerRows(const QString &employee);

private:
    signintest::CheapHashes m_cheap;
    devices::FingerprintSimulated *m_reader = nullptr;
};

} // namespace verificationtest
