// frmRequestNumEntry: the verified-result cancellation. A supervisor finds the
// verified result of a request of the current section by accession and
// hospital number, sees its exam, verifier, date and patient, and takes it back
// with a reason so the request can take a new result.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <optional>

class QLabel;
class QPushButton;

namespace forms {
class OptionButton;
class TextBox;
} // namespace forms

class frmRequestNumEntry : public forms::Form
{
    Q_OBJECT
    // The supervisor who signed in at the gate and authorises the cancellation;
    // the window does not open without one.
    Q_PROPERTY(QString SupervisorCode MEMBER SupervisorCode)
public:
    explicit frmRequestNumEntry(QWidget *parent = nullptr);

    QString SupervisorCode;

    void Form_Load() override;
    void optDepartment_Click(int Index);
    void cmdRetrieve_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void txtNumber_Change(); // accession and hospital number
    void txtRequestNum_GotFocus();
    void txtRequestNum_LostFocus();
    void txtHospNum_GotFocus();
    void txtHospNum_LostFocus();

    void ClearResultDetails();

    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::TextBox *txtRequestNum = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtPatientName = nullptr;
    forms::TextBox *txtAgeSex = nullptr;
    forms::TextBox *txtDateVerified = nullptr;
    forms::TextBox *txtRadiologist = nullptr;
    forms::TextBox *txtExam = nullptr;
    forms::TextBox *txtCancelReason = nullptr;
    QPushButton *cmdRetrieve = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    // The result Retrieve showed: Cancel Result takes back exactly this one.
    struct Retrieved
    {
        QString accession;
        QString hospNum;
        QString revenueID;
    };

    void buildLayout();
    QWidget *buildNumbers();
    QWidget *buildDetails();
    void forgetRetrieved();

    std::optional<Retrieved> m_retrieved;
};
