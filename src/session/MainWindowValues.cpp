/*
 * Expands the header's list of values into definitions; the list is empty.
 */
#include "session/MainWindowValues.h"

RIS_DEFINE_PROGRAM_VALUES(mainWindow, RIS_MAIN_WINDOW_VALUES)
