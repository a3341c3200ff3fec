// Reading a statement's text: what is quoted or a comment, and so not SQL.
#pragma once

#include <QStringView>

namespace db::detail {

// The index just after the quoted literal or identifier ('...' or "...", a
// doubled quote staying inside) or the comment (-- to the end of the line, the
// line's end not included, or /* ... */) that begins at i in sql; i itself when
// none begins there. One left open runs to the end of the text. The quotes
// only one engine has (PostgreSQL's $$, SQLite's [] and ``) are the caller's.
qsizetype endOfQuotedOrComment(QStringView sql, qsizetype i);

} // namespace db::detail
