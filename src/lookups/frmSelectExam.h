// frmSelectExam: the exams requested together with one request (its charge
// slip) in the current section; the user marks any of them and Select hands
// back their request numbers.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmSelectExam : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString RequestNum READ RequestNum WRITE setRequestNum)
    Q_PROPERTY(QString TransDate READ TransDate WRITE setTransDate)
    Q_PROPERTY(QString RequestNumbers READ RequestNumbers)
public:
    explicit frmSelectExam(QWidget *parent = nullptr);

    QString RequestNum() const { return m_requestNum; }
    void setRequestNum(const QString &requestNum) { m_requestNum = requestNum; }
    // Kept; nothing shows it.
    QString TransDate() const { return m_transDate; }
    void setTransDate(const QString &transDate) { m_transDate = transDate; }
    // The marked exams' request numbers joined with "|", in row order; empty
    // when none is marked or the window closed without Select.
    QString RequestNumbers() const { return m_requestNumbers; }

    void Form_Load() override;
    void LoadExams();
    void FormatGrid();
    void grdExams_Click();
    void chkAll_Click();
    void cmdSelect_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::FlexGrid *grdExams = nullptr;
    forms::CheckBox *chkAll = nullptr;
    forms::TextBox *txtTransdate = nullptr;
    QPushButton *cmdSelect = nullptr;

    static constexpr int kMarkCol = 5;

private:
    void mark(int row, bool on);

    QString m_requestNum;
    QString m_transDate;
    QString m_requestNumbers;
};
