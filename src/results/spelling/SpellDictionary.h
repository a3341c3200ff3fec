// The dictionary table build_file.Dictionary: looking a word up, the words of
// one sound code, adding a word, and filling the table from a word list.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace SpellDictionary {

// The folder of the word lists, "dictionaries" beside the program unless a
// test pointed it elsewhere (an empty path restores the default).
QString dictionariesFolder();
void setDictionariesFolder(const QString &folder);

// True when the table holds the word, compared without regard to case.
bool hasWord(db::Connection &c, const QString &word);

// The stored words of a sound code, in the order the table returns them.
QStringList sameSoundWords(db::Connection &c, const QString &soundCode);

// Stores the word in lower case with its sound code, unless the table holds it
// already (without regard to case). True when a row was added.
bool addWord(db::Connection &c, const QString &word);

// The word of one list line: trimmed of blanks, apostrophes removed.
QString wordFromLine(const QString &line);

// What a running fill reports, and whether the user asked it to stop.
struct FillProgress
{
    // Called after every 1000 lines with the counts so far.
    std::function<void(qint64 lines, qint64 existing, qint64 added)> progress;
    // Asked after every line; true ends the fill after that line.
    std::function<bool()> stopRequested;
};

struct FillResult
{
    qint64 lines = 0;
    qint64 existing = 0;
    qint64 added = 0;
};

// Replaces every row of the table by the lines of the list, one row per line
// (repeated lines give repeated rows), in one transaction. The list is opened
// before the table is touched: a list that cannot be read leaves the table as it
// was (std::runtime_error naming the file). A stop keeps the lines read so far. Throws on a
// database failure, which rolls the whole rebuild back.
FillResult rebuild(db::Connection &c, const QString &listPath, const FillProgress &hooks);

// Adds the words of the list that the table lacks (without regard to case), in
// one transaction; a word already there, or met before in the list, counts as
// existing. Throws like rebuild, leaving the table as it was.
FillResult update(db::Connection &c, const QString &listPath, const FillProgress &hooks);

// Fills the dictionary of a database just created from the lists beside the
// program: the full list, then the medical words it lacks. A list that cannot
// be read is left out with a warning: the spell check then has the system's
// dictionaries alone.
void fillNewDatabase(const QString &location);

} // namespace SpellDictionary
