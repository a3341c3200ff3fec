// Drives a real modal dialog from inside its own event loop: a zero-interval timer
// polls for the active modal widget and hands it to the test's action. A
// watchdog of polls (not of time) fails the test and closes whatever is open
// when no dialog appears, or hides one the action left open.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

namespace forms::test {

class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(QWidget *)> action, int maxPolls = 10000)
        : m_action(std::move(action))
        , m_maxPolls(maxPolls)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    bool acted() const { return m_acted; }

private:
    void poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w && !m_acted) {
            m_acted = true;
            m_polls = 0;
            m_action(w);
            return;
        }
        if (m_acted && !w) {
            m_timer.stop(); // the action closed the dialog
            return;
        }
        if (++m_polls > m_maxPolls) {
            m_timer.stop();
            if (w) {
                ADD_FAILURE() << "the modal dialog stayed open after the test's action";
                w->hide();
            } else {
                ADD_FAILURE() << "no modal dialog appeared";
            }
        }
    }

    std::function<void(QWidget *)> m_action;
    QTimer m_timer;
    int m_polls = 0;
    int m_maxPolls;
    bool m_acted = false;
};

} // namespace forms::test
