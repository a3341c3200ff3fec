/*
 * Shows a result's pages as scaled pictures in one shared window and prints the result on request.
 * setPages takes the page source and rearms Form_Activate, which shows the first page; picPreview
 * has the source draw a page when it is first needed. The page buttons move Slider1, which keeps
 * in step with the tab strip, whose click handler brings up the page. Zoom runs through
 * cboPercent, and the shadows and guides are placed from ZoomPercent and the page's position.
 * Printing does not use these pictures: PrintCommand starts a separate print from the values in
 * the request boxes.
 */
#include "results/printing/frmPreview.h"

#include "data/ReleaseFlag.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "results/printing/ResultPrintCommands.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Holds the one window. As a function's static it is made at first use, and shared and
// releaseShared both reach the same pointer.
std::unique_ptr<frmPreview> &sharedInstance()
{
    static std::unique_ptr<frmPreview> instance;
    return instance;
}

int px(int twips)
{
    return forms::twipsToPixels(twips);
}

// A margin guide: a dotted dark grey line along the box.
class Guide : public QWidget
{
public:
    Guide(bool vertical, QWidget *parent)
        : QWidget(parent)
        , m_vertical(vertical)
    {
        // Mouse events pass through the guide to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1, Qt::DotLine));
        if (m_vertical) {
            p.drawLine(0, 0, 0, height());
        } else {
            p.drawLine(0, 0, width(), 0);
        }
    }

private:
    bool m_vertical;
};

} // namespace

frmPreview &frmPreview::shared()
{
    auto &p = sharedInstance();
    // The window is made at the first call, and again if asked for after releaseShared. The static
    // flag below registers the clean-up once, however often the window is made.
    if (!p) {
        p = std::make_unique<frmPreview>();
        // Gone before the application's windows are.
        static const bool cleanUp = [] {
            qAddPostRoutine(&frmPreview::releaseShared);
            return true;
        }();
        Q_UNUSED(cleanUp);
    }
    return *p;
}

// Runs as a Qt post routine while the application object is being destroyed, because a widget must
// not outlive it.
void frmPreview::releaseShared()
{
    sharedInstance().reset();
}

frmPreview::frmPreview(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmPreview"_s);
    setCaption(u"Print Result"_s);
    // The hidden boxes carry the request's values as text; PrintCommand reads the ones it needs at
    // the moment of printing.
    auto hidden = [this](forms::TextBox *&box, const char16_t *name) {
        box = new forms::TextBox(this);
        box->setObjectName(QString::fromUtf16(name));
        box->hide();
    };
    hidden(txtReqNum, u"txtReqNum");
    hidden(txtHospNum, u"txtHospNum");
    hidden(txtRevID, u"txtRevID");
    hidden(txtrevType, u"txtrevType");
    hidden(txtReqStat, u"txtReqStat");
    hidden(txtUserid, u"txtUserid");
    hidden(txtgtpe, u"txtgtpe");
    hidden(txtItemID, u"txtItemID");
    buildToolbar();
    buildViewport();
    tabPreview = new forms::TabStrip(this);
    tabPreview->setObjectName(u"tabPreview"_s);
    tabPreview->Add(u"Page 1"_s);

    on(btnPreview, &QPushButton::clicked, &frmPreview::btnPreview_Click);
    on(cboPercent, &forms::ComboBox::Click, &frmPreview::cboPercent_Click);
    on(cmdStart, &QPushButton::clicked, &frmPreview::cmdStart_Click);
    on(cmdPrevious, &QPushButton::clicked, &frmPreview::cmdPrevious_Click);
    on(cmdNext, &QPushButton::clicked, &frmPreview::cmdNext_Click);
    on(cmdEnd, &QPushButton::clicked, &frmPreview::cmdEnd_Click);
    on(cmdClose, &QPushButton::clicked, &frmPreview::cmdClose_Click);
    on(Slider1, &QScrollBar::valueChanged, &frmPreview::Slider1_Change);
    on(tabPreview, &forms::TabStrip::Click, &frmPreview::tabPreview_Click);
    on(vscPreview, &QScrollBar::valueChanged, &frmPreview::vscPreview_Change);
    on(hscPreview, &QScrollBar::valueChanged, &frmPreview::hscPreview_Change);

    // Keys reach the window before its controls.
    installEventFilter(this);
    // This must follow the building of the toolbar, viewport and tabs: findChildren returns only
    // the children present now, so a control added later would not be watched.
    for (QWidget *w : findChildren<QWidget *>()) {
        w->installEventFilter(this);
    }
    // One empty page exists from the start, so index 0 is valid before setPages is called.
    m_pages.emplace_back();
}

