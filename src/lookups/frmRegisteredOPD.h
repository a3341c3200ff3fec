// frmRegisteredOPD: the list of registered out-patients of the out-patient
// look-up, searched by last name or admission number, current registrations
// or all; picking tells the user of the patient's unpaid old accounts.
#pragma once

#include "lookups/RegisteredPatientList.h"

class frmRegisteredOPD : public lookups::RegisteredPatientList
{
    Q_OBJECT
public:
    explicit frmRegisteredOPD(QWidget *parent = nullptr);

    void Form_Load() override;
    void FormatGrid() override;
    void cmdSelect_Click() override;

protected:
    db::Rows
    listRows(const QString &current, const QString &searchBy, const QString &text) override;
};
