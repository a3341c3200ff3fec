// frmSpellCheckOptions: "Spell Check Options", the upkeep of the dictionary
// table from the word lists: "Update Dictionary" adds a chosen list's missing
// words; "Re-Create Dictionary", offered after "Admin Settings", replaces the
// table by the full list.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class CommonDialog;
} // namespace forms

class frmSpellCheckOptions : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSpellCheckOptions(QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdAdmin_Click();
    void cmdSelectFile_Click();
    void cmdUpdateDictionary_Click();
    void cmdCreateDictionary_Click();

    QPushButton *cmdAdmin = nullptr;
    QFrame *fraOptions = nullptr;
    QPushButton *cmdCreateDictionary = nullptr;
    QPushButton *cmdSelectFile = nullptr;
    QLabel *lblFile = nullptr;
    QPushButton *cmdUpdateDictionary = nullptr;
    forms::CheckBox *chkStop = nullptr;
    QLabel *lblStatus = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

private:
    void buildLayout();
    bool stopTicked() const;
};
