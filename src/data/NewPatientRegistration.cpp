/*
 * Starts the out-patient registration component in the shared gYarrowbyInit, then runs it as a
 * second step whose failures are reported separately from those of the start.
 */
#include "data/NewPatientRegistration.h"

#include "platform/components/OutpatientRegistration.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"

#include <QDebug>

#include <exception>

using namespace Qt::StringLiterals;

namespace lookups {

void RegisterNewPatient(forms::Form &window, const QString &criteria)
{
    try {
        gYarrowbyInit = createOutpatientRegistration(u"Yarrowby.InitDLL"_s);
        gYarrowbyInit->setInitDLLConnection(appDb());
    } catch (const std::exception &e) {
        qWarning("The out-patient registration cannot start: %s", e.what());
        forms::MsgBox(u"Yarrowby DLL is not properly installed."_s, forms::vbOKOnly);
        return;
    }
    // Stands outside the try, so an error here is not reported as a missing component. The
    // criteria are set before initsetup.
    window.runHandler([&criteria] {
        gYarrowbyInit->setUserID(QString());
        gYarrowbyInit->setSearchCriteria(criteria);
        gYarrowbyInit->initsetup();
    });
}

} // namespace lookups
