// The procedures of film-folder borrowing: the open borrowing of a request,
// lending and return, the exams of a patient's folder and the status list.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerBorrowedFilmProcedures(db::ProcedureRegistry &registry);

} // namespace database
