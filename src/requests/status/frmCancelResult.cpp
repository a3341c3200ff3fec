// frmCancelResult: the result cancellation by request number.
#include "requests/status/frmCancelResult.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "requests/status/ResultCancellation.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Function keys have consecutive codes, so F12 lies eleven after F1: 112 + 11 = 123.
constexpr int kKeyF12 = forms::vbKeyF1 + 11;
const QString kNotification = u"Notification"_s;

} // namespace

frmCancelResult::frmCancelResult(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmCancelResult"_s);
    setCaption(u"Requestnum Entry"_s);
    // Must come before the on() calls, which take the widget pointers that buildLayout fills;
    // until then they are null.
    buildLayout();
    on(txtRequestNum, &forms::TextBox::KeyDown, &frmCancelResult::txtRequestNum_KeyDown);
    on(cmdDelete, &QPushButton::clicked, &frmCancelResult::cmdDelete_Click);
    on(cmdCancel, &QPushButton::clicked, &frmCancelResult::cmdCancel_Click);
}

void frmCancelResult::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    txtRequestNum = new forms::TextBox(this);
    txtRequestNum->setObjectName(u"txtRequestNum"_s);
    grid->addWidget(txtRequestNum, 0, 0, 1, 2);
    grid->addWidget(new QLabel(u"Press F12 to view details of the RequestNum"_s, this), 1, 0, 1, 2);
    // Each entry pairs a label with the address of a member pointer, so the loop can create the
    // box and store it in the form in one step.
    const std::pair<const char16_t *, forms::TextBox **> details[] = {
        {u"Transdate:", &txtTransdate},
        {u"Exam:", &txtExam},
        {u"Name:", &txtPatientname},
        {u"Ref.Num.:", &txtRefnum},
    };
    // Runs parallel to details, in the same order and length; a box added there needs its name at
    // the same place here, or the loop reads past the end.
    const char16_t *names[] = {u"txtTransdate", u"txtExam", u"txtPatientname", u"txtRefnum"};
    // Rows 0 and 1 hold the request box and the hint, so the details start at row 2 and r - 2
    // indexes names: the Exam box sits in row 3 and takes names[1], txtExam.
    int r = 2;
    for (const auto &[label, box] : details) {
        *box = new forms::TextBox(this);
        (*box)->setObjectName(QString::fromUtf16(names[r - 2]));
        (*box)->setLocked(true);
        grid->addWidget(new QLabel(QString::fromUtf16(label), this), r, 0);
        grid->addWidget(*box, r, 1);
        ++r;
    }
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    cmdDelete = new QPushButton(u"Delete"_s, this);
    cmdDelete->setObjectName(u"cmdDelete"_s);
    cmdCancel = new QPushButton(u"Exit"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // At 96 dpi a pixel is 15 twips, so this asks for 300 by 120 pixels; F12 later asks for a
    // height of 253 and keeps the width.
    resize(forms::twipsToPixels(4500, this), forms::twipsToPixels(1800, this));
}

// F12 opens the details under the request box.
void frmCancelResult::txtRequestNum_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode != kKeyF12) {
        return;
    }
    // The window grows before the lookup, so it opens up even when the request is not found.
    resize(width(), forms::twipsToPixels(3795, this));
    LoadRequestDetails();
}

// A request the section does not hold leaves the boxes as they were.
void frmCancelResult::LoadRequestDetails()
{
    const auto row = ResultCancellation::GetRequest(appDb(), txtRequestNum->text(), gRevenueID);
    if (!row) {
        return;
    }
    const QDateTime transDate = (*row)[u"TransDate"_s].toDateTime();
    // A missing date empties the box instead of leaving the date of a request shown earlier.
    txtTransdate->setText(transDate.isValid() ? transDate.toString(u"MM/dd/yyyy HH:mm:ss"_s)
                                              : QString());
    txtExam->setText((*row)[u"Description"_s].toText());
    txtPatientname->setText((*row)[u"PatientName"_s].toText());
    txtRefnum->setText((*row)[u"RefNum"_s].toText());
}

// Delete refuses an empty number and a request the section does not hold
// before anything is asked or written; the cancellation and its audit row are
// written together.
void frmCancelResult::cmdDelete_Click()
{
    // Read once, so the lookup, the cancellation and the audit row work on the same text. It stays
    // untrimmed because CancelResult logs it as typed.
    const QString typed = txtRequestNum->text();
    if (typed.trimmed().isEmpty()) {
        forms::MsgBox(u"Please enter the request number."_s, forms::vbInformation, kNotification);
        txtRequestNum->setFocus();
        return;
    }
    // Looks the request up afresh instead of relying on the detail boxes, which may be empty or
    // still show another number, since F12 is optional.
    if (!ResultCancellation::GetRequest(appDb(), typed, gRevenueID)) {
        forms::MsgBox(u"Request number "_s + typed.trimmed() + u" was not found."_s,
                      forms::vbInformation,
                      kNotification);
        txtRequestNum->setFocus();
        return;
    }
    // Asked after both checks, so nobody has to approve a number that cannot be cancelled. A
    // refusal leaves the form open with nothing written.
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // A throw from here skips the success message and the unload, so the typed number is still in
    // the box.
    ResultCancellation::CancelResult(
        appDb(), typed, gRevenueID, ModFunc::ActingEmployeeCode(), gSectionForm);
    forms::MsgBox(u"Record Successfully Updated. \nYou can now enter new results."_s,
                  forms::vbInformation,
                  kNotification);
    unload();
}

void frmCancelResult::cmdCancel_Click()
{
    unload();
}