frmPreview::~frmPreview() = default;

void frmPreview::buildToolbar()
{
    picToolbar = new QWidget(this);
    picToolbar->setObjectName(u"picToolbar"_s);
    auto *row = new QHBoxLayout(picToolbar);
    row->setContentsMargins(0, 0, 0, 0);
    const char16_t *captions[] = {u"&Print", u"Zoom &In", u"Zoom &Out"};
    // The index given here is what btnPreview_Click switches on, so the order of the captions and
    // its cases must change together.
    for (int i = 0; i < 3; ++i) {
        auto *b = btnPreview.add(new QPushButton(QString::fromUtf16(captions[i]), picToolbar), i);
        b->setObjectName(u"btnPreview"_s);
        row->addWidget(b);
    }
    cboPercent = new forms::ComboBox(picToolbar);
    cboPercent->setObjectName(u"cboPercent"_s);
    row->addWidget(cboPercent);
    Picture2 = new QWidget(picToolbar);
    Picture2->setObjectName(u"Picture2"_s);
    auto *pages = new QHBoxLayout(Picture2);
    pages->setContentsMargins(0, 0, 0, 0);
    Slider1 = new QScrollBar(Qt::Horizontal, Picture2);
    Slider1->setObjectName(u"Slider1"_s);
    // Pages count from 1 here, as in the tab strip, while the page pictures count from 0.
    Slider1->setRange(1, 1);
    Slider1->setMinimumWidth(160);
    pages->addWidget(Slider1);
    auto button = [&](QPushButton *&b, const char16_t *name, const char16_t *text) {
        b = new QPushButton(QString::fromUtf16(text), Picture2);
        b->setObjectName(QString::fromUtf16(name));
        b->setMaximumWidth(32);
        pages->addWidget(b);
    };
    button(cmdStart, u"cmdStart", u"|<");
    button(cmdPrevious, u"cmdPrevious", u"<");
    button(cmdNext, u"cmdNext", u">");
    button(cmdEnd, u"cmdEnd", u">|");
    row->addWidget(Picture2);
    row->addStretch();
    cmdClose = new QPushButton(u"&Close"_s, picToolbar);
    cmdClose->setObjectName(u"cmdClose"_s);
    row->addWidget(cmdClose);
}

void frmPreview::buildViewport()
{
    picParent = new QWidget(this);
    picParent->setObjectName(u"picParent"_s);
    picParent->setAutoFillBackground(true);
    QPalette pal = picParent->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picParent->setPalette(pal);
    const QColor shadow = palette().color(QPalette::Shadow);
    // Later siblings are stacked above earlier ones, so the two shadow strips are created before
    // the page, and the guides and page number after it.
    picture1 = new QLabel(picParent);
    picture1->setObjectName(u"picture1"_s);
    Label1 = new QLabel(picParent);
    Label1->setObjectName(u"Label1"_s);
    for (QLabel *s : {picture1, Label1}) {
        s->setAutoFillBackground(true);
        QPalette sp = s->palette();
        sp.setColor(QPalette::Window, shadow);
        s->setPalette(sp);
    }
    picChild = new QLabel(picParent);
    picChild->setObjectName(u"picChild"_s);
    // The label stretches its picture to its own size, so zooming only resizes the label and the
    // page is not drawn again.
    picChild->setScaledContents(true);
    // Index 0 is the right guide and 1 the left; in picH, 0 is the top and 1 the bottom. relayout
    // and both scroll handlers rely on this.
    picV1.add(new Guide(true, picParent), 0);
    picV1.add(new Guide(true, picParent), 1);
    picH.add(new Guide(false, picParent), 0);
    picH.add(new Guide(false, picParent), 1);
    picPageNum = new QWidget(picParent);
    picPageNum->setObjectName(u"picPageNum"_s);
    Label2 = new QLabel(u"Page 1 Of 1"_s, picPageNum);
    Label2->setObjectName(u"Label2"_s);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->adjustSize();
    picPageNum->resize(Label2->size());
    vscPreview = new QScrollBar(Qt::Vertical, picParent);
    vscPreview->setObjectName(u"vscPreview"_s);
    hscPreview = new QScrollBar(Qt::Horizontal, picParent);
    hscPreview->setObjectName(u"hscPreview"_s);
    for (QScrollBar *b : {vscPreview, hscPreview}) {
        b->setSingleStep(px(500));
    }
    imgCorner = new QWidget(picParent);
    imgCorner->setObjectName(u"imgCorner"_s);
    imgCorner->hide();
}

