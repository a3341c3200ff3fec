#include "platform/forms/ButtonCaption.h"

#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

// Room for the caption: the button's width less its frame and margins on
// either side.
int captionRoom(const QPushButton *button)
{
    return button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin) - 4;
}

} // namespace

void wrapCaption(QPushButton *button)
{
    const int room = captionRoom(button);
    const QFontMetrics metrics(button->font());
    QStringList lines;
    const QStringList words = button->text().split(u' ', Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= room) {
            lines.last() += u' ' + word;
        } else {
            lines << word;
        }
    }
    button->setText(lines.join(u'\n'));
}

void fitCaption(QPushButton *button)
{
    const int room = captionRoom(button);
    // The mnemonic's ampersand is not drawn ("&&" draws one).
    QString shown = button->text();
    shown.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
    QFont font = button->font();
    if (font.pointSizeF() <= 0) {
        return; // a pixel-sized font: left as it is
    }
    constexpr qreal kSmallest = 6.0;
    while (QFontMetrics(font).horizontalAdvance(shown) > room && font.pointSizeF() > kSmallest) {
        font.setPointSizeF(std::max(kSmallest, font.pointSizeF() - 0.5));
    }
    if (font != button->font()) {
        button->setFont(font);
    }
}

} // namespace forms
