/*
 * Finds the window's text boxes at any depth and joins one handler to each, which changes the
 * typed key through its reference.
 */
#include "requests/chargeentry/ApostropheFilter.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace chargeentry {

void backtickApostrophe(int &KeyAscii)
{
    if (KeyAscii == '\'') {
        KeyAscii = '`';
    }
}

void filterApostrophes(forms::Form &window)
{
    for (auto *box : window.findChildren<forms::TextBox *>()) {
        window.on(box, &forms::TextBox::KeyPress, backtickApostrophe);
    }
}

} // namespace chargeentry
