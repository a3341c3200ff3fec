#include "platform/base/LocalTimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

namespace ris {

void readLocalTimeZoneOnce()
{
    static constexpr char kSystemZoneFile[] = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QLatin1StringView(kSystemZoneFile))) {
        return;
    }
    // The leading colon names a file, as the C library and Qt both read TZ.
    qputenv("TZ", QByteArray(":") + kSystemZoneFile);
    tzset();
}

} // namespace ris
