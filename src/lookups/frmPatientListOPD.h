// frmPatientListOPD: the patient list of the radiology search: registered
// out-patients, admitted patients or film file numbers, searched by last name
// or number, current ones or all; rows already closed are shown in blue.
#pragma once

#include "lookups/RadioSearchObjects.h"
#include "lookups/RegisteredPatientList.h"

class frmPatientListOPD : public lookups::RegisteredPatientList
{
    Q_OBJECT
    Q_PROPERTY(QString ListCaption READ ListCaption WRITE setListCaption)
    Q_PROPERTY(QString CurrentCaption READ CurrentCaption WRITE setCurrentCaption)
public:
    explicit frmPatientListOPD(QWidget *parent = nullptr);

    // Inputs: the window's caption, the check box's caption (empty hides it)
    // and the list's statement; PatientRecord is the text searched first.
    QString ListCaption() const { return m_listCaption; }
    void setListCaption(const QString &caption) { m_listCaption = caption; }
    QString CurrentCaption() const { return m_currentCaption; }
    void setCurrentCaption(const QString &caption) { m_currentCaption = caption; }
    const lookups::PatientListQuery &PatientQuery() const { return m_patientQuery; }
    void setPatientQuery(const lookups::PatientListQuery &query) { m_patientQuery = query; }

    // The list statement's arguments: its own, then current, search by and text.
    QVariantList
    spPatientList(const QString &current, const QString &searchBy, const QString &text) const;

    void Form_Load() override;
    void FormatGrid() override;
    void cmdSelect_Click() override;
    void cmdRegister_Click();

    QGroupBox *Frame3 = nullptr;
    QLabel *lblCash = nullptr;
    QPushButton *cmdRegister = nullptr;

protected:
    db::Rows
    listRows(const QString &current, const QString &searchBy, const QString &text) override;

private:
    QString m_listCaption;
    QString m_currentCaption;
    lookups::PatientListQuery m_patientQuery;
};
