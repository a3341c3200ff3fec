/*
 * Fills control arrays with option buttons and lays them into a row, section buttons hidden and
 * without caption until the window needs them, captioned ones ready to show.
 */
#include "platform/forms/SectionButtons.h"

#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace forms {

void addSectionButtons(ControlArray<OptionButton> &buttons,
                       QWidget *parent,
                       QBoxLayout *row,
                       int first,
                       int last,
                       bool banded)
{
    // Both ends are included; nothing is added when `last` is below `first`.
    for (int i = first; i <= last; ++i) {
        auto *option = buttons.add(new OptionButton(QString(), parent), i);
        // The buttons all share this name, so only the array index tells them apart.
        option->setObjectName(u"optDepartment"_s);
        option->setVisible(false);
        if (banded) {
            colorscheme::markBand(option);
        }
        row->addWidget(option);
    }
}

QWidget *
sectionButtonRow(ControlArray<OptionButton> &buttons, QWidget *parent, int last, bool banded)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buttons are children of `row`, not of `parent`, so they are shown, hidden and deleted
    // with it.
    addSectionButtons(buttons, row, layout, 1, last, banded);
    layout->addStretch();
    return row;
}

void addOptionButtons(ControlArray<OptionButton> &buttons,
                      QWidget *parent,
                      QBoxLayout *row,
                      const QStringList &captions,
                      const QString &arrayName)
{
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = buttons.add(new OptionButton(captions[i], parent), i);
        // The third caption of an array optKind is named optKind(2).
        option->setObjectName(arrayName + u'(' + QString::number(i) + u')');
        row->addWidget(option);
    }
}

} // namespace forms
