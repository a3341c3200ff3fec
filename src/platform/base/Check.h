// The check for conditions that cannot happen unless the program itself is
// wrong (never for a user's input or a database failure, which are errors):
//
//     RIS_CHECK(row < rowCount(), return {});
//
// A failed check logs the condition with its file and line. Where checks are
// fatal (debug and CI builds) it then ends the program; otherwise the fallback
// runs and the program goes on.
#pragma once

namespace ris {

// Logs a failed check and ends the program when checks are fatal.
void checkFailed(const char *condition, const char *file, int line);
// Whether a failed check ends the program: on in builds made with
// RIS_CHECKS_FATAL (debug and CI), off otherwise. Tests of a fallback turn it off.
bool checksFatal();
void setChecksFatal(bool fatal);

} // namespace ris

#define RIS_CHECK(condition, fallback)                                                             \
    if (condition) {                                                                               \
    } else {                                                                                       \
        ::ris::checkFailed(#condition, __FILE__, __LINE__);                                        \
        fallback;                                                                                  \
    }                                                                                              \
    do {                                                                                           \
    } while (false)
