// frmDaily: the daily report dialog.
#include "reports/frmDaily.h"

#include "data/ServerClock.h"
#include "lookups/BusyPointer.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "reports/DialogParts.h"
#include "reports/ReportDates.h"
#include "reports/ReportValues.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;
using forms::OptionButton;

namespace {

// The daily census and the errors of every other run: the error's text, the
// critical icon, no title.
forms::ErrorBox errorBox()
{
    // Shared by Ok and the account options, so a bad date looks the same from either.
    forms::ErrorBox box;
    box.buttons = forms::vbOKOnly | forms::vbCritical;
    box.title = QString();
    return box;
}

// The account letter of each option, by index (not by place on the panel).
QString accountOf(int index)
{
    // Index 1 is "PDAF", the rightmost option, and gives "B"; index 2, "Corporate Accounts", gives
    // "C". An index outside 0 to 2 gives an empty string, on which optPatientType_Click does
    // nothing.
    static const QStringList letters{u"A"_s, u"B"_s, u"C"_s};
    return index >= 0 && index < letters.size() ? letters[index] : QString();
}

} // namespace

frmDaily::frmDaily(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmDaily"_s);
    setCaption(QString());
    // Must come before the connections, which need the widgets created here.
    buildLayout();
    on(cmdOk, &QPushButton::clicked, &frmDaily::cmdOk_Click);
    on(cmdCancel, &QPushButton::clicked, &frmDaily::cmdCancel_Click);
    on(optPatientType, &OptionButton::Click, &frmDaily::optPatientType_Click);
    on(Image2, &QToolButton::clicked, &frmDaily::Image2_Click);
}

// ---- layout

void frmDaily::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    std::tie(Shape2, Label6) = reports::addFilterBand(this, outer);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(Label1.add(new QLabel(u"Enter Date (mm/dd/yyyy)"_s, this), 0));
    mskRange1 = reports::newDateBox(this, u"mskRange1"_s);
    dateRow->addWidget(mskRange1);
    outer->addLayout(dateRow);

    // Builds one framed row with a check box and returns both. The frame is kept as well so that a
    // row can be hidden as a whole.
    const auto checkRow = [this, outer](const QString &frame, const QString &box, const QString &text) {
        auto *picture = new QFrame(this);
        picture->setObjectName(frame);
        auto *row = new QHBoxLayout(picture);
        auto *check = new forms::CheckBox(text, picture);
        check->setObjectName(box);
        row->addWidget(check);
        outer->addWidget(picture);
        return std::pair{picture, check};
    };
    std::tie(Picture3, chkSection) = checkRow(u"Picture3"_s, u"chkSection"_s, u"Group by Exam Section"_s);
    std::tie(Picture2, chkGroup) = checkRow(u"Picture2"_s, u"chkGroup"_s, u"By Station/Doctor"_s);
    Picture2->setVisible(false);

    // The account panel: the options left to right "HMO", "Corporate
    // Accounts", "PDAF", indexed 0, 2, 1.
    pctPatientType = new QFrame(this);
    pctPatientType->setObjectName(u"pctPatientType"_s);
    auto *panel = new QGridLayout(pctPatientType);
    Label30 = new QLabel(u"Account Options"_s, pctPatientType);
    Label30->setObjectName(u"Label30"_s);
    Image2 = new QToolButton(pctPatientType);
    Image2->setObjectName(u"Image2"_s);
    Image2->setText(u"x"_s);
    panel->addWidget(Label30, 0, 0, 1, 2);
    panel->addWidget(Image2, 0, 2);
    const std::pair<int, QString> options[]
        = {{0, u"HMO"_s}, {2, u"Corporate Accounts"_s}, {1, u"PDAF"_s}};
    int column = 0;
    for (const auto &[index, text] : options) {
        // The column counts places and the index numbers the option, so index 2 sits in column 1
        // and index 1 in column 2.
        panel->addWidget(optPatientType.add(new OptionButton(text, pctPatientType), index),
                         1,
                         column++);
    }
    pctPatientType->setVisible(false);
    outer->addWidget(pctPatientType);

    std::tie(cmdOk, cmdCancel) = reports::addOkCancel(this, outer);
}

// ---- load, activate, cancel

void frmDaily::Form_Load()
{
    // The default day comes from the server, not from the workstation's clock.
    mskRange1->setText(StoredProcs::GetServerDateTime().toString(u"MM/dd/yyyy"_s));
    pctPatientType->move(forms::twipsToPixels(270, this), forms::twipsToPixels(690, this));
    // Grouping by section is offered for the two census codes only. For the others the hidden box
    // is still read by values(), which then passes "1" for GROUP as long as it is unchecked.
    Picture3->setVisible(gDailyReportCode == u"IN" || gDailyReportCode == u"OUT");
}

