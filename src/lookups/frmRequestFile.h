// frmRequestFile: the requests of one patient in the current section, second
// step of the request pick; Select hands back the request number.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
}

class frmRequestFile : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString ResultCode READ ResultCode)
    Q_PROPERTY(bool Valid READ Valid)
public:
    explicit frmRequestFile(QWidget *parent = nullptr);

    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &hospNum) { m_hospNum = hospNum; }
    QString PatientName() const { return m_patientName; }
    void setPatientName(const QString &name) { m_patientName = name; }
    QString ResultCode() const { return m_resultCode; }
    bool Valid() const { return m_valid; }

    void Form_Load() override;
    void cmdSelect_Click();
    void cmdClose_Click();
    void grdTable_DblClick();
    void grdTable_KeyPress(int &KeyAscii);

    QLabel *lblName = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    QString m_hospNum;
    QString m_patientName;
    QString m_resultCode;
    bool m_valid = false;
};
