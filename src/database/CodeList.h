// The code list: the stored text of a set of codes (an employee's rights and
// sections, the section types he or she may verify). An empty text holds no
// code; otherwise one "|" stands before every code and nothing after the last
// ("|4|12|30"). Every reader and writer of these lists goes through here, so
// one rule decides what a list holds.
#pragma once

#include <QString>
#include <QStringList>

namespace codelist {

// The codes of a stored list, in their order. The piece before the first "|"
// is not a code (a list written without the leading bar, "4|12", loses its
// first piece: it reads "12"). Blanks around a code do not count, as at
// sign-in ("| 6 " reads "6"); a piece of blanks only is no code. Codes are
// never cut: "|100" reads "100", "|NUC" reads "NUC".
QStringList codes(const QString &stored);

// The stored form of codes: "|" before each one, in the order given; empty
// for none.
QString write(const QStringList &codes);

// True when one code of the stored list is exactly code ("35" is in
// "|1|35|40" and in "| 35 "; not in "|135" nor in "|035").
bool contains(const QString &stored, const QString &code);

} // namespace codelist
