// The patient piece that the duplicate-slip and ledger windows share: the
// department buttons, the search box with its pick button, and the patient's
// account boxes, with the pick of a patient through the patient list and the
// loading of the account header. The windows name its controls as their own
// members and join their events to their own handlers.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace forms {
class OptionButton;
class TextBox;
} // namespace forms

namespace accounts {

class PatientAccountPanel : public QWidget
{
    Q_OBJECT
public:
    // The captions that differ between the two windows.
    struct Captions
    {
        QString heading;       // Label2
        QString search;        // cmdSearch
        QString admission;     // label of txtIDNum
        QString company;       // label of txtCompany
        QString room;          // label of txtRoom
        bool roomRate = false; // the ledger's room-rate box
    };
    static constexpr int kDepartmentButtons = 11;

    PatientAccountPanel(const Captions &captions, QWidget *parent);

    // Department buttons, when the section set-up unifies sections: the user's
    // active sections get a button each (at most 11) and the current section's
    // button is set on, which raises its click.
    void loadDepartments(bool toolTips);
    // The button's section becomes the program's current section, with its set-up.
    void chooseDepartment(int index);
    // Shows the patient list over `owner` with the search text; the chosen
    // patient's numbers go into the boxes. False, with nothing changed, when
    // the list was closed without a choice.
    bool pickPatient(forms::Form &owner);
    // Fills the name, company, room (and room rate) from the account header of
    // the numbers in the boxes; without a header the boxes keep what they show.
    void loadPatientDetails();

    forms::ControlArray<forms::OptionButton> optDepartment;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::TextBox *txtIDNum = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtLastName = nullptr;
    forms::TextBox *txtCompany = nullptr;
    forms::TextBox *txtRoom = nullptr;
    forms::TextBox *txtRoomRate = nullptr; // only with Captions::roomRate
};

// A window built on the patient piece: the coloured band with its heading
// label, then the piece, under the window's own controls. The piece's controls
// are the window's members under their own names.
class PatientAccountWindow : public forms::Form
{
    Q_OBJECT
public:
    PatientAccountWindow(const PatientAccountPanel::Captions &captions,
                         const QString &bandText,
                         QWidget *parent);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    PatientAccountPanel *panel = nullptr;
    forms::ControlArray<forms::OptionButton> &optDepartment;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::TextBox *txtIDNum = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtLastName = nullptr;
    forms::TextBox *txtCompany = nullptr;
    forms::TextBox *txtRoom = nullptr;
    forms::TextBox *txtRoomRate = nullptr;

protected:
    // The window's column of controls: the band and the piece are in it.
    QVBoxLayout *outer = nullptr;
};

} // namespace accounts
