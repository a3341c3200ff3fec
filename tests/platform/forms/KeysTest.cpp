// Key handlers on controls: KeyDown before KeyPress, changing and dropping keys.
#include "platform/forms/Keys.h"

#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace forms;

namespace {

// Events are built by hand and sent straight to a real QLineEdit, so the handlers have run and the
// text has changed by the time typeKey returns. The first test logs each handler call and compares
// both the resulting text and the order of calls. The second sends nothing: it builds events and
// checks how they translate into key codes, character codes and shift masks.
void typeKey(QWidget *w, Qt::Key key, const QString &text, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
}

TEST(KeyHandlers, ChangeOrDropTheKeyBeforeTheControlSeesIt)
{
    QLineEdit box;
    QStringList order;
    onKeyDown(&box, [&](int &KeyCode, int Shift) {
        order << u"down "_s + QString::number(KeyCode) + u'/' + QString::number(Shift);
        if (KeyCode == vbKeyDelete) {
            KeyCode = 0;
        }
    });
    onKeyPress(&box, [&](int &KeyAscii) {
        order << u"press "_s + QString::number(KeyAscii);
        if (KeyAscii == ',') {
            KeyAscii = 0; // refused
        } else if (KeyAscii >= 'a' && KeyAscii <= 'z') {
            // The code is logged before it is changed, so typing a records 97 while 97 - 32 = 65
            // puts A in the box.
            KeyAscii -= 32; // forced to capitals
        }
    });
    typeKey(&box, Qt::Key_A, u"a"_s);
    typeKey(&box, Qt::Key_Comma, u","_s);
    typeKey(&box, Qt::Key_1, u"1"_s);
    typeKey(&box, Qt::Key_B, u"B"_s, Qt::ShiftModifier);
    // The comma leaves a press entry but no down entry in the log, and its KeyAscii of 0 keeps it
    // out of the text.
    EXPECT_EQ(box.text(), u"A1B"_s);
    EXPECT_EQ(order,
              (QStringList{u"down 65/0"_s,
                           u"press 97"_s,
                           u"press 44"_s,
                           u"down 49/0"_s,
                           u"press 49"_s,
                           u"down 66/1"_s,
                           u"press 66"_s}));

    // With the cursor at the end, Delete would have nothing to remove and the check below would
    // pass whatever the handler did.
    box.setCursorPosition(0);
    typeKey(&box, Qt::Key_Delete, QString());
    EXPECT_EQ(box.text(), u"A1B"_s) << "KeyCode 0 drops the Delete key";
}

TEST(KeyHandlers, KeyCodesOfThePlatform)
{
    struct Case
    {
        Qt::Key key = Qt::Key_unknown;
        QString text;
        int code = 0;
        int ascii = 0;
    };
    // Code and character differ for letters: Q with text q gives 81 and 113. Tab gives 0 for both,
    // although its event carries text.
    const Case cases[] = {
        {Qt::Key_Return, u"\r"_s, vbKeyReturn, 13},
        {Qt::Key_Enter, u"\r"_s, vbKeyReturn, 13},
        {Qt::Key_Backspace, u"\b"_s, vbKeyBack, 8},
        {Qt::Key_Escape, u"\x1b"_s, vbKeyEscape, 27},
        {Qt::Key_Tab, u"\t"_s, 0, 0},
        {Qt::Key_Down, QString(), vbKeyDown, 0},
        {Qt::Key_F3, QString(), vbKeyF1 + 2, 0},
        {Qt::Key_7, u"7"_s, 55, 55},
        {Qt::Key_Q, u"q"_s, 81, 113},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        EXPECT_EQ(keyCodeOf(e), c.code);
        EXPECT_EQ(keyAsciiOf(e), c.ascii);
    }
    EXPECT_EQ(shiftOf(Qt::ShiftModifier | Qt::AltModifier), vbShiftMask | vbAltMask);
}

} // namespace
