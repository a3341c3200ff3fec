// The two word measures of the spell check: the sound code stored with every
// dictionary word, which fetches the words that sound like a missing one, and the
// edit distance that ranks those words against it.
#pragma once

#include <QString>

namespace modSpellCheck {

// The four-character sound code: the word's first character (upper-cased, any
// character) and then the digit of each letter group the first time the group
// occurs from the second character on (R has its own digit, 8), cut to four
// characters or filled with blanks. An empty word gives "".
QString Soundex(const QString &word);

// The Levenshtein distance: the fewest single-character insertions, deletions
// and substitutions that turn one word into the other. Characters compare
// exactly (upper and lower case differ); callers upper-case both words.
int LevenshteinDistance(const QString &first, const QString &second);

} // namespace modSpellCheck
