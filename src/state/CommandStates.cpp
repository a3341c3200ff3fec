/*
 * Remembers the state set on each control by window and control name, and applies it to windows as
 * they exist. Each setter stores its value first and then passes that one change to the attached
 * windows; attach replays everything stored to a new window. A state can therefore be set before
 * its window is built.
 */
#include "state/CommandStates.h"

#include "platform/base/ProgramValues.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace CommandStates {

namespace {

struct Attached
{
    QString window;
    // Turns null by itself when the window is destroyed, so windows need not detach; changed()
    // drops the dead entries.
    QPointer<QObject> form;
};

QHash<QString, QHash<QString, State>> &allStates()
{
    static QHash<QString, QHash<QString, State>> all;
    return all;
}

QList<Attached> &attached()
{
    static QList<Attached> windows;
    return windows;
}

void applyTo(QObject *target, const State &s)
{
    if (auto *menu = qobject_cast<forms::Menu *>(target)) {
        if (s.enabled) {
            menu->setEnabled(*s.enabled);
        }
        if (s.visible) {
            menu->setVisible(*s.visible);
        }
        if (s.caption) {
            menu->setCaption(*s.caption);
        }
        // Menu entries end here, so a stored height has no effect on them.
        return;
    }
    auto *widget = qobject_cast<QWidget *>(target);
    if (!widget) {
        return;
    }
    if (s.enabled) {
        widget->setEnabled(*s.enabled);
    }
    if (s.visible) {
        widget->setVisible(*s.visible);
    }
    if (s.heightTwips) {
        widget->setFixedHeight(forms::twipsToPixels(*s.heightTwips, widget));
    }
    // Only buttons and labels take a caption; on other widgets it is ignored.
    if (s.caption) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            button->setText(*s.caption);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setText(*s.caption);
        }
    }
}

void applyControl(QObject *form, const QString &control, const State &s)
{
    // Searches the whole child tree, so every control sharing the name gets the state, and a name
    // that matches nothing is passed over.
    const auto targets = form->findChildren<QObject *>(control);
    for (QObject *target : targets) {
        applyTo(target, s);
    }
}

// Applies one change to every attached window of that name.
void changed(const QString &window, const QString &control, const State &change)
{
    auto &windows = attached();
    // Done before the loop so that applyControl never receives a null form.
    windows.removeIf([](const Attached &a) { return a.form.isNull(); });
    for (const auto &a : std::as_const(windows)) {
        if (a.window == window) {
            applyControl(a.form, control, change);
        }
    }
}

// Forgets the stored states and the attached windows but does not undo what controls already show;
// a window still open must attach again to follow later changes.
void resetStates()
{
    allStates().clear();
    attached().clear();
}

} // namespace

void setEnabled(const QString &window, const QString &control, bool on)
{
    allStates()[window][control].enabled = on;
    // Passes on just the part that changed, so a caption or height that a window has since given
    // its own control is not overwritten.
    changed(window, control, State{on, {}, {}, {}});
}

void setVisible(const QString &window, const QString &control, bool on)
{
    allStates()[window][control].visible = on;
    changed(window, control, State{{}, on, {}, {}});
}

void setCaption(const QString &window, const QString &control, const QString &caption)
{
    allStates()[window][control].caption = caption;
    changed(window, control, State{{}, {}, caption, {}});
}

void setHeightTwips(const QString &window, const QString &control, int twips)
{
    allStates()[window][control].heightTwips = twips;
    changed(window, control, State{{}, {}, {}, twips});
}

State state(const QString &window, const QString &control)
{
    // value() yields an empty State for an unknown name and, unlike operator[], adds no entry.
    return allStates().value(window).value(control);
}

QHash<QString, State> states(const QString &window)
{
    return allStates().value(window);
}

void attach(const QString &window, QObject *form)
{
    attached().append({window, form});
    const auto stored = allStates().value(window);
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        applyControl(form, it.key(), it.value());
    }
}

} // namespace CommandStates

RIS_REGISTER_PROGRAM_RESET(commandStates, CommandStates::resetStates)
