// Scripted common dialogs and pop-up menus.
#include "support/forms/DialogScript.h"

#include "support/forms/RealLoops.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace forms::test {

namespace {

// The names are put after "a " or "an expected " in the failure messages. The switch has no
// default label, so a compiler that warns of unhandled enumerators can point out a new kind; the
// last return serves values outside the enumeration.
const char *nameOf(DialogScript::Kind kind)
{
    switch (kind) {
    case DialogScript::Kind::Open:
        return "file open dialog";
    case DialogScript::Kind::Save:
        return "file save dialog";
    case DialogScript::Kind::Print:
        return "print dialog";
    case DialogScript::Kind::PrinterSetup:
        return "printer set-up dialog";
    case DialogScript::Kind::Font:
        return "font dialog";
    case DialogScript::Kind::Color:
        return "colour dialog";
    case DialogScript::Kind::Popup:
        return "pop-up menu";
    }
    return "dialog";
}

// Answers for the time when no script is installed. A dialog or menu asked for then is recorded as
// a test failure and answered as if the user had cancelled, so the code under test carries on
// instead of waiting for someone to close a window.
class StrictDialogs : public DialogService, public PopupMenuRunner
{
public:
    std::optional<FileAnswer> file(const FileRequest &r) override
    {
        fail(r.mode == FileRequest::Mode::Open ? DialogScript::Kind::Open
                                               : DialogScript::Kind::Save);
        return std::nullopt;
    }
    bool print(QPrinter &) override { return fail(DialogScript::Kind::Print); }
    bool printerSetup(QPrinter &) override { return fail(DialogScript::Kind::PrinterSetup); }
    std::optional<QFont> font(const QFont &, const QString &) override
    {
        fail(DialogScript::Kind::Font);
        return std::nullopt;
    }
    std::optional<QColor> color(const QColor &, const QString &) override
    {
        fail(DialogScript::Kind::Color);
        return std::nullopt;
    }
    void popup(Menu &, const QPoint &) override { fail(DialogScript::Kind::Popup); }

private:
    // Returns false so that print() and printerSetup() can pass it straight on as their
    // "cancelled" answer.
    static bool fail(DialogScript::Kind kind)
    {
        ADD_FAILURE() << "a " << nameOf(kind) << " was shown with no dialog script installed";
        return false;
    }
};

// Searches depth first, an entry's own submenu before its next sibling. If the first entry has a
// "Print" inside it and the second entry is itself "Print", the inner one is found. Captions must
// be equal character for character; null means that no level has the caption.
Menu *entryCaptioned(Menu &menu, const QString &caption)
{
    for (Menu *entry : menu.entries()) {
        if (entry->Caption() == caption) {
            return entry;
        }
        if (Menu *inner = entryCaptioned(*entry, caption)) {
            return inner;
        }
    }
    return nullptr;
}

} // namespace

// Installing returns what was installed before, which is kept for the destructor. Scripts that
// overlap must therefore end in the reverse order of their making.
DialogScript::DialogScript()
    : m_previousService(setDialogService(this))
    , m_previousRunner(setPopupMenuRunner(this))
{}

// Expectations still queued are reported one by one: with an open and a print expected and only
// the open shown, there is one failure, for the print.
DialogScript::~DialogScript()
{
    setDialogService(m_previousService);
    setPopupMenuRunner(m_previousRunner);
    for (const auto &e : std::as_const(m_expected)) {
        ADD_FAILURE() << "an expected " << nameOf(e.kind) << " was never shown";
    }
}

DialogScript &DialogScript::expectOpen(const QString &fileName, int filterIndex)
{
    // The values are positional: kind, accept, file name, filter index, copies, font, colour, menu
    // entry. Those a kind does not use stay blank.
    m_expected.append({Kind::Open, true, fileName, filterIndex, 0, {}, {}, {}});
    return *this;
}

DialogScript &DialogScript::expectSave(const QString &fileName, int filterIndex)
{
    m_expected.append({Kind::Save, true, fileName, filterIndex, 0, {}, {}, {}});
    return *this;
}

// The kind tells which of the two file dialogs is dismissed. Name and filter index can stay blank,
// as file() returns on a refusal before it reads them.
DialogScript &DialogScript::expectFileCancelled(Kind kind)
{
    m_expected.append({kind, false, {}, 0, 0, {}, {}, {}});
    return *this;
}

// With copies at 0 an accepted dialog leaves the printer's own count as it was.
DialogScript &DialogScript::expectPrint(bool accept, int copies)
{
    m_expected.append({Kind::Print, accept, {}, 0, copies, {}, {}, {}});
    return *this;
}

DialogScript &DialogScript::expectPrinterSetup(bool accept)
{
    m_expected.append({Kind::PrinterSetup, accept, {}, 0, 0, {}, {}, {}});
    return *this;
}

// No font means that the dialog is cancelled. The default font queued in that case is only a
// filler: font() looks at accept first.
DialogScript &DialogScript::expectFont(const std::optional<QFont> &chosen)
{
    m_expected.append({Kind::Font, chosen.has_value(), {}, 0, 0, chosen.value_or(QFont()), {}, {}});
    return *this;
}

