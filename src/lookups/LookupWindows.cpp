#include "lookups/LookupWindows.h"

#include "lookups/frmAdmittedER.h"
#include "lookups/frmFileNumbers.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmRegisteredOPD.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmSearchRequest.h"
#include "lookups/frmSelectExam.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace lookups {

namespace {

template <class W> void add(const QString &name)
{
    forms::registerWindow(name, [] { return std::make_unique<W>(); });
}

} // namespace

void registerWindows()
{
    add<frmSearchRequest>(u"frmSearchRequest"_s);
    add<frmPatientList>(u"frmPatientList"_s);
    add<frmRegisteredOPD>(u"frmRegisteredOPD"_s);
    add<frmRequestMaster>(u"frmRequestMaster"_s);
    add<frmRequestFile>(u"frmRequestFile"_s);
    add<frmFileNumbers>(u"frmFileNumbers"_s);
    add<frmAdmittedER>(u"frmAdmittedER"_s);
    add<frmSelectExam>(u"frmSelectExam"_s);
}

} // namespace lookups
