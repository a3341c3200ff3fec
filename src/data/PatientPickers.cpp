/*
 * Runs two modal windows in turn and returns the code picked in the second. The windows are
 * created by name and exchange data only through properties, so inputs are set before showModal,
 * and Valid and the picked values are read after it returns. The patient chosen in the master
 * window is copied into the second one.
 */
#include "data/PatientPickers.h"

#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace ModFunc {

namespace {

// A window's Boolean result; a window that has no such property (a placeholder)
// was not confirmed.
bool isValid(const forms::Form &window)
{
    return window.property("Valid").toBool();
}

QString text(const forms::Form &window, const char *property)
{
    // Qt gives an invalid QVariant for an unknown property, so a wrong name yields an empty text
    // instead of an error.
    return window.property(property).toString();
}

} // namespace

QString SelectPatientResult(const QString &SearchText)
{
    const auto master = forms::createWindow(u"frmRequestMaster"_s);
    master->setProperty("SearchCriteria", SearchText);
    master->setCaption(QString());
    forms::showModal(*master);
    // Stops before the second window is created, since without a confirmed patient there is
    // nothing to hand on to it.
    if (!isValid(*master)) {
        return {};
    }
    const auto results = forms::createWindow(u"frmResultsFile"_s);
    // ResultCode depends on the window: the master's becomes the patient's HospNum here, while the
    // one returned at the end is the picked result's code.
    results->setProperty("HospNum", text(*master, "ResultCode"));
    results->setProperty("PatientName", text(*master, "RecordName"));
    results->setProperty("RadCode", text(*master, "RadCode"));
    results->setProperty("FormTitle", QString());
    forms::showModal(*results);
    return isValid(*results) ? text(*results, "ResultCode") : QString();
}

QString SelectPatientRequest()
{
    const auto master = forms::createWindow(u"frmRequestMaster"_s);
    forms::showModal(*master);
    if (!isValid(*master)) {
        return {};
    }
    const auto requests = forms::createWindow(u"frmRequestFile"_s);
    requests->setProperty("HospNum", text(*master, "ResultCode"));
    requests->setProperty("PatientName", text(*master, "RecordName"));
    forms::showModal(*requests);
    return isValid(*requests) ? text(*requests, "ResultCode") : QString();
}

} // namespace ModFunc
