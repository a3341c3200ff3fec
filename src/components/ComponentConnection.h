// The connection a service component works on: the one it was handed, or the
// program's own when a caller made the component without handing it one.
#pragma once

#include "platform/components/ServiceComponents.h"

namespace components {

// Throws db::Error when neither is set (nobody is signed in).
db::Connection &componentConnection(const ConnectionSource &source);

} // namespace components
