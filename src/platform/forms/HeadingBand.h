// The boxed heading band across the top of a window.
#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace forms {

// A boxed frame named `shapeName` holding the label `labelName` with the
// heading, both marked for the colour scheme (the frame as a band, the label
// as band text); an empty `labelName` leaves the label unnamed. Returns the
// frame, whose box layout holds the label; the label comes back in `label`.
// The caller places the frame in its layout.
QFrame *headingBand(QWidget *parent,
                    QLabel *&label,
                    const QString &heading,
                    bool bold = false,
                    const QString &shapeName = QStringLiteral("Shape2"),
                    const QString &labelName = QStringLiteral("Label6"));

} // namespace forms
