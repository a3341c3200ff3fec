#include "platform/forms/ButtonCaption.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>

namespace forms {

void wrapCaption(QPushButton *button)
{
    // Room for the button's frame and margins on either side.
    const int room
        = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin) - 4;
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

} // namespace forms
