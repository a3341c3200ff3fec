// The walk of the spell check through a rich-text box: each run of letters
// A-Z/a-z is marked, looked up, and when the dictionary lacks it the word dialog
// is shown; its replacement takes the word's place with the word's formatting.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

namespace richtext {
class RichTextBox;
}
namespace forms {
class CheckBox;
class TextBox;
} // namespace forms

// Set by the word dialog's "&Stop Spell Check"; each check clears it when it
// starts.
extern bool gStopSpellCheck;

namespace SpellCheck {

// True for the letters that make up a word: A-Z and a-z only.
bool isWordLetter(QChar c);

// What a window adds around each look-up, and how it asks the check to end.
struct ScanHooks
{
    std::function<void()> beforeLookup;
    std::function<void(bool found)> afterLookup;
    // True once the window is closing: the check ends at once.
    std::function<bool()> closing;
};

// Walks the box's text. chkStop ticked, gStopSpellCheck or closing end the walk
// before the next word. The word under check is marked by an overlay, so the
// text's own colours never change. A replacement goes in only while the box is
// not locked. At the end the caret is at the start and txtCheckWord is empty. A
// failed look-up puts the text back as it was before the walk and is rethrown.
void runScan(const QPointer<richtext::RichTextBox> &box,
             const QPointer<forms::CheckBox> &chkStop,
             const QPointer<forms::TextBox> &txtCheckWord,
             const ScanHooks &hooks);

} // namespace SpellCheck
