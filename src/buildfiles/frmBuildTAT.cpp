/*
 * Lets the user find an exam of the current section, edit its turn-around times and save them. A
 * search fills m_examCode and m_examName, and the boxes are then refilled from these and from the
 * stored targets. Saving works from the boxes: the parts are checked, an administrator approves,
 * the row is written and the form is emptied for the next exam. The time boxes share one key
 * handler, which filters typing through ValiText().
 */
#include "buildfiles/frmBuildTAT.h"

#include "buildfiles/ExamSearch.h"
#include "buildfiles/TurnAroundTimes.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::TextBox;

namespace {

const QString kDigits = u"1234567890"_s;

TextBox *timeBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new TextBox(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

frmBuildTAT::frmBuildTAT(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmBuildTAT"_s);
    setCaption(u"Build File - Radiology Turn Around Time"_s);
    // Must come before the connections, which need the finished widgets.
    buildLayout();
    on(txtExamID, &TextBox::KeyPress, &frmBuildTAT::txtExamID_KeyPress);
    on(cmdSearchExam, &QPushButton::clicked, &frmBuildTAT::cmdSearchExam_Click);
    for (TextBox *box : {txtOutHours, txtOutMinutes, txtInHours, txtInMinutes}) {
        on(box, &TextBox::KeyPress, &frmBuildTAT::txtTime_KeyPress);
    }
    on(cmdSave, &QPushButton::clicked, &frmBuildTAT::cmdSave_Click);
}

void frmBuildTAT::buildLayout()
{
    lblTitle = new QLabel(u"Radiology Turn Around Time"_s, this);
    lblTitle->setObjectName(u"lblTitle"_s);
    lblTitle->setAutoFillBackground(true);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    lblTitle->setFont(titleFont);
    forms::colorscheme::markBand(lblTitle);

    txtExamID = new TextBox(this);
    txtExamID->setObjectName(u"txtExamID"_s);
    cmdSearchExam = new QPushButton(u"..."_s, this);
    cmdSearchExam->setObjectName(u"cmdSearchExam"_s);
    cmdSearchExam->setFixedWidth(32);
    txtExam = new TextBox(this);
    txtExam->setObjectName(u"txtExam"_s);
    txtExam->setLocked(true);

    fraTimes = new QGroupBox(u"Result Availabilty"_s, this);
    fraTimes->setObjectName(u"fraTimes"_s);
    // Minute boxes hold two digits; hour boxes have no limit.
    txtOutHours = timeBox(fraTimes, u"txtOutHours"_s, 0);
    // Qt's default tab order follows the order of creation, so Enter and Tab go from hours to
    // minutes and from the uncomplicated row to the complicated one.
    txtOutMinutes = timeBox(fraTimes, u"txtOutMinutes"_s, 2);
    txtInHours = timeBox(fraTimes, u"txtInHours"_s, 0);
    txtInMinutes = timeBox(fraTimes, u"txtInMinutes"_s, 2);
    lblUncomplicated = new QLabel(u"Uncomplicated"_s, fraTimes);
    lblUncomplicated->setObjectName(u"lblUncomplicated"_s);
    forms::colorscheme::markBandText(lblUncomplicated);
    auto *times = new QGridLayout(fraTimes);
    times->addWidget(new QLabel(u"Hours"_s, fraTimes), 0, 1, Qt::AlignHCenter);
    times->addWidget(new QLabel(u"Minutes"_s, fraTimes), 0, 2, Qt::AlignHCenter);
    times->addWidget(lblUncomplicated, 1, 0);
    times->addWidget(txtOutHours, 1, 1);
    times->addWidget(txtOutMinutes, 1, 2);
    times->addWidget(new QLabel(u"Complicated"_s, fraTimes), 2, 0);
    // The "In" boxes belong to the complicated row and the "Out" boxes to the uncomplicated one,
    // matching the fields of Targets.
    times->addWidget(txtInHours, 2, 1);
    times->addWidget(txtInMinutes, 2, 2);

    chkStatus = new forms::CheckBox(u"Active"_s, this);
    chkStatus->setObjectName(u"chkStatus"_s);
    chkStatus->setValue(forms::vbChecked);
    cmdSave = new QPushButton(u"Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);

    // clang-format off
    auto *exam = new QGridLayout;
    exam->addWidget(new QLabel(u"Exam Code"_s, this), 0, 0);
    exam->addWidget(txtExamID,                       0, 1);
    exam->addWidget(cmdSearchExam,                   0, 2);
    exam->addWidget(new QLabel(u"Examination"_s, this), 1, 0);
    exam->addWidget(txtExam,                         1, 1, 1, 2);
    // clang-format on
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkStatus);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(exam);
    layout->addWidget(fraTimes);
    layout->addLayout(buttons);
    resize(460, 280);
}

int frmBuildTAT::ValiText(int KeyIn, const QString &ValidateString, bool Editable)
{
    // Both the allowed characters and the typed one are compared in upper case, so either case of
    // a letter is accepted.
    QString allowed = ValidateString.toUpper();
    if (Editable) {
        allowed.prepend(QChar(forms::vbKeyBack));
    }
    // Checked before the cast to 16 bits, which would otherwise wrap: 0x10031 would turn into
    // 0x31, the digit 1, and be let through.
    if (KeyIn <= 0 || KeyIn > 0xFFFF) {
        return 0;
    }
    // The key is returned as typed, not in upper case. With the digits as the allowed set, "7"
    // comes back unchanged and "x" gives 0.
    return allowed.contains(QChar(char16_t(KeyIn)).toUpper()) ? KeyIn : 0;
}

void frmBuildTAT::txtExamID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        searchExam();
    }
}

