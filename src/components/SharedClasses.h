// The shared classes: reports opened and shown by the component itself, on the
// program's own connection (no database credential is ever handed to it).
#pragma once

#include "platform/components/ServiceComponents.h"

namespace components {

class SharedClasses : public clsTORVIK
{
public:
    // arguments: the template's path (under the program's Reports folder), then
    // the report's parameter values by position. Shows the report in the
    // report window, titled with the template's name; a missing template is
    // reported to the user as the report runner reports it.
    void OpenMainReport(const QStringList &arguments) override;
};

} // namespace components