// The fallback of 96 keeps SizePreview from computing a page of no size when no resolution is
// reported.
int frmPreview::pageDpi() const
{
    return logicalDpiX() > 0 ? logicalDpiX() : 96;
}

// Takes the paper size in twips, 1440 to the inch: a width of 12240 at 96 dpi gives 816 pixels.
// The page pictures are dropped, so picPreview fetches them again when needed.
void frmPreview::SizePreview(int width, int height)
{
    const int dpi = pageDpi();
    m_paperPx = QSize(width * dpi / 1440, height * dpi / 1440);
    for (QImage &page : m_pages) {
        page = QImage();
    }
    relayout();
}

// Numbers count from 1, and page 1 with its tab already exists, so 1 or less does nothing. Every
// other call adds a tab, so each number must come once and in rising order for tabs and pages to
// match.
void frmPreview::AddPage(int pageNumber)
{
    if (pageNumber <= 1) {
        return;
    }
    if (static_cast<int>(m_pages.size()) < pageNumber) {
        m_pages.resize(pageNumber);
    }
    m_pages[pageNumber - 1] = QImage();
    tabPreview->Add(u"Page "_s + QString::number(pageNumber));
}

void frmPreview::setPages(std::shared_ptr<ResultPrinting::PreviewPages> pages)
{
    // The source must not be null, as it is read at once. The shared pointer keeps it alive for
    // the pages that are drawn later.
    m_source = std::move(pages);
    const QSize size = m_source->pixelSize();
    // Every preview starts from the first page alone: the pages and tabs of the
    // last one go.
    m_pages.assign(1, QImage());
    // Tab indexes count from 1, so removing at Count takes the last tab and leaves the first one
    // standing.
    while (tabPreview->Count() > 1) {
        tabPreview->Remove(tabPreview->Count());
    }
    tabPreview->setSelectedIndex(1);
    SizePreview(size.width() * 1440 / m_source->dpi(), size.height() * 1440 / m_source->dpi());
    // The trip through twips rounds down twice, so the exact size is put back. With source and
    // window both at 110 dpi, 827 pixels become 10826 twips and then only 826 pixels.
    m_paperPx = size;
    for (int n = 2; n <= m_source->count(); ++n) {
        AddPage(n);
    }
    for (QImage &page : m_pages) {
        page = QImage();
    }
    // Without this, Form_Activate would return at once for every preview after the first, and the
    // new pages would not be set up.
    m_activated = false;
}

// Takes an index from 0. The page is drawn on first request and kept until setPages or SizePreview
// drops it; an index out of range, or a page not yet drawn with no source, gives a null image.
QImage frmPreview::picPreview(int index)
{
    if (index < 0 || index >= pageCount()) {
        return {};
    }
    if (m_pages[index].isNull() && m_source) {
        m_pages[index] = m_source->draw(index);
    }
    return m_pages[index];
}

// The paper's pixels at the current zoom: 816 at 150 percent gives 1224.
int frmPreview::pageWidthPx() const
{
    return m_paperPx.width() * ZoomPercent / 100;
}

int frmPreview::pageHeightPx() const
{
    return m_paperPx.height() * ZoomPercent / 100;
}

void frmPreview::FillZoomList()
{
    // The list runs downwards, so 200% is entry 0, 100% is entry 10 and 30% is entry 17. ZoomIn
    // and ZoomOut depend on this order.
    for (int percent = 200; percent >= 30; percent -= 10) {
        cboPercent->AddItem(QString::number(percent) + u'%');
    }
    const int at = cboPercent->findText(u"100%"_s);
    cboPercent->setListIndex(at);
}

