// frmSpellCheck: "TORVIK Spell Check", a spell check over a rich-text box of its
// own. No window of the program opens it.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace forms {
class CheckBox;
class TextBox;
} // namespace forms
namespace richtext {
class RichTextBox;
}

class frmSpellCheck : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSpellCheck(QWidget *parent = nullptr);

    void CheckSpelling();
    void cmdSpellCheck_Click();
    void cmdOptions_Click();
    void tmrStartSpell_Timer();

    richtext::RichTextBox *txtText = nullptr;
    QPushButton *cmdSpellCheck = nullptr;
    QPushButton *cmdOptions = nullptr;
    QFrame *fraChecking = nullptr;
    forms::CheckBox *chkStop = nullptr;
    forms::TextBox *txtCheckWord = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblFound = nullptr;
    QFrame *fraDone = nullptr;
    QLabel *lblDone = nullptr;
    QTimer *tmrDone = nullptr;
    QTimer *tmrStartSpell = nullptr;

private:
    void buildLayout();
    bool m_checking = false;
};
