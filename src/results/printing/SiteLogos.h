// The site logos of the result page header: RTF documents holding a PNG picture.
#pragma once

#include <QString>

namespace ResultPrinting {

// The first logo of the site (BAXU, ZENTO, LUVA, ROLK and the demo hospital DEMO,
// site codes compared exactly); an empty text at any other site.
QString Header_Logo(const QString &siteCode);
// The second logo: BAXU only; an empty text at any other site.
QString Header_Logo2(const QString &siteCode);

} // namespace ResultPrinting
