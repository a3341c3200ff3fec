// A script for the common dialogs and pop-up menus of a test: the test queues
// the dialogs it expects with their answers; every dialog shown is recorded. A
// dialog the script does not expect, or expects later, fails the test and is
// answered as cancelled, so a test never waits on a dialog.
#pragma once

#include "platform/forms/Dialogs.h"
#include "platform/forms/Views.h"

#include <QList>

#include <functional>

namespace forms::test {

class DialogScript : public DialogService, public PopupMenuRunner
{
public:
    enum class Kind { Open, Save, Print, PrinterSetup, Font, Color, Popup };

    // A dialog as it was shown.
    struct Shown
    {
        Kind kind = Kind::Open;
        QString title;
        FileRequest file; // file dialogs
        int copies = 0;   // print dialogs: the copies offered
        QFont font;       // font dialogs: the font offered
        QColor color;     // colour dialogs: the colour offered
        QString menu;     // pop-up menus: the menu's caption
    };

    // Installs itself as the dialog service and pop-up menu runner until destroyed.
    DialogScript();
    // Restores the previous ones; fails the test for expected dialogs never shown.
    ~DialogScript() override;
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // The next dialog is a file dialog of that kind; the user chooses fileName
    // (with the filter of filterIndex, from 0), or cancels.
    DialogScript &expectOpen(const QString &fileName, int filterIndex = 0);
    DialogScript &expectSave(const QString &fileName, int filterIndex = 0);
    DialogScript &expectFileCancelled(Kind kind);
    // The next dialog is the print dialog: accepted with that many copies (0
    // keeps the copies offered), or cancelled.
    DialogScript &expectPrint(bool accept = true, int copies = 0);
    DialogScript &expectPrinterSetup(bool accept = true);
    DialogScript &expectFont(const std::optional<QFont> &chosen);
    DialogScript &expectColor(const std::optional<QColor> &chosen);
    // The next pop-up menu: the entry with that caption is chosen (none when
    // empty).
    DialogScript &expectPopup(const QString &entryCaption);

    // Answers every print dialog that no queued expectation is waiting for.
    void answerEveryPrint(std::function<bool(QPrinter &)> answer);

    const QList<Shown> &shown() const { return m_shown; }
    int pending() const { return int(m_expected.size()); }

    std::optional<FileAnswer> file(const FileRequest &request) override;
    bool print(QPrinter &printer) override;
    bool printerSetup(QPrinter &printer) override;
    std::optional<QFont> font(const QFont &initial, const QString &title) override;
    std::optional<QColor> color(const QColor &initial, const QString &title) override;
    void popup(Menu &menu, const QPoint &globalPos) override;

private:
    struct Expected
    {
        Kind kind = Kind::Open;
        bool accept = true;
        QString fileName;
        int filterIndex = 0;
        int copies = 0;
        QFont font;
        QColor color;
        QString entry;
    };
    std::optional<Expected> take(const Shown &shown);
    // In the real-loop mode (RealLoops.h) the dialog's nested event loop runs
    // until its answer is due.
    static void waitOpen();

    QList<Expected> m_expected;
    QList<Shown> m_shown;
    std::function<bool(QPrinter &)> m_everyPrint;
    DialogService *m_previousService = nullptr;
    PopupMenuRunner *m_previousRunner = nullptr;
};

// While it lives, the program's real dialogs (Qt's own file, print, font and
// colour dialogs) are shown in place of a script: for the tests that run them
// in real event loops and act on them as widgets.
class RealDialogs
{
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs &) = delete;
    RealDialogs &operator=(const RealDialogs &) = delete;

private:
    DialogService *m_previous = nullptr;
};

// Installed by installStrictDefaults: any dialog or pop-up menu fails the test.
void installStrictDialogs();

} // namespace forms::test
