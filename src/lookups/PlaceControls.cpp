#include "lookups/PlaceControls.h"

#include <QLayout>
#include <QWidget>

namespace lookups {

void placeControls(QWidget &window)
{
    if (window.isVisible()) {
        return;
    }
    // Parents before their children: each layout places its controls in the
    // room its own widget was given.
    if (QLayout *own = window.layout()) {
        own->activate();
        own->setGeometry(window.rect());
    }
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (QLayout *placing = child->layout()) {
            placing->activate();
            placing->setGeometry(child->contentsRect());
        }
    }
}

} // namespace lookups
