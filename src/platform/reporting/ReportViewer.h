// The report viewer control: shows a report page by page, with page buttons and
// a print button, and prints through the print dialog.
#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;
class QToolButton;

namespace reporting {

class Document;
class Report;

class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // The report to show; the viewer keeps it alive while it shows it.
    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return m_report; }
    // The display setting a caller hands over with the report: true fits each page
    // to the viewer's width, false shows it at its printed size.
    void setFitWidth(bool fit);
    bool fitWidth() const { return m_fitWidth; }
    // Fetches the data and shows the first page. Throws reporting::Error or
    // db::Error when the report cannot be made; the viewer then shows nothing.
    void viewReport();
    std::shared_ptr<const Document> document() const { return m_document; }

    int pageCount() const;
    int currentPage() const { return m_page; } // 0-based
    void showPage(int index);

    // Shows the print dialog (opening with `copies` copies) and prints the shown
    // report on the printer and with the number of copies chosen there. Returns
    // true only when the dialog was accepted and the pages were sent; false when
    // the user cancelled. Throws reporting::Error when the pages
    // cannot be sent.
    bool printReport(int copies = 1);
    void setPrintButtonEnabled(bool enabled);

    QToolButton *printButton() const { return m_print; }

signals:
    // The print button of the viewer was pressed. A receiver that prints by itself
    // sets useDefault to false; otherwise the viewer prints through its dialog.
    void printButtonClicked(bool &useDefault);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void onPrintButton();

    std::shared_ptr<Report> m_report;
    std::shared_ptr<const Document> m_document;
    bool m_fitWidth = false;
    int m_page = 0;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QToolButton *m_print = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_pageView = nullptr;
    QScrollArea *m_scroll = nullptr;
};

} // namespace reporting
