// The title band of the ward windows (the band shape Shape2 with the heading
// Label6, painted by the colour scheme) and the department buttons some of
// them carry on it.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"

class QBoxLayout;
class QLabel;
class QWidget;

namespace ward {

// The buttons optDepartment(1) to optDepartment(11).
inline constexpr int kDepartmentButtons = 11;

// Adds the band with its heading to layout; with departments, the hidden
// department buttons after the heading. Gives the heading label.
QLabel *addTitleBand(QWidget *window,
                     QBoxLayout *layout,
                     const QString &heading,
                     forms::ControlArray<forms::OptionButton> *departments = nullptr);

// With the unified sections: the user's active sections on the buttons, and
// the current section's one checked, which raises its Click.
void fillDepartmentButtons(forms::ControlArray<forms::OptionButton> &departments);

} // namespace ward
