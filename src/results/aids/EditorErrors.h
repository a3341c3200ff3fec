// How the editing commands of the result text report a failure: the error's
// number and description in one box under the command's title, and nothing at
// all when the user cancelled a dialog.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

namespace ResultAids {

// Numbers of the failures the editing commands raise themselves.
inline constexpr int kErrFileAccess = 75;       // a file that cannot be read or written
inline constexpr int kErrInvalidPicture = 481;  // a file that holds no picture we can read
inline constexpr int kErrInvalidFormat = 32002; // a file that is not rich text

// A failure of an editing command with its number.
class EditorError : public std::runtime_error
{
public:
    EditorError(int number, const QString &description);
    int number() const { return m_number; }

private:
    int m_number;
};

// The number of a failure: its own, the cancel number of a cancelled dialog,
// a database error's, else 0.
int errorNumberOf(const std::exception_ptr &error);

// "The following error has occurred:", a line break, "Error # ", the number,
// " - " and the description.
QString commandErrorText(const std::exception_ptr &error);

// Runs body. A cancelled dialog ends it silently; any other failure is shown
// with the critical icon under title. False when body did not complete.
bool runEditorCommand(const QString &title, const std::function<void()> &body);

} // namespace ResultAids
