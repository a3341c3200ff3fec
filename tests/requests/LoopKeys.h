// The clerk's keys and mouse as the program takes them: posted to the widget
// and delivered by a running event loop, one step at a time, so that focus
// moves, clicks queued behind a press and repaints come in the order a user
// meets them.
#pragma once

#include "platform/forms/FlexGrid.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <functional>

namespace loopkeys {

// The step run from the event loop; once the events it posted have been
// delivered (however slow the machine), the loop runs a little longer for
// what they set going (repaints).
inline void spin(const std::function<void()> &step = {}, int ms = 50)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop, &step, ms] {
        if (step) {
            step();
        }
        QMetaObject::invokeMethod(
            &loop,
            [&loop, ms] { QTimer::singleShot(ms, &loop, &QEventLoop::quit); },
            Qt::QueuedConnection);
    });
    loop.exec();
}

inline QString keyText(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    default:
        return QString();
    }
}

inline void postKey(QWidget *target, int qtKey)
{
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier, keyText(qtKey)));
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier, keyText(qtKey)));
}

// A key pressed in a control.
inline void pressKey(QWidget *target, int qtKey)
{
    spin([target, qtKey] { postKey(target, qtKey); });
}

// Text typed into a control, one key after another, over what it shows.
inline void typeText(QWidget *target, const QString &text)
{
    spin([target, text] {
        for (const QChar c : text) {
            QCoreApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c)));
        }
    });
}

inline void postClick(QWidget *target, const QPointF &point)
{
    const QPointF global = target->mapToGlobal(point);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(target,
                                    new QMouseEvent(type,
                                                    point,
                                                    global,
                                                    Qt::LeftButton,
                                                    type == QEvent::MouseButtonPress
                                                        ? Qt::LeftButton
                                                        : Qt::NoButton,
                                                    Qt::NoModifier));
    }
}

// A click on a cell of the grid (which takes the focus as the click lands).
inline void clickCell(forms::FlexGrid &g, int row, int column)
{
    spin([&g, row, column] {
        const QModelIndex at = g.model()->index(row, column);
        static_cast<QAbstractItemView &>(g).scrollTo(at);
        g.setFocus(Qt::MouseFocusReason);
        postClick(g.viewport(), g.visualRect(at).center());
    });
}

// Clicks on a button, queued one behind the other before any is handled.
inline void clickButton(QAbstractButton *button, int times = 1)
{
    spin([button, times] {
        for (int i = 0; i < times; ++i) {
            postClick(button, QRectF(button->rect()).center());
        }
    });
}

} // namespace loopkeys
