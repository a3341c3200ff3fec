// The one exception type of the database layer.
#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A failed statement, procedure or connection. Carries the driver's or the
// procedure's error number, the source (statement text or procedure name, never
// the bound values, which hold patient data) and a description for the user.
class Error : public std::runtime_error
{
public:
    Error(int number, const QString &source, const QString &description);

    int number() const { return m_number; }
    const QString &source() const { return m_source; }
    const QString &description() const { return m_description; }

private:
    int m_number = 0;
    QString m_source;
    QString m_description;
};

} // namespace db
