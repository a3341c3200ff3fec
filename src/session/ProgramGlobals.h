// One call that puts every program-wide value of every area back as it is at
// program start. Each area lists its values once in its own header
// (platform/base/ProgramValues.h) and its reset is registered with them, so a new
// area edits nothing here. Tests call it between cases.
#pragma once

void resetProgramGlobals();
