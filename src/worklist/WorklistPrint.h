// The printed worklist: the requests the window's filters select, copied into
// the work table under this program's session key and shown through the report
// "RISPatientsMonitoringList.rpt".
#pragma once

#include <QString>

class frmStatusPatientList;

namespace db {
class Connection;
}

namespace worklist {

// The key that keeps this program's printed rows apart from every other
// workstation's; the same for the whole run.
QString printSessionKey();

// The sort code of the printed list: 1 transaction date ascending, 2 descending,
// 3 patient name ascending, 4 descending.
int printSortCode(bool byName, bool descending);

// Replaces this session's rows of the work table with the requests the filters
// select (one statement copies them); gives the number of rows copied.
int fillPrintList(db::Connection &c, frmStatusPatientList &w);

// The Print Grid command: fills the list, asks for the title and shows the report.
void printList(frmStatusPatientList &w);

} // namespace worklist
