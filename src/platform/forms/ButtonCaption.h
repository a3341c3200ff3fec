// A push button's caption wrapped to the button, as a command button wraps it.
#pragma once

class QPushButton;

namespace forms {

// Breaks the caption into lines at its spaces so that each line fits the
// button's present width; a word wider than the button keeps a line of its
// own. Call it once the button has its size.
void wrapCaption(QPushButton *button);

// Makes a one-line caption fit the button's present width by setting a
// smaller font, down to six points, where the button's own is too wide; the
// caption's text stays as it is. Call it once the button has its size.
void fitCaption(QPushButton *button);

} // namespace forms
