/*
 * Builds a framed box holding one heading label and registers both with the colour scheme, handing
 * back the frame for placement and the label through the reference.
 */
#include "platform/forms/HeadingBand.h"

#include "platform/forms/ColorScheme.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace forms {

QFrame *headingBand(QWidget *parent,
                    QLabel *&label,
                    const QString &heading,
                    bool bold,
                    const QString &shapeName,
                    const QString &labelName)
{
    auto *shape = new QFrame(parent);
    shape->setObjectName(shapeName);
    shape->setFrameShape(QFrame::Box);
    auto *band = new QHBoxLayout(shape);
    label = new QLabel(heading, shape);
    label->setObjectName(labelName);
    if (bold) {
        // The font is changed on a copy and set back, which keeps its family and size.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    band->addWidget(label);
    colorscheme::markBand(shape);
    colorscheme::markBandText(label);
    return shape;
}

} // namespace forms
