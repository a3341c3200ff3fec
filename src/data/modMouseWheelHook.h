// The mouse-wheel unhook of the list windows. No window procedure is ever
// replaced in this program (the grids scroll with the wheel by themselves), so
// the unhook finds nothing saved and changes nothing; it is kept for the list
// windows that call it when they close.
#pragma once

class QWidget;

namespace modMouseWheelHook {

// Puts back the window procedure saved on the window under "PrevWndProc" and
// removes the property; a window without one is left as it is. Never fails.
void UnhookMouseWheel(QWidget *window);

} // namespace modMouseWheelHook
