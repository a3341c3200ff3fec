// The two panels every charge-entry window carries beside its grid: the file
// number of the patient in the section ("File Number") and the patient's result
// e-mail addresses. Their controls keep the names the windows' openers and
// saves address them by.
#pragma once

#include <QGroupBox>

namespace forms {
class TextBox;
}
class QPushButton;

namespace chargeentry {

// Frame9 "File Number": the number box and its search button.
class FileNumberFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit FileNumberFrame(QWidget *parent = nullptr);
    forms::TextBox *txtFileNumber = nullptr;
    QPushButton *cmdFileNumber = nullptr;
};

// fraEmail: the three result e-mail addresses of the patient.
class EmailPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit EmailPanel(QWidget *parent = nullptr);
    forms::TextBox *txtEmail[3] = {};
};

} // namespace chargeentry