void frmDaily::Form_Activate()
{
    // No account stays selected when the form is activated: an option is not a setting for Ok, its
    // click runs the report.
    for (const int i : optPatientType.indexes()) {
        optPatientType(i).setValue(false);
    }
}

void frmDaily::cmdCancel_Click()
{
    unload();
}

void frmDaily::Image2_Click()
{
    // Closes the panel only; the dialog stays open with its date.
    pctPatientType->setVisible(false);
}

// ---- Ok

void frmDaily::cmdOk_Click()
{
    // runOk signals bad input by throwing, and the error box given here sets how that text is
    // shown.
    runHandler([this] { runOk(); }, errorBox());
}

void frmDaily::runOk()
{
    // Read before the code is looked at, so an unreadable date stops every code, even the one that
    // only opens the account panel.
    const QDate day = reportDate();
    const reports::DailyRow &row = reports::dailyRowFor(gDailyReportCode);
    switch (row.step) {
    case reports::DailyStep::AccountPanel:
        // Ok ends here without a report. It runs when an option is clicked, and the date is then
        // read again from the box.
        pctPatientType->setVisible(true);
        return;
    case reports::DailyStep::DailyCensus:
        // Code "IN" gives kind "I"; any other code with this step gives "O".
        ShowDailyCensus(row.code == u"IN" ? u"I"_s : u"O"_s);
        return;
    case reports::DailyStep::FeeQuestion: {
        // The second button, No, is the default, so pressing Enter leaves the exam requests out.
        const int answer = forms::MsgBox(u"Do you want to include patients exam requests?"_s,
                                         forms::vbYesNo | forms::vbExclamation
                                             | forms::vbDefaultButton2);
        auto v = values(day);
        // Only Yes gives "1"; any other answer gives "0", and the report runs either way.
        v.insert(u"INCL"_s, answer == forms::vbYes ? u"1"_s : u"0"_s);
        reports::runDailyRow(row, v);
        return;
    }
    // Both steps need nothing from the user beyond the dialog, so the row goes straight to
    // runDailyRow with the common values.
    case reports::DailyStep::Procedure:
    case reports::DailyStep::None:
        reports::runDailyRow(row, values(day));
        return;
    }
}

void frmDaily::ShowDailyCensus(const QString &kind)
{
    auto v = values(reportDate());
    v.insert(u"KIND"_s, kind);
    // "By Station/Doctor" is never shown: the census always opens the
    // ungrouped template.
    lookups::BusyPointer busy;
    // The row is chosen by the kind, not by gDailyReportCode, and KIND in the values must agree
    // with it; both come from the same argument.
    reports::runDailyRow(reports::dailyCensusRow(kind), v);
}

void frmDaily::optPatientType_Click(int Index)
{
    const QString account = accountOf(Index);
    if (account.isEmpty()) {
        return;
    }
    runHandler([this, account] { ShowDailySummaryPerPatientType(account); }, errorBox());
}

void frmDaily::ShowDailySummaryPerPatientType(const QString &account)
{
    auto v = values(reportDate());
    v.insert(u"ACCT"_s, account);
    // The row is looked up by a fixed code, because gDailyReportCode still names the row that
    // opened the panel.
    reports::runDailyRow(reports::dailyRowFor(u"DailySummaryPatientType"_s), v);
}

// ---- values

QDate frmDaily::reportDate() const
{
    // Throws instead of showing a message itself, so the caller's run ends before anything is
    // prepared or printed.
    const auto date = reports::readDate(mskRange1->Text());
    if (!date) {
        throw std::runtime_error(
            QString(u"Invalid date "_s + mskRange1->Text() + u'.').toStdString());
    }
    return *date;
}

reports::DailyValues frmDaily::values(const QDate &day) const
{
    // The keys are the labels that report rows refer to. D1 is the text as it stands in the box,
    // D1F and D1L are formatted from the parsed day, and DAY is the date itself. KIND, ACCT and
    // INCL start empty; the caller that needs one fills it in. GROUP is "2" when the section box
    // is checked, otherwise "1".
    return {
        {u"HOSP"_s, gCompanyName},
        {u"ADDR"_s, gCompanyAddress},
        {u"REV"_s, gRevenueID},
        {u"EMP"_s, Session::currentEmployeeCode()},
        {u"USER"_s, Session::currentEmployeeName()},
        {u"D1"_s, mskRange1->Text()},
        {u"D1F"_s, reports::shortDate(day)},
        {u"D1L"_s, reports::longDate(day)},
        {u"DAY"_s, day},
        {u"GTYPE"_s, gGtype},
        {u"KIND"_s, QString()},
        {u"GROUP"_s, chkSection->Value() == forms::vbChecked ? u"2"_s : u"1"_s},
        {u"ACCT"_s, QString()},
        {u"INCL"_s, QString()},
    };
}
