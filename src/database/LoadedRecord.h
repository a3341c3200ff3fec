// Two desks, one record: what a window loaded of the fields it edits, and the
// check its save makes against the stored row before it writes.
//
// Every window that loads a stored record to edit it (a master record, a
// set-up row, rights, an appointment, film counts) keeps a LoadedRecord of the
// fields it edits, read when it loads the record. Its save calls
// refuseIfChanged() first thing inside the save's transaction: the row is
// locked (so a second desk saving the same record waits for the first to
// commit, then finds the row changed) and the fields are read again. When any
// of them differs from the load, or the row came or went, the check throws
// StaleRecord, the transaction rolls back, and the window shows the message
// (a db::Error, as every handler shows one) and keeps what the clerk typed.
// A field the window does not edit is not compared: another desk's change to
// it, or a counter another desk moved in the same row, is no edit of this one.
//
// Use:
//     // at load
//     m_loaded = database::LoadedRecord::read(
//         c, {u"radiology.tbX"_s, u"Code = ?"_s, {code}, u"ChangedBy"_s},
//         {{u"Description"_s, u"the description"_s}, {u"Rate"_s, u"the rate"_s}});
//     // in the save
//     db::Transaction tx(c);
//     m_loaded.refuseIfChanged(c, u"the exam "_s + code);
//     ... write, including ChangedBy = the acting employee ...
//     tx.commit();
// The table should record who wrote the row last (changedBy), written by each
// save, so that the refusal names the person; without one it says "another
// user".
#pragma once

#include "platform/db/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

namespace database {

// Where a record's row is. table and the column names are fixed texts of the
// program, never typed; where finds one row with bound values (args).
struct RecordPlace
{
    QString table;
    QString where;
    QVariantList args;
    // The column holding the employee code of whoever saved the row last;
    // empty when the table keeps none.
    QString changedBy;
    // The record's row is made by its first save: a missing row reads as a
    // row of nulls, so another desk's save that made it, writing nothing in
    // the fields compared, is no change.
    bool missingIsEmpty = false;
};

// A field a window edits: its column, and how the refusal names it.
struct EditedField
{
    QString column;
    QString caption;
};

// The save was refused: the row changed since the load. description() is the
// message shown; changedBy() the employee code the row names (may be empty).
class StaleRecord : public db::Error
{
public:
    StaleRecord(const QString &table,
                const QString &message,
                QString changedBy,
                QStringList fields);
    const QString &changedBy() const { return m_changedBy; }
    // The captions of the fields that differ.
    const QStringList &fields() const { return m_fields; }

private:
    QString m_changedBy;
    QStringList m_fields;
};

class LoadedRecord
{
public:
    // Nothing loaded (a new record): refuseIfChanged() checks nothing.
    LoadedRecord() = default;

    // Reads the fields of the row as it stands now. A missing row is loaded as
    // missing: a save then refuses when another desk has made the row since.
    // Throws db::Error.
    static LoadedRecord read(db::Connection &c, RecordPlace place, QList<EditedField> fields);

    bool isLoaded() const { return m_loaded; }
    // The loaded text of a field (empty for null, a missing row or a column
    // that is not one of the fields).
    QString loadedText(const QString &column) const;

    // Inside the save's transaction, before anything is written: locks the row
    // (and the record's key, so that two desks making a missing row take turns)
    // until the transaction ends, reads the fields again, and throws
    // StaleRecord when any differs from the load. what names the record in the
    // message ("the user rights of employee 9002"). Throws db::Error on a failed read.
    void refuseIfChanged(db::Connection &c, const QString &what) const;

    // The same check without refusing: the captions of the fields that differ
    // (empty when none), after locking as refuseIfChanged does.
    QStringList changedFields(db::Connection &c) const;

private:
    struct Stored
    {
        bool present = false;
        QList<std::optional<QString>> values; // nullopt: null
    };
    Stored readStored(db::Connection &c, bool lock, QString *changedBy) const;

    RecordPlace m_place;
    QList<EditedField> m_fields;
    Stored m_stored;
    bool m_loaded = false;
};

// How a refusal names an employee: "Name (code)", the code alone when the name
// is not on file, "another user" for none.
QString employeeNamed(db::Connection &c, const QString &employeeCode);

} // namespace database
