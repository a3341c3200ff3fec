// The radiology program: one instance per desktop session; it opens (on first
// start creates) the database and starts the main window.
#include "database/Provision.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/base/HeapReuse.h"
#include "platform/base/LocalTimeZone.h"
#include "platform/db/DefaultLocation.h"
#include "platform/db/Location.h"
#include "platform/devices/SingleInstance.h"
#include "platform/forms/Application.h"
#include "results/spelling/SpellDictionary.h"
#include "session/StartUp.h"
#include "state/AppDb.h"

#include <QMessageBox>
#include <QTextStream>

using namespace Qt::StringLiterals;

// A second copy in the session skips the database block and goes straight to ModFunc::Main, which
// learns of it from its argument. The exit code is 1 when preparing the database throws, otherwise
// what ModFunc::Main returns.
int main(int argc, char *argv[])
{
    ris::readLocalTimeZoneOnce();
    ris::keepFreedHeapForReuse();
    forms::Application app(argc, argv);
    QApplication::setApplicationName(u"Radiology"_s);
    const devices::SingleInstance instance(u"radiology"_s);
    if (!instance.PrevInstance()) {
        try {
            database::registerProcedures();
            const QString location = db::programDatabaseLocation();
            // An empty result means that no demo database was made on this start; the console
            // message and the dictionary fill are then skipped.
            if (const auto demo = database::provisionDatabase(location)) {
                QTextStream(stdout) << "Created the demo database at "
                                    << db::Location::parse(location).display() << ".\n"
                                    << database::describeDemoUsers(*demo);
                SpellDictionary::fillNewDatabase(location);
            }
        } catch (const std::exception &e) {
            // A message box needs the application object, so that has to be built before this
            // block.
            QMessageBox::critical(nullptr, u"Radiology"_s, QString::fromUtf8(e.what()));
            return 1;
        }
    }
    const int rc = ModFunc::Main(instance.PrevInstance());
    // Cleared while app still exists, since app and instance are destroyed only when main returns.
    setAppDb(nullptr);
    return rc;
}
