// The working service components of the program, registered under their names
// in place of the minimal ones.
#pragma once

namespace components {

void registerServiceComponents();

} // namespace components
