/*
 * Logs a failed check and aborts when a process-wide atomic flag is set; the build chooses the
 * flag's starting value and setChecksFatal changes it at run time.
 */
#include "platform/base/Check.h"

#include <QtGlobal>

#include <atomic>
#include <cstdlib>

namespace ris {

namespace {

#ifdef RIS_CHECKS_FATAL
std::atomic<bool> g_fatal{true};
#else
std::atomic<bool> g_fatal{false};
#endif

} // namespace

bool checksFatal()
{
    return g_fatal.load();
}

void setChecksFatal(bool fatal)
{
    g_fatal.store(fatal);
}

void checkFailed(const char *condition, const char *file, int line)
{
    qCritical("Check failed: \"%s\" in %s:%d", condition, file, line);
    if (checksFatal()) {
        std::abort();
    }
}

} // namespace ris
