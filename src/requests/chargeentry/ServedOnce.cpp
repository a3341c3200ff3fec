/*
 * Claims what a charge line is based on (a ward request, a booking or a paid receipt line) with an
 * update that reports how many rows it changed. A count of zero throws LineRefused, which
 * unlessRefused turns into a warning box and a false result, so a desk that comes second is
 * stopped. Before the save, grid lines are tied to ward requests by a key of request number and
 * item code, and BookedExams hands out bookings one by one. No transaction is opened or rolled
 * back here: undoing the earlier writes of a refused save is up to the caller.
 */
#include "requests/chargeentry/ServedOnce.h"

#include "database/ExamMasters.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/ChargeStatements.h"
#include "requests/chargeentry/SaveSteps.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

namespace {

// Each refusal that starts with this promises the clerk an untouched database, so the claims must
// run where the exception leaves nothing committed.
const QString kNothingSaved = u"Nothing was saved: "_s;

// The rows a claiming procedure says it changed ("Updated"); 0 without one.
int updatedBy(const db::Rows &rows)
{
    // No row counts as nothing claimed, so the callers refuse the line instead of assuming
    // success.
    return rows.isEmpty() ? 0 : rows.first()[u"Updated"_s].toInt();
}

// The ward's pending rows of one item of a request renumbered to the
// assessment, with the column that records who took them.
int renumberPendingWardRows(db::Connection &c,
                            const QString &table,
                            const QString &employeeColumn,
                            const QString &assessmentNum,
                            const QString &employee,
                            const QString &idNum,
                            const QString &code,
                            const QString &wardRequestNum)
{
    // Table and column names from the callers' fixed texts; values bound.
    return c.execute(u"UPDATE "_s + table + u" SET RequestNum = ?, RecordStatus = 'R', "_s
                         + employeeColumn
                         + u" = ? WHERE IDNum = ? AND ItemID = ? AND RequestNum = ?"
                           u" AND COALESCE(RecordStatus, '') <> 'R'"_s,
                     {assessmentNum, employee, idNum, code, wardRequestNum});
}

} // namespace

