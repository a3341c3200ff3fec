#include "platform/forms/ModalSteps.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace forms {

namespace {

quint64 &generation()
{
    static quint64 count = 0;
    return count;
}

} // namespace

const char *ModalStepAbandoned::what() const noexcept
{
    return "The session ended while the command waited on its answer.";
}

quint64 modalStepGeneration()
{
    return generation();
}

void endModalStep(quint64 openedAt)
{
    if (openedAt != generation()) {
        throw ModalStepAbandoned();
    }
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
    for (const auto &box : boxes) {
        if (box) {
            box->reject();
        }
    }
}

} // namespace forms
