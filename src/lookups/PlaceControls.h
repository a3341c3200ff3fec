// The pick windows fill their lists while they open, before they are first
// shown, and work the lists' column widths out from the lists' widths.
#pragma once

class QWidget;

namespace lookups {

// Before the window is first shown its layouts have not placed its controls:
// places them now at the window's size, so that widths worked out from a
// control's size follow the window. Nothing once it is shown.
void placeControls(QWidget &window);

} // namespace lookups
