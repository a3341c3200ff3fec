#include "requests/RequestWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "pricing/frmCdfViewing.h"
#include "pricing/frmPDAF.h"
#include "requests/cash/frmAssess.h"
#include "requests/cash/frmAssessStatus.h"
#include "requests/cash/frmCashCommunication.h"
#include "requests/cash/frmCashList.h"
#include "requests/cash/frmCashPatient.h"
#include "requests/cash/frmVerifySlip.h"
#include "requests/cash/frmWalkIn.h"
#include "requests/cash/frmWalkInUpdate.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableSearch.h"
#include "requests/status/frmCancelResult.h"
#include "requests/status/frmCancellation.h"
#include "requests/status/frmChargeSlip.h"
#include "requests/status/frmRequestNumEntry.h"
#include "requests/status/frmRequestPrinting.h"
#include "requests/status/frmRequestStatus.h"
#include "requests/ward/frmCSEntry.h"
#include "requests/ward/frmClearPatient.h"
#include "requests/ward/frmDischargeNotice.h"
#include "requests/ward/frmNursingRequest.h"
#include "requests/ward/frmPHEntry.h"
#include "requests/ward/frmRequestFormPackage.h"

using namespace Qt::StringLiterals;

namespace requests {

void registerWindows()
{
    forms::registerWindow(u"frmOutPatient"_s, [] { return std::make_unique<frmOutPatient>(); });
    forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
    forms::registerWindow(u"frmAssess"_s, [] { return std::make_unique<frmAssess>(); });
    forms::registerWindow(u"frmWalkIn"_s, [] { return std::make_unique<frmWalkIn>(); });
    forms::registerWindow(u"frmWalkInUpdate"_s, [] { return std::make_unique<frmWalkInUpdate>(); });
    forms::registerWindow(u"frmVerifySlip"_s, [] { return std::make_unique<frmVerifySlip>(); });
    forms::registerWindow(u"frmAssessStatus"_s, [] { return std::make_unique<frmAssessStatus>(); });
    // The cash lists: no command opens them.
    forms::registerWindow(u"frmCashList"_s, [] { return std::make_unique<frmCashList>(); });
    forms::registerWindow(u"frmCashPatient"_s, [] { return std::make_unique<frmCashPatient>(); });
    forms::registerWindow(u"frmCashCommunication"_s,
                          [] { return std::make_unique<frmCashCommunication>(); });
    // The main window's "&Receivable Entry" opens the billed-patient search,
    // which opens the late-charge window itself.
    forms::registerWindow(u"frmReceivableSearch"_s,
                          [] { return std::make_unique<frmReceivableSearch>(); });
    forms::registerWindow(u"frmRequestStatus"_s,
                          [] { return std::make_unique<frmRequestStatus>(); });
    // The verified-result cancellation, opened through the supervisor's gate;
    // nothing opens the other two: a caller may show them by name.
    forms::registerWindow(u"frmRequestNumEntry"_s,
                          [] { return std::make_unique<frmRequestNumEntry>(); });
    forms::registerWindow(u"frmCancelResult"_s, [] { return std::make_unique<frmCancelResult>(); });
    forms::registerWindow(u"frmChargeSlip"_s, [] { return std::make_unique<frmChargeSlip>(); });
    forms::registerWindow(u"frmCancellation"_s, [] { return std::make_unique<frmCancellation>(); });
    // The sponsor-fund window the out-patient save and its CDF button open.
    forms::registerWindow(u"frmPDAF"_s, [] { return std::make_unique<frmPDAF>(); });
    // The sponsor-fund view of the in-patient window's CDF button.
    forms::registerWindow(u"frmCdfViewing"_s, [] { return std::make_unique<frmCdfViewing>(); });
    // The discharge notices and the clearance the main window opens after them.
    forms::registerWindow(u"frmDischargeNotice"_s,
                          [] { return std::make_unique<frmDischargeNotice>(); });
    forms::registerWindow(u"frmClearPatient"_s, [] { return std::make_unique<frmClearPatient>(); });
    // "Prepaid Requests" and "Package Charges", told apart by their Mode.
    forms::registerWindow(u"frmRequestFormPackage"_s,
                          [] { return std::make_unique<frmRequestFormPackage>(); });
    // "Print Requests": the clinics' queued request forms.
    forms::registerWindow(u"frmRequestPrinting"_s,
                          [] { return std::make_unique<frmRequestPrinting>(); });
    // Pharmacy and central-supply requests into the wards' log book.
    forms::registerWindow(u"frmPHEntry"_s, [] { return std::make_unique<frmPHEntry>(); });
    forms::registerWindow(u"frmCSEntry"_s, [] { return std::make_unique<frmCSEntry>(); });
    // "Pending Requests": the wards' requests waiting for the section.
    forms::registerWindow(u"frmNursingRequest"_s,
                          [] { return std::make_unique<frmNursingRequest>(); });
}

} // namespace requests
