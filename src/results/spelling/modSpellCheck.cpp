/*
 * Computes a sound code for one word and the edit distance between two. Both are pure functions
 * without shared state. Codes are compared with those stored in the dictionary, so a change to the
 * letter groups, the length or the padding would no longer match words stored earlier.
 */
#include "results/spelling/modSpellCheck.h"

#include <algorithm>
#include <vector>

namespace modSpellCheck {

namespace {

// The digit of a letter's group; none for vowels, H, W, Y and every other sign.
QChar soundGroup(QChar c)
{
    switch (c.unicode()) {
    case u'B':
    case u'F':
    case u'P':
    case u'V':
        return u'1';
    case u'C':
    case u'G':
    case u'J':
    case u'K':
    case u'Q':
    case u'S':
    case u'X':
    case u'Z':
        return u'2';
    case u'D':
    case u'T':
        return u'3';
    case u'L':
        return u'4';
    case u'M':
    case u'N':
        return u'5';
    case u'R':
        return u'8';
    default:
        return {};
    }
}

} // namespace

QString Soundex(const QString &word)
{
    if (word.isEmpty()) {
        return {};
    }
    const QString upper = word.toUpper();
    QString code = upper.left(1);
    // Each digit enters the code once, wherever its letters stand, and the first letter's own
    // group is not recorded. BOBBIN gives B, then 1 for the next B, nothing for the other two,
    // then 5 for N: "B15 ".
    QString groupsSeen;
    for (qsizetype i = 1; i < upper.size() && code.size() < 4; ++i) {
        const QChar digit = soundGroup(upper.at(i));
        if (!digit.isNull() && !groupsSeen.contains(digit)) {
            groupsSeen.append(digit);
            code.append(digit);
        }
    }
    return code.leftJustified(4, u' ', true);
}

int LevenshteinDistance(const QString &first, const QString &second)
{
    const auto n = first.size();
    const auto m = second.size();
    if (n == 0) {
        return int(m);
    }
    if (m == 0) {
        return int(n);
    }
    // Two rows of the table are enough: each row reads only the one above.
    std::vector<int> above(size_t(m) + 1);
    std::vector<int> row(size_t(m) + 1);
    for (qsizetype j = 0; j <= m; ++j) {
        above[size_t(j)] = int(j);
    }
    for (qsizetype i = 1; i <= n; ++i) {
        row[0] = int(i);
        for (qsizetype j = 1; j <= m; ++j) {
            // The cell takes the cheapest of a deletion, an insertion and a substitution, the last
            // being free when the characters match.
            const int cost = first.at(i - 1) == second.at(j - 1) ? 0 : 1;
            row[size_t(j)] = std::min(
                {above[size_t(j)] + 1, row[size_t(j) - 1] + 1, above[size_t(j) - 1] + cost});
        }
        std::swap(above, row);
    }
    // The final swap moved the finished row into above; CAT against CART ends at 1.
    return above[size_t(m)];
}

} // namespace modSpellCheck
