// The main of every test executable: a QApplication on the offscreen platform, so
// windows can be built and played, then GoogleTest. A message box or modal window
// that a test shows without a script fails the test instead of waiting for a user.
#include "platform/forms/Application.h"
#include "support/SqliteHeap.h"
#include "support/forms/PromptScript.h"

#include <gtest/gtest.h>

// The address sanitizer's defaults for every test program. Its leak check stops
// the process at exit and walks each thread's dynamic TLS; once a thread of Qt's
// pool that converted pictures or rendered pages has ended, that walk can read an
// entry of a module no longer there and the check itself crashes ("Tracer caught
// signal 11") after every case passed. Not following __tls_get_addr leaves the
// rest of the leak check whole. Options given in ASAN_OPTIONS still win.
extern "C" __attribute__((used, visibility("default"))) const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char *argv[])
{
    testsupport::useSqliteHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The plain Unix event dispatcher instead of glib's: LeakSanitizer's thread
    // scan at exit crashes on the dynamic thread-local storage glib leaves behind.
    qputenv("QT_NO_GLIB", "1");
    forms::Application app(argc, argv); // with the program's last-resort guard
    ::testing::InitGoogleTest(&argc, argv);
    forms::test::installStrictDefaults();
    return RUN_ALL_TESTS();
}
