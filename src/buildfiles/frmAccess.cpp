/*
 * Shows a small password window and turns one Enter into a yes or no. Loading resets the answer,
 * Enter has the typed text checked against the database, and the window then unloads. The answer
 * stays in m_canAccess after the unload, so the caller can still read it until the next load or
 * key press.
 */
#include "buildfiles/frmAccess.h"

#include "data/OpdPassword.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"

#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmAccess::frmAccess(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmAccess"_s);
    setCaption(u"ENTER PASSWORD :"_s);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    txtPassword = new forms::TextBox(Frame1);
    txtPassword->setObjectName(u"txtPassword"_s);
    txtPassword->setEchoMode(QLineEdit::Password);
    (new QVBoxLayout(Frame1))->addWidget(txtPassword);
    (new QVBoxLayout(this))->addWidget(Frame1);
    on(txtPassword, &forms::TextBox::KeyPress, &frmAccess::txtPassword_KeyPress);
    resize(300, 80);
}

// Nothing of one showing carries into the next.
void frmAccess::Form_Load()
{
    m_canAccess = false;
    txtPassword->clear();
}

void frmAccess::txtPassword_KeyPress(int &KeyAscii)
{
    // Access is withdrawn on any key, so just a match found by this very key press can leave it
    // true.
    m_canAccess = false;
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    // Zeroing the key uses up the Enter, so the text box does not act on it as well.
    KeyAscii = 0;
    try {
        switch (OpdPassword::check(appDb(), txtPassword->text())) {
        case OpdPassword::Check::Matches:
            m_canAccess = true;
            break;
        case OpdPassword::Check::NotSet:
            forms::MsgBox(u"The build password has not been set. An administrator sets it with"
                          u" \"risdb set-opd-password\"."_s,
                          forms::vbOKOnly | forms::vbExclamation);
            break;
        // Both cases close the window without a message and leave m_canAccess false.
        case OpdPassword::Check::NoHospitalRow:
        case OpdPassword::Check::DoesNotMatch:
            break;
        }
    } catch (...) {
        // The gate closes on its one try whatever happened; the failure is
        // shown and CanAccess stays false.
        unload();
        throw;
    }
    unload();
}
