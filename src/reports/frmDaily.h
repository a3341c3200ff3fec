// frmDaily: the dialog of the department's one-day reports. The launcher puts
// the report code into gDailyReportCode and shows the dialog; the code decides
// what the dialog shows on load and what Ok runs (DailyReports.h lists them).
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "reports/DailyReports.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace forms {
class CheckBox;
class MaskedEdit;
class OptionButton;
} // namespace forms

class frmDaily : public forms::Form
{
    Q_OBJECT

public:
    explicit frmDaily(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;

    void cmdOk_Click();
    void cmdCancel_Click();
    void optPatientType_Click(int Index);
    void Image2_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<QLabel> Label1;
    forms::MaskedEdit *mskRange1 = nullptr;
    QFrame *Picture3 = nullptr;
    forms::CheckBox *chkSection = nullptr;
    QFrame *Picture2 = nullptr;
    forms::CheckBox *chkGroup = nullptr;
    QFrame *pctPatientType = nullptr;
    QLabel *Label30 = nullptr;
    forms::ControlArray<forms::OptionButton> optPatientType;
    QToolButton *Image2 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();
    void runOk();
    // The values of the code's labels from the dialog and the program.
    reports::DailyValues values(const QDate &day) const;
    // The report date; a box that does not hold a date stops with its message.
    QDate reportDate() const;
    void ShowDailyCensus(const QString &kind);
    void ShowDailySummaryPerPatientType(const QString &account);
};
