// The formatting bar of a result text: sixteen buttons over a rich-text box that
// set the font, style, colour, case, alignment and bullets of its selection.
// The result window and the interpretation build window each keep one.
#pragma once

#include <QHash>
#include <QString>

class QAction;
class QToolBar;

namespace forms {
class CommonDialog;
}

namespace richtext {
class RichTextBox;
}

namespace ResultAids {

class FormattingBar
{
public:
    // Puts the sixteen buttons (separators included) on bar, in order; button i
    // is bar.actions().at(i - 1), named by its key.
    static void addButtons(QToolBar &bar);

    // Works on box through the window's shared common dialog; all three must
    // outlive the bar.
    FormattingBar(QToolBar &bar, richtext::RichTextBox &box, forms::CommonDialog &dialog);

    // The bar's click: runs the command of the key with every failure ignored
    // (the font and colour commands show theirs). Afterwards the buttons show the
    // values the commands left, whatever the click did to them.
    void ButtonClick(const QString &key);

    // 1 pressed, 0 released.
    int Value(const QString &key) const;

    void SelectFont();
    void SelectBold();
    void SelectItalic();
    void SelectUnderline();
    void SelectColor();
    void SelectLowerCase();
    void SelectUpperCase();
    void SelectAlignLeft();
    void SelectAlignCenter();
    void SelectAlignRight();
    void SelectBullets();
    // Present for a caller; no control runs them.
    void SelectSubscript();
    void SelectSuperscript();
    void ToggleBullets();

private:
    void setValue(const QString &key, bool pressed);
    void showValues();
    void selectAlignment(int alignment, const QString &key);
    void shiftBaseline(int factor);

    QToolBar &m_bar;
    richtext::RichTextBox &m_box;
    forms::CommonDialog &m_dialog;
    QHash<QString, bool> m_values;
};

} // namespace ResultAids
