/*
 * Writes a radiology result with its drafts, versions and verifiers. saveFirst stores a result
 * that must not exist yet; saveAgain replaces one that must still carry the stamp the window
 * loaded. Both refuse bad input before opening a transaction, then check for a cancelled request,
 * read the stored row under lock, write through the stored procedures, run the caller's alsoWrite
 * and commit. A refusal is thrown, as StaleResult when another save came first and as db::Error
 * otherwise, and the commit is then not reached. readStored supplies the row that these decisions
 * rest on.
 */
#include "results/entry/ResultSave.h"

#include "data/DoctorLookups.h"
#include "database/Schema.h"
#include "database/procedures/ResultInquiryProcedures.h"
#include "database/procedures/StandingFees.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/richtext/RtfReader.h"
#include "results/entry/ResultText.h"
#include "results/verification/VerifyChecks.h"

using namespace Qt::StringLiterals;

namespace ResultEntry {

namespace {

// Given as the source of the errors raised here.
const QString kSource = u"frmResultEntry"_s;

// The name is for messages only, so the code itself stands in when there is no employee record or
// the record has blank names. The code is matched without regard to case.
QString employeeName(db::Connection &c, const QString &code)
{
    const auto row = c.first(u"SELECT LastName, FirstName FROM password.tbPasswordMain"
                             u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                             {code});
    if (!row) {
        return code;
    }
    const QString name
        = QString((*row)[u"FirstName"_s].toText() + u' ' + (*row)[u"LastName"_s].toText())
              .trimmed();
    return name.isEmpty() ? code : name;
}

// Turns the row found into the exception, looking up the saver's name while the connection is at
// hand.
[[noreturn]] void refuseStale(db::Connection &c, const StoredResult &stored)
{
    throw StaleResult(stored.savedBy, employeeName(c, stored.savedBy), stored.savedAt);
}

// A request cancelled since the window opened it (at this workstation or
// another) takes no result. Read in the save's transaction: PostgreSQL keeps
// the request row for it; on SQLite the save's lock keeps a cancellation out
// until it commits.
void refuseCancelled(db::Connection &c, const database::ResultSection &s, const QString &requestNum)
{
    // SQLite has no FOR UPDATE clause, so it is added for PostgreSQL only.
    const QString forUpdate = c.engine() == db::Engine::Postgres ? u" FOR UPDATE"_s : QString();
    const auto request = c.first(u"SELECT swfin FROM "_s + s.requestTable + u" WHERE "_s
                                     + s.whereKey() + forUpdate,
                                 s.keyArgs(requestNum));
    // Only a request that is found and cancelled is refused; one without a row in the section's
    // request table passes.
    if (request && database::requestCancelled((*request)[u"swfin"_s].toText())) {
        throw db::Error(ris::kErrRaised,
                        kSource,
                        u"Request "_s + requestNum
                            + u" has been cancelled, so its result was not saved."_s);
    }
}

// Verifier1 and Verifier2 of the result row, written with every verification.
void updateVerifiers(db::Connection &c, const database::ResultSection &s, const SaveRequest &r)
{
    // Values are bound by position: the two verifiers fill the SET part, the key values the WHERE
    // part that follows.
    c.execute(u"UPDATE "_s + s.resultTable + u" SET Verifier1 = ?, Verifier2 = ?"_s + u" WHERE "_s
                  + s.whereKey(),
              QVariantList{r.verifier1, r.verifier2} + s.keyArgs(r.requestNum));
}

// A draft save keeps the text it stores as the request's next draft, so that a
// later draft, which overwrites the result row, loses none of it.
void keepDraft(db::Connection &c, const SaveRequest &r, const QDateTime &now)
{
    // Drafts are numbered per request and section from 1: with none stored the maximum reads as 0.
    // It is read inside the save's transaction, after refuseCancelled has taken the request row.
    const qint64 last
        = c.scalar(u"SELECT COALESCE(MAX(DraftNo), 0) FROM radiology.tbRadioDraftHistory"
                   u" WHERE RequestNum = ? AND RevenueID = ?"_s,
                   {r.requestNum, r.revenueID})
              .toInt();
    c.execute(u"INSERT INTO radiology.tbRadioDraftHistory (RequestNum, RevenueID, DraftNo, SavedAt,"
              u" SavedBy, RadCode, RadCode2, Interpretation, InterpretationText)"
              u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {r.requestNum,
               r.revenueID,
               last + 1,
               now,
               r.actingEmployee,
               r.radioID.trimmed(),
               r.radioID2.trimmed(),
               ResultText::escapeRtf(r.rtf),
               ResultText::escapePlain(r.plain)});
}

QString actingDate(const QDateTime &d)
{
    return d.toString(u"MM/dd/yyyy HH:mm:ss"_s);
}

} // namespace

// Counts one byte per character, 1024 times 1024 to the megabyte, with one decimal: 1572864
// characters give "1.5".
QString megabytes(qsizetype characters)
{
    return QString::number(double(characters) / (1024.0 * 1024.0), 'f', 1);
}

// Returns the message to show, or an empty string when the text fits; a text of exactly the limit
// still fits.
QString tooLargeToStore(const QString &rtf)
{
    // The stored form changes apostrophes only, one character for one: it is
    // as long as the text.
    if (rtf.size() <= richtext::kMaxRtfSize) {
        return {};
    }
    return u"The result was not saved: with its pictures it takes "_s + megabytes(rtf.size())
           + u" MB, and a result can take at most "_s + megabytes(richtext::kMaxRtfSize)
           + u" MB. Make its pictures fewer or smaller, then save again."_s;
}

namespace {

// Whatever command verifies, a reading of blanks only is not verified.
void refuseBlankVerification(const SaveRequest &r)
{
    // A draft may be blank; only a save that verifies is held to this rule.
    if (!r.saveAsVerified) {
        return;
    }
    if (const auto refusal = verification::readingRefusal(r.plain)) {
        throw db::Error(ris::kErrRaised, kSource, refusal->message);
    }
}

// Raises the message of tooLargeToStore as an error, for the save paths.
void refuseTooLarge(const SaveRequest &r)
{
    const QString refusal = tooLargeToStore(r.rtf);
    if (!refusal.isEmpty()) {
        throw db::Error(ris::kErrRaised, kSource, refusal);
    }
}

// The typed numbers and staff codes fit the result's columns (every section's
// result table has the result master's).
void refuseOverlong(db::Connection &c, const SaveRequest &r)
{
    // Each entry gives the column, the trimmed text and the caption of the field. Surrounding
    // blanks therefore do not count towards the length.
    database::refuseOverlongTexts(c,
                                  kSource,
                                  u"radiology"_s,
                                  u"tbResultMaster"_s,
                                  {{u"FileNum"_s, r.fileNo.trimmed(), u"File No."_s},
                                   {u"NumCase"_s, r.numCase.trimmed(), u"Num Case"_s},
                                   {u"RadCode"_s, r.radioID.trimmed(), u"Radiologist"_s},
                                   {u"CoRadiologist1"_s, r.radioID2.trimmed(), u"Resident"_s},
                                   {u"CoRadiologist2"_s, r.radioID3.trimmed(), u"Co-Radiologist"_s},
                                   {u"CoRadiologist3"_s, r.radioID4.trimmed(), u"Co-Radiologist"_s},
                                   {u"RadTechID"_s, r.radTechID.trimmed(), u"Rad. Technologist"_s}});
}

} // namespace

// The base class gets a fixed text; the wording for the user, with name and time, comes from
// message().
StaleResult::StaleResult(QString by, QString byName, QDateTime at)
    : std::runtime_error("The result was saved by another since it was opened.")
    , savedBy(std::move(by))
    , savedByName(std::move(byName))
    , savedAt(std::move(at))
{}

// Names the saver by code when the name is empty.
QString StaleResult::message() const
{
    return u"This result was saved by "_s + (savedByName.isEmpty() ? savedBy : savedByName)
           + u" on "_s + actingDate(savedAt)
           + u" after you opened it, so your text was not saved. It is still in the window:"
             u" copy what you need, then close and open the result again."_s;
}

// Reads the section's result row for a request, or none if there is no result. With lock set,
// PostgreSQL holds the row until the transaction ends, so the stamp compared by a save cannot
// change before it writes; callers that only look need no lock. Staff codes come back trimmed, so
// that they can be compared directly, while both texts come back in their stored, escaped form.
std::optional<StoredResult>
readStored(db::Connection &c, const QString &revenueID, const QString &requestNum, bool lock)
{
    const auto s = database::resultSectionOfRevenue(c, revenueID, kSource);
    const QString forUpdate
        = lock && c.engine() == db::Engine::Postgres ? u" FOR UPDATE"_s : QString();
    const auto row = c.first(u"SELECT SaveStamp, EditedBy, SavedAt, Interpretation,"
                             u" InterpretationText, VerifyByID, EditCount, RadCode,"
                             u" CoRadiologist1, CoRadiologist2, CoRadiologist3, RadTechID, ExamDate, NumCase FROM "_s
                                 + s.resultTable + u" WHERE "_s + s.whereKey() + forUpdate,
                             s.keyArgs(requestNum));
    if (!row) {
        return std::nullopt;
    }
    StoredResult stored;
    stored.stamp = (*row)[u"SaveStamp"_s].toInt();
    stored.savedBy = (*row)[u"EditedBy"_s].toText();
    stored.savedAt = (*row)[u"SavedAt"_s].toDateTime();
    stored.rtf = (*row)[u"Interpretation"_s].toText();
    stored.plain = (*row)[u"InterpretationText"_s].toText();
    stored.verifierID = (*row)[u"VerifyByID"_s].toText().trimmed();
    // There is no separate flag: a result counts as verified when its verifier code is not blank.
    stored.verified = !stored.verifierID.isEmpty();
    stored.editCount = (*row)[u"EditCount"_s].toInt();
    stored.radioID = (*row)[u"RadCode"_s].toText().trimmed();
    stored.radioID2 = (*row)[u"CoRadiologist1"_s].toText().trimmed();
    stored.radioID3 = (*row)[u"CoRadiologist2"_s].toText().trimmed();
    stored.radioID4 = (*row)[u"CoRadiologist3"_s].toText().trimmed();
    stored.radTechID = (*row)[u"RadTechID"_s].toText().trimmed();
    stored.examDate = (*row)[u"ExamDate"_s].toDateTime();
    stored.numCase = (*row)[u"NumCase"_s].toText();
    return stored;
}

// Tells whether a re-verify is a new verification: the text was changed, or someone else verifies.
// With unchanged text, a stored "ab12" and a given "AB12" are the same person, so the answer is
// false.
bool changesVerifiedResult(const StoredResult &stored, const SaveRequest &r)
{
    // The save is refused unless the row is the one the window loaded or last
    // saved, so the window's comparison is the comparison with the stored row.
    if (r.changedSinceLoad) {
        return true;
    }
    // Employee codes sign in without regard to case.
    return stored.verifierID.compare(r.verifierID.trimmed(), Qt::CaseInsensitive) != 0;
}

// Stores the first result of a request. On success the outcome holds the new stamp, an edit count
// of 0 and no version, since no earlier text was replaced.
SaveOutcome saveFirst(db::Connection &c, const SaveRequest &r)
{
    refuseBlankVerification(r);
    refuseTooLarge(r);
    refuseOverlong(c, r);
    // The checks above need no lock, so they come before the transaction; those below depend on
    // rows that others may change, so they belong inside it.
    db::Transaction tx(c);
    const auto s = database::resultSectionOfRevenue(c, r.revenueID, kSource);
    refuseCancelled(c, s, r.requestNum);
    // A row found here means that another save came first, and it must not be overwritten. Locking
    // a row that does not exist holds nothing; on PostgreSQL it is the request row locked by
    // refuseCancelled that makes a second first save wait.
    if (const auto stored = readStored(c, r.revenueID, r.requestNum, true)) {
        refuseStale(c, *stored);
    }
    if (r.useFileNumbers) {
        // Exams for which CheckSectionID answers true use the file number section "XM" in place of
        // their revenue code.
        const QString section = ModFunc::CheckSectionID(c, r.examID) ? u"XM"_s : r.revenueID;
        c.call(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
               {section,
                r.fileNo.trimmed(),
                r.hospNum.trimmed(),
                r.lastName.trimmed(),
                r.firstName.trimmed(),
                r.middleName.trimmed()});
    }
    // One server time serves both the result and its draft, so the two agree and do not depend on
    // the workstation's clock.
    const QDateTime now = c.serverDateTime();
    // The arguments go by position, so the empty strings hold places and must not be removed. Both
    // texts are escaped here, the form in which readStored gives them back.
    c.call(u"RADIOLOGY..spRadio_SaveResult"_s,
           {r.gtype,
            r.hospNum,
            r.admNo,
            r.requestNum,
            r.examID,
            r.transDate,
            r.resultDate,
            r.doctorID,
            r.radioID,
            ResultText::escapeRtf(r.rtf),
            r.roomNo,
            r.actingEmployee,
            QString(),
            QString(),
            QString(),
            QString(),
            QString(),
            r.fileNo,
            r.controlNum,
            r.doctorID,
            r.examination,
            r.radioID2,
            u"Remarks"_s,
            r.examDate,
            r.verifierID,
            now,
            r.radioID3.trimmed(),
            r.radioID4.trimmed(),
            r.savedResultCode,
            u"Equipment"_s,
            u"0|0|0|0|0|0|0"_s,
            r.radTechID,
            ResultText::escapePlain(r.plain),
            r.numCase});
    if (!r.verifierID.trimmed().isEmpty()) {
        updateVerifiers(c, s, r);
    }
    if (!r.saveAsVerified) {
        keepDraft(c, r, now);
    }
    // Read back because the stamp is given by the database; the window needs it as loadedStamp for
    // its next save.
    const auto after = readStored(c, r.revenueID, r.requestNum);
    // Runs before the commit, so the caller's own writes stand or fall with the result: if it
    // throws, the commit is not reached.
    if (r.alsoWrite) {
        r.alsoWrite();
    }
    tx.commit();
    return {after ? after->stamp : 0, 0, false};
}

// Replaces a stored result, as a draft or verified. A new verification also raises the edit count,
// keeps the replaced text as a version and writes the verifiers; a verification that changes
// nothing and a draft do none of these.
SaveOutcome saveAgain(db::Connection &c, const SaveRequest &r)
{
    refuseBlankVerification(r);
    refuseTooLarge(r);
    refuseOverlong(c, r);
    db::Transaction tx(c);
    const auto s = database::resultSectionOfRevenue(c, r.revenueID, kSource);
    refuseCancelled(c, s, r.requestNum);
    const auto stored = readStored(c, r.revenueID, r.requestNum, true);
    // Nothing is inserted in place of a row that has gone: the window was editing a result that no
    // longer exists.
    if (!stored) {
        throw db::Error(ris::kErrRaised,
                        kSource,
                        u"The result of request "_s + r.requestNum
                            + u" is no longer saved; nothing was written."_s);
    }
    // A missing stamp is treated like a wrong one, so a window that never loaded the result cannot
    // overwrite it. If the window loaded stamp 4 and the row now has 5, someone saved in between.
    if (!r.loadedStamp || *r.loadedStamp != stored->stamp) {
        refuseStale(c, *stored);
    }
    SaveOutcome outcome;
    outcome.editCount = stored->editCount;
    // A re-verify that changes nothing keeps the verification it finds.
    const bool keepsVerification
        = r.saveAsVerified && stored->verified && !changesVerifiedResult(*stored, r);
    const QDateTime now = c.serverDateTime();
    if (r.saveAsVerified && !keepsVerification) {
        // The count stops at 32767, the largest 16-bit value; at that point the save is refused
        // before anything is written.
        if (stored->editCount >= 32767) {
            throw db::Error(ris::kErrOverflow, kSource, u"Overflow"_s);
        }
        outcome.editCount = stored->editCount + 1;
        // The count rises only with a new verification: from 2 to 3 when the text or the verifier
        // has changed, while a draft save leaves it at 2.
        c.execute(u"UPDATE "_s + s.resultTable + u" SET EditCount = ?"_s + u" WHERE "_s
                      + s.whereKey(),
                  QVariantList{outcome.editCount} + s.keyArgs(r.requestNum));
        // The text being replaced, as stored, before the new one is written.
        c.call(u"RADIOLOGY..spRadio_SaveVersion"_s,
               {r.gtype,
                r.requestNum,
                r.radioID.trimmed(),
                r.doctorID.trimmed(),
                stored->rtf,
                r.reason,
                r.radioID2.trimmed(),
                r.resultDate,
                r.examDate,
                r.actingEmployee,
                r.verifierID,
                now,
                r.savedResultCode,
                r.verifier1,
                r.verifier2,
                r.reasonCategory,
                r.otherCategory});
        outcome.versionWritten = true;
    }
    // When the verification found is kept, the verifier is passed empty. stored->rtf goes in as it
    // was read, since it is already escaped; the new texts are escaped here.
    c.call(u"RADIOLOGY..spRadio_SaveRetrieve"_s,
           {r.gtype,
            r.requestNum,
            r.radioID.trimmed(),
            r.doctorID.trimmed(),
            ResultText::escapeRtf(r.rtf),
            u"Remarks"_s,
            r.radioID2.trimmed(),
            r.resultDate,
            r.examDate,
            r.actingEmployee,
            keepsVerification ? QString() : r.verifierID,
            now,
            r.radioID3.trimmed(),
            r.radioID4.trimmed(),
            stored->rtf,
            r.savedResultCode,
            r.radTechID,
            ResultText::escapePlain(r.plain),
            r.numCase});
    // Under the same condition as the version above, so a kept verification also keeps its
    // Verifier1 and Verifier2.
    if (r.saveAsVerified && !keepsVerification) {
        updateVerifiers(c, s, r);
    }
    if (!r.saveAsVerified) {
        keepDraft(c, r, now);
    }
    // The file number is written only if it differs from the one loaded, so a plain save of the
    // text leaves it alone.
    if (r.useFileNumbers && r.fileNo.trimmed() != r.loadedFileNum) {
        c.call(u"Radiology..spRadio_UpdateFileNumber"_s,
               {r.hospNum.trimmed(), r.fileNo.trimmed(), r.gtype, r.requestNum.trimmed()});
    }
    // The new stamp is worked out, not read back as in saveFirst. This holds only while the calls
    // above raise SaveStamp by exactly one; otherwise a later save with this stamp would be
    // refused as stale.
    outcome.stamp = stored->stamp + 1;
    // Inside the transaction, as in saveFirst, so an exception here keeps the new text from being
    // committed.
    if (r.alsoWrite) {
        r.alsoWrite();
    }
    tx.commit();
    return outcome;
}

} // namespace ResultEntry
