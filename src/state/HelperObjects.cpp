/*
 * Holds the component handles and releases them together at program reset. The component header is
 * needed because destroying an object through unique_ptr requires its complete type, which the
 * forward declarations do not give.
 */
#include "state/HelperObjects.h"

#include "platform/base/ProgramValues.h"
#include "platform/components/ServiceComponents.h"

using namespace components;

std::unique_ptr<clsListDrugs> gListDrugs;
std::unique_ptr<clsDrug> gDrugInfo;
std::unique_ptr<clsRadioSearch> gDirodovSearch;
std::unique_ptr<ICDCodeSearch> gICDSearch;
std::unique_ptr<clsPatientSearch> gPatientMasterLib;
std::unique_ptr<clsCodeSearch> gCodeSearch;
std::unique_ptr<clsResultEntry> gResultEntryLib;
std::unique_ptr<clsInventory> gInventory;
std::unique_ptr<clsTORVIK> gSharedClasses;

namespace {

void releaseComponents()
{
    // Resetting a null handle does nothing, so components that were not created need no check.
    gListDrugs.reset();
    gDrugInfo.reset();
    gDirodovSearch.reset();
    gICDSearch.reset();
    gPatientMasterLib.reset();
    gCodeSearch.reset();
    gResultEntryLib.reset();
    gInventory.reset();
    gSharedClasses.reset();
}

} // namespace

RIS_REGISTER_PROGRAM_RESET(helperObjects, releaseComponents)
