// The clerk of the day-of-work walk: the desk that answers the boxes and
// windows a random day of work raises (each by a rule, so the walk need not
// know beforehand which "already charged" warning a line meets), and the keys
// of the charge grids, which every charge window shares.
#pragma once

#include "buildfiles/frmExamBuild.h"
#include "platform/forms/Form.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace dayofwork {

// The boxes and modal windows of a step. A box whose text holds one of the
// known fragments gets that rule's answer; any other box fails the test with
// its text. A known modal window is loaded, shown and closed at once (the
// fund window after a save); any other fails the test.
class Desk : public forms::PromptService, public forms::ModalHost
{
public:
    Desk()
        : m_prompts(forms::setPromptService(this))
        , m_modals(forms::setModalHost(this))
    {}
    ~Desk() override
    {
        forms::setPromptService(m_prompts);
        forms::setModalHost(m_modals);
    }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;

    // Boxes holding the fragment are answered so.
    Desk &answer(const QString &fragment, int answer = forms::vbOK)
    {
        m_rules.append({fragment, answer});
        return *this;
    }
    // Windows of this class are closed as soon as they show.
    Desk &closing(const QString &className)
    {
        m_closed << className;
        return *this;
    }
    // Windows of this class run the step once shown (it must close them).
    Desk &on(const QString &className, std::function<void(forms::Form &)> step)
    {
        m_steps.insert(className, std::move(step));
        return *this;
    }

    int message(const forms::Prompt &p) override
    {
        shown << p.prompt;
        for (const auto &[fragment, answer] : std::as_const(m_rules)) {
            if (p.prompt.contains(fragment)) {
                return answer;
            }
        }
        ADD_FAILURE() << "unexpected message box: " << p.prompt.toStdString();
        return forms::defaultAnswer(p);
    }
    std::optional<QString> input(const forms::Prompt &p) override
    {
        ADD_FAILURE() << "unexpected input box: " << p.prompt.toStdString();
        return std::nullopt;
    }
    void showModal(forms::Form &form) override
    {
        const QString name = QString::fromLatin1(form.metaObject()->className());
        windows << name;
        if (!m_closed.contains(name) && !m_steps.contains(name)) {
            ADD_FAILURE() << "unexpected modal window " << name.toStdString();
            if (!form.unload()) {
                form.hide();
            }
            return;
        }
        const QPointer<forms::Form> guard(&form);
        setShownModally(form, true);
        form.load();
        if (guard && form.isLoaded() && m_steps.contains(name)) {
            form.show();
            form.activate();
            m_steps.value(name)(form);
        }
        if (guard && form.isLoaded()) {
            form.unload();
        }
        if (guard) {
            form.hide();
            setShownModally(form, false);
        }
    }

    QStringList shown;   // every box's text
    QStringList windows; // every modal window's class

private:
    QList<std::pair<QString, int>> m_rules;
    QStringList m_closed;
    QHash<QString, std::function<void(forms::Form &)>> m_steps;
    forms::PromptService *m_prompts = nullptr;
    forms::ModalHost *m_modals = nullptr;
};

inline void key(QWidget *target, int qtKey, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

inline void showActive(forms::Form &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activate();
}

// The exam window opened on one exam for editing: the list searched by a word
// of its name, the exam's row chosen and Edit pressed. False when the exam is
// not listed or not opened.
inline bool editExam(frmExamBuild &w, const QString &word, const QString &code)
{
    w.load();
    showActive(w);
    for (const QChar c : word) {
        key(w.txtSearch, c.unicode(), QString(c));
    }
    for (int r = 1; r < w.grdTable->Rows(); ++r) {
        if (w.grdTable->TextMatrix(r, 1) == code) {
            w.grdTable->setRow(r);
            w.cmdEdit->click();
            return w.txtExamID->Text() == code;
        }
    }
    return false;
}

// One line as the clerk types it into a charge grid: the department (unless
// the window fills it in), the code, and what the cursor stops at after them: the price of a fee line, the
// quantity. Enter passes every other cell until the cursor reaches the next
// line; a doctor's cell in noDoctorCols left empty gets "0" (no doctor).
// False when the window did not take the line there.
template <class W>
bool typeLine(W &w, int row, int quantityCol, int priceCol, const QString &department,
              const QString &code, const QString &quantity, const QString &price = {},
              const QList<int> &noDoctorCols = {})
{
    w.grdTable_LeaveCell();
    w.grdTable->setRow(row);
    w.grdTable->setCol(1);
    w.grdTable_EnterCell();
    const auto type = [&](const QString &text) {
        w.txtEntry->setText(text);
        key(w.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
    };
    if (!w.txtEntry->isVisible()) {
        return false;
    }
    // A window that fills the department itself passes on to the code.
    if (w.grdTable->Col() == 1) {
        type(department);
        if (w.grdTable->Row() != row || !w.txtEntry->isVisible()) {
            return false;
        }
    }
    type(code);
    bool quantityTyped = false;
    bool priceTyped = false;
    for (int presses = 0; presses < 12 && w.grdTable->Row() == row; ++presses) {
        if (!w.txtEntry->isVisible()) {
            return false;
        }
        const int col = w.grdTable->Col();
        if (qEnvironmentVariableIsSet("RIS_DAY_OF_WORK_KEYS")) { // the keys, by hand
            qInfo("row %d col %d text [%s]", w.grdTable->Row(), col, qPrintable(w.txtEntry->text()));
        }
        if (col == 2 && w.txtEntry->text().isEmpty()) {
            return false; // the window refused the code
        }
        if (col == quantityCol && !quantityTyped) {
            quantityTyped = true;
            type(quantity);
        } else if (col == priceCol && !priceTyped && !price.isEmpty()) {
            priceTyped = true;
            type(price);
        } else if (!noDoctorCols.contains(col) || !w.txtEntry->text().isEmpty()) {
            key(w.txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        } else {
            type(QStringLiteral("0")); // no reader, no professional fee
        }
    }
    return w.grdTable->Row() != row;
}

} // namespace dayofwork
