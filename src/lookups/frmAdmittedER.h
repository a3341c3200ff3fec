// frmAdmittedER: the requests made for emergency-room patients who were later
// admitted, for a range of request dates and an optional patient name; a read
// only list.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class DatePicker;
class ListView;
class TextBox;
} // namespace forms

class frmAdmittedER : public forms::Form
{
    Q_OBJECT
public:
    explicit frmAdmittedER(QWidget *parent = nullptr);

    void Form_Load() override;
    void Search();
    void cmdSearch_Click();
    void txtCriteria_KeyPress(int &KeyAscii);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::TextBox *txtCriteria = nullptr;
    forms::DatePicker *dtStart = nullptr;
    forms::DatePicker *dtEnd = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::ListView *lvwRequest = nullptr;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
