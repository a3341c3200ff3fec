// Controls every charge window lays out the same way: the civil-status
// captions, the four mark-up boxes
// with the mark-up engine they drive, and the reason and diagnosis panel of the
// in-patient and out-patient windows. A window carries them as its own members,
// under the names its handlers, saves and tests use.
#pragma once

#include "pricing/MarkUps.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class Form;
class TextBox;
} // namespace forms

namespace pricing {
class MarkUpController;
}

namespace chargeentry {

// The civil-status captions (the optCivil buttons) in the order of their codes
// "0" to "5".
inline const QStringList kCivilStatusCaptions{QStringLiteral("Child"),
                                              QStringLiteral("Single"),
                                              QStringLiteral("Married"),
                                              QStringLiteral("Widow/er"),
                                              QStringLiteral("Separated"),
                                              QStringLiteral("Divorced")};

// The mark-up boxes ("STAT", "ER Patient", "Portable", "&Holiday/Sunday").
struct MarkUpBoxes
{
    enum Box { Stat, ERPatient, Portable, Holiday };

    forms::CheckBox *chkStat = nullptr;
    forms::CheckBox *chkERPatient = nullptr;
    forms::CheckBox *chkPortable = nullptr;
    forms::CheckBox *chkHoliday = nullptr;

    // Makes the four boxes on parent in the window's order (which is their
    // order in the row and for the Tab key) and lays them into row.
    void buildMarkUpBoxes(QWidget *parent, QBoxLayout *row, const QList<Box> &order);

    // The window's mark-up engine over its grid and these boxes (built before):
    // each pass ends in computeTotal; enterCell, when given, is the grid's
    // EnterCell handler the engine runs; the program-wide exception flags are
    // read at every pass. Each box's Click is joined to the engine under the
    // window's error guard.
    std::unique_ptr<pricing::MarkUpController> makeMarkUps(forms::Form &window,
                                                           pricing::Variant variant,
                                                           forms::FlexGrid &grid,
                                                           std::function<void()> computeTotal,
                                                           std::function<void()> enterCell = {});
};

// The reason and diagnosis panel of the in-patient and out-patient windows:
// remarks, admission diagnosis, reason for the imaging and the brief history,
// then the links to the additional information and the SOP, and the
// transplant list.
struct DiagnosisControls
{
    forms::TextBox *txtPReason = nullptr;
    forms::TextBox *txtDiagnosis = nullptr;
    forms::TextBox *txtReason = nullptr;
    QPushButton *lblOpenAddInfo = nullptr;
    QPushButton *Label12 = nullptr;
    QLabel *lblTransplant = nullptr;
    forms::ComboBox *cmboTransplan = nullptr;

    // Builds the panel (a form layout, to which the window may add rows) on
    // the window; the brief-history box, named historyName, comes back in
    // history.
    QWidget *
    buildDiagnosisPanel(QWidget *window, forms::TextBox *&history, const QString &historyName);
};

} // namespace chargeentry
