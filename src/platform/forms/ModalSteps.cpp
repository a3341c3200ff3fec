#include "platform/forms/ModalSteps.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace forms {

namespace {

quint64 &generation()
{
    static quint64 count = 0;
    return count;
}

std::function<void()> &transactionStepReport()
{
    static std::function<void()> report;
    return report;
}

QList<QEventLoop *> &openStepLoops()
{
    static QList<QEventLoop *> loops;
    return loops;
}

QList<QPointer<QDialog>> &openStepDialogs()
{
    static QList<QPointer<QDialog>> dialogs;
    return dialogs;
}

} // namespace

const char *ModalStepAbandoned::what() noexcept
{
    return "The session ended while the command waited on its answer.";
}

quint64 modalStepGeneration()
{
    return generation();
}

quint64 openModalStep()
{
    if (db::Connection::openTransactions() > 0) {
        if (const auto &report = transactionStepReport()) {
            report();
        } else {
            qWarning("A question was shown while a database transaction was open");
        }
    }
    return generation();
}

void endModalStep(quint64 openedAt)
{
    if (openedAt != generation()) {
        throw ModalStepAbandoned();
    }
}

std::function<void()> setTransactionStepReport(std::function<void()> report)
{
    return std::exchange(transactionStepReport(), std::move(report));
}

void abandonOpenModalSteps()
{
    ++generation();
    // The leaving user's questions are not left for the next user to answer.
    QList<QPointer<QDialog>> boxes;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
            boxes.append(box);
        } else if (auto *input = qobject_cast<QInputDialog *>(w); input && input->isVisible()) {
            boxes.append(input);
        }
    }
    // So are the common dialogs: a file or print dialog answered after the
    // session ended would save, print or release under the next employee.
    for (const auto &dialog : std::as_const(openStepDialogs())) {
        if (dialog && !boxes.contains(dialog)) {
            boxes.append(dialog);
        }
    }
    for (const auto &box : boxes) {
        if (box) {
            box->reject();
        }
    }
    for (QEventLoop *loop : std::as_const(openStepLoops())) {
        loop->quit();
    }
    // The waiting commands stop without restoring the wait cursors they set:
    // those go with them, not to the next user.
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

int execStepDialog(QDialog &dialog)
{
    QPointer<QDialog> guard(&dialog);
    openStepDialogs().append(guard);
    // QDialog::exec answers Rejected when the dialog is deleted under it.
    const int answer = dialog.exec();
    openStepDialogs().removeAll(guard);
    openStepDialogs().removeAll(QPointer<QDialog>());
    return guard ? answer : int(QDialog::Rejected);
}

StepLoop::StepLoop()
{
    openStepLoops().append(&m_loop);
}

StepLoop::~StepLoop()
{
    openStepLoops().removeOne(&m_loop);
}

void StepLoop::exec()
{
    m_loop.exec(QEventLoop::DialogExec);
}

void StepLoop::quit()
{
    m_loop.quit();
}

} // namespace forms
