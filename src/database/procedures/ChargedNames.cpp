/*
 * Finds the name to print for a charged exam line from stored request descriptions, with lookups
 * kept in memory. Callers note requests through want(), and the first of() that meets an unread
 * one fetches everything noted so far together, so noting all lines before naming the first saves
 * statements. Where no usable description was stored, of() and ofAssessment() both end in
 * current(). Nothing empties the kept names, so one object goes on giving the name it first found
 * even if the tables change meanwhile.
 */
#include "database/procedures/ChargedNames.h"

#include "database/ExamMasters.h"
#include "database/SectionTables.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QList>

#include <optional>

using namespace Qt::StringLiterals;

namespace database {

// The values are bound in batches of 500: 1200 values make three statements of 500, 500 and 200.
// An empty set runs no statement, so an empty IN list is never sent. `select` has to end with the
// column to test.
void selectIn(db::Connection &c,
              const QString &select,
              const QSet<QString> &values,
              const std::function<void(const db::Row &)> &take)
{
    const QList<QString> wanted(values.begin(), values.end());
    for (qsizetype at = 0; at < wanted.size(); at += 500) {
        QString marks;
        QVariantList args;
        for (const QString &v : wanted.mid(at, 500)) {
            marks += marks.isEmpty() ? u"?"_s : u", ?"_s;
            args.append(v);
        }
        for (const db::Row &r : c.select(select + u" IN ("_s + marks + u')', args)) {
            take(r);
        }
    }
}

void selectRequests(db::Connection &c,
                    const QString &select,
                    const QHash<QString, QSet<QString>> &bySection,
                    const std::function<void(const db::Row &)> &take)
{
    // Gathered over all sections before the view is read, so a number missing from two sections is
    // asked there once.
    QSet<QString> elsewhere;
    for (auto section = bySection.cbegin(); section != bySection.cend(); ++section) {
        std::optional<QString> table;
        try {
            table = StoredProcs::SectionRequestTable(c, section.key());
        } catch (const db::Error &) {
            // A section whose table name is not a request table: the view
            // finds its requests.
        }
        QSet<QString> found;
        if (table) {
            selectIn(c,
                     select + *table + u" WHERE RequestNum"_s,
                     section.value(),
                     [&](const db::Row &r) {
                         // Compared below with the number as it was asked for: one that differs
                         // counts as missing and is read from the view too.
                         found.insert(r[u"RequestNum"_s].toText().trimmed());
                         take(r);
                     });
        }
        for (const QString &requestNum : section.value()) {
            if (!found.contains(requestNum)) {
                elsewhere.insert(requestNum);
            }
        }
    }
    selectIn(c, select + u"radiology.tbRadiologyRequests WHERE RequestNum"_s, elsewhere, take);
}

ChargedNames::ChargedNames(db::Connection &c)
    : m_c(c)
{}

void ChargedNames::want(const QString &revenueId, const QString &requestNum)
{
    if (!requestNum.isEmpty() && !m_read.contains({revenueId, requestNum})) {
        m_wanted[revenueId].insert(requestNum);
    }
}

void ChargedNames::take(const db::Row &r)
{
    // The key is the row's own section, not the one it was asked under, because the view may
    // return a row of another section. A later row with the same key replaces the earlier one.
    m_stored.insert({r[u"RevenueID"_s].toText().trimmed(), r[u"RequestNum"_s].toText().trimmed()},
                    {r[u"ItemID"_s].toText().trimmed(), r[u"Description"_s].toText().trimmed()});
}

void ChargedNames::readWanted()
{
    // If a read throws, the notes stay and none is marked as read, so the next call tries them
    // again.
    selectRequests(m_c,
                   u"SELECT RequestNum, RevenueID, ItemID, Description FROM "_s,
                   m_wanted,
                   [this](const db::Row &r) { take(r); });
    for (auto section = m_wanted.cbegin(); section != m_wanted.cend(); ++section) {
        for (const QString &requestNum : section.value()) {
            // Requests that gave no row are marked as well, which keeps of() from querying for
            // them on every call.
            m_read.insert({section.key(), requestNum});
        }
    }
    m_wanted.clear();
}

QString ChargedNames::of(const QString &revenueId,
                         const QString &requestNum,
                         const QString &itemId,
                         const QString &stored)
{
    if (!stored.trimmed().isEmpty()) {
        return stored.trimmed();
    }
    if (!requestNum.isEmpty()) {
        const std::pair key{revenueId, requestNum};
        if (!m_read.contains(key)) {
            // Noted first, so that this request is read together with those already waiting.
            want(revenueId, requestNum);
            readWanted();
        }
        const auto found = m_stored.constFind(key);
        // A request that holds item 101 does not name a line of item 102; an empty item code
        // accepts whatever item the request holds.
        if (found != m_stored.constEnd() && !found->description.isEmpty()
            && (itemId.isEmpty() || found->itemId == itemId)) {
            return found->description;
        }
    }
    return current(revenueId, itemId);
}

QString ChargedNames::ofAssessment(const QString &revenueId,
                                   const QString &assessmentNum,
                                   const QString &orNumber,
                                   const QString &itemId)
{
    // The line breaks keep the parts apart: numbers "1" and "23" would otherwise give the same key
    // as "12" and "3".
    const QString key = revenueId + u'\n' + assessmentNum + u'\n' + orNumber + u'\n' + itemId;
    const auto found = m_assessed.constFind(key);
    if (found != m_assessed.constEnd()) {
        return found.value();
    }
    QString name;
    // The request may carry either number as its slip; of several matches the one with the
    // earliest date gives the name.
    if (const auto row = m_c.first(u"SELECT Description FROM radiology.tbRadiologyRequests"
                                   u" WHERE RevenueID = ? AND ItemID = ? AND RefNum IN (?, ?)"
                                   u" AND Description IS NOT NULL ORDER BY TransDate LIMIT 1"_s,
                                   {revenueId, itemId, orNumber, assessmentNum})) {
        name = (*row)[u"Description"_s].toText().trimmed();
    }
    if (name.isEmpty()) {
        name = current(revenueId, itemId);
    }
    m_assessed.insert(key, name);
    return name;
}

// The exam's name where no request of the line stored one: the price list,
// else the section's exam master, else the description a request of the item
// stored, else the code.
QString ChargedNames::current(const QString &revenueId, const QString &itemId)
{
    const std::pair key{revenueId, itemId};
    const auto found = m_current.constFind(key);
    if (found != m_current.constEnd()) {
        return found.value();
    }
    QString name;
    if (const auto row = m_c.first(u"SELECT Description FROM radiology.tbBillExamListing"
                                   u" WHERE RevenueID = ? AND ItemID = ?"_s,
                                   {revenueId, itemId})) {
        name = (*row)[u"Description"_s].toText().trimmed();
    }
    // Each further source is asked only while the name is still blank, so a row with a blank
    // description counts the same as no row.
    if (name.isEmpty()) {
        if (const auto row = examMasterRow(m_c, revenueId, itemId, u"Description"_s)) {
            name = (*row)[u"Description"_s].toText().trimmed();
        }
    }
    if (name.isEmpty()) {
        if (const auto row = m_c.first(u"SELECT Description FROM radiology.tbRadiologyRequests"
                                       u" WHERE RevenueID = ? AND ItemID = ?"
                                       u" AND Description IS NOT NULL LIMIT 1"_s,
                                       {revenueId, itemId})) {
            name = (*row)[u"Description"_s].toText().trimmed();
        }
    }
    if (name.isEmpty()) {
        name = itemId;
    }
    // The code is kept too when it stands in for a name, so an item unknown to every source is
    // searched for once.
    m_current.insert(key, name);
    return name;
}

} // namespace database
