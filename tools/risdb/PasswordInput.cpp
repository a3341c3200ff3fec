/*
 * Reads a new password as bytes, from the terminal with echo switched off or from piped standard
 * input, and returns it as text. Both ways go through one line reader; the terminal way runs it
 * twice and compares. The bytes are checked as UTF-8 before the conversion, and each refusal is
 * thrown as a UsageError, so callers need guarded around them.
 */
#include "PasswordInput.h"

#include "Commands.h"

#include <QByteArray>

#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace {

// Wipes a string that held a password before it is freed.
void wipe(std::string &s)
{
    // Writing through a volatile pointer keeps the compiler from dropping the zeros as writes
    // nobody reads.
    volatile char *p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i) {
        p[i] = 0;
    }
    s.clear();
}

std::string readLine()
{
    std::string line;
    if (!std::getline(std::cin, line)) {
        return {};
    }
    // Piped input with "\r\n" line ends would otherwise leave '\r' as part of the password.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// One line typed on the terminal without echo.
std::string readHidden(const char *prompt)
{
    std::cerr << prompt << std::flush;
    termios old{};
    const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed but not yet read, so keys pressed before the prompt
        // do not become part of the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line = readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    }
    // With echo off the user's Enter does not move the cursor, so the line is ended here.
    std::cerr << "\n";
    return line;
}

} // namespace

QString readNewPassword(const std::string &prompt)
{
    std::string first;
    if (isatty(STDIN_FILENO)) {
        first = readHidden(prompt.c_str());
        std::string again = readHidden("The same password again: ");
        const bool same = first == again;
        wipe(again);
        if (!same) {
            wipe(first);
            throw UsageError("the two passwords differ; nothing was changed");
        }
    } else {
        first = readLine();
    }
    // fromRawData looks at the bytes in place, so the check makes no second copy that would need
    // wiping. It must come before fromStdString, which replaces malformed bytes instead of
    // failing.
    if (!isValidUtf8(QByteArray::fromRawData(first.data(), qsizetype(first.size())))) {
        wipe(first);
        throw UsageError("the password is not valid UTF-8 text (typed in another encoding?);"
                         " nothing was changed");
    }
    const QString password = QString::fromStdString(first);
    wipe(first);
    if (password.isEmpty()) {
        throw UsageError("the password may not be empty; nothing was changed");
    }
    return password;
}
