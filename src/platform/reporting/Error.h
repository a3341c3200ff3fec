// The one exception type of the report engine.
#pragma once

#include <QString>

#include <stdexcept>

namespace reporting {

// A template that cannot be read, a parameter value of the wrong type, a data
// source that fails, or an output that cannot be written. The text is meant for
// the user's message box and never holds a database credential.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace reporting
