// frmPFStat: "Professional Fees". Follows the doctors' professional fees of the
// current section: a census of the exams that carry a fee, the fee charges and
// manual bills of a patient's account, and the manual bill of a fee paid by
// hand, entered, corrected or removed.
#pragma once

#include "platform/db/Row.h"
#include "platform/forms/Form.h"

#include <QDateTime>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace forms {
class DatePicker;
class ListView;
class TextBox;
} // namespace forms

class frmPFStat : public forms::Form
{
    Q_OBJECT
public:
    explicit frmPFStat(QWidget *parent = nullptr);

    // Heights of the window in twips: compact, and with the detail lists.
    static constexpr int kCompactHeight = 4695;
    static constexpr int kExpandedHeight = 9195;

    void Form_Load() override;
    void cmdSearch_Click();
    void txtCriteria_KeyPress(int &KeyAscii);
    void cmdShowDetails_Click();
    void lvwRequest_DblClick();
    void cmdRefresh_Click();
    void cmdInsertOR_Click();
    void lvwProfPayment_DblClick();
    void lblUpd_Click();
    void lblDel_Click();
    void lblEx_Click();
    void lblDoctor_Click();
    void txtDoctorID_KeyPress(int &KeyAscii);
    void lblUpdatePF_Click();
    void Label2_Click();

    void SearchList();
    void SearchPFCharges();
    void SearchPFPayments();
    void Load_fraManualBill();
    void Load_PaymentInfo();
    void Clear_fraManualBill();
    bool IsDoctorRecognised(const QString &doctorID);

    // The window's state between actions. SelectedTransDate is the transaction
    // date of the census or payment row the panel was loaded from;
    // SelectedSequenceNum the payment loaded for correction (empty for a new
    // bill).
    QDateTime SelectedTransDate;
    // The fee line the census row or the payment loaded names: the one line a
    // bill pays.
    QString SelectedFeeLine;
    QString SelectedSequenceNum;
    QString InsertNewFlag = QStringLiteral("0");
    QString DeleteFlag = QStringLiteral("0");

    QLabel *Label1 = nullptr;
    forms::DatePicker *dtStart = nullptr;
    forms::DatePicker *dtEnd = nullptr;
    forms::TextBox *txtCriteria = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *cmdSearch = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::ListView *lvwRequest = nullptr;
    QPushButton *cmdShowDetails = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdInsertOR = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::ListView *lvwProfCharge = nullptr;
    QGroupBox *Frame3 = nullptr;
    forms::ListView *lvwProfPayment = nullptr;

    QWidget *fraOROptions = nullptr;
    QPushButton *lblDel = nullptr;
    QPushButton *lblUpd = nullptr;
    QPushButton *lblEx = nullptr;

    QGroupBox *fraManualBill = nullptr;
    forms::TextBox *txtDoctorID = nullptr;
    QPushButton *lblDoctor = nullptr;
    forms::TextBox *txtDoctorName = nullptr;
    forms::TextBox *txtIDNum = nullptr;
    forms::TextBox *txtName = nullptr;
    forms::TextBox *txtEncoder = nullptr;
    forms::TextBox *txtAmount = nullptr;
    forms::TextBox *txtORNum = nullptr;
    forms::DatePicker *dtTransDate = nullptr;
    QPushButton *lblUpdatePF = nullptr;
    QPushButton *Label2 = nullptr;

    // Census list columns.
    enum CensusColumn {
        kPatient = 0,
        kIDNum = 1,
        kDescription = 2,
        kTransDate = 3,
        kRefNum = 4,
        kORNum = 5,
        kDateSettled = 6,
        kCharge = 7,
        kPayment = 8,
        kPaymentType = 9,
        kSection = 10,
    };
    // Payments list columns besides those of the census.
    enum PaymentColumn { kAmount = 5, kDepartment = 6, kSequence = 7, kCode = 8 };

private:
    void buildLayout();
    QWidget *buildManualBillPanel();
    void setDetailsShown(bool shown);
    void runDetailLoad(const std::function<void()> &load);
    QString selectedCensusIDNum() const;
    void saveBill(const QString &sequence, const QString &deleteFlag);

    db::Rows m_census;
    db::Rows m_payments;
};
