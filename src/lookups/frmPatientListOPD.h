// frmPatientListOPD: the patient list of the radiology search: registered
// out-patients, admitted patients or film file numbers, searched by last name
// or number, current ones or all; rows already closed are shown in blue.
#pragma once

#include "lookups/RadioSearchObjects.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmPatientListOPD : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString ListCaption READ ListCaption WRITE setListCaption)
    Q_PROPERTY(QString CurrentCaption READ CurrentCaption WRITE setCurrentCaption)
    Q_PROPERTY(QString PatientRecord READ PatientRecord WRITE setPatientRecord)
    Q_PROPERTY(bool Valid READ Valid)
    Q_PROPERTY(QString ResultCode READ ResultCode)
public:
    explicit frmPatientListOPD(QWidget *parent = nullptr);

    // Inputs: the window's caption, the check box's caption (empty hides it),
    // the text searched first and the list's statement.
    QString ListCaption() const { return m_listCaption; }
    void setListCaption(const QString &caption) { m_listCaption = caption; }
    QString CurrentCaption() const { return m_currentCaption; }
    void setCurrentCaption(const QString &caption) { m_currentCaption = caption; }
    QString PatientRecord() const { return m_patientRecord; }
    void setPatientRecord(const QString &text) { m_patientRecord = text; }
    const lookups::PatientListQuery &PatientQuery() const { return m_patientQuery; }
    void setPatientQuery(const lookups::PatientListQuery &query) { m_patientQuery = query; }
    // Outputs: Valid after Select, ResultCode column 1 of the row picked.
    bool Valid() const { return m_valid; }
    QString ResultCode() const { return m_resultCode; }

    // The list statement's arguments: its own, then current, search by and text.
    QVariantList
    spPatientList(const QString &current, const QString &searchBy, const QString &text) const;

    void Form_Load() override;
    void Form_Activate() override;
    void LoadPatientList();
    void FormatGrid();
    void cmdSelect_Click();
    void cmdClose_Click();
    void cmdRegister_Click();
    void chkCurrent_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void grdTable_DblClick();
    void grdTable_KeyPress(int &KeyAscii);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<QLabel> lblLabel;
    forms::ComboBox *cmbSearch = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::CheckBox *chkCurrent = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLabel *lblCash = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdRegister = nullptr;

private:
    void buildLayout();

    QString m_listCaption;
    QString m_currentCaption;
    QString m_patientRecord;
    lookups::PatientListQuery m_patientQuery;
    bool m_valid = false;
    QString m_resultCode;
};