// The text is kept as a QString beside the what() of the base class, so the box can show it
// without converting it back.
LineRefused::LineRefused(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{}

QString lineName(const QString &code, const QString &exam)
{
    // The outer trim drops the joining space when one part is empty: code "A1" without an exam
    // name gives "A1".
    return QString(code.trimmed() + u' ' + exam.trimmed()).trimmed();
}

void refuseOtherWardQuantity(db::Connection &c,
                             const QString &idNum,
                             const QString &code,
                             const QString &wardRequestNum,
                             const QString &quantity,
                             const QString &line)
{
    const QString number = wardRequestNum.trimmed();
    const auto figure = [](double value) {
        // Both quantities go through the same conversion before they are compared, so "2" typed in
        // the grid equals a stored 2.0. A value that cannot be converted becomes a default
        // Currency.
        return ris::Currency::fromDouble(value).value_or(ris::Currency());
    };
    const ris::Currency charged = figure(quantity.trimmed().toDouble());
    // The request number is bound twice: when it is empty the first test is true and all pending
    // requests of the item are checked, otherwise only the named one.
    for (const db::Row &r : c.select(
             u"SELECT RequestNum, Quantity FROM station.tbNurseCommunicationFile"
             u" WHERE TRIM(IDNum) = ? AND ItemID = ? AND COALESCE(RecordStatus, '') <> 'R'"
             u" AND (? = '' OR TRIM(RequestNum) = ?) ORDER BY RequestNum"_s,
             {idNum.trimmed(), code.trimmed(), number, number})) {
        // A request without a quantity sets no figure to hold the line to, so it accepts what the
        // line charges.
        if (r[u"Quantity"_s].isNull()) {
            continue;
        }
        const ris::Currency asked = figure(r[u"Quantity"_s].toDouble());
        // If the ward asked for 2 and the line charges 3, the save stops here. The first mismatch
        // in request-number order is the one reported.
        if (asked != charged) {
            const QString askedText = QString::number(asked.toDouble());
            throw LineRefused(kNothingSaved + u"the ward asked for "_s + askedText + u" of "_s
                              + line + u" under request "_s + r[u"RequestNum"_s].toText().trimmed()
                              + u", and the line charges "_s + quantity.trimmed()
                              + u". Charge what the ward asked, or have the ward revoke"
                                u" its request."_s);
        }
    }
}

void claimWardRow(db::Connection &c,
                  const SaveWrites &writes,
                  const QString &hospNum,
                  const QString &idNum,
                  const QString &code,
                  const QString &revenueID,
                  const QString &wardRequestNum,
                  const QString &quantity,
                  const QString &line)
{
    // The quantity is checked before the write, so a mismatch gets its own message and the ward
    // row is not yet touched.
    refuseOtherWardQuantity(c, idNum, code, wardRequestNum, quantity, line);
    const db::Rows rows = writes.run(
        c, ChargeStatements::inNurseUpdate(hospNum, idNum, code, revenueID, wardRequestNum));
    // Zero means the row was no longer there to take; going on would charge the item without a
    // request behind it.
    if (updatedBy(rows) == 0) {
        throw LineRefused(kNothingSaved + u"the ward request of "_s + line
                          + u" was taken at another desk or revoked by the ward."_s);
    }
}

void claimWardRowForAssessment(db::Connection &c,
                               const std::function<void(const QString &)> &beforeWrite,
                               const QString &assessmentNum,
                               const QString &employee,
                               const QString &idNum,
                               const QString &code,
                               const QString &wardRequestNum,
                               const QString &quantity,
                               const QString &line)
{
    refuseOtherWardQuantity(c, idNum, code, wardRequestNum, quantity, line);
    // These updates do not go through SaveWrites, so the hook is called by hand with the verb and
    // table as the name. It may be empty; if it throws, the update after it does not run.
    if (beforeWrite) {
        beforeWrite(u"UPDATE station.tbNurseCommunicationFile"_s);
    }
    // The update takes only rows not yet marked 'R' and marks them 'R' itself, so a second claim
    // of the same request changes none and gets 0.
    const int taken = renumberPendingWardRows(c,
                                              u"station.tbNurseCommunicationFile"_s,
                                              u"Revoke_UserID"_s,
                                              assessmentNum,
                                              employee,
                                              idNum,
                                              code,
                                              wardRequestNum);
    if (taken == 0) {
        throw LineRefused(kNothingSaved + u"the ward request of "_s + line
                          + u" was taken at another desk or revoked by the ward."_s);
    }
    if (beforeWrite) {
        beforeWrite(u"UPDATE station.tbNurseLogBook"_s);
    }
    // The count is ignored here: the communication file alone decides the claim, and a request
    // without log-book rows still goes through.
    renumberPendingWardRows(c,
                            u"station.tbNurseLogBook"_s,
                            u"ProcessBy"_s,
                            assessmentNum,
                            employee,
                            idNum,
                            code,
                            wardRequestNum);
}

QString wardLineKey(const QString &wardRequestNum, const QString &code)
{
    // Both parts are trimmed so that padded column values and grid texts give the same key: " 1001
    // " and "A1 " become "1001|A1". Keys are compared as whole texts, so they should be built only
    // here.
    return wardRequestNum.trimmed() + u'|' + code.trimmed();
}

QStringList pendingWardLines(db::Connection &c, const QString &idNum, const QString &revenueID)
{
    QStringList keys;
    // A row without a RevenueID counts as belonging to the section asked for, which is why that
    // value is bound twice. Rows with a blank request number are left out, and the oldest request
    // comes first.
    for (const db::Row &r :
         c.select(u"SELECT RequestNum, ItemID FROM station.tbNurseCommunicationFile"
                  u" WHERE TRIM(IDNum) = ? AND COALESCE(RevenueID, ?) = ?"
                  u" AND COALESCE(RecordStatus, '') <> 'R' AND COALESCE(TRIM(RequestNum), '') <> ''"
                  u" ORDER BY RequestDate, RequestNum"_s,
                  {idNum.trimmed(), revenueID, revenueID})) {
        keys << wardLineKey(r[u"RequestNum"_s].toText(), r[u"ItemID"_s].toText());
    }
    return keys;
}

QString pendingWardRequest(db::Connection &c,
                           const QString &idNum,
                           const QString &code,
                           const QString &revenueID,
                           const QStringList &named,
                           const QString &preferred,
                           const QStringList &seen)
{
    // The keys in seen are tried before the database. The preferred request wins if it is among
    // them and still free; otherwise the first free one in list order is used.
    QString earliestSeen;
    for (const QString &key : seen) {
        const QString number = key.section(u'|', 0, 0);
        // Rebuilding the key from its number and this code filters by item: for code "A1",
        // "1001|B2" differs from "1001|A1" and is passed over. Keys in named are skipped so that a
        // request is not given out again.
        if (key != wardLineKey(number, code) || named.contains(key)) {
            continue;
        }
        if (number == preferred.trimmed()) {
            return number;
        }
        if (earliestSeen.isEmpty()) {
            earliestSeen = number;
        }
    }
    if (!earliestSeen.isEmpty()) {
        return earliestSeen;
    }
    // Reached only when seen offers nothing. The CASE sorts the preferred request to the front,
    // and the rest follow from the oldest on.
    for (const db::Row &r :
         c.select(u"SELECT RequestNum FROM station.tbNurseCommunicationFile"
                  u" WHERE TRIM(IDNum) = ? AND ItemID = ? AND COALESCE(RevenueID, ?) = ?"
                  u" AND COALESCE(RecordStatus, '') <> 'R' AND COALESCE(TRIM(RequestNum), '') <> ''"
                  u" ORDER BY CASE WHEN TRIM(RequestNum) = ? THEN 0 ELSE 1 END, RequestDate,"
                  u" RequestNum"_s,
                  {idNum.trimmed(), code.trimmed(), revenueID, revenueID, preferred.trimmed()})) {
        const QString number = r[u"RequestNum"_s].toText().trimmed();
        // Several rows of one request share a key, so once it is named they are all passed over.
        if (!named.contains(wardLineKey(number, code))) {
            return number;
        }
    }
    return {};
}

void letGoOfChangedWardLine(db::Connection &c,
                            ChargeGrid &grid,
                            int row,
                            int wardColumn,
                            const QString &idNum,
                            const QString &code,
                            const QString &revenueID,
                            const QString &title)
{
    const QString ward = grid.cell(row, wardColumn).trimmed();
    if (ward.isEmpty()) {
        return;
    }
    // The record status is not tested: a request already taken still counts as asked. This only
    // finds out whether the line's item and section still match the request.
    const bool asked
        = c.first(u"SELECT 1 FROM station.tbNurseCommunicationFile WHERE TRIM(IDNum) = ?"
                  u" AND TRIM(RequestNum) = ? AND ItemID = ? AND RevenueID = ?"_s,
                  {idNum.trimmed(), ward, code.trimmed(), revenueID})
              .has_value();
    if (asked) {
        return;
    }
    // Emptying the cell cuts the line's tie to the request. The ward's own row is not changed, and
    // the box tells the clerk so.
    grid.setCell(row, wardColumn, QString());
    forms::MsgBox(u"The ward did not ask for "_s + code.trimmed() + u" under request "_s + ward
                      + u": this line charges it by hand, and the ward's request "_s + ward
                      + u" stays pending."_s,
                  forms::vbInformation,
                  title);
}

void claimBooking(db::Connection &c,
                  const SaveWrites &writes,
                  const QString &idNum,
                  const QString &revenueID,
                  const QString &code,
                  const QString &sequenceNum,
                  const QString &line)
{
    const auto exam = database::examMasterRow(c, revenueID, code, u"Status"_s);
    // An exam without a master row passes. The test comes before the update, so an inactive exam
    // leaves its booking as it was.
    if (exam && (*exam)[u"Status"_s].toText().trimmed() == u"I"_s) {
        throw LineRefused(kNothingSaved + u"the exam "_s + line
                          + u" is inactive since it was booked; it cannot be charged."_s);
    }
    int done = 0;
    // The callback returns nothing, so the row count is brought out through the captured variable;
    // it stays 0 unless the update changes a row.
    writes.write(u"UPDATE radiology.tbRadioSchedule"_s, [&] {
        // Only a booking in status 'S' moves to 'X', so a second charge of it finds no row. The
        // sequence number is compared as text because the caller passes it as text.
        done = c.execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'X' WHERE IDNum = ?"
                         u" AND RevenueID = ? AND ExamCode = ? AND Status = 'S'"
                         u" AND CAST(SequenceNum AS VARCHAR(20)) = ?"_s,
                         {idNum, revenueID, code, sequenceNum.trimmed()});
    });
    if (done == 0) {
        throw LineRefused(kNothingSaved + u"the booking of "_s + line
                          + u" was charged at another desk or is no longer booked."_s);
    }
}

