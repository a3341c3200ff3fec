// The row of section buttons a window fills from the employee's departments,
// and the rows of captioned option buttons of a control array.
#pragma once

#include "platform/forms/ControlArray.h"

#include <QStringList>

class QBoxLayout;
class QWidget;

namespace forms {

class OptionButton;

// Adds the section buttons `first` to `last` to `buttons` under those indexes:
// each an option button on `parent`, without caption, named optDepartment,
// hidden until the window fills it, and laid into `row` in order. `banded`
// marks each button as a band for the colour scheme.
void addSectionButtons(ControlArray<OptionButton> &buttons,
                       QWidget *parent,
                       QBoxLayout *row,
                       int first,
                       int last,
                       bool banded = false);

// The buttons 1 to `last` in a row of their own, followed by a stretch.
QWidget *sectionButtonRow(ControlArray<OptionButton> &buttons,
                          QWidget *parent,
                          int last,
                          bool banded = false);

// Adds an option button for each caption to `buttons`, under the indexes 0,
// 1, ... in order: each on `parent`, named `arrayName(index)` and laid into
// `row`.
void addOptionButtons(ControlArray<OptionButton> &buttons,
                      QWidget *parent,
                      QBoxLayout *row,
                      const QStringList &captions,
                      const QString &arrayName);

} // namespace forms
