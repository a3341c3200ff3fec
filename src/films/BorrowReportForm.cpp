// The option windows of the borrowed and returned films reports.
#include "films/BorrowReportForm.h"

#include "data/ReportRunner.h"
#include "platform/forms/Controls.h"
#include "platform/forms/HeadingBand.h"
#include "platform/forms/MsgBox.h"
#include "reports/ReportTitles.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace films {

BorrowReportForm::BorrowReportForm(Design design, QWidget *parent)
    : Form(parent)
    , m_design(std::move(design))
{
    // The parameter has been moved into m_design by now and its strings may be empty, so
    // everything from here on reads m_design.
    setObjectName(m_design.objectName);
    setCaption(m_design.caption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(forms::headingBand(this, Label6, m_design.title));
    auto *group = new QGroupBox(u"Arrange report according to:"_s, this);
    auto *options = new QVBoxLayout(group);
    // The loop index serves as both the position in sortCaptions and the control array index, and
    // selectedSortCode() turns it into the letter sent to the report. The order of the captions is
    // therefore part of the contract with the template: moving one changes the letter its option
    // sends.
    for (int i = 0; i < m_design.sortCaptions.size(); ++i) {
        auto *option = optSort.add(new forms::OptionButton(m_design.sortCaptions.at(i), group), i);
        option->setObjectName(u"optSort_%1"_s.arg(i));
        options->addWidget(option);
    }
    layout->addWidget(group);
    auto *buttons = new QHBoxLayout;
    cmdView = new QPushButton(u"&View"_s, this);
    cmdView->setObjectName(u"cmdView"_s);
    cmdClose = new QPushButton(u"&Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    on(cmdView, &QPushButton::clicked, &BorrowReportForm::cmdView_Click);
    on(cmdClose, &QPushButton::clicked, &BorrowReportForm::cmdClose_Click);
}

void BorrowReportForm::Form_Load()
{
    // Selects the first option, so View has a sort order even if the user picks nothing. The
    // design must therefore supply at least one caption.
    optSort(0).setValue(true);
}

// Adds the index of the first selected option to the letter A: index 0 gives "A", and index 4,
// Date Borrowed, gives "E".
QString BorrowReportForm::selectedSortCode() const
{
    for (const int i : optSort.indexes()) {
        if (optSort(i).Value()) {
            return QString(QChar(char16_t(u'A' + i)));
        }
    }
    // With no option selected the result is the same letter that the default of Form_Load() gives.
    return u"A"_s;
}

void BorrowReportForm::cmdView_Click()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The guard restores the cursor on each way out, including the early return of RunReport() for
    // a missing template and an exception. Override cursors stack in Qt, so each set needs its own
    // restore.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    RunReport(selectedSortCode());
}

// The values are matched by position, so their order and number must suit the template. With sort
// letter "C" the borrowed report gets section, "C", "C", and the returned report gets section,
// "C". The section is read from gRevenueID at the moment of the call, not when the window opened.
QVariantList BorrowReportForm::reportValues(const QString &sortCode) const
{
    QVariantList values{gRevenueID, sortCode};
    if (m_design.sortTwice) {
        values << sortCode;
    }
    return values;
}

void BorrowReportForm::RunReport(const QString &sortCode)
{
    const QString path = ModFunc::ReportPath(m_design.templateName);
    // Only the program's own Reports folder counts here; a customised copy
    // alone does not stand in for a missing template.
    if (!ModFunc::FileExists(path)) {
        // Leaves before anything is loaded, so no viewer opens for a missing template.
        forms::MsgBox(u"The file "_s + path + u" does not exists. Please inform Technical Support."_s,
                      forms::vbCritical,
                      reports::versionedProgramTitle());
        return;
    }
    // Loading must come before showing: ShowReport() is given neither the path nor the values,
    // only the caption and display arguments.
    ModFunc::LoadReport(path, u"RADIOLOGY"_s, reportValues(sortCode));
    ModFunc::ShowReport(false,
                        m_design.viewerCaption,
                        false,
                        1,
                        QString(),
                        QString(),
                        QString(),
                        QString(),
                        QString());
}

void BorrowReportForm::cmdClose_Click()
{
    unload();
}

} // namespace films

namespace {

// Both windows start with these six, which take the letters "A" to "F". An entry inserted here
// would shift the letters of the options each window appends after them.
const QStringList kCommonSorts{u"Patient Name"_s,
                               u"Examination"_s,
                               u"Result Date"_s,
                               u"Borrower"_s,
                               u"Date Borrowed"_s,
                               u"Location"_s};

} // namespace

// The braces fill Design by position, so they must follow the order of its fields. The one extra
// option gets index 6 and letter "G", and the closing true makes reportValues() send the letter
// twice.
frmBorrowReport::frmBorrowReport(QWidget *parent)
    : BorrowReportForm({u"frmBorrowReport"_s,
                        u"Borrowed Films Report Options"_s,
                        u"Borrowed Films"_s,
                        u"BorrowedFilms.rpt"_s,
                        u"Borrowed Films Report"_s,
                        kCommonSorts + QStringList{u"Encoder"_s},
                        true},
                       parent)
{
}

// The four extra options take indexes 6 to 9, letters "G" to "J", so Date Returned sends "I". The
// closing false keeps the values to the section and one letter.
frmReturnReport::frmReturnReport(QWidget *parent)
    : BorrowReportForm({u"frmReturnReport"_s,
                        u"Returned Films Report Options"_s,
                        u"Returned Films Report"_s,
                        u"ReturnedFilms.rpt"_s,
                        u"Returned Films Report"_s,
                        kCommonSorts
                            + QStringList{u"Encoder (Borrow)"_s,
                                          u"Returned by"_s,
                                          u"Date Returned"_s,
                                          u"Encoder (Return)"_s},
                        false},
                       parent)
{
}
