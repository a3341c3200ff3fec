// The common part of the procedure and doctor's-fee report dialogs.
#include "reports/DateRangeDialog.h"

#include "data/ActivityLog.h"
#include "data/ReportRunner.h"
#include "lookups/BusyPointer.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "reports/DailyReports.h"
#include "reports/DialogParts.h"
#include "reports/ReportDates.h"
#include "reports/ReportRuns.h"
#include "state/Globals.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <tuple>

using namespace Qt::StringLiterals;
using forms::MaskedEdit;

namespace reports {

namespace {

// Ok's and the unload's error box: the error's text, OK only, no icon, no title.
forms::ErrorBox okErrorBox()
{
    forms::ErrorBox box;
    box.buttons = forms::vbOKOnly;
    box.title = QString();
    return box;
}

QString invalidDate(const MaskedEdit &box)
{
    return u"Invalid date "_s + box.Text() + u"."_s;
}

} // namespace

// Stacks the band, the date grid and the buttons from top to bottom, then connects the handlers.
// Only the first date box is checked on leaving; the second is checked when Ok runs. A derived
// dialog can add to the grid in its own constructor, as criteria is set by then.
DateRangeDialog::DateRangeDialog(QWidget *parent)
    : Form(parent)
{
    auto *outer = new QVBoxLayout(this);
    std::tie(Shape2, Label6) = addFilterBand(this, outer);

    criteria = new QGridLayout;
    mskRange1 = newDateBox(this, u"mskRange1"_s);
    mskRange2 = newDateBox(this, u"mskRange2"_s);
    criteria->addWidget(Label1.add(new QLabel(u"Beginning Date:"_s, this), 0), 0, 0);
    criteria->addWidget(mskRange1, 0, 1);
    criteria->addWidget(Label1.add(new QLabel(u"Ending Date:"_s, this), 1), 1, 0);
    criteria->addWidget(mskRange2, 1, 1);
    outer->addLayout(criteria);

    std::tie(cmdOk, cmdCancel) = addOkCancel(this, outer);

    on(cmdOk, &QPushButton::clicked, &DateRangeDialog::cmdOk_Click);
    on(cmdCancel, &QPushButton::clicked, &DateRangeDialog::cmdCancel_Click);
    on(mskRange1, &MaskedEdit::Validate, &DateRangeDialog::mskRange1_Validate);
    on(mskRange1, &MaskedEdit::KeyPress, &DateRangeDialog::mskRange_KeyPress);
    on(mskRange2, &MaskedEdit::KeyPress, &DateRangeDialog::mskRange_KeyPress);
}

// ---- load, unload, cancel

void DateRangeDialog::Form_Load()
{
    const auto [start, end] = defaultRange(QDate::currentDate());
    mskRange1->setText(start);
    mskRange2->setText(end);
}

void DateRangeDialog::Form_Unload(int & /*Cancel*/)
{
    runHandler(
        [this] {
            // The log entry is written first; if it throws, the flag below keeps its value. Cancel
            // is left untouched, so this handler doesn't stop the unload.
            ActivityLog::Update_LogFile(gEmployeeCode, u"Exit Verification of Result; "_s);
            enableSearchingByCompany = false;
        },
        okErrorBox());
}

void DateRangeDialog::cmdCancel_Click()
{
    unload();
}

// ---- dates

void DateRangeDialog::mskRange1_Validate(bool &Cancel)
{
    // A text that gives no date sets Cancel, which refuses the move out of the box, and the
    // message then quotes the text as typed.
    Cancel = !readDate(mskRange1->Text());
    if (Cancel) {
        forms::MsgBox(invalidDate(*mskRange1), forms::vbCritical);
    }
}

void DateRangeDialog::mskRange_KeyPress(int &KeyAscii)
{
    // Return acts like Tab: the key is cleared so that it isn't processed further, and the focus
    // moves on. Other keys pass unchanged.
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        focusNextChild();
    }
}

// ---- Ok

void DateRangeDialog::cmdOk_Click()
{
    // The work sits in runOk so that an error thrown there, or in a derived dialog's runCode,
    // reaches this one error box.
    runHandler([this] { runOk(); }, okErrorBox());
}

void DateRangeDialog::runOk()
{
    // A box that holds no date stops Ok with the date's message before any
    // report runs.
    for (const MaskedEdit *box : {mskRange1, mskRange2}) {
        if (!readDate(box->Text())) {
            forms::MsgBox(invalidDate(*box), forms::vbCritical);
            return;
        }
    }
    // Both reads can be dereferenced without a test because the loop above has returned for a box
    // without a date.
    const QDate start = *readDate(mskRange1->Text());
    const QDate end = *readDate(mskRange2->Text());
    // Equal dates pass and give a one-day range.
    if (start > end) {
        forms::MsgBox(u"The ending date must be equal or greater than ending date."_s,
                      forms::vbExclamation | forms::vbOKOnly);
        return;
    }
    // Created after the checks, so their messages appear without it, and kept until runOk returns,
    // so it covers the whole report run.
    lookups::BusyPointer busy;
    // A derived dialog must compare against upper-case codes, since a code is matched here
    // whatever case its launcher used.
    runCode(ReportCode.toUpper(), start, end);
}

// Follows the same path as a checked Runner::L row in runDailyRow. A missing template ends in its
// message and a plain return, so the caller isn't told that no report was shown.
void DateRangeDialog::openReport(const QString &templateName,
                                 const QString &caption,
                                 const QVariantList &values)
{
    const QString path = ModFunc::ReportPath(templateName);
    if (!templateExists(path)) {
        showTemplateNotFound(path);
        return;
    }
    reportRuns().loadAndShowReport(u"RADIOLOGY"_s, path, caption, false, values);
}

} // namespace reports
