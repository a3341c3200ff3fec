// The radiographer look-up of the film windows: Enter in a window's
// radiographer code box opens the pick list, and the window the list's
// indicator names writes the chosen radiographer into its own box and label.
#pragma once

#include <QString>

class QLabel;

namespace forms {
class TextBox;
}

namespace films {

// The indicator of the films-released window; the film inventory window sets
// none.
inline constexpr const char16_t *kReleasedIndicator = u"frmFilmsReleased";

// Opens frmSearchRadTech modally with the box's text trimmed as its search
// text and `indicator` as its caller indicator (empty: the film inventory
// window). When a radiographer was chosen and the indicator names the calling
// window (`caller`), writes the code into `codeBox` (raising its change
// handling) and the name into `nameLabel`; closing the list changes nothing.
void PickRadTech(const QString &caller,
                 const QString &indicator,
                 forms::TextBox &codeBox,
                 QLabel &nameLabel);

} // namespace films
