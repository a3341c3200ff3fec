/*
 * Creates the program's shared helper objects by registered name, connects them and leaves them in
 * program-wide variables. registerProgramComponents must run first, since InitHelperObjects asks
 * for the objects by those names. The hospital name, current section, feature switches and user
 * rights are read along the way, so they must be loaded before it is called. A running step number
 * links an exception to the message that failureText builds, and any reported failure ends the
 * sequence with false.
 */
#include "session/HelperObjects.h"

#include "components/Components.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Error.h"
#include "platform/devices/Assistant.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/UserRights.h"

using namespace Qt::StringLiterals;
using namespace components;

namespace {

// The message of a failed step, by the step that was running.
QString failureText(int step, const std::exception &e)
{
    // Steps 6, 7, 10, 14 and 15 have no text of their own and fall through to the exception's
    // number or message.
    switch (step) {
    case 1:
        return u"prjPillrow.dll is not properly registered."_s;
    case 2:
        return u"Pestle.dll is not properly registered."_s;
    // Step 3 creates gDirodovSearch and step 11 sets it up, so a failed connection in step 11
    // gives this same text even though the object was created.
    case 3:
    case 11:
        return u"Dirodov.dll is not properly registered."_s;
    case 4:
        return u"Nuvex.dll is not properly registered."_s;
    case 5:
        return u"Vesmar.dll is not properly registered."_s;
    case 8:
        return u"Cannot Find Agent Resources (Merl_Bonz.Acs)"_s;
    case 9:
        return u"Problem in ListDrugs.Initconnection"_s;
    case 12:
        return u"Problem in Createing Object Ostrel"_s;
    case 13:
        // std::current_exception() is only filled while an exception is being handled, so this
        // function must be called from inside a catch block.
        return u"Pimlow.dll is not properly registered. "_s
               + forms::errorText(std::current_exception());
    default:
        break;
    }
    if (const auto *creation = dynamic_cast<const CreationError *>(&e)) {
        return u"Error "_s + QString::number(creation->number());
    }
    if (const auto *database = dynamic_cast<const db::Error *>(&e)) {
        return u"Error "_s + QString::number(database->number());
    }
    // A failure without a number of its own says what failed.
    return u"Error -1: "_s + forms::errorText(std::current_exception());
}

} // namespace

namespace HelperObjects {

void registerProgramComponents()
{
    registerMinimalFactories();
    registerServiceComponents();
    // The name must match the one step 5 of InitHelperObjects asks for, letter for letter.
    registerFactory(u"Vesmar.clsMain"_s, [] { return makeRightsLogin(); });
}

// On false the user has already seen a message. Objects created before the failure stay in their
// variables, so the set may be partly filled.
bool InitHelperObjects(devices::Agent &agent,
                       const QString &programFolder,
                       devices::AssistantCharacter *&bonzi)
{
    const ConnectionSource conn = Session::currentConnectionSource();
    const UserSource user = Session::currentUserSource();
    // Set before the work it stands for, because the catch block reads the last value reached. A
    // step added or renumbered here needs the same change in failureText.
    int step = 0;
    try {
        step = 1;
        gListDrugs = CreateObject<clsListDrugs>(u"prjPillrow.clsListDrugs"_s);
        step = 2;
        gDrugInfo = CreateObject<clsDrug>(u"PrjPestleDll.clsDrug"_s);
        step = 3;
        gDirodovSearch = CreateObject<clsRadioSearch>(u"Dirodov.clsRadioSearch"_s);
        step = 4;
        gICDSearch = CreateObject<ICDCodeSearch>(u"Nuvex.ICDCodeSearch"_s);
        step = 5;
        gRightsLogin = CreateObject<clsAdminLogin>(u"Vesmar.clsMain"_s);
        step = 6;
        gPatientMasterLib = CreateObject<clsPatientSearch>(u"Caddow.clsPatientSearch"_s);
        // Going on without it would leave the code search, the shared classes
        // and the characters missing for the whole run: start-up stops here.
        if (!gPatientMasterLib->InitConnection(QString(), conn)) {
            forms::MsgBox(u"Cannot load patient master search."_s, forms::vbCritical);
            return false;
        }
        step = 7;
        // Created in step 4 but connected only here, after the patient search has accepted the
        // connection.
        gICDSearch->ActiveConnection = conn;
        step = 8;
        // Both characters must load or start-up stops, but only the second is handed back to the
        // caller. If the first load throws, bonzi keeps its old value.
        agent.Load(u"merlin"_s, programFolder + u"/merlin.acs"_s);
        bonzi = &agent.Load(u"Bonzi"_s, programFolder + u"/Bonzi.acs"_s);
        step = 9;
        // A refusal returns false and gets its own message here; an exception goes to the catch
        // block and gets the step 9 text.
        if (!gListDrugs->InitConnection(conn)) {
            forms::MsgBox(u"Cannot load supplies list."_s, forms::vbCritical);
            return false;
        }
        step = 10;
        if (!gDrugInfo->InitConnect(conn)) {
            forms::MsgBox(u"Cannot load supplies information."_s, forms::vbCritical);
            return false;
        }
        step = 11;
        gDirodovSearch->Initialize_Classes();
        gDirodovSearch->InitConnection = conn;
        // Name and section are handed over once; this function does not pass on a later change of
        // gRevenueID.
        gDirodovSearch->Hospital = gCompanyName;
        gDirodovSearch->RevenueID = gRevenueID;
        step = 12;
        gCodeSearch = CreateObject<clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
        gCodeSearch->MTS_Server = QString();
        gCodeSearch->SearchMode = true;
        gCodeSearch->CompanyName = gCompanyName;
        gCodeSearch->Initialize_Classes();
        gCodeSearch->Connection = conn;
        // With the switch off gResultEntryLib is left untouched, so code using it has to allow for
        // that.
        if (gUseResultEntryLib) {
            step = 13;
            gResultEntryLib = CreateObject<clsResultEntry>(u"Pimlow.clsResultEntry"_s);
            gResultEntryLib->DataConnection = user;
            gResultEntryLib->UserID = Session::currentEmployeeCode();
            gResultEntryLib->RevenueID = gRevenueID;
            gResultEntryLib->HospitalName = gCompanyName;
            gResultEntryLib->HospitalAddress = gCompanyAddress;
        }
        step = 14;
        // Needs both the feature and the user's right; if either is missing gInventory is not
        // created and start-up still succeeds.
        if (gInventoryEnabled && gRightInventory) {
            gInventory = CreateObject<clsInventory>(u"prjStockwin.clsInventory"_s);
            gInventory->setconnection(user);
        }
        step = 15;
        gSharedClasses = CreateObject<clsTORVIK>(u"TORVIKClasses.clsTORVIK"_s);
        gSharedClasses->EXEPath = programFolder;
        gSharedClasses->TORVIKUser = user;
    } catch (const std::exception &e) {
        // Only exceptions derived from std::exception end here; any other type passes on to the
        // caller.
        forms::MsgBox(failureText(step, e), forms::vbOKOnly | forms::vbInformation);
        return false;
    }
    return true;
}

} // namespace HelperObjects
