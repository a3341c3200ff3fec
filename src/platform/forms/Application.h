// The program's application object with the last-resort guard: an exception
// that escapes an event or signal handler which forgot its own guard is shown
// in a message box, and the program goes on with the next event instead of
// ending. Handlers still run under Form::runHandler; this only catches what
// slipped past.
#pragma once

#include <QApplication>

namespace forms {

class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // How many unexpected errors were caught since start.
    int unexpectedErrors() const { return m_unexpected; }

private:
    int m_unexpected = 0;
    bool m_showing = false;
};

} // namespace forms
