// Controls the charge windows carry alike: the civil-status captions, the four
// mark-up boxes with the mark-up engine they drive, and the reason and
// diagnosis panel, the patient's boxes, the examinations frame's controls and
// the commands of the in-patient and out-patient windows. A window carries
// them as its own members, under the names its handlers, saves and tests use.
#pragma once

#include "platform/forms/ControlArray.h"
#include "pricing/MarkUps.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class Form;
class OptionButton;
class TextBox;
} // namespace forms

namespace pricing {
class MarkUpController;
}

namespace chargeentry {

class EmailPanel;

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

// The patient's, the requesting doctor's and the technologist's boxes of the
// in-patient and out-patient windows' header, with the civil-status and sex
// buttons behind them.
struct PatientControls
{
    forms::TextBox *txtHospNo = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::TextBox *txtRoomNo = nullptr;
    forms::TextBox *txtBirth = nullptr;
    forms::TextBox *txtAge = nullptr;
    forms::TextBox *txtGender = nullptr;
    forms::TextBox *txtCivil = nullptr;
    forms::TextBox *txtHouse = nullptr;
    forms::TextBox *txtBarangay = nullptr;
    forms::TextBox *txtTown = nullptr;
    forms::TextBox *txtPhilhealth = nullptr;
    forms::TextBox *txtAccountName = nullptr;
    forms::ControlArray<forms::OptionButton> optCivil;
    forms::ControlArray<forms::OptionButton> optSex;
    forms::TextBox *txtDoctorID = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    forms::TextBox *txtRadTechID = nullptr;
    forms::TextBox *txtRadTech = nullptr;
    QPushButton *cmdRadCode = nullptr;
};

// The examinations frame's controls around the charge grid of the in-patient
// and out-patient windows: the in-cell entry box, the type list and the film
// button, the supplies button, the total and the charge slip.
struct ExaminationControls
{
    QGroupBox *Frame2 = nullptr;
    forms::TextBox *txtEntry = nullptr;
    forms::ComboBox *cmbType = nullptr;
    QPushButton *cmdFilm = nullptr;
    QPushButton *cmdSupplies = nullptr;
    forms::TextBox *txtTotal = nullptr;
    forms::TextBox *txtCSlip = nullptr;
};

// The e-mail panel and the commands of the in-patient and out-patient windows.
struct CommandControls
{
    EmailPanel *fraEmail = nullptr;
    QPushButton *cmdEmailDetails = nullptr;
    QPushButton *cmdCDF = nullptr;
    QPushButton *cmdSendPayment = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
};

} // namespace chargeentry
