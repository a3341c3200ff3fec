/*
 * Ties component names to the classes that implement them. Each factory builds a new object
 * whenever it runs, so no state is shared between two objects made under one name. Registration
 * has to come before a component is requested.
 */
#include "components/Components.h"

#include "components/CodeSearch.h"
#include "components/DrugInfo.h"
#include "components/DrugList.h"
#include "components/Inventory.h"
#include "components/PatientMasterSearch.h"
#include "components/RadioSearch.h"
#include "components/SharedClasses.h"

using namespace Qt::StringLiterals;

namespace components {

void registerServiceComponents()
{
    // The strings are lookup keys: changing one here without its callers leaves them without this
    // implementation.
    registerFactory(u"prjPillrow.clsListDrugs"_s, [] { return std::make_unique<ListDrugs>(); });
    registerFactory(u"PrjPestleDll.clsDrug"_s, [] { return std::make_unique<DrugInformation>(); });
    registerFactory(u"Ostrel.clsCodeSearch"_s, [] { return std::make_unique<CodeSearch>(); });
    registerFactory(u"Dirodov.clsRadioSearch"_s, [] { return std::make_unique<RadioSearch>(); });
    registerFactory(u"Caddow.clsPatientSearch"_s,
                    [] { return std::make_unique<PatientMasterSearch>(); });
    registerFactory(u"prjStockwin.clsInventory"_s, [] { return std::make_unique<Inventory>(); });
    registerFactory(u"TORVIKClasses.clsTORVIK"_s, [] { return std::make_unique<SharedClasses>(); });
}

} // namespace components
