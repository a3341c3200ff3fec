/*
 * Asks for an employee code and password and keeps the outcome in its members. Form_Load clears
 * the last outcome and fills in the current user's code; the button, or Return in the password
 * box, runs cmdEnter_Click, which checks the pair through GetPassword. Success records the code
 * and name, sets m_okProceed and closes the window, while a refusal leaves it open for another
 * try. Closing it in any other way leaves m_okProceed false.
 */
#include "session/frmDeletePassword.h"

#include "data/PasswordVerification.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmDeletePassword::frmDeletePassword(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmDeletePassword"_s);
    setCaption(u"Password Verification"_s);
    // CustomizeWindowHint drops the default title bar hints, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    Shape2 = new QFrame(this);
    Shape2->setObjectName(u"Shape2"_s);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setFixedHeight(8);
    Shape2->setAutoFillBackground(true);
    forms::colorscheme::markBand(Shape2);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    Shape1 = new QFrame(Frame1);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::HLine);
    lblRemarks = new QLabel(Frame1);
    lblRemarks->setObjectName(u"lblRemarks"_s);
    lblRemarks->setWordWrap(true);
    Label2 = new QLabel(u"ID"_s, Frame1);
    Label2->setObjectName(u"Label2"_s);
    txtUserID = new forms::TextBox(Frame1);
    txtUserID->setObjectName(u"txtUserID"_s);
    auto *passwordLabel = new QLabel(u"Password"_s, Frame1);
    txtPassword = new forms::TextBox(Frame1);
    txtPassword->setObjectName(u"txtPassword"_s);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdEnter = new QPushButton(u"&Enter"_s, Frame1);
    cmdEnter->setObjectName(u"cmdEnter"_s);

    auto *grid = new QGridLayout(Frame1);
    // The grid has three columns: the upper rows stretch to the last one, and the password row
    // leaves it for the button.
    grid->addWidget(lblRemarks, 0, 0, 1, 3);
    grid->addWidget(Shape1, 1, 0, 1, 3);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(txtUserID, 2, 1, 1, 2);
    grid->addWidget(passwordLabel, 3, 0);
    grid->addWidget(txtPassword, 3, 1);
    grid->addWidget(cmdEnter, 3, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(Frame1);

    on(txtUserID, &forms::TextBox::KeyPress, &frmDeletePassword::txtUserID_KeyPress);
    on(txtPassword, &forms::TextBox::KeyPress, &frmDeletePassword::txtPassword_KeyPress);
    on(txtPassword, &forms::TextBox::GotFocus, &frmDeletePassword::txtPassword_GotFocus);
    on(cmdEnter, &QPushButton::clicked, &frmDeletePassword::cmdEnter_Click);
    resize(360, 170);
}

void frmDeletePassword::Form_Load()
{
    // Cleared at every load, so that a window loaded again cannot report an earlier success.
    // m_verifyName is not cleared and has a meaning only while m_okProceed is true.
    m_okProceed = false;
    m_verifyId.clear();
    lblRemarks->setText(u"Please input your Employee Code and Password."_s);
    // Only a suggestion: the box can be edited, so another employee may give the code and password
    // instead.
    txtUserID->setText(Session::currentEmployeeCode());
    txtPassword->clear();
}

void frmDeletePassword::Form_Activate()
{
    // The focus goes to the first box that still needs input, which is the password when the code
    // was filled in.
    if (txtUserID->text().trimmed().isEmpty()) {
        txtUserID->setFocus();
    } else {
        txtPassword->setFocus();
    }
}

void frmDeletePassword::txtUserID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // KeyAscii is a reference, and setting it to 0 tells the text box, in the Visual Basic
        // manner, that the key has been used up.
        KeyAscii = 0;
        txtPassword->setFocus();
    } else if (KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        unload();
    }
}

void frmDeletePassword::txtPassword_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        // Return takes the same path as the button, so both ways make the same check.
        cmdEnter_Click();
    } else if (KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        unload();
    }
}

// The box shows a mask for every character whenever it takes the focus.
void frmDeletePassword::txtPassword_GotFocus()
{
    txtPassword->setEchoMode(QLineEdit::Password);
}

// Verifies the pair for the current section and keeps the name that comes back. On a refusal
// m_verifyName is left untouched, and m_okProceed is set by the caller, not here.
bool frmDeletePassword::GetPassword(const QString &employeeCode, const QString &password)
{
    // The password as typed, blanks and all, as the sign-in takes it.
    const auto name
        = passwordcheck::verify(appDb(), gSectionRevenueID, employeeCode.trimmed(), password);
    if (!name) {
        return false;
    }
    m_verifyName = *name;
    return true;
}

void frmDeletePassword::cmdEnter_Click()
{
    // Trimmed once here, so the code kept in m_verifyId is the one that was checked: " 0123 " is
    // verified and kept as "0123".
    const QString code = txtUserID->text().trimmed();
    if (GetPassword(code, txtPassword->text())) {
        // The outcome is set before unload, so it is already in place when the window closes.
        m_okProceed = true;
        m_verifyId = code;
        unload();
        return;
    }
    // The message does not say which of the two was wrong. Both boxes keep their text, and the
    // focus returns to the password for another try.
    forms::MsgBox(u"User Name or Password may not be valid!"_s,
                  forms::vbOKOnly | forms::vbInformation);
    txtPassword->setFocus();
}
