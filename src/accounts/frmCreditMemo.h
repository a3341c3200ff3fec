// frmCreditMemo: "Credit Memo/ Refund Slip". Lists the lines of the charge slip
// the main window found, reverses the line the user clicks (an exam of the
// section by the section's credit procedure, a doctor's fee by a negative fee,
// a stock item by a return to the stock card, the last two with their request)
// in one transaction that also keeps the credit memo, and prints a credit memo
// or refund slip for it: a refund only for a line a credit memo reversed, once,
// later prints marked as copies. A line is reversed at most once: a reversed
// line shows as such and is refused.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmCreditMemo : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString RefNum READ RefNum WRITE setRefNum)
    Q_PROPERTY(QString TransDate READ TransDate WRITE setTransDate)
    Q_PROPERTY(QString RoomID READ RoomID WRITE setRoomID)
public:
    explicit frmCreditMemo(QWidget *parent = nullptr);

    // Inputs, set by the opener before the window loads; read once, at load.
    // RoomID is kept only.
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &v) { m_hospNum = v; }
    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &v) { m_idNum = v; }
    QString RefNum() const { return m_refNum; }
    void setRefNum(const QString &v) { m_refNum = v; }
    QString TransDate() const { return m_transDate; }
    void setTransDate(const QString &v) { m_transDate = v; }
    QString RoomID() const { return m_roomID; }
    void setRoomID(const QString &v) { m_roomID = v; }

    // True when a result was saved for the request in the current section.
    bool HasResult(const QString &requestNum);

    void Form_Load() override;
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    // Tests: called with a name before each write of an issue; a throw there
    // fails the issue at that write.
    static void setFaultInjector(std::function<void(const QString &)> injector);

    // Columns of the line list.
    static constexpr int kRequestNum = 1;
    static constexpr int kItemID = 2;
    static constexpr int kDescription = 3;
    static constexpr int kQuantity = 4;
    static constexpr int kAmount = 5;
    static constexpr int kRevenueID = 6;
    static constexpr int kLocationID = 7;
    static constexpr int kInventoryCode = 8;
    static constexpr int kStatus = 9;
    static constexpr int kColumns = 10;

    QLabel *lblHeading = nullptr;
    forms::ControlArray<QGroupBox> Frame1;
    forms::TextBox *txtHospNo = nullptr;
    forms::TextBox *txtAdmNo = nullptr;
    forms::TextBox *txtCSlip = nullptr;
    forms::TextBox *txtTransDate = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::FlexGrid *grdExams = nullptr;
    QLabel *Label3 = nullptr;
    QGroupBox *FmeCM = nullptr;
    forms::ControlArray<forms::OptionButton> optType;
    forms::TextBox *txtRemarks = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    void loadLines();
    QString cell(int col) const;

    QString m_hospNum;
    QString m_idNum;
    QString m_refNum;
    QString m_transDate;
    QString m_roomID;
};
