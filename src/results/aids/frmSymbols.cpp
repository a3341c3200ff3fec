// frmSymbols: the symbol pick list.
#include "results/aids/frmSymbols.h"

#include "platform/forms/ColorScheme.h"
#include "platform/forms/Units.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The symbols by label, as their Windows-1252 codes (all in the range where the
// code page and Latin-1 agree); the pound sign's caption has a blank each side.
constexpr int kSymbolCodes[]
    = {186, 188, 189, 190, 185, 178, 179, 167, 216, 223, 169, 163, 210, 209, 241, 230, 174};
// Zero-based place of code 163 in kSymbolCodes; a symbol added or removed before it must move this
// number too, or the blanks go round the wrong caption.
constexpr int kPoundIndex = 11;

} // namespace

// Each label is filed in Label1 under its position in kSymbolCodes, and that same index is what
// the handlers receive. The labels report the mouse through this window's event filter, the two
// buttons through their clicked signals.
frmSymbols::frmSymbols(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSymbols"_s);
    setCaption(u"Commonly Used Symbols "_s);
    lblBand = new QLabel(u"Select Symbol"_s, this);
    lblBand->setObjectName(u"lblBand"_s);
    lblBand->setAutoFillBackground(true);
    forms::colorscheme::markBand(lblBand);
    forms::colorscheme::markBandText(lblBand);
    lblHint = new QLabel(u"Double-Click the symbol to insert. "_s, this);
    lblHint->setObjectName(u"lblHint"_s);

    auto *row = new QHBoxLayout;
    // A twip is 1/1440 inch, so 375 of them make a cell of 25 pixels at 96 dots per inch.
    const int side = forms::twipsToPixels(375, this);
    for (int i = 0; i < int(std::size(kSymbolCodes)); ++i) {
        QString caption(QChar(kSymbolCodes[i]));
        if (i == kPoundIndex) {
            caption = u' ' + caption + u' ';
        }
        auto *label = new QLabel(caption, this);
        label->setObjectName(u"Label1"_s);
        label->setFont(QFont(u"Arial"_s, 14));
        label->setFixedSize(side, side);
        label->setAlignment(Qt::AlignCenter);
        // The choice is shown by the palette's Window colour, which a label paints only when it
        // fills its own background.
        label->setAutoFillBackground(true);
        // Without tracking, Qt reports mouse moves only while a button is held down, and pointing
        // alone would choose nothing.
        label->setMouseTracking(true);
        label->setCursor(Qt::PointingHandCursor);
        // QLabel has no signal for moves or double-clicks, so eventFilter sees them first.
        label->installEventFilter(this);
        Label1.add(label, i);
        row->addWidget(label);
    }
    highlight(0);

    cmdSelect = new QPushButton(u"&Select "_s, this);
    cmdSelect->setObjectName(u"cmdSelect"_s);
    Command1 = new QPushButton(u"&Close"_s, this);
    Command1->setObjectName(u"Command1"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblHint, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(Command1);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(lblBand);
    outer->addLayout(row);
    outer->addLayout(buttons);

    on(cmdSelect, &QPushButton::clicked, &frmSymbols::cmdSelect_Click);
    on(Command1, &QPushButton::clicked, &frmSymbols::Command1_Click);
}

// Finds which label the event belongs to and hands its index to the matching handler. Moves go on
// to the label afterwards; a double-click is used up here, because it ends the dialog.
bool frmSymbols::eventFilter(QObject *watched, QEvent *event)
{
    for (const int i : Label1.indexes()) {
        if (watched != &Label1(i)) {
            continue;
        }
        // Enter counts as pointing too, so a label is chosen as soon as the pointer reaches it,
        // before any further move.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            runHandler([this, i] { Label1_MouseMove(i); });
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            runHandler([this, i] { Label1_DblClick(i); });
            return true;
        }
        break;
    }
    return Form::eventFilter(watched, event);
}

// The symbol pointed at is shown white on navy and becomes the choice.
void frmSymbols::highlight(int index)
{
    // All labels are repainted, so the one chosen before turns white again without its index being
    // remembered.
    for (const int i : Label1.indexes()) {
        QPalette p = Label1(i).palette();
        const bool on = i == index;
        p.setColor(QPalette::Window, on ? QColor(0x00, 0x00, 0x80) : QColor(Qt::white));
        p.setColor(QPalette::WindowText,
                   on ? QColor(Qt::white) : palette().color(QPalette::WindowText));
        Label1(i).setPalette(p);
    }
}

// Trimming takes the blanks off the pound sign's caption, so " £ " yields "£" as the result.
void frmSymbols::Label1_MouseMove(int Index)
{
    highlight(Index);
    m_symbol = Label1(Index).text().trimmed();
}

// Sets the symbol itself instead of relying on an earlier mouse move, then closes with it as the
// result.
void frmSymbols::Label1_DblClick(int Index)
{
    m_symbol = Label1(Index).text().trimmed();
    unload();
}

void frmSymbols::cmdSelect_Click()
{
    unload();
}

void frmSymbols::Command1_Click()
{
    // Cleared before closing, since pointing at a label on the way has already set a symbol.
    m_symbol.clear();
    unload();
}
