/*
 * Supplies a filled demo database and sets the program's global state to one clerk working on it.
 * The database is built on first use and shared by later calls, while the workstation set-up works
 * on whichever connection it is given.
 */
#include "support/DemoWorkstation.h"

#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace bench {

db::Connection &demoHospital()
{
    // Constructed before the connection, so it is destroyed after it, once the database is closed.
    static QTemporaryDir folder{qEnvironmentVariable("RIS_BENCH_FOLDER", QDir::tempPath())
                                + u"/bench_demo-XXXXXX"_s};
    static std::unique_ptr<db::Connection> c = [] {
        auto made = db::Connection::create(u"sqlite:"_s + folder.path());
        database::createSchema(*made);
        database::fillDemoHospital(*made);
        return made;
    }();
    return *c;
}

// The connection must outlive the code search, whose lambda holds it by reference. The employee
// code is set before the section call that reads it.
void clerkAtXRay(db::Connection &c)
{
    setAppDb(&c);
    gEmployeeCode = u"1001"_s;
    HelperObjects::registerProgramComponents();
    StoredProcs::SetCurrentSection(c, gEmployeeCode, u"XR"_s);
    StoredProcs::LoadRadioSetup(c, u"XR"_s);
    gCodeSearch = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
    gCodeSearch->Connection = [&c]() -> db::Connection & { return c; };
}

} // namespace bench
