// Every window of the program fits a 1366x768 screen: no window asks for more
// room than the screen has below a title bar, so no command lies off screen.
#include "platform/forms/Form.h"
#include "platform/forms/RegisteredWindows.h"
#include "platform/forms/WindowLauncher.h"
#include "session/ProgramWindows.h"

#include <QLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The screen less the window manager's title bar.
const QSize kRoom(1366, 768 - 30);

// The least size the window can be given: its own minimum or its layout's.
QSize leastSize(QWidget &w)
{
    QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    if (w.layout()) {
        least = least.expandedTo(w.layout()->totalMinimumSize());
    }
    return least;
}

TEST(WindowSizesTest, EveryRegisteredWindowFitsA1366x768Screen)
{
    Session::registerProgramWindows();
    const QStringList names = forms::registeredWindows();
    ASSERT_GT(names.size(), 10);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto window = forms::createWindow(name);
        ASSERT_TRUE(window);
        const QSize least = leastSize(*window);
        EXPECT_LE(least.width(), kRoom.width())
            << "least size " << least.width() << "x" << least.height();
        EXPECT_LE(least.height(), kRoom.height())
            << "least size " << least.width() << "x" << least.height();
    }
}

} // namespace
