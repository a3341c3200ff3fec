// The service components of the program, created once at start-up in a fixed
// order and handed the way to the current user's connection; a component that
// cannot be created stops start-up with a message naming its library.
#pragma once

#include "state/HelperObjects.h"

#include <QString>

namespace devices {
class Agent;
class AssistantCharacter;
} // namespace devices

namespace HelperObjects {

// Registers the program's components by their names: the working service
// components (the minimal ones for those not yet built) and the administrator
// login on the program's connection.
void registerProgramComponents();

// frmMain.InitHelperObjects without the closing of the main window: creates the
// components in their order, sets each up, and loads the assistant characters
// "merlin" and "Bonzi" into agent (bonzi is left pointing at "Bonzi"). False
// after a failure, whose message has been shown; the caller then ends the
// program. A patient-master search that refuses the connection is such a
// failure, so no later component is left missing.
bool InitHelperObjects(devices::Agent &agent,
                       const QString &programFolder,
                       devices::AssistantCharacter *&bonzi);

} // namespace HelperObjects