void frmPreview::Form_Load()
{
    // While this is set, cboPercent_Click leaves the zoom and the page alone, so selecting 100% in
    // the list cannot start a redraw before the window is ready.
    IsLoading = true;
    FillZoomList();
    ZoomPercent = 100;
    setWindowState(windowState() | Qt::WindowMaximized);
    IsLoading = false;
    // The guide offsets are twips from the page's edges at 100 percent; relayout scales them, so
    // 320 becomes 480 at 150 percent.
    LeftGuideOffset = 320;
    RightGuideOffset = 560;
    TopGuideOffset = 440;
    BottomGuideOffset = 600;
}

void frmPreview::Form_Activate()
{
    // A window is activated again each time the user returns to it; only the first activation
    // after setPages may go back to page 1.
    if (m_activated) {
        return;
    }
    m_activated = true;
    showPage(0);
    PictureShow();
    relayout();
    Slider1->setMaximum(tabPreview->Count());
    const bool many = tabPreview->Count() > 1;
    for (QWidget *w : {static_cast<QWidget *>(Slider1), static_cast<QWidget *>(cmdStart),
                       static_cast<QWidget *>(cmdPrevious), static_cast<QWidget *>(cmdNext),
                       static_cast<QWidget *>(cmdEnd)}) {
        w->setEnabled(many);
    }
    // Called directly because the scroll bar signals only a changed value: if it already stands at
    // 1, the page label and the buttons would otherwise keep their old state.
    Slider1_Change();
}

void frmPreview::showPage(int index)
{
    const QImage page = picPreview(index);
    // A page that gives no picture leaves the one already shown in place.
    if (!page.isNull()) {
        picChild->setPixmap(QPixmap::fromImage(page));
    }
}

void frmPreview::PictureShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The page takes its new size first, and the scroll bars and positions are then worked out
    // from the same zoomed measures.
    picChild->resize(pageWidthPx(), pageHeightPx());
    SetScrollBars();
    CenterPage();
    QApplication::restoreOverrideCursor();
    relayout();
}

void frmPreview::CenterPage()
{
    const int W = pageWidthPx();
    const int H = pageHeightPx();
    const int z = ZoomPercent;
    // A page narrower than the window is centred: 816 pixels in a window of 1000 gives 500 - 408 =
    // 92. A wider one starts at the left edge and is scrolled.
    const int left = W > width() ? 0 : width() / 2 - W / 2;
    // Centred vertically, less 910 twips, only if the page fits with 1000 twips to spare;
    // otherwise it starts at the top. The clamp below keeps a small window from pushing it to a
    // negative position.
    const int top = height() - px(1000) >= H ? height() / 2 - H / 2 - px(910) : 0;
    picChild->move(std::max(0, left), std::max(0, top));
    const int L = picChild->x();
    const int T = picChild->y();
    // The shadow strips lie along the right and bottom edges and grow with the zoom: the right one
    // is 120 twips wide at 100 percent and 180 at 150.
    picture1->setGeometry(L + W - px(20), T + px(z * 80 / 100), px(z * 120 / 100), H);
    Label1->setGeometry(L + px(z * 80 / 100), T + H, W, px(z * 90 / 100));
}

void frmPreview::relayout()
{
    // The page must be placed first, since the page number and the guides below take their
    // positions from picChild.
    CenterPage();
    if (isMinimized()) {
        return;
    }
    const int W = pageWidthPx();
    const int H = pageHeightPx();
    const int L = picChild->x();
    const int T = picChild->y();
    const double z = ZoomPercent / 100.0;
    picToolbar->setGeometry(px(80), px(40), width() - px(100), picToolbar->sizeHint().height());
    picPageNum->move(L + W / 2 - picPageNum->width() / 2, T + px(100));
    // The right guide is measured back from the right edge and the left guide forward from the
    // left edge, so both stay on their margins at any zoom.
    picV1(0).setGeometry(L + W - px(qRound(z * RightGuideOffset)), T, 1, H);
    picV1(1).setGeometry(L + px(qRound(z * LeftGuideOffset)), T, 1, H);
    picH(0).setGeometry(L + px(10), T + px(qRound(z * TopGuideOffset)), W - px(20), 1);
    picH(1).setGeometry(L + px(10), T + H - px(qRound(z * BottomGuideOffset)), W - px(20), 1);
    const int tabHeight = tabPreview->sizeHint().height();
    tabPreview->setGeometry(px(80), height() - tabHeight - px(450), width() - px(120), tabHeight);
    const int toolHeight = picToolbar->height();
    // The 550 twips are the 100 under the toolbar plus the 450 under the tabs, so the viewport's
    // bottom edge meets the top of the tab strip. The height stops at 0 in a very low window.
    picParent->setGeometry(px(80), toolHeight + px(100), width() - px(120),
                           std::max(0, height() - tabHeight - toolHeight - px(550)));
    viewportResize();
}

