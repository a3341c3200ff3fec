// Message and input boxes with the original platform's style numbers and
// answers, and the prompt service they go through: real dialogs in the program,
// a script in a test (tests/support/forms/PromptScript.h).
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QInputDialog;
class QMessageBox;
class QWidget;

namespace forms {

// Buttons (add one icon and one default-button value).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button (the first unless one of these is added).
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The title a box without one shows.
QString programTitle();

// The hospital system's name: the title most of the program's boxes carry.
QString systemTitle();

// Shows a message box and returns the answer (vbOK, vbYes, ...). An empty title
// shows the program's title. Unknown bits of `buttons` are ignored.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = {});

// Asks for a line of text; gives "" when the user cancels.
QString InputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {});

// One box as the prompt service receives it: the title already resolved.
struct Prompt
{
    enum class Kind { Message, Input };
    Kind kind = Kind::Message;
    QString prompt;
    QString title;
    int buttons = vbOKOnly; // message boxes: the full style number
    QString defaultText;    // input boxes

    int buttonSet() const { return buttons & 0x7; }
    int icon() const { return buttons & 0x70; }
    // 0, 1 or 2: which button of the set is the default.
    int defaultIndex() const { return (buttons & 0x300) >> 8; }
};

// The answers a button set offers, in the order the box shows them.
QList<int> answersOf(int buttonSet);
// The answer of the set's default button (the first when the style names a
// button the set does not have).
int defaultAnswer(const Prompt &p);

class PromptService
{
public:
    virtual ~PromptService() = default;
    // A message box: the answer, one of the set's answers.
    virtual int message(const Prompt &p) = 0;
    // An input box: the text, or nullopt when cancelled.
    virtual std::optional<QString> input(const Prompt &p) = 0;
};

// The real dialogs: application-modal, over the active window.
class DialogPromptService : public PromptService
{
public:
    int message(const Prompt &p) override;
    std::optional<QString> input(const Prompt &p) override;

    // The box message() runs, built but not shown, so its buttons, icon, default
    // button and title can be checked.
    static std::unique_ptr<QMessageBox> buildMessageBox(const Prompt &p, QWidget *parent);
    static std::unique_ptr<QInputDialog> buildInputDialog(const Prompt &p, QWidget *parent);
    // The answer for the button the user pressed on a box from buildMessageBox.
    static int answerOf(const QMessageBox &box, const Prompt &p);
};

// The service in use. The real dialogs unless setPromptService chose another.
PromptService &promptService();
// Installs a service (not owned; it must outlive its installation) and returns
// the one it replaces; nullptr restores the real dialogs.
PromptService *setPromptService(PromptService *service);

} // namespace forms
