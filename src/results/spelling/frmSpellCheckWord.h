// frmSpellCheckWord: "Check Word Spelling", the word dialog of the spell check.
// It tells whether the dictionary knows a word and, for one it lacks, lists the
// stored words of the same sound code that lie within the slider's edit distance,
// and takes the user's choice: change, ignore, add, the dictionary, or stop.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

namespace forms {
class TextBox;
}

class frmSpellCheckWord : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSpellCheckWord(QWidget *parent = nullptr);

    // The one dialog shown for every word; made on first use as a window owned
    // by `owner` (the result window), and made again once its owner is gone.
    static frmSpellCheckWord &instance(QWidget *owner = nullptr);

    // The text that is to replace the word, or "" to leave it; read after the
    // dialog closed.
    QString ReplacementWord;

    // True when the dictionary knows the word; otherwise prepares the dialog for
    // it (the suggestions load once it is up) and returns false. Throws on a
    // failed look-up.
    bool Spellcheck(const QString &word);
    void LoadSuggestions();
    // Fills the visible list from the same-code words within the slider's value.
    void FilterSuggestions();

    void tmrSuggest_Timer();
    void LdVal_Change();
    void LdVal_Scroll();
    void lstLdMatches_Click();
    void lstLdMatches_DblClick();
    void lstSuggestions_DblClick();
    void cmdChange_Click();
    void cmdIgnore_Click();
    void cmdAdd_Click();
    void cmdOptions_Click();
    void cmdStopSpellCheck_Click();
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    QLabel *Label1 = nullptr;
    forms::TextBox *txtBadWord = nullptr;
    QLabel *Label3 = nullptr;
    forms::TextBox *txtReplace = nullptr;
    QWidget *fraHidden = nullptr;
    QListWidget *lstSuggestions = nullptr;
    QLabel *lblSoundex = nullptr;
    QLabel *lblLDVal = nullptr;
    QListWidget *lstLdMatches = nullptr;
    QScrollBar *LdVal = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblSugg = nullptr;
    QTimer *tmrSuggest = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdOptions = nullptr;
    QPushButton *cmdStopSpellCheck = nullptr;

private:
    void buildLayout();
    void applyRights();
    // "" for ReplacementWord, txtReplace emptied, the dialog hidden.
    void leaveWord();
    bool holdsDictionaryRight();
    // The word's boxes filled for the word the dialog is shown for.
    void showWord();
    bool listedForThisWord() const;
    // The word not found last, and the word whose suggestions the lists hold.
    QString m_word;
    QString m_listedFor;
};
