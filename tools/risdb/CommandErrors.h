// How a risdb command ends on a failure: a mistake of the caller with exit code
// 2, a database or other failure with 1, each with its message on standard
// error.
#pragma once

#include "platform/db/Error.h"

#include <QTextStream>

#include <stdexcept>

// A mistake of the caller (arguments, a password typed differently twice):
// the command ends with exit code 2 and changes nothing.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Runs a command body, turning its failures into messages and exit codes.
template <class Body> int guarded(const char *command, Body body)
{
    QTextStream err(stderr);
    try {
        return body(err);
    } catch (const UsageError &e) {
        err << "risdb " << command << ": " << e.what() << "\n";
        return 2;
    } catch (const db::Error &e) {
        err << e.description() << "\n";
        return 1;
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
}
