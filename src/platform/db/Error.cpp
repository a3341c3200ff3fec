/*
 * Builds the exception so that what() returns the description as UTF-8, without the source.
 */
#include "platform/db/Error.h"

namespace db {

Error::Error(int number, const QString &source, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_source(source)
    , m_description(description)
{}

} // namespace db
