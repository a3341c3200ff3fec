// A stored text put back into a box whose length the load limited to its
// column (LimitToColumns).
#pragma once

#include "platform/forms/Controls.h"

#include <QString>

namespace ModFunc {

// Shows a stored text in a limited box whole: a text longer than the box takes
// (stored before the limit, or by another program) widens the box to it rather
// than being cut, and the save's length rule then refuses it by the box's
// caption until the user shortens it. Never cuts what was stored.
inline void ShowWholeText(forms::TextBox &box, const QString &text)
{
    if (box.MaxLength() > 0 && text.size() > box.MaxLength()) {
        box.setMaxLength(int(text.size()));
    }
    box.setText(text);
}

} // namespace ModFunc
