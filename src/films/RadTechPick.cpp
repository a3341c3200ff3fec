/*
 * Runs the modal radiographer list and copies the chosen code and name into the caller's controls,
 * provided the indicator handed back belongs to the same window that asked.
 */
#include "films/RadTechPick.h"

#include "platform/forms/Controls.h"
#include "platform/forms/WindowLauncher.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace films {

void PickRadTech(const QString &caller,
                 const QString &indicator,
                 forms::TextBox &codeBox,
                 QLabel &nameLabel)
{
    const auto picker
        = forms::showWindowModal(u"frmSearchRadTech"_s,
                                 {{u"SearchText"_s, codeBox.text().trimmed()},
                                  {u"lblIndicator"_s, indicator}});
    if (!forms::result(*picker, u"Selected"_s).toBool()) {
        return;
    }
    // Any indicator other than the released window's names the inventory.
    const QString released = QString::fromUtf16(kReleasedIndicator);
    const bool forReleased
        = forms::result(*picker, u"Indicator"_s).toString() == released;
    // Both sides reduce to "released window or not": an empty caller with an empty indicator
    // compares false with false and goes on to the writes.
    if (forReleased != (caller == released)) {
        return;
    }
    codeBox.setText(forms::result(*picker, u"Code"_s).toString());
    nameLabel.setText(forms::result(*picker, u"Name"_s).toString());
}

} // namespace films
