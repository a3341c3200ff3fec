#include "data/modMouseWheelHook.h"

#include <QVariant>
#include <QWidget>

namespace modMouseWheelHook {

void UnhookMouseWheel(QWidget *window)
{
    if (!window) {
        return;
    }
    const char *const property = "PrevWndProc";
    if (window->property(property).isValid()) {
        // Nothing stands in for the window procedure here: dropping the saved
        // value is the whole of putting it back.
        window->setProperty(property, QVariant());
    }
}

} // namespace modMouseWheelHook
