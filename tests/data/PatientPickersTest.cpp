// The two-step pickers over the look-up windows, opened by name: placeholders
// until those windows are registered, and the values handed from one step to
// the next.
#include "data/PatientPickers.h"

#include "platform/forms/WindowLauncher.h"
#include "support/forms/ModalScript.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One list serves both registering and unregistering, so a name added here is also removed after
// each test.
const QString kWindows[] = {u"frmRequestMaster"_s, u"frmResultsFile"_s, u"frmRequestFile"_s};

// The pickers open windows by name and talk to them through properties: the caller sets the
// inputs, the window sets Valid and its results, then unloads. The script answers each modal
// window in the order queued, standing in for the user.
class PatientPickersTest : public ::testing::Test
{
protected:
    // Called by the tests that need it rather than in a SetUp, because the placeholder test
    // depends on the names being unregistered. Plain forms are enough, since values travel as
    // dynamic properties.
    void registerWindows()
    {
        for (const QString &name : kWindows) {
            forms::registerWindow(name, [] { return std::make_unique<forms::Form>(); });
        }
    }
    void TearDown() override
    {
        // Registration is global, so it has to be undone or later tests would no longer get
        // placeholders.
        for (const QString &name : kWindows) {
            forms::unregisterWindow(name);
        }
    }
    // A step that confirms its window with these result properties.
    static forms::test::ModalScript::Step confirm(QList<std::pair<const char *, QVariant>> values)
    {
        // The values are captured by copy because the step runs later, when the window opens, and
        // the argument list is gone by then.
        return [values](forms::Form &w) {
            w.setProperty("Valid", true);
            for (const auto &[name, value] : values) {
                w.setProperty(name, value);
            }
            // Unloading comes last: the results must be on the form before the picker gets control
            // back.
            w.unload();
        };
    }
    // Unloading without setting Valid is what the pickers take as a cancel.
    static void cancel(forms::Form &w) { w.unload(); }
    forms::test::ModalScript modals;
};

TEST_F(PatientPickersTest, PlaceholdersUntilTheWindowsExist)
{
    modals.on(u"frmRequestMaster"_s, [](forms::Form &w) {
        auto *placeholder = dynamic_cast<forms::PlaceholderWindow *>(&w);
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->lblMessage->text(),
                  u"The window frmRequestMaster is not yet available."_s);
        placeholder->cmdClose->click();
    });
    // This second step answers SelectPatientRequest; the one above answers SelectPatientResult.
    modals.on(u"frmRequestMaster"_s, cancel);
    EXPECT_EQ(ModFunc::SelectPatientResult(u"CRUZ"_s), QString());
    EXPECT_EQ(ModFunc::SelectPatientRequest(), QString());
    // One window for each picker: once the first step is not confirmed, the second window is never
    // opened.
    EXPECT_EQ(modals.shown().size(), 2);
}

TEST_F(PatientPickersTest, ResultPickHandsThePatientOn)
{
    registerWindows();
    modals.on(u"frmRequestMaster"_s, [](forms::Form &w) {
        EXPECT_EQ(w.property("SearchCriteria").toString(), u"CRUZ"_s);
        EXPECT_EQ(w.caption(), QString());
        confirm({{"ResultCode", u"H1"_s}, {"RecordName", u"Cruz, Ana"_s}, {"RadCode", u"D1"_s}})(w);
    });
    // The first window's results come in under new names: ResultCode as HospNum and RecordName as
    // PatientName, while RadCode keeps its name.
    modals.on(u"frmResultsFile"_s, [](forms::Form &w) {
        EXPECT_EQ(w.property("HospNum").toString(), u"H1"_s);
        EXPECT_EQ(w.property("PatientName").toString(), u"Cruz, Ana"_s);
        EXPECT_EQ(w.property("RadCode").toString(), u"D1"_s);
        EXPECT_EQ(w.property("FormTitle").toString(), QString());
        confirm({{"ResultCode", u"XR-0042"_s}})(w);
    });
    // The answer is the second window's ResultCode, not the H1 picked in the first.
    EXPECT_EQ(ModFunc::SelectPatientResult(u"CRUZ"_s), u"XR-0042"_s);

    // Cancelled at either step: nothing picked.
    modals.on(u"frmRequestMaster"_s, cancel);
    EXPECT_EQ(ModFunc::SelectPatientResult(u"CRUZ"_s), QString());
    modals.on(u"frmRequestMaster"_s, confirm({{"ResultCode", u"H1"_s}}));
    modals.on(u"frmResultsFile"_s, cancel);
    EXPECT_EQ(ModFunc::SelectPatientResult(u"CRUZ"_s), QString());
}

TEST_F(PatientPickersTest, RequestPick)
{
    registerWindows();
    modals.on(u"frmRequestMaster"_s, [](forms::Form &w) {
        // An invalid property means it was never set, which is stricter than an empty text.
        EXPECT_FALSE(w.property("SearchCriteria").isValid());
        confirm({{"ResultCode", u"H2"_s}, {"RecordName", u"Reyes, Ben"_s}})(w);
    });
    modals.on(u"frmRequestFile"_s, [](forms::Form &w) {
        EXPECT_EQ(w.property("HospNum").toString(), u"H2"_s);
        EXPECT_EQ(w.property("PatientName").toString(), u"Reyes, Ben"_s);
        confirm({{"ResultCode", u"R-9"_s}})(w);
    });
    EXPECT_EQ(ModFunc::SelectPatientRequest(), u"R-9"_s);
    // Confirming only the first step gives an empty answer, so the patient's code H2 never leaks
    // out as a request number.
    modals.on(u"frmRequestMaster"_s, confirm({{"ResultCode", u"H2"_s}}));
    modals.on(u"frmRequestFile"_s, cancel);
    EXPECT_EQ(ModFunc::SelectPatientRequest(), QString());
}

} // namespace
