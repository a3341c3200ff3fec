/*
 * Keeps the text of a row's edited fields from the load and compares it, position by position,
 * with a second read made under lock at the save. Both go through readStored(), so a value becomes
 * text the same way each time. When something differs, refuseIfChanged() reads once more, now for
 * the last writer's code, and throws. The locks end with the transaction, so the check must run
 * inside the one that writes.
 */
#include "database/LoadedRecord.h"

#include "database/procedures/ProcedureHelpers.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace database {

StaleRecord::StaleRecord(const QString &table,
                         const QString &message,
                         QString changedBy,
                         QStringList fields)
    : db::Error(ris::kErrRaised, table, message)
    , m_changedBy(std::move(changedBy))
    , m_fields(std::move(fields))
{}

QString employeeNamed(db::Connection &c, const QString &employeeCode)
{
    const QString code = employeeCode.trimmed();
    if (code.isEmpty()) {
        return u"another user"_s;
    }
    const QString name = c.scalar(u"SELECT fn_GetEmployeeName(?)"_s, {code}).toText().trimmed();
    return name.isEmpty() ? code : name % u" ("_s % code % u')';
}

LoadedRecord LoadedRecord::read(db::Connection &c, RecordPlace place, QList<EditedField> fields)
{
    LoadedRecord r;
    r.m_place = std::move(place);
    r.m_fields = std::move(fields);
    r.m_stored = r.readStored(c, false, nullptr);
    r.m_loaded = true;
    return r;
}

QString LoadedRecord::loadedText(const QString &column) const
{
    // A missing row leaves no values, so the second bound keeps the index inside the list.
    for (qsizetype i = 0; i < m_fields.size() && i < m_stored.values.size(); ++i) {
        if (m_fields.at(i).column.compare(column, Qt::CaseInsensitive) == 0) {
            return m_stored.values.at(i).value_or(QString());
        }
    }
    return {};
}

LoadedRecord::Stored
LoadedRecord::readStored(db::Connection &c, bool lock, QString *changedBy) const
{
    QStringList columns;
    for (const EditedField &f : m_fields) {
        columns << f.column;
    }
    // The writer's column goes last, so the fields keep their positions and it is found at index
    // m_fields.size().
    const bool withWho = changedBy && !m_place.changedBy.isEmpty();
    if (withWho) {
        columns << m_place.changedBy;
    }
    // With no fields to read, the constant still shows whether the row exists.
    if (columns.isEmpty()) {
        columns << u"1"_s;
    }
    // Table, columns and condition are the program's fixed texts; values bound.
    const auto row = c.first(u"SELECT "_s % columns.join(u", "_s) % u" FROM "_s % m_place.table
                                 % u" WHERE "_s % m_place.where % (lock ? forUpdate(c) : QString()),
                             m_place.args);
    Stored s;
    if (!row) {
        if (m_place.missingIsEmpty) {
            s.present = true;
            s.values.fill(std::nullopt, m_fields.size());
        }
        return s;
    }
    s.present = true;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const db::Value v = (*row)[int(i)];
        // Null stays apart from an empty text, so a change from one to the other counts.
        s.values.append(v.isNull() ? std::nullopt : std::optional<QString>(v.toText()));
    }
    if (withWho) {
        *changedBy = (*row)[int(m_fields.size())].toText().trimmed();
    }
    return s;
}

QStringList LoadedRecord::changedFields(db::Connection &c) const
{
    if (!m_loaded) {
        return {};
    }
    if (c.engine() == db::Engine::Postgres) {
        // The record's key is locked as well as its row: a row that is missing
        // has nothing to lock, and two desks making it would each pass.
        QStringList key{m_place.table, m_place.where};
        // Trimmed and upper-cased, "ab1 " and "AB1" take the same lock.
        for (const QVariant &v : m_place.args) {
            key << v.toString().trimmed().toUpper();
        }
        // The separator keeps "1", "23" apart from "12", "3". Two records whose hashes happen to
        // match only wait for each other.
        c.select(u"SELECT 1 FROM pg_advisory_xact_lock(hashtext(?))"_s, {key.join(u'\x1f')});
    }
    // Read only once the key is held; an earlier read could miss a save that finished during the
    // wait.
    const Stored now = readStored(c, true, nullptr);
    QStringList changed;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const auto before = m_stored.present ? m_stored.values.value(i) : std::nullopt;
        const auto after = now.present ? now.values.value(i) : std::nullopt;
        // A row that came or went marks every field as changed; a caption shared by several fields
        // is listed once.
        if ((m_stored.present != now.present || before != after)
            && !changed.contains(m_fields.at(i).caption)) {
            changed << m_fields.at(i).caption;
        }
    }
    // Reached only when no fields are kept, so that a row that came or went is still reported.
    if (changed.isEmpty() && m_stored.present != now.present) {
        changed << u"the record"_s;
    }
    return changed;
}

void LoadedRecord::refuseIfChanged(db::Connection &c, const QString &what) const
{
    const QStringList changed = changedFields(c);
    if (changed.isEmpty()) {
        return;
    }
    QString by;
    // changedFields() already holds the lock, so this read takes none.
    const Stored now = readStored(c, false, &by);
    QString message = u"Nothing was saved: "_s;
    if (!now.present) {
        message += u"another desk removed "_s % what % u" since this window was opened."_s;
    } else {
        message += employeeNamed(c, by) % u" changed "_s % what % u" ("_s % changed.join(u", "_s)
                   % u") since this window was opened."_s;
    }
    message += u" What you entered is still in the window; open the record again to see the"
               u" change."_s;
    throw StaleRecord(m_place.table, message, by, changed);
}

} // namespace database
