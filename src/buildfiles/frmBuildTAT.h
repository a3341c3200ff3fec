// frmBuildTAT: the turn-around-time targets of the current section's exams,
// hours and minutes for an uncomplicated and a complicated case.
#pragma once

#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class TextBox;
} // namespace forms

class frmBuildTAT : public forms::Form
{
    Q_OBJECT
public:
    explicit frmBuildTAT(QWidget *parent = nullptr);

    // The key filter of the time boxes: the key when its character (any case)
    // is in ValidateString, or is Backspace and Editable is set; else 0.
    static int ValiText(int KeyIn, const QString &ValidateString, bool Editable);

    void txtExamID_KeyPress(int &KeyAscii);
    void cmdSearchExam_Click();
    void txtTime_KeyPress(int &KeyAscii);
    void cmdSave_Click();

    QLabel *lblTitle = nullptr;
    forms::TextBox *txtExamID = nullptr;
    QPushButton *cmdSearchExam = nullptr;
    forms::TextBox *txtExam = nullptr;
    QGroupBox *fraTimes = nullptr;
    QLabel *lblUncomplicated = nullptr;
    forms::TextBox *txtOutHours = nullptr;
    forms::TextBox *txtOutMinutes = nullptr;
    forms::TextBox *txtInHours = nullptr;
    forms::TextBox *txtInMinutes = nullptr;
    forms::CheckBox *chkStatus = nullptr;
    QPushButton *cmdSave = nullptr;

private:
    void buildLayout();
    void searchExam();
    void setTimes(const QString &outHours,
                  const QString &outMinutes,
                  const QString &inHours,
                  const QString &inMinutes);

    // The exam the last search picked.
    QString m_examCode;
    QString m_examName;
};
