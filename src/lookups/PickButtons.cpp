#include "lookups/PickButtons.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lookups {

QHBoxLayout *addPickButtons(forms::Form *window, QPushButton *&select, QPushButton *&close)
{
    select = new QPushButton(u"&Select"_s, window);
    select->setObjectName(u"cmdSelect"_s);
    close = new QPushButton(u"&Close"_s, window);
    close->setObjectName(u"cmdClose"_s);
    window->setCancelButton(close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select);
    buttons->addWidget(close);
    return buttons;
}

bool enterSelects(int &KeyAscii, const QPushButton &select)
{
    if (KeyAscii != forms::vbKeyReturn || !select.isEnabled()) {
        return false;
    }
    KeyAscii = 0;
    return true;
}

QString cellText(const forms::FlexGrid &grid, int row, int col)
{
    return row >= 1 && row < grid.Rows() && col >= 0 && col < grid.Cols()
               ? grid.TextMatrix(row, col)
               : QString();
}

QString recordName(const forms::FlexGrid &grid, int row)
{
    QString name
        = cellText(grid, row, 2) + u", "_s + cellText(grid, row, 3) + u' ' + cellText(grid, row, 4);
    while (name.endsWith(u' ')) {
        name.chop(1);
    }
    return name;
}

} // namespace lookups
