// Key codes of the original platform and key handlers on controls: a window's
// txtX_KeyPress(int &KeyAscii) and txtX_KeyDown(int &KeyCode, int Shift) get the
// key first and may change it or cancel it (set it to 0).
#pragma once

#include <Qt>

#include <functional>

class QKeyEvent;
class QWidget;

namespace forms {

inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyF1 = 112; // F2 to F12 follow

inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// The key code a KeyDown handler gets (letters as capitals 65-90, digits 48-57,
// the vbKey values above); 0 for a key without one.
int keyCodeOf(const QKeyEvent &e);
// The character code a KeyPress handler gets: the typed character, 8 for
// Backspace, 13 for Enter, 27 for Esc; 0 for a key that types nothing (arrows,
// function keys, Tab).
int keyAsciiOf(const QKeyEvent &e);
// vbShiftMask | vbCtrlMask | vbAltMask.
int shiftOf(Qt::KeyboardModifiers modifiers);

// Routes the control's key presses through the handlers, KeyDown first. A
// handler that sets the key to 0 drops it; one that changes KeyAscii makes the
// control receive the new character instead. The routing lives as long as the
// control; a later call replaces the handler of the same kind.
void onKeyDown(QWidget *control, std::function<void(int &KeyCode, int Shift)> handler);
void onKeyPress(QWidget *control, std::function<void(int &KeyAscii)> handler);

} // namespace forms
