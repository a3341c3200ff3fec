// frmReport, "Report Window": shows a report in the viewer control under a row
// of buttons; prints it (releasing a verified result), exports it to a
// spreadsheet and opens the consignment window.
#pragma once

#include "platform/forms/Form.h"

class QPushButton;

namespace forms {
class CommonDialog;
}

namespace reporting {
class ReportViewer;
}

class frmReport : public forms::Form
{
    Q_OBJECT
public:
    explicit frmReport(QWidget *parent = nullptr);

    // Set by the opener before the window loads (TypeReport) or before it is
    // shown; empty when an opener other than the runner shows the window.
    QString TypeReport; // "PRINTRESULT", "VIEWRESULTONLY" or empty
    QString RequestNum;
    QString HospNum;
    QString IdNum;
    QString REsultTable;
    QString UserID;
    QString Form; // the module of the audit row

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;
    void cmdClose_Click();
    void cmdPrint_Click();
    void cmdExport_Click();
    void cmdCathAddCon_Click();
    // The viewer's own print button: prints through the viewer, then closes.
    void crvReport_PrintButtonClicked(bool &UseDefault);

    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdCathAddCon = nullptr;
    reporting::ReportViewer *crvReport = nullptr;
    forms::CommonDialog *dlgOpen = nullptr; // the export's save-file dialog

private:
    // Prints through the viewer's dialog; only a print that was accepted and sent
    // releases the result, writes the audit row and marks the ward request.
    void printFromWindow();
    void auditPrintedResult();
};