void frmPreview::viewportResize()
{
    // Keeps the window at 12000 by 8000 twips or more. If the resize leads back here through
    // relayout, the size is then large enough and the test no longer holds.
    if (!isMinimized() && (width() < px(12000) || height() < px(8000))) {
        resize(std::max(width(), px(12000)), std::max(height(), px(8000)));
    }
    const int sw = picParent->width();
    const int sh = picParent->height();
    const int vw = vscPreview->sizeHint().width();
    const int hh = hscPreview->sizeHint().height();
    vscPreview->setGeometry(sw - vw, px(20), vw, sh - hh);
    hscPreview->setGeometry(px(20), sh - hh, sw - vw, hh);
    imgCorner->setGeometry(vscPreview->x(), hscPreview->y(), vw, hh);
    SetScrollBars();
}

void frmPreview::SetScrollBars()
{
    const int W = pageWidthPx();
    const int H = pageHeightPx();
    const int vh = picParent->height();
    const int vw = picParent->width();
    if (H > vh) {
        // The range is the part of the page that does not fit: a page of 1056 pixels in a viewport
        // of 700 scrolls from 0 to 356.
        vscPreview->setRange(0, H - vh);
        // The page step covers the whole range, so one click beside the thumb goes to the end.
        vscPreview->setPageStep(std::max(1, H - vh));
        vscPreview->show();
    } else {
        vscPreview->hide();
    }
    if (W > vw) {
        hscPreview->setRange(0, W - vw);
        hscPreview->setPageStep(std::max(1, W - vw));
        hscPreview->show();
        imgCorner->show();
    } else {
        hscPreview->hide();
        imgCorner->hide();
    }
    // The bars share their parent with the page and the guides, so they are raised to stay on top
    // and usable.
    vscPreview->raise();
    hscPreview->raise();
    imgCorner->raise();
}

void frmPreview::ZoomIn()
{
    // Only the list entry moves here; cboPercent_Click applies the zoom. Entry 0 is the largest,
    // so zooming in steps back through the list and stops there.
    if (cboPercent->ListIndex() > 0) {
        cboPercent->setListIndex(cboPercent->ListIndex() - 1);
    }
}

void frmPreview::ZoomOut()
{
    // An entry of -1 means nothing is selected, and then the zoom stays as it is.
    if (cboPercent->ListIndex() >= 0 && cboPercent->ListIndex() < cboPercent->ListCount() - 1) {
        cboPercent->setListIndex(cboPercent->ListIndex() + 1);
    }
}

void frmPreview::cboPercent_Click()
{
    if (!IsLoading) {
        // The scroll position belongs to the old zoom, so both bars return to the start before the
        // page changes size.
        vscPreview->setValue(0);
        hscPreview->setValue(0);
        const QString text = cboPercent->Text();
        // Drops the percent sign before the conversion: "150%" gives 150.
        ZoomPercent = static_cast<qint16>(text.left(text.size() - 1).toInt());
        PictureShow();
    }
    relayout();
}

void frmPreview::btnPreview_Click(int Index)
{
    switch (Index) {
    case 0:
        PrintCommand();
        break;
    case 1:
        ZoomIn();
        break;
    case 2:
        ZoomOut();
        break;
    default:
        break;
    }
}

void frmPreview::cmdStart_Click()
{
    Slider1->setValue(1);
}

void frmPreview::cmdPrevious_Click()
{
    // The page buttons only move the slider; its change handler then updates the tab, the label
    // and the buttons.
    if (Slider1->value() != 1) {
        Slider1->setValue(Slider1->value() - 1);
    }
}

void frmPreview::cmdNext_Click()
{
    if (Slider1->value() != Slider1->maximum()) {
        Slider1->setValue(Slider1->value() + 1);
    }
}

