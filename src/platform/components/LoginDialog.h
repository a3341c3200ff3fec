// The sign-in dialog of the user library and the administrator login: an
// employee code, a password, OK and Cancel. What OK does with the typed values
// is the owner's; the dialog only hands them over and clears the password box.
#pragma once

#include "platform/forms/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace components {

class LoginDialog : public forms::Form
{
    Q_OBJECT
public:
    // What the owner made of a code and password.
    enum class Outcome {
        SignedIn, // the dialog closes, accepted
        TryAgain, // the dialog stays open for another try
        Refused,  // the dialog closes, not accepted
    };
    // Checks the typed code and password. A failure it throws is shown in a
    // message box and the dialog stays open.
    using Submit = std::function<Outcome(const QString &code, const QString &password)>;

    LoginDialog(const QString &title, Submit submit, QWidget *parent = nullptr);

    // True after a sign-in closed the dialog; false after a refusal, Cancel or the
    // close box.
    bool accepted() const { return m_accepted; }
    // A line above the fields saying what the sign-in is for (the result a
    // verification signs); none by default.
    void setSubject(const QString &text);

    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel *lblSubject = nullptr;
    QLabel *lblEmployeeCode = nullptr;
    QLineEdit *txtEmployeeCode = nullptr;
    QLabel *lblPassword = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();

    Submit m_submit;
    bool m_accepted = false;
};

} // namespace components
