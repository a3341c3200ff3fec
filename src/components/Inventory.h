// The inventory component of the main window's inventory command. The
// physical-count adjustment is a window of the inventory module, opened by its
// name through the window launcher (a placeholder until it is registered).
#pragma once

#include "platform/components/ServiceComponents.h"

namespace components {

class Inventory : public clsInventory
{
public:
    // The name the adjustment window is opened by.
    static inline const QString kAdjustmentWindow = QStringLiteral("frmPhysicalCountAdjustment");

    void setconnection(UserSource user) override { m_user = std::move(user); }
    // Shows the adjustment window modally.
    void Adjust() override;

private:
    UserSource m_user;
};

} // namespace components
