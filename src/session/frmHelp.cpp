/*
 * Builds a window listing keyboard shortcuts on two tabs, one table of rows per tab. The
 * constructor turns each static table into a grid of labels through keyFrame and adds the grids as
 * tabs, whose order fixes the indexes that Tab and setTab use. The rows are display text only, so
 * editing one rebinds no key.
 */
#include "session/frmHelp.h"

#include "platform/forms/HeadingBand.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct KeyText
{
    // Both point at string literals, so nothing is owned or freed; QString::fromUtf16 relies on
    // their terminating zero.
    const char16_t *key;
    const char16_t *text;
};

// clang-format off
const KeyText kMainScreen[] = {
    {u"F1", u"View Shortcut Keys"},          {u"F2", u"Pharmacy Request Entry"},
    {u"F3", u"CSS Request Entry"},           {u"F4", u"In- Patient Request Entry"},
    {u"F5", u"Out - Patient Request Entry"}, {u"F6", u"Assessment Entry"},
    {u"F7", u"Pending Request"},             {u"F8", u"Request Cancellation"},
    {u"F9", u"Request Status"},              {u"F11", u"Result Entry"},
    {u"F12", u"Result Inquiry/ Retrieval"},  {u"Ctrl + L", u"Patient's Ledger"},
};
// The same key can differ between the tables: F2 is a pharmacy request there, direct print here.
const KeyText kResultEntry[] = {
    {u"F1", u"View Shortcut Keys"},       {u"F2", u"Direct Print / Verify"},
    {u"F3", u"Save / Verify"},            {u"F4", u"Print / Verify"},
    {u"F5", u"Save Only"},                {u"F6", u"Save / Print"},
    {u"F7", u"View Previous Result"},     {u"F8", u"Coded Interpretation"},
    {u"F9", u"View Remarks"},             {u"F11", u"To Enlarge Result Entry"},
    {u"F12", u"Show the list of Patients"}, {u"Ctrl + V", u"Result Verification"},
};
// clang-format on

template <std::size_t N> QFrame *keyFrame(const QString &name, const KeyText (&rows)[N])
{
    // Created without a parent; addTab later gives the frame to the tab widget, which then owns
    // it.
    auto *frame = new QFrame;
    frame->setObjectName(name);
    auto *grid = new QGridLayout(frame);
    int r = 0;
    for (const auto &row : rows) {
        auto *key = new QLabel(QString::fromUtf16(row.key), frame);
        QFont bold = key->font();
        bold.setBold(true);
        key->setFont(bold);
        grid->addWidget(key, r, 0);
        grid->addWidget(new QLabel(u"="_s, frame), r, 1);
        grid->addWidget(new QLabel(QString::fromUtf16(row.text), frame), r, 2);
        ++r;
    }
    // Only the description column takes spare width, keeping the key and equals sign close
    // together.
    grid->setColumnStretch(2, 1);
    return frame;
}

} // namespace

frmHelp::frmHelp(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmHelp"_s);
    setCaption(u"Shortcut Keys"_s);
    // Label6 is null until this call fills it in, so the font change must follow.
    Shape2 = forms::headingBand(this, Label6, u"Result Entry"_s, true);
    QFont big = Label6->font();
    // Scales relative to the band's own font: 10 points become 13.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Label6->setFont(big);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    Frame1 = keyFrame(u"Frame1"_s, kMainScreen);
    Frame2 = keyFrame(u"Frame2"_s, kResultEntry);
    SSTab1->addTab(Frame1, u"Main Screen"_s);
    SSTab1->addTab(Frame2, u"Result Entry/Retrieval"_s);
    SSTab1->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(SSTab1, 1);
}

int frmHelp::Tab() const
{
    return SSTab1->currentIndex();
}

void frmHelp::setTab(int tab)
{
    // An index without a tab leaves the current one showing.
    SSTab1->setCurrentIndex(tab);
}

// Escape closes the window, pressed in it or on the tabs.
void frmHelp::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        unload();
        return;
    }
    Form::keyPressEvent(e);
}

bool frmHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SSTab1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        unload();
        // Consumes the key, so it does not travel on to keyPressEvent and unload again.
        return true;
    }
    return Form::eventFilter(watched, event);
}