void frmPreview::cmdEnd_Click()
{
    Slider1->setValue(Slider1->maximum());
}

void frmPreview::cmdClose_Click()
{
    unload();
}

void frmPreview::Slider1_Change()
{
    const int value = Slider1->value();
    // The slider and the tab strip set each other. This test, together with the slider signalling
    // only real changes, ends the exchange once both hold the same page.
    if (tabPreview->SelectedIndex() != value) {
        tabPreview->setSelectedIndex(value);
        CenterPage();
    }
    Label2->setText(u"Page "_s + QString::number(value) + u" of "_s + QString::number(Slider1->maximum()));
    Label2->adjustSize();
    picPageNum->resize(Label2->size());
    const bool many = tabPreview->Count() > 1;
    // The first page turns off the two backward buttons and the last page the two forward ones; a
    // single page turns off all four.
    cmdPrevious->setEnabled(many && value != 1);
    cmdStart->setEnabled(many && value != 1);
    cmdNext->setEnabled(many && value != Slider1->maximum());
    cmdEnd->setEnabled(many && value != Slider1->maximum());
}

void frmPreview::tabPreview_Click()
{
    relayout();
    // A newly chosen page starts at its top left corner, not at the last page's scroll position.
    vscPreview->setValue(0);
    hscPreview->setValue(0);
    const int index = tabPreview->SelectedIndex();
    Slider1->setValue(index);
    // Tabs count from 1 and page pictures from 0, so tab 3 shows picture 2.
    showPage(index - 1);
    PictureShow();
}

void frmPreview::vscPreview_Change()
{
    // The page's top is the negated scroll value: 200 puts it 200 pixels above the viewport. The
    // guides and the page number use the same offsets as relayout, so a change to one place must
    // be made in both.
    const int T = -vscPreview->value();
    const double z = ZoomPercent / 100.0;
    const int H = pageHeightPx();
    picChild->move(picChild->x(), T);
    picture1->move(picture1->x(), T + px(ZoomPercent * 80 / 100));
    picH(0).move(picH(0).x(), T + px(qRound(z * TopGuideOffset)));
    picH(1).move(picH(1).x(), T + H - px(qRound(z * BottomGuideOffset)));
    picPageNum->move(picPageNum->x(), T + px(100));
    picV1(0).move(picV1(0).x(), T);
    picV1(1).move(picV1(1).x(), T);
}

void frmPreview::hscPreview_Change()
{
    // Here the left edge is the negated scroll value. The right guide and the page number also
    // need the zoomed page width, as they are placed from the right edge and the middle.
    const int L = -hscPreview->value();
    const double z = ZoomPercent / 100.0;
    const int W = pageWidthPx();
    picChild->move(L, picChild->y());
    Label1->move(L + px(ZoomPercent * 80 / 100), Label1->y());
    picV1(1).move(L + px(qRound(z * LeftGuideOffset)), picV1(1).y());
    picV1(0).move(L + W - px(qRound(z * RightGuideOffset)), picV1(0).y());
    picH(0).move(L, picH(0).y());
    picH(1).move(L, picH(1).y());
    picPageNum->move(L + W / 2 - picPageNum->width() / 2, picPageNum->y());
}

void frmPreview::Form_KeyDown(int KeyCode, int /*Shift*/)
{
    // The numbers are the key codes that eventFilter hands over: 27 Escape, 107 and 109 the
    // keypad's plus and minus, 33 Page Up, 34 Page Down. The last two go to the top or bottom of
    // the current page, not to another page.
    switch (KeyCode) {
    case 27:
        unload();
        break;
    case 107:
        ZoomIn();
        CenterPage();
        break;
    case 109:
        ZoomOut();
        CenterPage();
        break;
    case 33:
        vscPreview->setValue(vscPreview->minimum());
        break;
    case 34:
        vscPreview->setValue(vscPreview->maximum());
        break;
    default:
        break;
    }
}

