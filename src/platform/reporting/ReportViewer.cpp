// The report viewer control.
#include "platform/reporting/ReportViewer.h"

#include "platform/forms/Dialogs.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Printing.h"
#include "platform/reporting/Report.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reporting {

// Shows a rendered report one page at a time and prints it. setReportSource only stores the report
// and drops the old pages; viewReport must follow, which renders the report into the document that
// paging and printing then share. The buttons go through showPage, which sets the page index, and
// refresh derives the label, the button states and the page image from that index and the
// document. Whatever changes the document, the page or the fit setting therefore ends by calling
// refresh.
ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const QString &text, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        bar->addWidget(b);
        return b;
    };
    m_print = button(u"Print"_s, u"Print the report"_s);
    m_first = button(u"|<"_s, u"First page"_s);
    m_previous = button(u"<"_s, u"Previous page"_s);
    m_next = button(u">"_s, u"Next page"_s);
    m_last = button(u">|"_s, u"Last page"_s);
    m_pageLabel = new QLabel(this);
    bar->addWidget(m_pageLabel);
    bar->addStretch();
    layout->addLayout(bar);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The scroll area does not resize its widget by default, so refresh must size this label
    // itself whenever the picture changes.
    m_pageView = new QLabel(m_scroll);
    m_scroll->setWidget(m_pageView);
    // A page fitted to the width follows the page area's own size, which
    // settles only once the window is shown and laid out.
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(m_print, &QToolButton::clicked, this, &ReportViewer::onPrintButton);
    refresh();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    m_report = std::move(report);
    m_document.reset();
    m_page = 0;
    refresh();
}

void ReportViewer::setFitWidth(bool fit)
{
    m_fitWidth = fit;
    // A scroll bar that came and went with the page's height would change the
    // width the page is fitted to, and so the height again.
    m_scroll->setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    refresh();
}

void ReportViewer::viewReport()
{
    m_document.reset();
    m_page = 0;
    if (m_report) {
        m_document = m_report->render();
    }
    refresh();
}

int ReportViewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

// Out-of-range indexes are clamped, so the buttons can pass the page before or after without
// checking: with 5 pages, -1 shows page 0 and 5 shows page 4. The early return is needed because
// clamping to an upper bound of -1 is undefined.
void ReportViewer::showPage(int index)
{
    if (pageCount() == 0) {
        return;
    }
    m_page = std::clamp(index, 0, pageCount() - 1);
    refresh();
}

// Prints the pages already rendered, without fetching the data again.
bool ReportViewer::printReport(int copies)
{
    if (!m_document) {
        throw Error(u"There is no report to print."_s);
    }
    std::unique_ptr<QPrinter> printer = defaultPrinter();
    // Without a default printer the dialog still needs a printer object to work on.
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    printer->setCopyCount(std::max(1, copies));
    if (!forms::printDialog(*printer)) {
        return false;
    }
    printPages(*m_document, *printer);
    return true;
}

void ReportViewer::setPrintButtonEnabled(bool enabled)
{
    m_print->setEnabled(enabled);
}

void ReportViewer::onPrintButton()
{
    // The receiver changes this local through the reference, so it must be connected directly; a
    // queued slot would run after the value has been read.
    bool useDefault = true;
    emit printButtonClicked(useDefault);
    if (useDefault) {
        printReport();
    }
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fitWidth) {
        refresh();
    }
}

bool ReportViewer::eventFilter(QObject *watched, QEvent *event)
{
    // Resizing the viewer and resizing its page area are separate events, hence this filter beside
    // resizeEvent. The event is only observed and still goes on to the viewport.
    if (m_fitWidth && watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void ReportViewer::refresh()
{
    const int n = pageCount();
    m_pageLabel->setText(
        n == 0 ? QString()
               : u"Page %1 of %2"_s.arg(QString::number(m_page + 1), QString::number(n)));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < n);
    m_last->setEnabled(m_page + 1 < n);
    if (n == 0) {
        m_pageView->setPixmap(QPixmap());
        m_pageView->resize(0, 0);
        return;
    }
    // Converts from 72 units to the inch to 96 pixels: a page 595 wide becomes 793 pixels.
    const int natural = int(m_document->pageWidth() * 96.0 / 72.0);
    // Keeps 8 pixels free beside the page. An area that leaves 100 pixels or less falls back to
    // the natural width, as can happen before the layout has settled.
    const int available = m_scroll->viewport()->width() - 8;
    const int width = m_fitWidth && available > 100 ? available : natural;
    m_pageView->setPixmap(QPixmap::fromImage(m_document->pageImage(m_page, width)));
    m_pageView->adjustSize();
}

} // namespace reporting
