// The list statement of the pick list: a stored procedure with its arguments and
// one slot that receives the text the user types. The typed text travels as a
// bound argument, so it can never change the statement that runs.
#pragma once

#include "platform/db/Row.h"

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace lookups {

class SearchQuery
{
public:
    SearchQuery() = default;
    // procedure(before..., criteria, after...): the criteria slot lies between
    // the two argument lists.
    SearchQuery(QString procedure, QVariantList before, QVariantList after = {})
        : m_procedure(std::move(procedure))
        , m_before(std::move(before))
        , m_after(std::move(after))
    {}

    bool isEmpty() const { return m_procedure.isEmpty(); }
    const QString &procedure() const { return m_procedure; }
    // The arguments of one run, the criteria in its slot.
    QVariantList arguments(const QString &criteria) const;
    // Runs the procedure with the criteria on the connection. Throws db::Error.
    db::Rows run(db::Connection &c, const QString &criteria) const;

private:
    QString m_procedure;
    QVariantList m_before;
    QVariantList m_after;
};

} // namespace lookups
