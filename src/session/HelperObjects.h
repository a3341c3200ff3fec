// The service components of the program, created once at start-up in a fixed
// order and handed the way to the current user's connection; a component that
// cannot be created stops start-up with a message naming its library.
#pragma once

#include <QString>

#include <memory>

namespace components {
class clsListDrugs;
class clsDrug;
class clsRadioSearch;
class ICDCodeSearch;
class clsPatientSearch;
class clsCodeSearch;
class clsResultEntry;
class clsInventory;
class clsTORVIK;
} // namespace components

namespace devices {
class Agent;
class AssistantCharacter;
} // namespace devices

// The components, each null until start-up creates it (gRightsLogin lives with
// the administrator override).
extern std::unique_ptr<components::clsListDrugs> gListDrugs;
extern std::unique_ptr<components::clsDrug> gDrugInfo;
extern std::unique_ptr<components::clsRadioSearch> gDirodovSearch;
extern std::unique_ptr<components::ICDCodeSearch> gICDSearch;
extern std::unique_ptr<components::clsPatientSearch> gPatientMasterLib;
extern std::unique_ptr<components::clsCodeSearch> gCodeSearch;
extern std::unique_ptr<components::clsResultEntry> gResultEntryLib; // feature 36 only
extern std::unique_ptr<components::clsInventory> gInventory;        // feature 42 and right 46 only
extern std::unique_ptr<components::clsTORVIK> gSharedClasses;

namespace HelperObjects {

// Registers the program's components by their names: the working service
// components (the minimal ones for those not yet built) and the administrator
// login on the program's connection.
void registerProgramComponents();

// frmMain.InitHelperObjects without the closing of the main window: creates the
// components in their order, sets each up, and loads the assistant characters
// "merlin" and "Bonzi" into agent (bonzi is left pointing at "Bonzi"). False
// after a failure, whose message has been shown; the caller then ends the
// program. A patient-master search that refuses the connection is such a
// failure, so no later component is left missing.
bool InitHelperObjects(devices::Agent &agent,
                       const QString &programFolder,
                       devices::AssistantCharacter *&bonzi);

} // namespace HelperObjects
