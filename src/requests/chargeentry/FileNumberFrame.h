// The file-number frame of the charge-entry windows: the patient's film file
// number in the current section, its search, a new number proposed from the
// section's counter, and its save, alone or with a request. One frame serves the
// out-patient, in-patient, assessment and late-charge windows; they differ
// only in the prefixes put before a new number.
#pragma once

#include "platform/db/Row.h"

#include <QGroupBox>

#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Connection;
}
namespace forms {
class Form;
class TextBox;
} // namespace forms
class QPushButton;

namespace chargeentry {

// The prefixes a window puts before a new number of its section.
enum class FileNumberRule {
    OutPatient, // the HMO prefix for an HMO registration
    InPatient,  // the HMO prefix for an HMO admission, behind the Corvale prefix at DOVRAN
    Cash,       // the cash prefix, always
    LateCharge, // the HMO prefix for an HMO visit, behind the Corvale prefix for a Corvale one
};

// The patient whose number the frame shows, from the window's header.
struct FileNumberOwner
{
    QString hospNum, idNum, lastName, firstName, middleName;
};

// A number of the section that a patient holds.
struct HeldFileNumber
{
    QString fileNum, hospNum, lastName, firstName, middleName;
    qint64 controlNum = 0;
};

// A number another patient of the section holds was to be saved for this one.
class FileNumberTaken : public std::runtime_error
{
public:
    explicit FileNumberTaken(HeldFileNumber held);
    const HeldFileNumber &held() const { return m_held; }

private:
    HeldFileNumber m_held;
};

// The new number the counter value makes under the window's rule: the prefix
// texts, the section's own prefix, the value in plain digits.
QString fileNumberFromCounter(db::Connection &c,
                              FileNumberRule rule,
                              const QString &idNum,
                              const QString &sectionPrefix,
                              qint64 value);

// The number the section's counter gives next under the rule; none when the
// section has no file-number set-up. Throws when the counter is not a number.
std::optional<QString> proposeFileNumber(db::Connection &c,
                                         const QString &revenueID,
                                         FileNumberRule rule,
                                         const QString &idNum);

// What "*New" came to.
enum class NewFileNumber {
    Kept,      // the box already held a number
    Cancelled, // the user said No
    NoSetUp,   // Yes, but the section has no set-up (the user was told)
    Proposed,  // Yes, and the box holds the new number
};
// "*New" after its proposal: a number in the box (shown) is kept; otherwise the
// user is asked, and on Yes propose() is tried once more; it answers false
// when the section has no set-up, and asking again could not help.
NewFileNumber confirmNewFileNumber(const QString &shown, const std::function<bool()> &propose);

// The patient other than hospNum who holds the number in the section.
std::optional<HeldFileNumber> fileNumberHeldByOther(db::Connection &c,
                                                    const QString &revenueID,
                                                    const QString &number,
                                                    const QString &hospNum);

// What a save of a number is given.
struct FileNumberSave
{
    QString revenueID;
    FileNumberRule rule = FileNumberRule::OutPatient;
    FileNumberOwner owner;
    QString number;
    bool generated = false;     // the box holds the number "*New" proposed
    bool advanceAlways = false; // the frame's own Save moves the counter for any number
};

// Stores the patient's number in the caller's transaction and gives the number
// stored. A generated number is made again from the counter's advanced value
// (taken again while another patient holds the result), so two workstations
// that were shown one proposal store two numbers. Any other number is refused
// with FileNumberTaken when another patient of the section holds it. The
// section's set-up row is locked first, so two saves of one section wait for
// each other. Throws db::Error when a generated number's section has no
// counter.
QString storeFileNumber(db::Connection &c, const FileNumberSave &save);

class FileNumberFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit FileNumberFrame(QWidget *parent = nullptr);

    forms::TextBox *txtFileNumber = nullptr;
    QPushButton *cmdFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QPushButton *cmdSaveFileNum = nullptr;

    // Set by the window before its load.
    FileNumberRule rule = FileNumberRule::OutPatient;
    // The section whose numbers the box holds: the window's own, set as it
    // loads, however its lines switch the current section; empty for the
    // current section.
    QString section;
    QString ownSection() const;
    std::function<FileNumberOwner()> owner;
    // Sets owner to the patient of the window's header boxes as they stand:
    // the hospital number, the visit's number (out-patient or admission) and
    // the last, first and middle names. The boxes belong to the window.
    void setOwnerBoxes(const forms::TextBox *hospNo,
                       const forms::TextBox *idNo,
                       const forms::TextBox *lastName,
                       const forms::TextBox *firstName,
                       const forms::TextBox *middleName);

    // Joins the frame's buttons and box to its handlers under the window's
    // error guard.
    void wire(forms::Form &window);

    // The handlers.
    void cmdFileNum_Click();
    void CmdNewFileNo_Click();
    void ConfirmNewFileNumber();
    void cmdSaveFileNum_Click();
    void txtFileNumber_Validate();

    // The request save's share. Before its transaction: the box's check, with
    // its question when another patient holds the number. In the transaction:
    // the number stored with the request (see storeFileNumber); nothing when the
    // box is empty. After the commit: the stored number shown.
    void checkBeforeSave();
    std::optional<QString>
    saveWithRequest(db::Connection &c, const QString &revenueID, const FileNumberOwner &who);
    void showSaved(const QString &number);

    // The number "*New" proposed last; empty once the box holds another.
    QString generatedNumber() const;

private:
    // Puts the counter's next number into the box; false when the section has
    // no file-number set-up (the box is then emptied).
    bool proposeNumber();
    // The question about a number another patient holds; the box takes the
    // computer's number on Yes and is emptied on No.
    void askAboutHeldNumber(const HeldFileNumber &held);
    FileNumberOwner currentOwner() const;

    QString m_generated;
};

} // namespace chargeentry
