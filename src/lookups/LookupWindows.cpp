/*
 * Ties the name of each look-up window to a factory that builds it, and passes the pairs to the
 * window launcher. windows() is the single table: registering and unregistering both walk it, so
 * an entry added there needs no change in either loop. Registering builds no window; that waits
 * until a factory is called.
 */
#include "lookups/LookupWindows.h"

#include "lookups/frmAdmittedER.h"
#include "lookups/frmFileNumbers.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListOPD.h"
#include "lookups/frmPatientListRad.h"
#include "lookups/frmRegisteredOPD.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmResultMaster.h"
#include "lookups/frmResultsFile.h"
#include "lookups/frmSearchPatient.h"
#include "lookups/frmSearchRequest.h"
#include "lookups/frmSelectExam.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace lookups {

namespace {

using Factory = std::function<std::unique_ptr<forms::Form>()>;

// W needs a constructor callable without arguments and must derive from forms::Form. Each call of
// the factory makes a new window, owned by whoever receives the unique_ptr.
template <class W> std::pair<QString, Factory> window(const QString &name)
{
    return {name, [] { return std::make_unique<W>(); }};
}

// The look-up windows by the names other subsystems open them with.
QList<std::pair<QString, Factory>> windows()
{
    return {
        window<frmSearchRequest>(u"frmSearchRequest"_s),
        window<frmPatientList>(u"frmPatientList"_s),
        window<frmRegisteredOPD>(u"frmRegisteredOPD"_s),
        window<frmRequestMaster>(u"frmRequestMaster"_s),
        window<frmRequestFile>(u"frmRequestFile"_s),
        window<frmFileNumbers>(u"frmFileNumbers"_s),
        window<frmAdmittedER>(u"frmAdmittedER"_s),
        window<frmSelectExam>(u"frmSelectExam"_s),
        window<frmSearchPatient>(u"frmSearchPatient"_s),
        window<frmPatientListRad>(u"frmPatientListRad"_s),
        window<frmResultsFile>(u"frmResultsFile"_s),
        window<frmResultMaster>(u"frmResultMaster"_s),
        window<frmPatientListOPD>(u"frmPatientListOPD"_s),
    };
}

} // namespace

void registerWindows()
{
    for (const auto &[name, factory] : windows()) {
        forms::registerWindow(name, factory);
    }
}

void unregisterWindows()
{
    // The table is built again just for its names; no factory is called here.
    for (const auto &[name, factory] : windows()) {
        forms::unregisterWindow(name);
    }
}

} // namespace lookups
