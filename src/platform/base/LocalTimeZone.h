// Local-time conversions (every QDateTime in local time) go through the C
// library, which, while TZ is unset, looks at the system's time-zone file again
// on each conversion: a file-system call per date, thousands for one long list.
#pragma once

namespace ris {

// Names the system's time-zone file in TZ when TZ is unset, so the C library
// reads it once; the zone and every conversion stay the same. A TZ already set
// (even empty) is left alone, and so is a system without that file. Called once
// at start-up, before other threads run: a change of the system's zone then
// takes effect at the next start.
void readLocalTimeZoneOnce();

} // namespace ris
