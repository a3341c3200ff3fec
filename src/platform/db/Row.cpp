/*
 * Turns a column name into a position, and a position into a Value or text. The lower-case name
 * index is built once in Columns and shared by the rows through a shared_ptr, while each row
 * checks positions against its own value list. RowsBuilder makes such rows from lists in memory.
 */
#include "platform/db/Row.h"

#include "platform/db/Error.h"

using namespace Qt::StringLiterals;

namespace db {

Columns::Columns(QStringList names)
    : m_names(std::move(names))
{
    m_index.reserve(m_names.size());
    for (int i = 0; i < m_names.size(); ++i) {
        m_index.insert(m_names.at(i).toLower(), i); // first wins below
    }
    // QHash::insert replaces the value of a key it already has, so walking backwards leaves the
    // lowest position: for ID, Name, id the key "id" holds 2 after the loop above and 0 after this
    // one.
    for (int i = int(m_names.size()) - 1; i >= 0; --i) {
        m_index.insert(m_names.at(i).toLower(), i);
    }
}

int Columns::indexOf(const QString &name) const
{
    // The keys are lower case, so a name already written that way is found without a folded copy.
    auto it = m_index.constFind(name);
    if (it != m_index.constEnd()) {
        return it.value();
    }
    it = m_index.constFind(name.toLower());
    return it == m_index.constEnd() ? -1 : it.value();
}

Row::Row(std::shared_ptr<const Columns> columns, QVariantList values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{}

QString Row::name(int i) const
{
    return m_columns && i >= 0 && i < m_columns->count() ? m_columns->names().at(i) : QString();
}

bool Row::has(const QString &name) const
{
    return m_columns && m_columns->indexOf(name) >= 0;
}

Value Row::operator[](const QString &name) const
{
    const int i = m_columns ? m_columns->indexOf(name) : -1;
    if (i < 0 || i >= m_values.size()) {
        throw Error(-1, name, u"Item cannot be found in the collection: "_s + name);
    }
    return Value(m_values.at(i));
}

Value Row::operator[](int i) const
{
    if (i < 0 || i >= m_values.size()) {
        throw Error(-1, QString::number(i), u"Item cannot be found in the collection."_s);
    }
    return Value(m_values.at(i));
}

QString Row::text(int i) const
{
    if (i < 0 || i >= m_values.size()) {
        throw Error(-1, QString::number(i), u"Item cannot be found in the collection."_s);
    }
    const QVariant &v = m_values.at(i);
    if (v.typeId() == QMetaType::QString && !v.isNull()) {
        return *static_cast<const QString *>(v.constData());
    }
    return Value(v).toText();
}

RowsBuilder::RowsBuilder(const QStringList &names)
    : m_columns(std::make_shared<const Columns>(names))
{}

RowsBuilder &RowsBuilder::add(QVariantList values)
{
    // Pads a short list with invalid QVariants and cuts a long one: with three columns, two values
    // gain an invalid third.
    values.resize(m_columns->count());
    m_rows.append(Row(m_columns, std::move(values)));
    return *this;
}

} // namespace db
