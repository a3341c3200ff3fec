// The handles of the program's service components, each null until start-up
// creates it (session/HelperObjects.h); every area reaches a component through
// its handle. Program reset releases them all.
#pragma once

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
