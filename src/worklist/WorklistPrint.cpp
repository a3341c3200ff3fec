/*
 * Prints the worklist with the filters and options set in its window. fillPrintList copies the
 * matching rows into a print table under this run's session key, and printList hands that key to
 * the report, so the fill must be finished before the report loads.
 */
#include "worklist/WorklistPrint.h"

#include "data/ReportRunner.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "worklist/WorklistQuery.h"
#include "worklist/frmStatusPatientList.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace worklist {

QString printSessionKey()
{
    // Made on first use and kept until the program ends, so delete, insert and report share one
    // key and programs running at once keep their rows apart.
    static const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return key;
}

int printSortCode(bool byName, bool descending)
{
    // By name gives 3 or 4, otherwise 1 or 2; descending adds one, so by name and descending is 3
    // + 1 = 4.
    return (byName ? 3 : 1) + (descending ? 1 : 0);
}

int fillPrintList(db::Connection &c, frmStatusPatientList &w)
{
    const Filters f = w.currentFilters();
    const Options o = w.currentOptions();
    Statement st = fromWhere(f, o);
    QString sql = u"INSERT INTO radiology.tbRadio_PatientsMonitring (SessionKey, HospNum,"
                  u" PatientName, ProcedureName, TransDate, Age, Transcribedby, Verifiedby,"
                  u" VerifyDate) SELECT CAST(? AS VARCHAR(40)), A.HospNum,"
                  u" COALESCE(A.LastName, '') || ', ' || COALESCE(A.FirstName, '') || ' '"
                  u" || COALESCE(A.MiddleName, ''), A.Description, A.TransDate,"
                  u" fn_LabComputeAge(A.Birthdate, A.TransDate), A.TranscribedBy, A.VerifiedBy,"
                  u" A.VerifyDate"_s
                  + st.sql;
    // Newest first makes the limit keep the latest rows: 100 for "B", 200 for "C". Without
    // allDates no limit is added.
    if (f.allDates && (f.rowLimit == u"B"_s || f.rowLimit == u"C"_s)) {
        sql += u" ORDER BY A.TransDate DESC LIMIT "_s
               + (f.rowLimit == u"B"_s ? u"100"_s : u"200"_s);
    }
    // The key's question mark stands in the SELECT list, ahead of those in st.sql, so its value
    // must come first.
    st.args.prepend(printSessionKey());
    // Delete and insert are committed together, so a second print replaces the rows of the first.
    db::Transaction tx(c);
    c.execute(u"DELETE FROM radiology.tbRadio_PatientsMonitring WHERE SessionKey = ?"_s,
              {printSessionKey()});
    const int rows = c.execute(sql, st.args);
    tx.commit();
    return rows;
}

void printList(frmStatusPatientList &w)
{
    // The row count is not used: an empty list still goes on to the title prompt and the report.
    fillPrintList(appDb(), w);
    w.txtReportTitle->setText(forms::InputBox(
        u"Report Title "_s, u"Patients Monitoring Print List"_s, u"Report Title"_s));
    const int sort = printSortCode(w.optOrderByFieldName(1).Value(), w.optOrderBy(1).Value());
    ModFunc::LoadReport(ModFunc::ReportPath(u"RISPatientsMonitoringList.rpt"_s),
                        u"RADIOLOGY"_s,
                        {gCompanyName,
                         gCompanyAddress,
                         w.txtReportTitle->Text(),
                         QString::number(sort),
                         printSessionKey()});
    ModFunc::ShowReport(false,
                        u"Patients Monitoring Print List"_s,
                        false,
                        1,
                        QString(),
                        QString(),
                        QString(),
                        QString(),
                        QString());
}

} // namespace worklist
