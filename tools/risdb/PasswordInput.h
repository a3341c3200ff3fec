// Passwords typed for risdb: on a terminal twice and without echo, else the
// first line of standard input. The bytes are wiped once they are turned into
// text.
#pragma once

#include "CommandErrors.h"

#include <QString>

#include <string>

// Reads a new password, asking with `prompt` on a terminal. Throws UsageError
// when the two typings differ, the text is not UTF-8, or it is empty.
QString readNewPassword(const std::string &prompt);
