// The error numbers of the program's own failures, in one list. A database
// failure carries the server's number when the driver gives one; the program
// raises the numbers below itself, numbered as the hospital's server and the
// platform number the same conditions, so a handler that tests an error's number
// reads the same value on either engine.
#pragma once

namespace ris {

enum ErrorNumber : int {
    kErrUnknown = -1,             // no number of its own: a driver, file or connection failure
    kErrOverflow = 6,             // a number beyond the range of the type it is read into
    kErrTypeMismatch = 13,        // a value that cannot be read as the type asked for
    kErrInvalidUseOfNull = 94,    // a null where a value is required
    kErrMissingArgument = 201,    // a procedure parameter with neither a value nor a default
    kErrInvalidObjectName = 208,  // a table or view that does not exist
    kErrProcedureNotFound = 2812, // no procedure registered under the name
    kErrNoCurrentRecord = 3021,   // a field read from a result that has no row
    kErrConversionFailed = 8114,  // an argument that its parameter's type refuses
    kErrTooManyArguments = 8144,  // more arguments than the procedure declares
    kErrTextTooLong = 8152,       // a text longer than its column keeps
    kErrRaised = 50000,           // a procedure's own refusal of its input
};

} // namespace ris
