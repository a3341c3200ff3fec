// The common dialogs (file open and save, print, printer set-up, font, colour)
// and the dialog service they go through, on the prompt service's model: the
// real dialogs in the program, answers from a script in a test
// (tests/support/forms/DialogScript.h). A window holds a CommonDialog control
// (dlgOpen, CommonDialog1) whose settings persist from one use to the next.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class QPrinter;

namespace forms {

// The error number of a dialog cancelled while CancelError is on.
inline constexpr int cdlCancel = 32755;

// Flags of the print dialog: show the printer set-up dialog instead.
inline constexpr int cdlPDPrintSetup = 0x40;
// Flags of the file dialogs.
inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNFileMustExist = 0x1000;

// Thrown by a CommonDialog's Show when the user cancels and CancelError is on.
class DialogCancelled : public std::runtime_error
{
public:
    DialogCancelled()
        : std::runtime_error("Cancel was selected.")
    {}
    int number() const { return cdlCancel; }
};

// A file dialog as the service receives it.
struct FileRequest
{
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString fileName;    // the name offered
    QString initDir;     // the folder shown first
    QStringList filters; // Qt's form: "Microsoft Excel (*.xlsx)"
    int filterIndex = 0; // of filters, from 0
    QString defaultExt;  // added to a name typed without one
    int flags = 0;
};

struct FileAnswer
{
    QString fileName;
    int filterIndex = 0; // of the request's filters, from 0
};

class DialogService
{
public:
    virtual ~DialogService() = default;
    // The file chosen, or nullopt when cancelled.
    virtual std::optional<FileAnswer> file(const FileRequest &request) = 0;
    // The print dialog over the printer: the user's choices (printer, copies,
    // pages) are set on it. False when cancelled.
    virtual bool print(QPrinter &printer) = 0;
    // The printer set-up (page) dialog over the printer. False when cancelled.
    virtual bool printerSetup(QPrinter &printer) = 0;
    virtual std::optional<QFont> font(const QFont &initial, const QString &title) = 0;
    virtual std::optional<QColor> color(const QColor &initial, const QString &title) = 0;
};

// The real dialogs: Qt's own (never the platform's native ones), application-
// modal, over the active window, each a step of the session (execStepDialog):
// the session's end closes them.
class SystemDialogService : public DialogService
{
public:
    std::optional<FileAnswer> file(const FileRequest &request) override;
    bool print(QPrinter &printer) override;
    bool printerSetup(QPrinter &printer) override;
    std::optional<QFont> font(const QFont &initial, const QString &title) override;
    std::optional<QColor> color(const QColor &initial, const QString &title) override;
};

// The service in use: the real dialogs unless setDialogService chose another.
DialogService &dialogService();
// Installs a service (not owned; it must outlive its installation) and returns
// the one it replaces; nullptr restores the real dialogs.
DialogService *setDialogService(DialogService *service);

// The print dialog as a step of the session: false when cancelled; throws
// ModalStepAbandoned when the session ended while it was open, so that nothing
// is printed, released or written after it. Every print dialog of the program
// goes through here (or CommonDialog::ShowPrinter, which does).
bool printDialog(QPrinter &printer);

// The original's filter text ("Text (*.txt)|*.txt|Pictures|*.bmp;*.jpg") as Qt's
// filters ("Text (*.txt)", "Pictures (*.bmp *.jpg)"): each description with its
// patterns after it unless it ends with them already.
QStringList qtFilters(const QString &filter);

// The common dialog control of a window. Each Show asks the dialog service,
// starting from the control's present settings and keeping the user's choices
// in them; it returns true when the user accepted. A cancelled dialog returns
// false, or throws DialogCancelled when CancelError is on.
class CommonDialog : public QObject
{
    Q_OBJECT
public:
    explicit CommonDialog(QObject *parent = nullptr);

    bool ShowOpen();
    bool ShowSave();
    // The print dialog, or the printer set-up dialog when Flags hold
    // cdlPDPrintSetup, over the printer that will print.
    bool ShowPrinter(QPrinter &printer);
    bool ShowFont();
    bool ShowColor();

    QString DialogTitle() const { return m_title; }
    void setDialogTitle(const QString &title) { m_title = title; }
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool on) { m_cancelError = on; }
    int Flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }

    // File dialogs. FileName is the whole path; FileTitle the name alone.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    QString FileTitle() const;
    QString Filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }
    // From 1, as the original's.
    int FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString &dir) { m_initDir = dir; }
    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString &ext) { m_defaultExt = ext; }

    // Font dialog.
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    QString FontName() const { return m_font.family(); }
    double FontSize() const { return m_font.pointSizeF(); }
    bool FontBold() const { return m_font.bold(); }
    bool FontItalic() const { return m_font.italic(); }
    bool FontUnderline() const { return m_font.underline(); }
    bool FontStrikethru() const { return m_font.strikeOut(); }

    // Colour dialog.
    QColor Color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

private:
    bool answered(bool accepted);
    bool showFile(FileRequest::Mode mode);

    QString m_title;
    bool m_cancelError = false;
    int m_flags = 0;
    QString m_fileName;
    QString m_filter;
    int m_filterIndex = 1;
    QString m_initDir;
    QString m_defaultExt;
    QFont m_font;
    QColor m_color = Qt::black;
};

} // namespace forms
