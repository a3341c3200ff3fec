/*
 * Creates the adjustment window by name and runs it modally.
 */
#include "components/Inventory.h"

#include "platform/forms/WindowLauncher.h"

namespace components {

void Inventory::Adjust()
{
    const auto window = forms::createWindow(kAdjustmentWindow);
    forms::showModal(*window);
}

} // namespace components
