/*
 * Creates the shared release notifier on first use and returns it.
 */
#include "data/ResultReleases.h"

namespace StoredProcs {

ResultReleases &resultReleases()
{
    static ResultReleases notifier;
    return notifier;
}

} // namespace StoredProcs
