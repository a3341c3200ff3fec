// The states (enabled, visible, caption, height) that the rights and the feature
// settings give to commands of the main window and of windows that may not be
// open yet (the report browser, the spell-check word dialog). A state is kept by
// window and control name ("cmdMain(1)", "btnMenu1(4)"); a window attaches
// itself when it is built and its controls follow the states from then on, so a
// window opened later shows what the last rights load set, as the original's
// windows did when the load touched them before they were shown.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

class QObject;

namespace CommandStates {

// What was set on one control; an unset part leaves the control's own.
struct State
{
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<QString> caption;
    std::optional<int> heightTwips;
};

void setEnabled(const QString &window, const QString &control, bool on);
void setVisible(const QString &window, const QString &control, bool on);
void setCaption(const QString &window, const QString &control, const QString &caption);
void setHeightTwips(const QString &window, const QString &control, int twips);
State state(const QString &window, const QString &control);
// Every state stored for the window, by control name.
QHash<QString, State> states(const QString &window);

// The window's controls (child widgets and forms::Menu entries, found by object
// name) take the states stored for it now and every state set later, until the
// window is destroyed.
void attach(const QString &window, QObject *form);

} // namespace CommandStates
