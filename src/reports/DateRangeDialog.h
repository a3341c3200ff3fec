// The common part of the two small date-range dialogs (the procedure report
// and the doctor's fee report): the launchers' properties, the two date boxes
// with their defaults and checks, Ok's range check and the exit trail. Each
// dialog adds its criterion and runs its own codes.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QDate>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;

namespace forms {
class MaskedEdit;
}

namespace reports {

class DateRangeDialog : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString ReportCode READ reportCode WRITE setReportCode)
    Q_PROPERTY(QString RevID MEMBER RevID)
    Q_PROPERTY(QString PatientType MEMBER PatientType)
    Q_PROPERTY(QString ReportSubCode MEMBER ReportSubCode)
    Q_PROPERTY(bool enableSearchingByCompany MEMBER enableSearchingByCompany)

public:
    explicit DateRangeDialog(QWidget *parent = nullptr);

    QString reportCode() const { return ReportCode; }
    void setReportCode(const QString &code) { ReportCode = code; }

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    void cmdOk_Click();
    void cmdCancel_Click();
    void mskRange1_Validate(bool &Cancel);
    void mskRange_KeyPress(int &KeyAscii);

    QString ReportCode;
    QString RevID;
    QString PatientType;
    QString ReportSubCode;
    bool enableSearchingByCompany = false;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<QLabel> Label1;
    forms::MaskedEdit *mskRange1 = nullptr;
    forms::MaskedEdit *mskRange2 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    // The grid of the date boxes; a dialog adds its criterion from row 2.
    QGridLayout *criteria = nullptr;

    // Runs the dialog's branch for the upper-cased code with the two dates;
    // a code that is not the dialog's runs nothing.
    virtual void runCode(const QString &code, const QDate &start, const QDate &end) = 0;
    // The template check (NF) and the runner's load-and-show on "RADIOLOGY".
    void openReport(const QString &templateName, const QString &caption, const QVariantList &values);

private:
    void runOk();
};

} // namespace reports