DialogScript &DialogScript::expectColor(const std::optional<QColor> &chosen)
{
    m_expected.append(
        {Kind::Color, chosen.has_value(), {}, 0, 0, {}, chosen.value_or(QColor()), {}});
    return *this;
}

// An empty caption stands for a menu closed without a choice; popup() tests the caption for this,
// as accept is true here in either case.
DialogScript &DialogScript::expectPopup(const QString &entryCaption)
{
    m_expected.append({Kind::Popup, true, {}, 0, 0, {}, {}, entryCaption});
    return *this;
}

// The function answers a print dialog whenever the next expectation is not a print. An expected
// print at the head of the queue goes first.
void DialogScript::answerEveryPrint(std::function<bool(QPrinter &)> answer)
{
    m_everyPrint = std::move(answer);
}

// Matches a dialog against the head of the queue only, so the order of the expectations counts. On
// a mismatch the head stays queued: with a save expected, an open that comes first fails, and a
// save after it still matches. The dialog is noted as shown before the check, so unexpected ones
// are listed too.
std::optional<DialogScript::Expected> DialogScript::take(const Shown &shown)
{
    m_shown.append(shown);
    if (m_expected.isEmpty() || m_expected.first().kind != shown.kind) {
        ADD_FAILURE() << "unexpected " << nameOf(shown.kind) << " \"" << shown.title.toStdString()
                      << '"'
                      << (m_expected.isEmpty() ? std::string()
                                               : std::string("; the script expected a ")
                                                     + nameOf(m_expected.first().kind));
        return std::nullopt;
    }
    // Removed before the wait, so a dialog asked for during it would be matched against the next
    // expectation.
    auto expected = m_expected.takeFirst();
    waitOpen();
    return expected;
}

std::optional<FileAnswer> DialogScript::file(const FileRequest &request)
{
    Shown s;
    s.kind = request.mode == FileRequest::Mode::Open ? Kind::Open : Kind::Save;
    s.title = request.title;
    s.file = request;
    const auto e = take(s);
    if (!e || !e->accept) {
        return std::nullopt;
    }
    return FileAnswer{e->fileName, e->filterIndex};
}

bool DialogScript::print(QPrinter &printer)
{
    Shown s;
    s.kind = Kind::Print;
    // Read before any answer changes it, so the record holds the count the dialog was opened with.
    s.copies = printer.copyCount();
    // This path goes round take(), which would report the print as unexpected, and so it does the
    // noting and the waiting itself. A queued save, for example, stays queued while the function
    // answers the print.
    if (m_everyPrint && (m_expected.isEmpty() || m_expected.first().kind != Kind::Print)) {
        m_shown.append(s);
        waitOpen();
        return m_everyPrint(printer);
    }
    const auto e = take(s);
    if (!e || !e->accept) {
        return false;
    }
    if (e->copies > 0) {
        printer.setCopyCount(e->copies);
    }
    return true;
}

bool DialogScript::printerSetup(QPrinter &)
{
    Shown s;
    s.kind = Kind::PrinterSetup;
    const auto e = take(s);
    return e && e->accept;
}

std::optional<QFont> DialogScript::font(const QFont &initial, const QString &title)
{
    Shown s;
    s.kind = Kind::Font;
    s.title = title;
    s.font = initial;
    const auto e = take(s);
    if (!e || !e->accept) {
        return std::nullopt;
    }
    return e->font;
}

std::optional<QColor> DialogScript::color(const QColor &initial, const QString &title)
{
    Shown s;
    s.kind = Kind::Color;
    s.title = title;
    s.color = initial;
    const auto e = take(s);
    if (!e || !e->accept) {
        return std::nullopt;
    }
    return e->color;
}

// The expectation is used up whatever follows. An entry that is missing fails the test, whereas
// one that is disabled or hidden is passed over without a failure, and the test sees only that
// nothing was triggered.
void DialogScript::popup(Menu &menu, const QPoint &)
{
    Shown s;
    s.kind = Kind::Popup;
    s.menu = menu.Caption();
    const auto e = take(s);
    if (!e || e->entry.isEmpty()) {
        return;
    }
    Menu *entry = entryCaptioned(menu, e->entry);
    if (!entry) {
        ADD_FAILURE() << "the pop-up menu \"" << menu.Caption().toStdString()
                      << "\" has no entry \"" << e->entry.toStdString() << '"';
        return;
    }
    // A disabled or hidden entry cannot be chosen.
    if (entry->Enabled() && entry->Visible()) {
        entry->action()->trigger();
    }
}

void DialogScript::waitOpen()
{
    // Without a current RealLoops the answer is given at once.
    if (const RealLoops *loops = RealLoops::current()) {
        loops->wait({});
    }
}

// Takes away only the dialog service; the runner of pop-up menus stays as it was.
RealDialogs::RealDialogs()
    : m_previous(setDialogService(nullptr))
{}

RealDialogs::~RealDialogs()
{
    setDialogService(m_previous);
}

void installStrictDialogs()
{
    // Static, because the pointers handed over below stay installed after this function returns. A
    // script made later keeps them as its previous ones and puts them back when it ends.
    static StrictDialogs dialogs;
    setDialogService(&dialogs);
    setPopupMenuRunner(&dialogs);
}

} // namespace forms::test
