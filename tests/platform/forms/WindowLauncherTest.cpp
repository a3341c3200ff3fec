// Windows opened by name: a registered factory, any case of the name, a
// placeholder for a name nobody registered, and a second registration refused;
// the inputs handed to a window, its checks, and the one modeless instance.
#include "platform/forms/WindowLauncher.h"

#include "platform/forms/Controls.h"
#include "support/forms/ModalScript.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// These tests cover the path from a window's name to a live window: a factory is looked up by
// name, inputs are written to controls or properties, and results are read back. An unregistered
// name still yields a window, a placeholder listing what it was handed. The registry outlasts a
// single test, so a name registered here has to be removed again. This empty class gives
// dynamic_cast a type to tell apart from the placeholder.
class LaunchedWindow : public forms::Form
{
};

TEST(WindowLauncher, RegisteredWindowOrPlaceholder)
{
    int made = 0;
    // The factory holds a reference to the local made, so it must be unregistered before this test
    // ends.
    forms::registerWindow(u"frmLaunchTest"_s, [&made] {
        ++made;
        return std::make_unique<LaunchedWindow>();
    });
    // Names match in any case, so this counts as a duplicate and throws. The first factory stays
    // in place, as the window created next shows.
    EXPECT_THROW(forms::registerWindow(u"FRMLAUNCHTEST"_s, [] { return nullptr; }),
                 std::logic_error);
    const auto window = forms::createWindow(u"FrmLaunchTest"_s);
    EXPECT_NE(dynamic_cast<LaunchedWindow *>(window.get()), nullptr);
    // The window takes the spelling the caller used, not the registered one.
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

// A window with the controls and checks a launcher hands values to.
class InputWindow : public forms::Form
{
    Q_OBJECT
public:
    // The object names are the keys setInput looks up, and for optMale the index is part of the
    // name. The window is the parent of each control and deletes it.
    InputWindow()
    {
        txtName = new QLineEdit(this);
        txtName->setObjectName(u"txtName"_s);
        lblTitle = new QLabel(this);
        lblTitle->setObjectName(u"lblTitle"_s);
        optMale = new forms::OptionButton(u"Male"_s, this);
        optMale->setObjectName(u"optSex(0)"_s);
        cmdGo = new QPushButton(this);
        cmdGo->setObjectName(u"cmdGo"_s);
    }
    // Q_INVOKABLE lets callCheck find the method at run time from the string IsBilled.
    Q_INVOKABLE bool IsBilled(const QString &idNum) { return idNum == u"A1"; }
    QLineEdit *txtName;
    QLabel *lblTitle;
    forms::OptionButton *optMale;
    QPushButton *cmdGo;
};

TEST(WindowLauncher, InputsGoToControlsOrProperties)
{
    InputWindow w;
    forms::setInput(w, u"txtName"_s, u"Cruz"_s);
    forms::setInput(w, u"lblTitle"_s, u"Results File"_s);
    forms::setInput(w, u"optSex(0)"_s, true);
    forms::setInput(w, u"cmdGo"_s, u"&Go"_s);
    // No control has this name, so the value is stored as a property on the window.
    forms::setInput(w, u"RequestNum"_s, u"XR-1"_s);
    EXPECT_EQ(w.txtName->text(), u"Cruz"_s);
    // A box handed a long text shows its start, not its end.
    forms::setInput(w, u"txtName"_s, u"Demo Charity Medical Fund of the Hospital"_s);
    // QLineEdit leaves the cursor at the end after setText, which would scroll a long text to its
    // tail; setInput has to move it back.
    EXPECT_EQ(w.txtName->cursorPosition(), 0);
    // Restores the short value that the checks below compare with.
    forms::setInput(w, u"txtName"_s, u"Cruz"_s);
    EXPECT_EQ(w.lblTitle->text(), u"Results File"_s);
    EXPECT_TRUE(w.optMale->Value());
    EXPECT_EQ(w.cmdGo->text(), u"&Go"_s);
    EXPECT_EQ(w.property("RequestNum").toString(), u"XR-1"_s);
    for (const auto &[name, value] : {std::pair{u"txtName"_s, QVariant(u"Cruz"_s)},
                                      std::pair{u"optSex(0)"_s, QVariant(true)},
                                      std::pair{u"RequestNum"_s, QVariant(u"XR-1"_s)}}) {
        EXPECT_EQ(forms::input(w, name), value) << name.toStdString();
    }
    // A check the window offers answers; one it lacks gives none.
    EXPECT_EQ(forms::callCheck(w, "IsBilled", u"A1"_s), true);
    EXPECT_EQ(forms::callCheck(w, "IsBilled", u"B2"_s), false);
    // nullopt keeps a missing check apart from one that answered false.
    EXPECT_EQ(forms::callCheck(w, "IsDischarged", u"A1"_s), std::nullopt);
}

TEST(WindowLauncher, PlaceholderListsWhatItWasHanded)
{
    forms::test::ModalScript modals;
    QString listed;
    modals.on(u"frmNotYet"_s, [&listed](forms::Form &f) {
        // The cast holds because frmNotYet is not registered, so the launcher makes a placeholder.
        // The text is copied before the window unloads.
        listed = static_cast<forms::PlaceholderWindow &>(f).lblInputs->text();
        f.unload();
    });
    // The returned pointer keeps the window alive after it closes, so results can still be read
    // from it.
    const auto w = forms::showWindowModal(u"frmNotYet"_s,
                                          {{u"RequestNum"_s, u"XR-1"_s}, {u"Mode"_s, u"SHOW"_s}});
    EXPECT_EQ(listed, u"Handed over:\nRequestNum: XR-1\nMode: SHOW"_s);
    EXPECT_FALSE(forms::result(*w, u"Valid"_s).toBool());
}

TEST(WindowLauncher, ModelessWindowIsOneInstanceWhileItLives)
{
    QWidget owner;
    forms::Form &first = forms::defaultInstance(u"frmBrowser"_s, &owner);
    EXPECT_EQ(&forms::defaultInstance(u"FRMBROWSER"_s, &owner), &first);
    EXPECT_EQ(first.parentWidget(), &owner);
    // The window has an owner as parent yet stays a top-level window instead of being embedded in
    // it.
    EXPECT_TRUE(first.isWindow());
    delete &first;
    // Deleting the window also clears its entry, so the lookup gives null rather than a dangling
    // pointer.
    EXPECT_EQ(forms::findDefaultInstance(u"frmBrowser"_s), nullptr);
    // The new address is not compared with the old one, since the allocator may reuse it. The
    // owner deletes this window as its child.
    forms::Form &second = forms::defaultInstance(u"frmBrowser"_s, &owner);
    EXPECT_EQ(forms::findDefaultInstance(u"frmBrowser"_s), &second);
}

} // namespace

#include "WindowLauncherTest.moc"