void frmBuildTAT::cmdSearchExam_Click()
{
    searchExam();
}

// Enter moves on as Tab does; otherwise only digits and Backspace are typed.
void frmBuildTAT::txtTime_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        focusNextChild();
        return;
    }
    // A result of 0 drops the key, so the box never receives it.
    KeyAscii = ValiText(KeyAscii, kDigits, true);
}

void frmBuildTAT::searchExam()
{
    // A cancelled search puts back the exam picked last.
    if (const auto picked
        = buildfiles::searchSectionExam(txtExamID->text(), gSectionForm, gRevenueID)) {
        m_examCode = picked->code;
        m_examName = picked->name;
    }
    txtExamID->setText(m_examCode);
    txtExam->setText(m_examName);
    // Looked up by the picked code and not by the typed text, so the times belong to the exam now
    // shown, also after a cancelled search.
    const auto stored = TurnAroundTimes::read(appDb(), gRevenueID, m_examCode);
    if (stored) {
        setTimes(stored->outHours, stored->outMinutes, stored->inHours, stored->inMinutes);
    } else {
        // Without a stored row the boxes are set to zero, so the times of the exam shown before do
        // not stay behind.
        setTimes(u"0"_s, u"0"_s, u"0"_s, u"0"_s);
    }
}

// Takes the uncomplicated pair first, whereas Targets holds the complicated pair first. All four
// are strings, so a swapped call would still compile.
void frmBuildTAT::setTimes(const QString &outHours,
                           const QString &outMinutes,
                           const QString &inHours,
                           const QString &inMinutes)
{
    txtOutHours->setText(outHours);
    txtOutMinutes->setText(outMinutes);
    txtInHours->setText(inHours);
    txtInMinutes->setText(inMinutes);
}

void frmBuildTAT::cmdSave_Click()
{
    const QString examCode = txtExamID->text();
    if (examCode.isEmpty()) {
        forms::MsgBox(u"No Data to be saved!"_s, forms::vbOKOnly);
        return;
    }
    // Filled by position in the field order of Targets: complicated hours and minutes, then
    // uncomplicated.
    const TurnAroundTimes::Targets targets{txtInHours->text(),
                                           txtInMinutes->text(),
                                           txtOutHours->text(),
                                           txtOutMinutes->text(),
                                           chkStatus->Value() == forms::vbChecked};
    // Runs before the approval, so an administrator is not asked about values that cannot be
    // saved, and the typed times stay in place for correction.
    if (const auto refused = TurnAroundTimes::refusal(targets)) {
        forms::MsgBox(*refused, forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    // The times go in untrimmed, since save() trims them itself.
    TurnAroundTimes::save(appDb(), gRevenueID, examCode, targets, ModFunc::ActingEmployeeCode());
    forms::MsgBox(u"Record has been successfully saved. Press OK to continue."_s, forms::vbOKOnly);
    // Reached only after a save that did not throw. Just the boxes are emptied; m_examCode and
    // m_examName keep their values, so a cancelled search afterwards brings this exam back.
    setTimes(u"0"_s, u"0"_s, u"0"_s, u"0"_s);
    txtExamID->clear();
    txtExam->clear();
    txtExamID->setFocus();
}
