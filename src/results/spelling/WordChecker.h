// The words the spell check knows: those the system's English and medical
// dictionaries (hunspell) accept, and those the department's table holds.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace db {
class Connection;
}

namespace SpellCheck {

class WordChecker
{
public:
    // Loads the affix file and dictionaries given; a missing file leaves that
    // dictionary out (the table alone then decides).
    WordChecker(const QString &affPath, const QString &dicPath, const QStringList &extraDics);
    ~WordChecker();
    WordChecker(const WordChecker &) = delete;
    WordChecker &operator=(const WordChecker &) = delete;

    // The program's checker over Debian's en_US and medical dictionaries,
    // loaded on first use and kept for the session.
    static WordChecker &instance();

    // True when the dictionaries accept the word as typed, in lower case, or
    // capitalised: the check ignores case.
    bool acceptedByDictionaries(const QString &word) const;
    // True when the dictionaries accept the word or the table holds it; the
    // table is asked only for words the dictionaries reject. Throws on a failed
    // look-up.
    bool isKnown(db::Connection &c, const QString &word) const;

private:
    std::unique_ptr<Hunspell> m_hunspell;
};

} // namespace SpellCheck
