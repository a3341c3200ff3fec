// A push button's caption wrapped to the button, as a command button wraps it.
#pragma once

class QPushButton;

namespace forms {

// Breaks the caption into lines at its spaces so that each line fits the
// button's present width; a word wider than the button keeps a line of its
// own. Call it once the button has its size.
void wrapCaption(QPushButton *button);

} // namespace forms
