// frmReport: the report window.
#include "data/frmReport.h"

#include "data/ReportRunner.h"
#include "data/ReportServices.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ModalSteps.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

frmReport::frmReport(QWidget *parent)
    : forms::Form(parent)
{
    setObjectName(u"frmReport"_s);
    setCaption(u"Report Window"_s);
    auto place = [this](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(forms::twipsToPixels(left, this),
                       forms::twipsToPixels(top, this),
                       forms::twipsToPixels(width, this),
                       forms::twipsToPixels(height, this));
    };
    auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    cmdClose = button(u"cmdClose"_s, u"&Close"_s);
    cmdPrint = button(u"cmdPrint"_s, u"&Print"_s);
    cmdExport = button(u"cmdExport"_s, u"Export to Excel"_s);
    cmdCathAddCon = button(u"cmdCathAddCon"_s, u"Add Consignment"_s);
    place(cmdClose, 210, 180, 1530, 1080);
    place(cmdPrint, 1830, 180, 1530, 1080);
    place(cmdExport, 3510, 180, 1530, 1080);
    place(cmdCathAddCon, 3510, 180, 2505, 1095);
    cmdExport->setVisible(false);
    cmdCathAddCon->setVisible(false);
    crvReport = new reporting::ReportViewer(this);
    dlgOpen = new forms::CommonDialog(this);
    crvReport->setObjectName(u"crvReport"_s);
    dlgOpen->setObjectName(u"dlgOpen"_s);
    resize(forms::twipsToPixels(12000, this), forms::twipsToPixels(9000, this));

    connect(cmdClose, &QPushButton::clicked, this, &frmReport::cmdClose_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmReport::cmdPrint_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmReport::cmdExport_Click);
    connect(cmdCathAddCon, &QPushButton::clicked, this, &frmReport::cmdCathAddCon_Click);
    connect(crvReport,
            &reporting::ReportViewer::printButtonClicked,
            this,
            &frmReport::crvReport_PrintButtonClicked);
}

// ---- loading, sizing, closing

void frmReport::Form_Load()
{
    if (gReportExportEnabled) {
        cmdExport->setVisible(true);
        cmdExport->setEnabled(true);
    }
    if (TypeReport == u"VIEWRESULTONLY") {
        cmdPrint->setEnabled(false);
        cmdPrint->setToolTip(u"Please notify IT department for result printing access."_s);
        // The viewer's own print button would be a way round the refusal.
        crvReport->setPrintButtonEnabled(false);
    }
    Form_Resize();
}

void frmReport::Form_Resize()
{
    const int gap = forms::twipsToPixels(100, this);
    const int left = cmdClose->x();
    const int top = cmdClose->y() + cmdClose->height() + gap;
    const int width = this->width() - left;
    const int height = this->height() - cmdClose->height() - forms::twipsToPixels(300, this);
    if (width > 0 && height > 0) {
        crvReport->setGeometry(left, top, width, height);
    }
}

void frmReport::Form_Unload(int & /*Cancel*/)
{
    // A ward request handed to this window for its print mark belongs to it
    // alone: once it closes, a later unrelated report marks nothing.
    gNurseRequestToPrint.clear();
    try {
        reportServices().updateLogFile(gEmployeeCode, u"Exit Verification of Result; "_s);
        gReportExportEnabled = false;
    } catch (...) {
        gReportExportEnabled = false;
        forms::MsgBox(forms::errorText(std::current_exception()), forms::vbOKOnly);
    }
}

void frmReport::cmdClose_Click()
{
    unload();
}

// ---- printing

void frmReport::cmdPrint_Click()
{
    runHandler([this] { printFromWindow(); });
}

// The viewer's own button only prints and closes the window: releasing a
// result, its audit row and the ward-request mark belong to the window's Print.
void frmReport::crvReport_PrintButtonClicked(bool &UseDefault)
{
    UseDefault = false;
    const quint64 session = forms::modalStepGeneration();
    runHandler([this] { crvReport->printReport(); });
    // A session that ended under the print dialog has closed this window.
    if (forms::modalStepGeneration() == session) {
        unload();
    }
}

void frmReport::printFromWindow()
{
    // The waiting ward request belongs to this press of Print: it is taken at
    // once, whatever the print dialog's outcome, so a later print of another
    // report never marks it.
    QString wardRequest;
    if (gSiteCode == u"K7VE") {
        wardRequest = std::exchange(gNurseRequestToPrint, QString());
    }
    if (!crvReport->printReport()) {
        return; // the print dialog was cancelled: nothing left the department
    }
    if (TypeReport == u"PRINTRESULT") {
        auditPrintedResult();
    }
    if (!wardRequest.isEmpty()) {
        ReportData::MarkWardRequestPrinted(appDb(), wardRequest);
        reportServices().newLogUpdateLogFile(Session::currentEmployeeCode(), wardRequest);
    }
}

// A printed verified result is marked released and audited. When the mark
// cannot be set (the update failed or found no row) the audit row still
// records that the result was printed, and the user is told.
void frmReport::auditPrintedResult()
{
    const bool released = reportServices().markResultReleased(RequestNum, HospNum, REsultTable);
    reportServices().logUserUpdate(
        UserID,
        Form,
        (released ? u"RELEASED VERIFIED RESULT{"_s : u"PRINTED RESULT{"_s) + RequestNum
            + u"}; HOSPNUM:"_s + HospNum + u" ;IDNUM:"_s + IdNum);
    if (!released) {
        forms::MsgBox(
            u"The result of request %1 was printed but could not be marked released."_s.arg(
                RequestNum),
            forms::vbOKOnly | forms::vbExclamation,
            ModFunc::ReportMessageTitle());
    }
}

// ---- export and consignment

void frmReport::cmdExport_Click()
{
    runHandler([this] {
        auto report = crvReport->reportSource() ? crvReport->reportSource() : gReport;
        if (!report) {
            return;
        }
        dlgOpen->setFilter(u"Microsof Excel (*.xlsx)|*.xlsx"_s);
        if (!dlgOpen->ShowSave() || dlgOpen->FileName().isEmpty()) {
            return; // cancelled
        }
        QString file = dlgOpen->FileName();
        if (!file.endsWith(u".xlsx"_s, Qt::CaseInsensitive)) {
            file += u".xlsx"_s;
        }
        report->exportXlsx(file);
    });
}

void frmReport::cmdCathAddCon_Click()
{
    runHandler([this] { reportServices().showConsignment(this); });
}
