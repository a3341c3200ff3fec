/*
 * Lets the user pick three colours, previews each choice at once and stores them only on Apply. A
 * click on a swatch arrives in eventFilter, which runs that swatch's click handler; the handler
 * gets a number from pickColor, and setSwatch records it in m_numbers and paints the swatch.
 * cmdApply_Click later saves the recorded numbers, while Close leaves without saving. The
 * constructor fills in the defaults before Form_Load runs, because Form_Load uses them as
 * fallbacks.
 */
#include "session/frmColorScheme.h"

#include "platform/forms/ColorScheme.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Units.h"
#include "state/AdministratorOverride.h"
#include "state/RadioSetup.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace cs = forms::colorscheme;

namespace {

QLabel *swatchLabel(QWidget *parent, const QString &name)
{
    auto *swatch = new QLabel(parent);
    swatch->setObjectName(name);
    swatch->setFrameShape(QFrame::Box);
    swatch->setMinimumSize(120, 28);
    swatch->setCursor(Qt::PointingHandCursor);
    return swatch;
}

} // namespace

frmColorScheme::frmColorScheme(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmColorScheme"_s);
    setCaption(u"RADIOLOGY: Color Selection"_s);
    Label1 = new QLabel(u" Color Scheme"_s, this);
    Label1->setObjectName(u"Label1"_s);
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    Label1->setFont(big);
    Label1->setAutoFillBackground(true);
    cs::markBand(Label1);
    cs::markBandText(Label1);
    lblBackColor = swatchLabel(this, u"lblBackColor"_s);
    lblBandColor = swatchLabel(this, u"lblBandColor"_s);
    lblOther = swatchLabel(this, u"lblOther"_s);
    cmdApply = new QPushButton(u"&Apply "_s, this);
    cmdApply->setObjectName(u"cmdApply"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    CommonDialog1 = new forms::CommonDialog(this);
    CommonDialog1->setObjectName(u"CommonDialog1"_s);

    auto *grid = new QGridLayout;
    // clang-format off
    grid->addWidget(new QLabel(u"BackColor : "_s, this), 0, 0); grid->addWidget(lblBackColor, 0, 1);
    grid->addWidget(new QLabel(u"BandColor :"_s, this), 1, 0);  grid->addWidget(lblBandColor, 1, 1);
    grid->addWidget(new QLabel(u"ForeColor : "_s, this), 2, 0); grid->addWidget(lblOther, 2, 1);
    // clang-format on
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The swatches start with the colours used when nothing is stored.
    setSwatch(lblBackColor, cs::kButtonFace);
    setSwatch(lblBandColor, cs::kDefaultBand);
    setSwatch(lblOther, cs::kDefaultOther);
    for (QLabel *swatch : {lblBackColor, lblBandColor, lblOther}) {
        // A QLabel has no clicked signal, so the window watches the mouse events of its swatches
        // itself.
        swatch->installEventFilter(this);
    }
    on(cmdApply, &QPushButton::clicked, &frmColorScheme::cmdApply_Click);
    on(cmdClose, &QPushButton::clicked, &frmColorScheme::cmdClose_Click);
    setCancelButton(cmdClose);
}

void frmColorScheme::Form_Load()
{
    // With the colour scheme switched off, the swatches keep the constructor's defaults and the
    // stored colours are not read.
    if (!gColorScheme) {
        return;
    }
    // The swatch's present number goes along as the fallback for a colour that was not stored yet.
    setSwatch(lblBackColor, cs::storedNumber(cs::kBackColor, swatchNumber(lblBackColor)));
    setSwatch(lblBandColor, cs::storedNumber(cs::kBandColor, swatchNumber(lblBandColor)));
    setSwatch(lblOther, cs::storedNumber(cs::kOtherColor, swatchNumber(lblOther)));
}

// Swatches

void frmColorScheme::lblBackColor_Click()
{
    // A cancelled dialog gives no number, and then both the swatch and the preview stay as they
    // are.
    if (const auto number = pickColor()) {
        setSwatch(lblBackColor, *number);
        cs::paintBackground(this, forms::fromOleColor(*number));
    }
}

void frmColorScheme::lblBandColor_Click()
{
    if (const auto number = pickColor()) {
        setSwatch(lblBandColor, *number);
        cs::paintBackground(Label1, forms::fromOleColor(*number));
    }
}

void frmColorScheme::lblOther_Click()
{
    if (const auto number = pickColor()) {
        setSwatch(lblOther, *number);
        // The swatch shows this colour as its background, but the preview uses it for the text of
        // the heading, where it will serve as band text.
        cs::paintText(Label1, forms::fromOleColor(*number));
    }
}

std::optional<qint64> frmColorScheme::pickColor()
{
    if (!CommonDialog1->ShowColor()) {
        return std::nullopt;
    }
    // An OLE colour number keeps red in the lowest byte: pure red is 255 and pure blue is
    // 16711680.
    return forms::toOleColor(CommonDialog1->Color());
}

qint64 frmColorScheme::swatchNumber(const QLabel *swatch) const
{
    // Index 0 is the background, 1 the band and 2 the band text, the same order as in setSwatch.
    // Any other label falls through to index 2, so only the three swatches should be passed.
    if (swatch == lblBackColor) {
        return m_numbers[0];
    }
    if (swatch == lblBandColor) {
        return m_numbers[1];
    }
    return m_numbers[2];
}

void frmColorScheme::setSwatch(QLabel *swatch, qint64 number)
{
    if (swatch == lblBackColor) {
        m_numbers[0] = number;
    } else if (swatch == lblBandColor) {
        m_numbers[1] = number;
    } else {
        m_numbers[2] = number;
    }
    // The number is recorded apart from the painted colour, because a negative system colour
    // number could not be recovered from the colour on screen.
    cs::paintBackground(swatch, forms::fromOleColor(number));
}

bool frmColorScheme::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first, since the cast to QMouseEvent is valid only for a mouse
    // event. Releases of other buttons are ignored.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lblBackColor) {
            runHandler([this] { lblBackColor_Click(); });
        } else if (watched == lblBandColor) {
            runHandler([this] { lblBandColor_Click(); });
        } else if (watched == lblOther) {
            runHandler([this] { lblOther_Click(); });
        }
    }
    // The click is not swallowed here; the base class decides whether the event goes on to the
    // label.
    return Form::eventFilter(watched, event);
}

// Buttons

// With the section's administrator option on, an administrator signs in first;
// a failed sign-in saves nothing and leaves the window open.
void frmColorScheme::cmdApply_Click()
{
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // All three numbers are written, so a swatch the user never touched stores its default or its
    // earlier colour as well.
    cs::saveNumber(cs::kBackColor, swatchNumber(lblBackColor));
    cs::saveNumber(cs::kBandColor, swatchNumber(lblBandColor));
    cs::saveNumber(cs::kOtherColor, swatchNumber(lblOther));
    unload();
}

void frmColorScheme::cmdClose_Click()
{
    // Picking colours wrote nothing to the settings store, so there is nothing to undo there.
    unload();
}
