// frmDateRangeProcedure: the procedure report dialog.
#include "reports/frmDateRangeProcedure.h"

#include "platform/forms/Controls.h"
#include "reports/ReportDates.h"
#include "state/Globals.h"

#include <QGridLayout>

using namespace Qt::StringLiterals;

// Builds on the shared date-range dialog by adding one list of procedure kinds below its criteria,
// and turns a report code into one of two templates. Loading the form fills the list and selects
// its first entry. When a code is run, both dates and the selected kind become report values, and
// a code matching none of the branches opens nothing.
frmDateRangeProcedure::frmDateRangeProcedure(QWidget *parent)
    : DateRangeDialog(parent)
{
    setObjectName(u"frmDateRangeProcedure"_s);
    setCaption(u"Procedure Report"_s);
    cmbSearch = new forms::ComboBox(this);
    cmbSearch->setObjectName(u"cmbSearch"_s);
    criteria->addWidget(cmbSearch, 2, 0, 1, 2);
}

void frmDateRangeProcedure::Form_Load()
{
    DateRangeDialog::Form_Load();
    // Emptying the list first keeps a second load from adding the kinds twice.
    cmbSearch->Clear();
    for (const auto &kind : {u"All Procedures"_s,
                             u"Daily Treatment"_s,
                             u"Treatment Planning"_s,
                             u"CT Simulation"_s,
                             u"2D Immobilization Devices"_s,
                             u"3D Immobilization Devices"_s,
                             u"IMRT Immobilization Devices"_s}) {
        cmbSearch->AddItem(kind);
    }
    cmbSearch->setListIndex(0);
}

void frmDateRangeProcedure::runCode(const QString &code, const QDate &start, const QDate &end)
{
    const QString d1 = reports::shortDate(start);
    const QString d2 = reports::shortDate(end);
    // The visible wording goes to the report as it stands, so rewording a list item also changes
    // the value the template receives.
    const QString kind = cmbSearch->Text();
    if (code == u"RADONCOREPORT" || code == u"RADONCOREPORT_OUT") {
        // The Boolean tells the one template which patients: True in-patients.
        openReport(u"RadOncoReport.rpt"_s,
                   u"PROCEDURE REPORT"_s,
                   {d1, d2, kind, code == u"RADONCOREPORT"});
    } else if (code == u"RADONCOREPORTSTATISTICAL") {
        openReport(u"RadOncoReportStatistical.rpt"_s,
                   u"STATISTICAL REPORT"_s,
                   {gCompanyName, gCompanyAddress, QString(), d1, d2, kind});
    }
}
