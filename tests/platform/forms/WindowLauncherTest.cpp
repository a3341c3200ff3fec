// Windows opened by name: a registered factory, any case of the name, a
// placeholder for a name nobody registered, and a second registration refused.
#include "platform/forms/WindowLauncher.h"

#include <QLabel>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

class LaunchedWindow : public forms::Form
{
};

TEST(WindowLauncher, RegisteredWindowOrPlaceholder)
{
    int made = 0;
    forms::registerWindow(u"frmLaunchTest"_s, [&made] {
        ++made;
        return std::make_unique<LaunchedWindow>();
    });
    EXPECT_THROW(forms::registerWindow(u"FRMLAUNCHTEST"_s, [] { return nullptr; }),
                 std::logic_error);
    const auto window = forms::createWindow(u"FrmLaunchTest"_s);
    EXPECT_NE(dynamic_cast<LaunchedWindow *>(window.get()), nullptr);
    EXPECT_EQ(window->objectName(), u"FrmLaunchTest"_s);
    EXPECT_EQ(made, 1);
    forms::unregisterWindow(u"frmLaunchTest"_s);
    EXPECT_FALSE(forms::isWindowRegistered(u"frmLaunchTest"_s));

    const auto missing = forms::createWindow(u"frmLaunchTest"_s);
    auto *placeholder = dynamic_cast<forms::PlaceholderWindow *>(missing.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->caption(), u"frmLaunchTest"_s);
    EXPECT_EQ(placeholder->lblMessage->text(), u"The window frmLaunchTest is not yet available."_s);
    // A placeholder has none of the window's properties: results read as unset.
    EXPECT_FALSE(placeholder->property("Valid").isValid());
}

} // namespace
