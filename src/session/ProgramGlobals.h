// One call that puts every program-wide value of every area back as it is at
// start-up. Tests call it between cases; each area keeps its own reset beside
// its values, and a new area adds its reset here.
#pragma once

void resetProgramGlobals();
