// The main of every test executable: a QApplication on the offscreen platform, so
// windows can be built and played, then GoogleTest. A message box or modal window
// that a test shows without a script fails the test instead of waiting for a user.
#include "platform/forms/Application.h"
#include "support/forms/PromptScript.h"

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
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
