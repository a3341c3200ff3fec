/*
 * Builds the title band at the top of a ward window and fills its optional department buttons.
 * addTitleBand must run first with a button array, because fillDepartmentButtons expects buttons 1
 * to kDepartmentButtons to exist in it.
 */
#include "requests/ward/WardBand.h"

#include "platform/forms/ColorScheme.h"
#include "state/CurrentSection.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace ward {

QLabel *addTitleBand(QWidget *window,
                     QBoxLayout *layout,
                     const QString &heading,
                     forms::ControlArray<forms::OptionButton> *departments)
{
    auto *band = new QWidget(window);
    band->setObjectName(u"Shape2"_s);
    forms::colorscheme::markBand(band);
    auto *row = new QHBoxLayout(band);
    auto *label = new QLabel(heading, band);
    label->setObjectName(u"Label6"_s);
    QFont font = label->font();
    font.setBold(true);
    // Scales the window's own font, so 10 points become 13.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    forms::colorscheme::markBandText(label);
    row->addWidget(label);
    // A null array gives a band with the heading only. The buttons start hidden and without
    // captions.
    if (departments) {
        for (int i = 1; i <= kDepartmentButtons; ++i) {
            auto *option = departments->add(new forms::OptionButton(QString(), band), i);
            option->setObjectName(u"optDepartment"_s);
            option->hide();
            forms::colorscheme::markBand(option);
            row->addWidget(option);
        }
    }
    row->addStretch();
    layout->addWidget(band);
    // Returned so that the caller can change the heading later; the band owns the label.
    return label;
}

void fillDepartmentButtons(forms::ControlArray<forms::OptionButton> &departments)
{
    QList<QAbstractButton *> buttons;
    for (int i = 1; i <= kDepartmentButtons; ++i) {
        // The control array counts from 1 but the list from 0, so button 1 becomes entry 0.
        buttons.append(&departments(i));
    }
    ModFunc::FillDepartmentButtons(buttons);
}

} // namespace ward
