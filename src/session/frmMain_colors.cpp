// The user's colour scheme on the main window: its background, bands and
// status labels, and the text of its captions.
#include "platform/forms/ColorScheme.h"
#include "session/frmMain.h"
#include "state/RadioSetup.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace cs = forms::colorscheme;

// Each control is painted by itself; one the window does not have is skipped
// and the others still get their colour.
void frmMain::ApplyColorScheme()
{
    if (!gColorScheme) {
        return;
    }
    const QColor back = cs::storedColor(cs::kBackColor);
    const QColor band = cs::storedColor(cs::kBandColor);
    const QColor other = cs::storedColor(cs::kOtherColor);
    cs::paintBackground(this, back);
    cs::paintBackgroundOf(*this, {u"Frame1", u"pctMaintenance", u"pctRequest"}, back);
    cs::paintBackgroundOf(*this,
                          {u"shpMid",
                           u"Shape6",
                           u"shapeRight",
                           u"Shape1",
                           u"Shape5",
                           u"Shape3",
                           u"Shape2",
                           u"Shape7",
                           u"Shape4",
                           u"Frame2",
                           u"pctOtherOptions",
                           u"pctBuildFile",
                           u"lblUser",
                           u"lblCaption",
                           u"lblDate",
                           u"lblServer",
                           u"lblOthers"},
                          band);
    cs::paintTextOf(
        *this,
        {u"lblverse", u"lblSay", u"lblUser", u"lblCaption", u"lblDate", u"lblServer", u"lblOthers"},
        other);
    for (const int i : Label1.indexes()) {
        cs::paintText(&Label1(i), other);
    }
}
