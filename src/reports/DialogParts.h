// The rows the report dialogs share: the "Date Range Filter" band at the top,
// the date boxes and the Ok/Cancel row at the bottom.
#pragma once

#include <QString>

#include <utility>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace forms {
class Form;
class MaskedEdit;
} // namespace forms

namespace reports {

// Adds the coloured band captioned "Date Range Filter" to the dialog's layout:
// the band (Shape2) and its caption (Label6).
std::pair<QFrame *, QLabel *> addFilterBand(QWidget *dialog, QBoxLayout *outer);

// A date box with the mm/dd/yyyy mask and a blank prompt.
forms::MaskedEdit *newDateBox(QWidget *parent, const QString &name);

// Adds the right-aligned Ok (cmdOk) and Cancel (cmdCancel) buttons; Cancel is
// the dialog's Escape button and leaves a box without validating it.
std::pair<QPushButton *, QPushButton *> addOkCancel(forms::Form *dialog, QBoxLayout *outer);

} // namespace reports
