// The program's start: one instance per desktop session, then the main window,
// whose load signs the user in and runs every start-up loader.
#pragma once

class frmMain;

namespace ModFunc {

// ModFunc.Main. With another instance already running it shows why and
// returns 0 without creating a window. Otherwise it registers the program's
// components, shows the main window and runs the program until it ends; with
// runLoop false it returns once the window is shown (tests), leaving it in
// mainWindow.
int Main(bool previousInstance, bool runLoop = true, frmMain **mainWindow = nullptr);

} // namespace ModFunc
