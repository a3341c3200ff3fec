// The print preview of a composed result: its pages drawn by the page layout,
// paged through with a slider, tabs and buttons, zoomed, scrolled, and printed
// for real from the stored print row.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QImage>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace ResultPrinting {
class PreviewPages;
}

namespace db {
class Connection;
}

namespace forms {
class ComboBox;
class TabStrip;
class TextBox;
} // namespace forms

class frmPreview : public forms::Form
{
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);
    ~frmPreview() override;

    // The one preview window of the program.
    static frmPreview &shared();
    static void releaseShared();

    // Zoom and guides.
    qint16 ZoomPercent = 100;
    bool IsLoading = false;
    qint16 LeftGuideOffset = 320;
    qint16 RightGuideOffset = 560;
    qint16 TopGuideOffset = 440;
    qint16 BottomGuideOffset = 600;

    // The request the Print command prints (filled by the Preview command).
    forms::TextBox *txtReqNum;
    forms::TextBox *txtHospNum;
    forms::TextBox *txtRevID;
    forms::TextBox *txtrevType;
    forms::TextBox *txtReqStat;
    forms::TextBox *txtUserid;
    forms::TextBox *txtgtpe;
    forms::TextBox *txtItemID;

    QWidget *picToolbar;
    forms::ControlArray<QPushButton> btnPreview;
    forms::ComboBox *cboPercent;
    QWidget *Picture2;
    QScrollBar *Slider1;
    QPushButton *cmdStart;
    QPushButton *cmdPrevious;
    QPushButton *cmdNext;
    QPushButton *cmdEnd;
    QPushButton *cmdClose;
    QWidget *picParent;
    QLabel *picChild;
    QLabel *picture1; // right shadow
    QLabel *Label1;   // bottom shadow
    forms::ControlArray<QWidget> picV1; // 0 right guide, 1 left guide
    forms::ControlArray<QWidget> picH;  // 0 top guide, 1 bottom guide
    QWidget *picPageNum;
    QLabel *Label2;
    QScrollBar *vscPreview;
    QScrollBar *hscPreview;
    QWidget *imgCorner;
    forms::TabStrip *tabPreview;

    // The page pictures (page n is element n - 1) at pageDpi(), each drawn
    // when it is first shown.
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    QImage picPreview(int index);
    int pageDpi() const;
    // Sizes every page picture to the paper (twips).
    void SizePreview(int width, int height);
    // Adds page picture pageNumber - 1 and its tab, for a page number of 2 or more.
    void AddPage(int pageNumber);
    // Takes the result's pages: sized to the paper, a picture and a tab for each
    // page after the first.
    void setPages(std::shared_ptr<ResultPrinting::PreviewPages> pages);

    void PictureShow();
    void CenterPage();
    void SetScrollBars();
    void ZoomIn();
    void ZoomOut();
    void FillZoomList();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void btnPreview_Click(int Index);
    void cboPercent_Click();
    void cmdStart_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdEnd_Click();
    void cmdClose_Click();
    void Slider1_Change();
    void tabPreview_Click();
    void vscPreview_Change();
    void hscPreview_Change();
    void Form_KeyDown(int KeyCode, int Shift);
    // The Print command: the result printed again from the print row (or the
    // template in print mode 2), a verified result released, and the window
    // closed.
    void PrintCommand();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void releasePrinted(db::Connection &c,
                        const QString &requestNum,
                        const QString &hospNum,
                        const QString &revenueId);
    void buildToolbar();
    void buildViewport();
    void relayout();
    void viewportResize();
    void showPage(int index);
    int pageWidthPx() const;
    int pageHeightPx() const;

    std::shared_ptr<ResultPrinting::PreviewPages> m_source;
    std::vector<QImage> m_pages;
    QSize m_paperPx;
    bool m_activated = false;
};
