// Message and input boxes and the prompt service.
#include "platform/forms/MsgBox.h"

#include "platform/forms/ModalSteps.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

// Created on first use and kept until the program ends, so the reference promptService() hands out
// stays valid.
DialogPromptService &promptDialog()
{
    static DialogPromptService service;
    return service;
}

// Returns a reference to the pointer, so setPromptService can assign through it. Null stands for
// the real dialogs.
PromptService *&installedPromptService()
{
    static PromptService *service = nullptr;
    return service;
}

QString resolvedTitle(const QString &title)
{
    return title.isEmpty() ? programTitle() : title;
}

// Used in both directions: buildMessageBox turns answers into buttons with it, and answerOf finds
// the answer by comparing the same mapping. A new answer therefore needs its case here, or it
// would add no button.
QMessageBox::StandardButton standardButtonOf(int answer)
{
    switch (answer) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// Takes the masked icon bits of a style, not the whole style number; a combination without a case,
// such as 80, shows no icon.
QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

QString programTitle()
{
    return u"Radiology"_s;
}

QString systemTitle()
{
    return u"Rudozudazo Vidozev Evizuv"_s;
}

QList<int> answersOf(int buttonSet)
{
    switch (buttonSet) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    // Covers vbOKOnly and the unassigned sets 6 and 7, so the list is never empty; defaultAnswer
    // relies on that when it takes the first entry.
    default:
        return {vbOK};
    }
}

int defaultAnswer(const Prompt &p)
{
    // For vbYesNo + vbDefaultButton2 = 260 the set is 4 and the index 1, which gives vbNo. For
    // vbOKOnly + vbDefaultButton3 = 512 the index 2 lies past the single answer, so vbOK is used.
    const auto answers = answersOf(p.buttonSet());
    const int i = p.defaultIndex();
    return i < answers.size() ? answers.at(i) : answers.first();
}

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    Prompt p;
    p.kind = Prompt::Kind::Message;
    p.prompt = prompt;
    p.title = resolvedTitle(title);
    p.buttons = buttons;
    // modalStep throws ModalStepAbandoned instead of returning when the session ended while the
    // box was open, so a caller's code after MsgBox does not run in that case.
    return modalStep([&] { return promptService().message(p); });
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    Prompt p;
    p.kind = Prompt::Kind::Input;
    p.prompt = prompt;
    p.title = resolvedTitle(title);
    p.defaultText = defaultText;
    // Cancel and an accepted empty text both come back as "", so the caller cannot tell them
    // apart; the service's input() still does.
    return modalStep([&] { return promptService().input(p); }).value_or(QString());
}

PromptService &promptService()
{
    // Looked up for every box, so a newly installed service takes effect from the next one.
    PromptService *s = installedPromptService();
    return s ? *s : promptDialog();
}

PromptService *setPromptService(PromptService *service)
{
    // The previous pointer may be null, meaning the real dialogs; passing it back to this function
    // restores the earlier state either way.
    PromptService *previous = installedPromptService();
    installedPromptService() = service;
    return previous;
}

// The real dialogs

std::unique_ptr<QMessageBox> DialogPromptService::buildMessageBox(const Prompt &p, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(p.title);
    box->setTextFormat(Qt::PlainText); // a prompt is never markup
    box->setText(p.prompt);
    box->setIcon(iconOf(p.icon()));
    box->setWindowModality(Qt::ApplicationModal);
    QMessageBox::StandardButtons set;
    for (const int answer : answersOf(p.buttonSet())) {
        set |= standardButtonOf(answer);
    }
    // The buttons must exist before the next line, because setDefaultButton ignores a button the
    // box does not contain.
    box->setStandardButtons(set);
    box->setDefaultButton(standardButtonOf(defaultAnswer(p)));
    // Escape: Qt picks Cancel, the only button, or No (a Yes/No box), never Yes.
    return box;
}

// A box rejected by abandonOpenModalSteps has no clicked button either. It still gets an answer at
// the end of this function, but modalStep discards that by throwing.
int DialogPromptService::answerOf(const QMessageBox &box, const Prompt &p)
{
    if (auto *clicked = box.clickedButton()) {
        const auto pressed = box.standardButton(clicked);
        for (const int answer : answersOf(p.buttonSet())) {
            if (standardButtonOf(answer) == pressed) {
                return answer;
            }
        }
    }
    // Closed without a button (the window manager's close on a box that has no
    // escape button): the platform answered Cancel where there is one, else the
    // default.
    return answersOf(p.buttonSet()).contains(vbCancel) ? vbCancel : defaultAnswer(p);
}

int DialogPromptService::message(const Prompt &p)
{
    // With no active window the parent is null and the box stands on its own.
    const auto box = buildMessageBox(p, QApplication::activeWindow());
    box->exec();
    return answerOf(*box, p);
}

std::unique_ptr<QInputDialog> DialogPromptService::buildInputDialog(const Prompt &p,
                                                                    QWidget *parent)
{
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(p.title);
    dialog->setLabelText(p.prompt);
    // QInputDialog has no text format setting of its own, so it is set on its labels; otherwise a
    // prompt that looks like HTML would be rendered as markup. This has to follow setLabelText,
    // which creates the label.
    for (auto *label : dialog->findChildren<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
    }
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(p.defaultText);
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

std::optional<QString> DialogPromptService::input(const Prompt &p)
{
    const auto dialog = buildInputDialog(p, QApplication::activeWindow());
    // Cancel, Escape and a rejection by the session's end all arrive here as not accepted. An
    // empty text that was accepted is returned as a value, not as nullopt.
    if (dialog->exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog->textValue();
}

} // namespace forms