void frmPreview::PrintCommand()
{
    db::Connection &c = appDb();
    ResultPrinting::PrintOptions o = ResultPrinting::PrintOptions::fromProgram();
    const QString requestNum = txtReqNum->text();
    const QString hospNum = txtHospNum->text();
    const QString gType = txtrevType->text();
    // Read once, before printing; the same answer decides both the access test and the release
    // afterwards.
    const bool verified = StoredProcs::IsResultVerified(c, requestNum, gType);
    if (verified) {
        // A verified result goes out on paper only for a doctor or a user with
        // the right to print results; others may only look at it.
        ResultPrinting::ResultWindowValues v;
        v.transNo = requestNum;
        v.gType = gType;
        // Any other type, the empty one included, stops the print and leaves the preview open.
        if (ResultPrinting::decideReportType(c, v, o).type != u"PRINTRESULT"_s) {
            forms::MsgBox(u"Direct Printing Cancelled. (No Access)"_s, forms::vbExclamation);
            return;
        }
    }
    // The page of the result window that prints it: loaded, so with its logos.
    ResultPrinting::ResultPage page = ResultPrinting::loadedWindowPage(o.siteCode);
    const QString revenueId = txtRevID->text();
    int printed = 0;
    // Mode 2 prints from the section's template procedure, and every other mode prints the
    // composed page from the user's print row.
    if (gResultPrintMode == 2) {
        printed = ResultPrinting::PrintResultSP(c, page, requestNum, hospNum, txtUserid->text(), true, revenueId,
                                                requestNum, o);
    } else {
        printed = ResultPrinting::PrintResult(c, page, requestNum.trimmed(), hospNum.trimmed(),
                                              txtUserid->text().trimmed(), revenueId, requestNum, o);
    }
    // Zero pages means nothing was printed, so the result is not released; an unverified result is
    // not released either. The window closes in both cases.
    if (printed > 0 && verified) {
        releasePrinted(c, requestNum, hospNum, revenueId);
    }
    unload();
}

// A printed verified result is released in its own section's result table,
// whatever section the program has moved to since. A release that finds no row
// (or fails) is told, and the audit row says the result was only printed.
void frmPreview::releasePrinted(db::Connection &c,
                                const QString &requestNum,
                                const QString &hospNum,
                                const QString &revenueId)
{
    bool released = false;
    // An error here must not stop the audit entry, since the paper is already out. It is logged,
    // and released stays false.
    try {
        released = StoredProcs::MarkSectionResultReleased(c, requestNum, hospNum, revenueId);
    } catch (...) {
        qWarning("The printed result was not released: %s",
                 qUtf8Printable(forms::errorText(std::current_exception())));
    }
    // For request 123 and hospital number 456 a release is recorded as "RELEASED VERIFIED
    // RESULT{123}; HOSPNUM:456".
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {txtUserid->text().trimmed(), u"Result Print"_s,
            QString((released ? u"RELEASED VERIFIED RESULT{"_s : u"PRINTED RESULT{"_s) + requestNum
                    + u"}; HOSPNUM:"_s + hospNum)});
    if (!released) {
        forms::MsgBox(u"The result of request %1 was printed but could not be marked released."_s.arg(requestNum),
                      forms::vbOKOnly | forms::vbExclamation);
    }
}

void frmPreview::Form_Resize()
{
    relayout();
}

bool frmPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The visibility test keeps keys from acting on a window that is closed or not yet shown.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = 0;
        switch (key->key()) {
        case Qt::Key_Escape: code = 27; break;
        case Qt::Key_PageUp: code = 33; break;
        case Qt::Key_PageDown: code = 34; break;
        // Only the keypad's plus and minus zoom; those of the main keyboard give 0 and go on to
        // the control.
        case Qt::Key_Plus: code = (key->modifiers() & Qt::KeypadModifier) ? 107 : 0; break;
        case Qt::Key_Minus: code = (key->modifiers() & Qt::KeypadModifier) ? 109 : 0; break;
        default: break;
        }
        if (code != 0) {
            runHandler([this, code] { Form_KeyDown(code, 0); });
            // The key ends here, so a focused list or scroll bar does not act on it as well.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmPreview::changeEvent(QEvent *event)
{
    Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        // Another window of the program became active: the preview closes.
        QTimer::singleShot(0, this, [this] {
            QWidget *active = QApplication::activeWindow();
            // No active window means the user went to another application, and the preview stays
            // open. It also stays under a modal dialog, such as a message box raised during
            // printing.
            if (active != nullptr && active != this && isVisible() && QApplication::activeModalWidget() == nullptr) {
                unload();
            }
        });
    }
}
