// frmDateRange: the shared dialog through which most reports of the department
// run. A launcher sets the report code (and for some codes a section, a patient
// type, a sub-code or the company search) and shows it modally; Ok checks the
// range, finds the code in the report catalogue and runs its report.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "reports/ReportCatalogue.h"

#include <QVariantList>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace forms {
class CheckBox;
class CommonDialog;
class MaskedEdit;
class OptionButton;
class TextBox;
} // namespace forms

class frmDateRange : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString ReportCode READ reportCode WRITE setReportCode)
    Q_PROPERTY(QString RevID READ revID WRITE setRevID)
    Q_PROPERTY(QString PatientType READ patientType WRITE setPatientType)
    Q_PROPERTY(QString ReportSubCode READ reportSubCode WRITE setReportSubCode)
    Q_PROPERTY(bool enableSearchingByCompany READ searchByCompany WRITE setEnableSearchingByCompany)
    Q_PROPERTY(bool enableSearchingByExams READ searchByCompany WRITE setEnableSearchingByExams)

public:
    explicit frmDateRange(QWidget *parent = nullptr);

    // The write-only properties of the launchers (read back by tests only).
    QString reportCode() const { return ReportCode; }
    void setReportCode(const QString &code) { ReportCode = code; }
    QString revID() const { return RevID; }
    void setRevID(const QString &id) { RevID = id; }
    QString patientType() const { return PatientType; }
    void setPatientType(const QString &type) { PatientType = type; }
    QString reportSubCode() const { return ReportSubCode; }
    void setReportSubCode(const QString &code) { ReportSubCode = code; }
    bool searchByCompany() const { return SearchByCompany; }
    void setEnableSearchingByCompany(bool on) { SearchByCompany = on; }
    void setEnableSearchingByExams(bool on) { SearchByCompany = on; }

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdRadio_Click();
    void cmdProcedure_Click();
    void cmdSearchAccount_Click();
    void txtRadioID_KeyPress(int &KeyAscii);
    void txtCompName_KeyPress(int &KeyAscii);
    void mskRange_KeyPress(int &KeyAscii);
    void mskRange1_Validate(bool &Cancel);
    void mskRange2_Validate(bool &Cancel);
    void optPatientType_Click(int Index);
    void Image2_Click();

    // The dialog's state between clicks.
    QString ReportCode;
    QString RevID;
    QString PatientType;
    QString ReportSubCode;
    bool SearchByCompany = false;
    qint16 SectionType = 0;
    QString DefaultStartDate;
    QString DefaultEndDate;
    QString ReportTitle;
    QString ReportMonth;
    QString PickedCode;
    QString TemplatePath;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Picture1 = nullptr;
    forms::ControlArray<QLabel> Label1;
    forms::MaskedEdit *mskRange1 = nullptr;
    forms::MaskedEdit *mskRange2 = nullptr;
    forms::ControlArray<forms::OptionButton> optPxType;
    forms::TextBox *txtCompName = nullptr;
    QPushButton *cmdSearchAccount = nullptr;
    forms::TextBox *txtCompID = nullptr;
    forms::TextBox *txtCode = nullptr;
    forms::TextBox *txtProcedure = nullptr;
    QPushButton *cmdProcedure = nullptr;
    QFrame *Picture3 = nullptr;
    forms::CheckBox *chkSection = nullptr;
    QFrame *pctPatientType = nullptr;
    forms::ControlArray<forms::OptionButton> optPatientType;
    QLabel *Label30 = nullptr;
    QToolButton *Image2 = nullptr;
    QFrame *fraRadiologist = nullptr;
    QLabel *Label3 = nullptr;
    forms::TextBox *txtRadioID = nullptr;
    forms::TextBox *txtRadio = nullptr;
    QPushButton *cmdRadio = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    // The save dialog of the spreadsheet export.
    forms::CommonDialog *dlgExport = nullptr;

private:
    void buildLayout();
    void connectHandlers();
    void showCompanySearch();
    void showProcedureSearch();

    // Ok's work after the range check, and the parts of a catalogue run.
    void runOk();
    void runEntry(const reports::Entry &entry);
    bool runSteps(const reports::Variant &variant);
    void runVariant(const reports::Variant &variant, const QString &path);
    void exportSpreadsheet();

    // The values of the labels as the list is filled.
    QVariant value(const reports::Part &part);
    QVariant slotValue(const reports::Recipe &recipe);
    QString text(const reports::Recipe &recipe);
    QVariantList list(const QList<reports::Recipe> &recipes);

    // The template path and its existence test (NF when missing).
    QString templatePath(const QString &name);
    bool templateFound(const QString &path);
    void showNotFound(const QString &path);

    // The report procedures of the dialog.
    void runProcedure(const QString &name);
    void ShowBMDAuditReport();
    void ShowMammographyReport();
    void ShowMammoAuditReport();
    void ShowAuditBAXUReport();
    void ShowIncomeBAXUReport();
    void ShowIncomeReport();
    void ShowProfessionalFeesReport();
    void ShowUnsettledFeesReport();
    void ShowDiagnosticLogReport();
    void showNamed(const QString &templateName,
                   const QList<std::pair<QString, reports::Recipe>> &fields,
                   const QString &caption);
    void showPositional(const QString &templateName,
                        const QVariantList &values,
                        reports::Runner runner,
                        const QString &caption);

    QDate startDate() const;
    QDate endDate() const;
};
