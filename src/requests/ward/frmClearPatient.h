// frmClearPatient: the discharge notice of one admission, and the section's
// clearance of the patient for discharge, with the patient's ledger.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class TextBox;
} // namespace forms

class frmClearPatient : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum MEMBER IdNum)
public:
    explicit frmClearPatient(QWidget *parent = nullptr);

    // The admission of the notice to show, set before the window is shown.
    QString IdNum;

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdView_Click();
    // Opens the admission's ledger report.
    void ShowPatientLedger();

    // Whether a notice row was found at load.
    bool noticeLoaded() const { return m_noticeLoaded; }

    QLabel *Label6 = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::TextBox *txtHospNo = nullptr;
    forms::TextBox *txtAdmNo = nullptr;
    forms::TextBox *txtAdmDate = nullptr;
    forms::TextBox *txtRoomNo = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    forms::TextBox *txtNoticeDate = nullptr;
    forms::TextBox *txtOrderDate = nullptr;
    forms::TextBox *txtDischargeNurse = nullptr;
    forms::TextBox *txtRemarks = nullptr;
    forms::TextBox *txtClearDate = nullptr;
    forms::TextBox *txtClearedBy = nullptr;
    forms::TextBox *txtClearRemarks = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdSave = nullptr;

private:
    void buildLayout();
    void fillNotice();

    bool m_noticeLoaded = false;
};