void BookedExams::load(const db::Rows &rows)
{
    // Loading replaces what was left from an earlier load, so bookings of a previous list cannot
    // be handed out.
    m_open.clear();
    for (const db::Row &r : rows) {
        m_open.append({r[u"Department"_s].toText().trimmed(),
                       r[u"Code"_s].toText().trimmed(),
                       r[u"RequestNum"_s].toText().trimmed()});
    }
}

QString BookedExams::take(const QString &department, const QString &code)
{
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        if (m_open.at(i).department == department.trimmed()
            && m_open.at(i).code == code.trimmed()) {
            // The entry is removed as it is handed out, so two lines of the same exam get
            // different bookings. With 15 and 16 loaded for one exam, the first call gives 15, the
            // second 16 and the third an empty text.
            return m_open.takeAt(i).sequence;
        }
    }
    return {};
}

void claimReceiptLine(db::Connection &c,
                      const SaveWrites &writes,
                      const QString &receipt,
                      const QString &code,
                      const QString &revenueID,
                      const QString &line)
{
    const db::Rows rows = writes.run(
        c, {u"RADIOLOGY..spRadio_CashUpdate"_s, QString(), {receipt, code, revenueID}});
    // A count of zero does not tell a line already served from one never paid, so the message
    // names both.
    if (updatedBy(rows) == 0) {
        throw LineRefused(kNothingSaved + u"O.R. # "_s + receipt.trimmed()
                          + u" has no paid line of "_s + line
                          + u" left to serve; it was served at another desk or not paid."_s);
    }
}

bool unlessRefused(const QString &title, const std::function<bool()> &save)
{
    try {
        // Only LineRefused is caught; a database error goes on to the caller. The box opens after
        // save() has unwound, so whatever it held in scope is released before the clerk answers.
        return save();
    } catch (const LineRefused &refused) {
        forms::MsgBox(refused.message(), forms::vbExclamation, title);
        return false;
    }
}

} // namespace chargeentry
