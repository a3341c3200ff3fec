/*
 * Fills the process-wide procedure registry by passing it to the register function of one area
 * after another, then registers the SQL functions through two calls that take no registry. The
 * whole list runs inside one call_once, so a caller need not know whether another has been here
 * before. No connection is passed along, so the areas put on record what later calls will run and
 * do not need an open database.
 */
#include "database/procedures/RegisterProcedures.h"

#include "database/functions/NameFunctions.h"
#include "database/functions/PatientFunctions.h"
#include "database/procedures/AccountProcedures.h"
#include "database/procedures/BorrowedFilmProcedures.h"
#include "database/procedures/CancellationProcedures.h"
#include "database/procedures/CashListProcedures.h"
#include "database/procedures/ComponentProcedures.h"
#include "database/procedures/DiscountProcedures.h"
#include "database/procedures/ExamBuildProcedures.h"
#include "database/procedures/FilmProcedures.h"
#include "database/procedures/FormFormatProcedures.h"
#include "database/procedures/FingerprintProcedures.h"
#include "database/procedures/FundProcedures.h"
#include "database/procedures/InterpretationProcedures.h"
#include "database/procedures/LogProcedures.h"
#include "database/procedures/LookupProcedures.h"
#include "database/procedures/MainWindowProcedures.h"
#include "database/procedures/PasswordProcedures.h"
#include "database/procedures/PatientProcedures.h"
#include "database/procedures/PickerProcedures.h"
#include "database/procedures/ProfessionalFeeProcedures.h"
#include "database/procedures/ReceivableProcedures.h"
#include "database/procedures/ReportProcedures.h"
#include "database/procedures/DailyReportProcedures.h"
#include "database/procedures/RequestLookupProcedures.h"
#include "database/procedures/RequestDoctorProcedures.h"
#include "database/procedures/RequestProcedures.h"
#include "database/procedures/RequestStatusProcedures.h"
#include "database/procedures/ResultCancellationProcedures.h"
#include "database/procedures/ResultEntryProcedures.h"
#include "database/procedures/ResultPrintProcedures.h"
#include "database/procedures/SectionProcedures.h"
#include "database/procedures/SessionProcedures.h"
#include "database/procedures/SetupProcedures.h"
#include "database/procedures/SopProcedures.h"
#include "database/procedures/TurnAroundProcedures.h"
#include "database/procedures/UserRightsProcedures.h"
#include "database/procedures/WalkInProcedures.h"
#include "database/procedures/SupplyRequestProcedures.h"
#include "database/procedures/WardProcedures.h"
#include "platform/db/Procedures.h"

#include <mutex>

namespace database {

// A new area needs its header included above and one call in the list below. Without that call its
// procedures still compile, but the registry does not know their names.
void registerProcedures()
{
    // Once per process: a second registration of a name is refused, so the list
    // below may hold each name only once. The SQL functions come first in effect:
    // a connection opened afterwards gets them.
    static std::once_flag once;
    // Threads that arrive while the list is running wait for it to end. If the list throws, the
    // flag stays unset and the exception reaches the caller; the next call would then start again
    // from the first area.
    std::call_once(once, [] {
        // Taken by reference, so that the areas add to the shared instance itself.
        auto &registry = db::ProcedureRegistry::instance();
        registerSectionProcedures(registry);
        registerSetupProcedures(registry);
        registerLogProcedures(registry);
        registerSopProcedures(registry);
        registerPatientProcedures(registry);
        registerSessionProcedures(registry);
        registerLookupProcedures(registry);
        registerRequestProcedures(registry);
        registerFundProcedures(registry);
        registerRequestLookupProcedures(registry);
        registerComponentProcedures(registry);
        registerDiscountProcedures(registry);
        registerFingerprintProcedures(registry);
        registerUserRightsProcedures(registry);
        registerResultPrintProcedures(registry);
        registerResultEntryProcedures(registry);
        registerMainWindowProcedures(registry);
        registerPickerProcedures(registry);
        registerFilmProcedures(registry);
        registerExamBuildProcedures(registry);
        registerBorrowedFilmProcedures(registry);
        registerReportProcedures(registry);
        registerDailyReportProcedures(registry);
        registerPasswordProcedures(registry);
        registerTurnAroundProcedures(registry);
        // The SQL of this area calls fn_GetDoctorsName. The name is resolved when a statement
        // runs, not here, so the SQL functions may be registered further down.
        registerRequestDoctorProcedures(registry);
        registerWalkInProcedures(registry);
        registerCashListProcedures(registry);
        // An area is not tied to one database prefix: this one adds names under RADIOLOGY,
        // Laboratory and Billing. A clash of names can therefore arise between areas that seem
        // unrelated.
        registerReceivableProcedures(registry);
        registerRequestStatusProcedures(registry);
        registerInterpretationProcedures(registry);
        registerWardProcedures(registry);
        registerSupplyRequestProcedures(registry);
        registerFormFormatProcedures(registry);
        registerResultCancellationProcedures(registry);
        registerCancellationProcedures(registry);
        registerAccountProcedures(registry);
        registerProfessionalFeeProcedures(registry);
        // Reached only when the calls above have returned; a name refused there leaves the SQL
        // functions unregistered as well.
        registerSqlFunctions();
        registerPatientSqlFunctions();
    });
}

} // namespace database
