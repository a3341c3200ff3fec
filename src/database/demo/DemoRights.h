// The demo employees' numbered rights.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace database {

// The finger the demo radiologist is enrolled with on the simulated reader.
inline QString demoRadiologistFinger()
{
    return QStringLiteral("right index");
}

// Gives the demo clerk the charging, request and clerical rights, the demo
// radiologist the result rights and the demo administrator every right; the
// radiologist and the administrator verify every section, and the radiologist's
// finger is enrolled on the simulated fingerprint reader.
void fillDemoRights(db::Connection &c);

} // namespace database
