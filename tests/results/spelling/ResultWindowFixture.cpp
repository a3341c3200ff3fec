/*
 * Each test runs with the program-wide database pointer, employee code, section and code search
 * set, all resting on the test's own database. TearDown drops the code search and clears the
 * pointer before the base class's TearDown runs, so neither global outlasts the database it leads
 * to.
 */
#include "ResultWindowFixture.h"

#include "platform/components/ServiceComponents.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/EntryFixture.h"
#include "results/entry/ResultEntryWindows.h"
#include "results/entry/frmResultEntry.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

using namespace Qt::StringLiterals;

namespace spellingtest {

void ResultWindowTest::SetUp()
{
    DbTest::SetUp();
    setAppDb(&db());
    entrytest::standardRequest(db());
    gEmployeeCode = u"E1"_s;
    StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
    HelperObjects::registerProgramComponents();
    gCodeSearch = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
    gCodeSearch->Initialize_Classes();
    // The function captures this fixture, so the code search must not outlive it; TearDown resets
    // it.
    gCodeSearch->Connection = [this]() -> db::Connection & { return db(); };
    // Windows stay registered from one test to the next, so only the first registers them.
    if (!forms::isWindowRegistered(u"frmResultEntry"_s)) {
        results::registerWindows();
    }
}

void ResultWindowTest::TearDown()
{
    gCodeSearch.reset();
    setAppDb(nullptr);
    DbTest::TearDown();
}

std::unique_ptr<frmResultEntry> openWindowHolding(const QString &text)
{
    auto w = entrytest::openWindow(u"X"_s);
    w->txtInterpretation->setText(text);
    w->txtInterpretation->setSelStart(int(text.size()));
    return w;
}

} // namespace spellingtest
