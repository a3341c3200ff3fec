// The report browser and the radiologic reports menu as the main window opens
// them, played as a user would.
#include "MainWindowFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "reports/frmMammoRep.h"
#include "reports/ReportWindows.h"
#include "reports/frmReportBrowser.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QAction>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace mainwindowtest {
namespace {

// The report windows are registered for these tests only, so the other
// session tests keep their placeholders.
class ReportBrowserSessionTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        unregisterReports();
        reports::registerWindows();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        unregisterReports();
    }
    static void unregisterReports()
    {
        for (const auto &name : {u"frmDateRange"_s, u"frmReportBrowser"_s, u"frmMammoRep"_s}) {
            if (forms::isWindowRegistered(name)) {
                forms::unregisterWindow(name);
            }
        }
    }
};

// From the main window: the financial panel, a hint, the paid-assessment
// report with its code, the same toolbar button again (nothing changes), Close
// and the same panel on reopening; then a section chosen by a click.
TEST_P(ReportBrowserSessionTest, AUserWalksThroughTheBrowser)
{
    startAs(u"9001"_s);
    main().cmdMain(3).click();
    auto *browser = qobject_cast<frmReportBrowser *>(forms::findDefaultInstance(u"frmReportBrowser"_s));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->txtDescription->toPlainText().isEmpty());
    const QString sectionBefore = gRevenueID;

    browser->btnMenu1(3).click();
    EXPECT_FALSE(browser->panel(u"pctFinancialReport"_s)->isHidden());
    browser->cmdRadReport_MouseMove(12);
    EXPECT_FALSE(browser->panel(u"pctAssessmentReport"_s)->isHidden());
    QString handed;
    {
        forms::test::ModalScript modals;
        modals.on(u"frmDateRange"_s, [&](forms::Form &f) {
            handed = forms::input(f, u"ReportCode"_s).toString();
            f.unload();
        });
        browser->button(u"cmdPaid"_s)->click();
    }
    EXPECT_EQ(handed, u"PAIDASSESSMENT"_s);
    const QString hint = browser->txtDescription->toPlainText();
    browser->btnMenu1(3).click();
    EXPECT_FALSE(browser->panel(u"pctAssessmentReport"_s)->isHidden());
    EXPECT_EQ(browser->txtDescription->toPlainText(), hint);

    browser->cmdClose->click();
    EXPECT_FALSE(browser->isVisible());
    main().cmdMain(3).click();
    EXPECT_EQ(forms::findDefaultInstance(u"frmReportBrowser"_s), browser);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->CurrentMenuIndex, 3);
    EXPECT_FALSE(browser->panel(u"pctFinancialReport"_s)->isHidden());
    EXPECT_FALSE(browser->panel(u"pctAssessmentReport"_s)->isHidden());
    // Opening and resizing leave the program's section alone.
    browser->resize(browser->width() - 10, browser->height() - 10);
    EXPECT_EQ(gRevenueID, sectionBefore);

    // A click on another of the user's sections switches the program's.
    int other = 0;
    for (int i = 1; i <= 11; ++i) {
        if (!browser->optDepartment(i).isHidden() && !browser->optDepartment(i).Value()) {
            other = i;
            break;
        }
    }
    ASSERT_GT(other, 0) << "the demo clerk holds one section only";
    const QString chosen = browser->optDepartment(other).text();
    browser->optDepartment(other).click();
    EXPECT_EQ(gRevenueID, chosen);
    EXPECT_EQ(browser->lblLabel(11).text(), u"("_s + gSectionName + u")"_s);
    browser->cmdClose->click();
    EXPECT_EQ(gRevenueID, chosen);
}

// "BAXU Reports" shows the menu modeless and without an owner, one instance.
TEST_P(ReportBrowserSessionTest, TheMenuOpensModelessWithoutOwner)
{
    startAs(u"9001"_s);
    main().mnuBAXUReports->action()->trigger();
    auto *menu = qobject_cast<frmMammoRep *>(forms::findDefaultInstance(u"frmMammoRep"_s));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->parentWidget(), nullptr);
    EXPECT_FALSE(menu->isShownModally());
    main().mnuBAXUReports->action()->trigger();
    EXPECT_EQ(forms::findDefaultInstance(u"frmMammoRep"_s), menu);
    menu->unload();
}

RIS_INSTANTIATE_DB_TEST(ReportBrowserSessionTest);

} // namespace
} // namespace mainwindowtest
