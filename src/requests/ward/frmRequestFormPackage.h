// frmRequestFormPackage: the section's prepaid or package requests whose
// request form is not printed yet; recognising one marks it printed and prints
// its form.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class OptionButton;
} // namespace forms

class frmRequestFormPackage : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString Mode MEMBER Mode)
public:
    explicit frmRequestFormPackage(QWidget *parent = nullptr);

    // "PREPAID_MODULE" lists prepaid requests; any other value package ones.
    QString Mode;

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    void cmdAccept_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void optDepartment_Click(int Index);

    // Marks the slip's request printed in the current section; false (after
    // saying why) when the statement failed.
    bool Update_PrintStatus(const QString &chargeSlip);
    // The doctor who requested the slip's exams ("I" or "O" patients); "" when
    // none.
    QString GetRequestingDoctor(const QString &chargeSlip, const QString &patientType);
    // The admission package's name; "" for an unknown code.
    QString GetPackageName(const QString &packageID);
    // "Last, First" of the employee; "" for an unknown code.
    QString GetEmployeeName(const QString &employeeCode);

    bool isPrepaid() const;

    QLabel *Label6 = nullptr;
    forms::FlexGrid *grdRequest = nullptr;
    QPushButton *cmdAccept = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;

private:
    void buildLayout();
    void LoadRequests();
    void PrintRequestForm();
    QString cell(int col) const;
};
