// The two panels every charge-entry window carries beside its grid: the file
// number of the patient in the section ("File Number") and the patient's result
// e-mail addresses. Their controls keep the names the windows' openers and
// saves address them by; the windows wire their events.
#pragma once

#include "platform/forms/ControlArray.h"

#include <QGroupBox>

namespace forms {
class TextBox;
}
class QPushButton;

namespace chargeentry {

// Frame9 "File Number": the number box, its search, a new number from the
// section's counter and the save of the number.
class FileNumberFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit FileNumberFrame(QWidget *parent = nullptr);
    forms::TextBox *txtFileNumber = nullptr;
    QPushButton *cmdFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QPushButton *cmdSaveFileNum = nullptr;
};

// fraEmail: the slip to test for an e-mail fee already charged, the three
// result e-mail addresses of the patient and a mobile number.
class EmailPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit EmailPanel(QWidget *parent = nullptr);
    forms::TextBox *txtEmailChargeSlip = nullptr;
    forms::ControlArray<forms::TextBox> txtEmailAdd;
    forms::TextBox *txtCPNum = nullptr;
    QPushButton *cmdOkEmailAdds = nullptr;
    QPushButton *cmdCancelOK = nullptr;
};

} // namespace chargeentry
