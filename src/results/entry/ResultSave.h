// Saving one result: the first save of a request and every later one, each in
// one transaction. A save refuses to write over a result that was saved since
// the window loaded it; a verifying save of a changed result first keeps the
// text it replaces as a version and raises the edit count.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Connection;
}

namespace ResultEntry {

// What the window hands a save: its request, its boxes and its state.
struct SaveRequest
{
    QString gtype;
    QString requestNum;
    QString revenueID;
    QString examID;
    QString hospNum;
    QString admNo;
    QString transDate;
    QString roomNo;
    QString controlNum;
    QString examination;
    QString fileNo;
    QString numCase;
    QString lastName;
    QString firstName;
    QString middleName;
    QString doctorID;
    QString radioID;
    QString radioID2;
    QString radioID3;
    QString radioID4;
    QString radTechID;
    QDateTime resultDate;
    QDateTime examDate;
    QString rtf;   // the result as the box holds it (RTF), apostrophes as typed
    QString plain; // its plain text
    QString verifierID;
    QString savedResultCode;
    QString actingEmployee;
    QString verifier1;
    QString verifier2;
    bool saveAsVerified = false;
    bool useFileNumbers = false;
    QString loadedFileNum;
    QString reason;
    QString reasonCategory = QStringLiteral("0|0|0|0");
    QString otherCategory;
    // The window holds a change since it loaded or last saved the result: the
    // reading (its words or its formatting) or another field a save writes. The
    // window's own comparison, the one that Draft, Verify and Close ask.
    bool changedSinceLoad = false;
    // The save stamp of the row when the window loaded or last saved it; none
    // when the request had no result then.
    std::optional<qint64> loadedStamp;
    // Written in the save's transaction after the result, so that a failure of
    // either leaves neither (the supplies a first verification posts).
    std::function<void()> alsoWrite;
};

// The size of a stored result text in megabytes, one decimal, as messages
// give it.
QString megabytes(qsizetype characters);
// Every save refuses, with this message, a result text larger than the reader
// reads back (pictures make a text large); empty for a text that fits.
QString tooLargeToStore(const QString &rtf);

// The stored row as a save finds it.
struct StoredResult
{
    qint64 stamp = 0;
    QString savedBy;
    QDateTime savedAt;
    QString rtf;
    QString plain;
    bool verified = false;
    qint64 editCount = 0;
    QString verifierID;
    // The staff the result names: radiologist, resident, co-radiologists,
    // technologist.
    QString radioID, radioID2, radioID3, radioID4, radTechID;
    QDateTime examDate;
    QString numCase;
};

struct SaveOutcome
{
    qint64 stamp = 0;     // the row's save stamp after the save
    qint64 editCount = 0; // its edit count after the save
    bool versionWritten = false;
};

// Another save reached the row first: who (employee code and name) and when.
class StaleResult : public std::runtime_error
{
public:
    StaleResult(QString savedBy, QString savedByName, QDateTime savedAt);
    QString savedBy;
    QString savedByName;
    QDateTime savedAt;
    // The message the user reads.
    QString message() const;
};

// The stored result of the request; none without one. `lock` keeps the row
// for this transaction (PostgreSQL: FOR UPDATE; SQLite locks on write).
std::optional<StoredResult> readStored(db::Connection &c,
                                       const QString &revenueID,
                                       const QString &requestNum,
                                       bool lock = false);

// Whether a verifying save replaces the stored verified result: the window
// changed something a save writes (changedSinceLoad), or another verifies it.
// Such a save keeps the result it replaces as a version (with the reason typed)
// and counts as an edit; one that changes nothing keeps the stored
// verification, who and when.
bool changesVerifiedResult(const StoredResult &stored, const SaveRequest &r);

// The first result of a request (status "X"): the file number (with file
// numbers on), the result, and its verifier columns when it is verified.
SaveOutcome saveFirst(db::Connection &c, const SaveRequest &r);
// A saved result written again. A verifying save of a result that was not
// verified yet, or that changes the verified result (changesVerifiedResult),
// raises the edit count and keeps the replaced result as a version first; a
// re-verify that changes nothing does neither and leaves the stored verifier
// and verification date as they were. The file number is written when it
// changed since the load.
SaveOutcome saveAgain(db::Connection &c, const SaveRequest &r);

} // namespace ResultEntry
