#include "results/spelling/SpellCheckScan.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/richtext/RichTextBox.h"
#include "results/spelling/frmSpellCheckWord.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>

bool gStopSpellCheck = false;

namespace SpellCheck {

namespace {

void letEventsRun()
{
    QCoreApplication::processEvents();
}

// The word at [start, end) shown as checked: blue text over the word, drawn by
// the box and never stored in the result.
void markWord(richtext::RichTextBox &box, int start, int end)
{
    QTextCursor c(box.document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    QTextEdit::ExtraSelection mark;
    mark.cursor = c;
    mark.format.setForeground(QColor(0, 0, 255));
    box.setExtraSelections({mark});
}

// Puts the replacement in place of [start, end) in the formatting of the word's
// first character, and selects it.
void replaceWord(richtext::RichTextBox &box, int start, int end, const QString &replacement)
{
    QTextCursor c(box.document());
    c.setPosition(start);
    c.setPosition(start + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = c.charFormat();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.insertText(replacement, format);
    c.setPosition(start);
    c.setPosition(start + int(replacement.size()), QTextCursor::KeepAnchor);
    box.setTextCursor(c);
}

bool stopAsked(const QPointer<forms::CheckBox> &chkStop, const ScanHooks &hooks)
{
    return gStopSpellCheck || (chkStop && chkStop->Value() != forms::vbUnchecked)
           || (hooks.closing && hooks.closing());
}

} // namespace

bool isWordLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

void runScan(const QPointer<richtext::RichTextBox> &box,
             const QPointer<forms::CheckBox> &chkStop,
             const QPointer<forms::TextBox> &txtCheckWord,
             const ScanHooks &hooks)
{
    if (!box) {
        return;
    }
    auto &dialog = frmSpellCheckWord::instance();
    try {
        int p = 0;
        while (box && p < box->document()->toRawText().size() && !stopAsked(chkStop, hooks)) {
            // The text is read afresh for every word: the user may type while
            // the check waits.
            const QString text = box->document()->toRawText();
            const int start = p;
            while (p < text.size() && isWordLetter(text.at(p))) {
                ++p;
            }
            const QString word = text.mid(start, p - start);
            markWord(*box, start, p);
            if (txtCheckWord) {
                txtCheckWord->setText(word);
            }
            if (!word.isEmpty()) {
                letEventsRun();
                if (hooks.beforeLookup) {
                    hooks.beforeLookup();
                }
                const bool found = dialog.Spellcheck(word);
                if (hooks.afterLookup) {
                    hooks.afterLookup(found);
                }
                letEventsRun();
                if (!found) {
                    forms::showModal(dialog);
                    const QString replacement = dialog.ReplacementWord;
                    if (!box || (hooks.closing && hooks.closing())) {
                        return;
                    }
                    if (!replacement.isEmpty() && !box->Locked()) {
                        replaceWord(*box, start, p, replacement);
                        p += int(replacement.size() - word.size());
                    }
                }
            }
            if (box) {
                box->setExtraSelections({});
            }
            ++p; // the delimiter
        }
    } catch (...) {
        // The text stays as it is, with what was typed while the check waited
        // and every change undo can take back.
        if (box) {
            box->setExtraSelections({});
        }
        if (txtCheckWord) {
            txtCheckWord->clear();
        }
        throw;
    }
    if (box) {
        box->setExtraSelections({});
        box->setSelStart(0);
    }
    if (txtCheckWord) {
        txtCheckWord->clear();
    }
}

} // namespace SpellCheck
