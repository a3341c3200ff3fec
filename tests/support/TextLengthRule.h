// The one length rule as a window test checks it: every text box that feeds a
// sized column takes at most the characters that column holds, as the engine's
// catalogue declares them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}
namespace forms {
class TextBox;
}

namespace testsupport {

// A text box and the column its text is saved to.
struct SizedBox
{
    const forms::TextBox *box;
    QString database;
    QString table;
    QString column;
};

// Fails the test for each box whose MaxLength is not its column's size, and
// for a column that has no size (a misnamed one).
void expectBoxesTakeTheirColumns(db::Connection &c, const QList<SizedBox> &boxes);

// What a select reads, a row a line with its fields joined by "|": read before
// and after a refused save, it shows that nothing was written.
QStringList storedRows(db::Connection &c, const QString &select);

// Lets the column hold a text longer than its declared size, as a database an
// older installation or another program wrote may: the program keeps reading
// the declared size (read once and kept), while the engine stores the longer
// text (PostgreSQL's column is widened, SQLite's size checks are dropped).
// Returns the declared size.
int letColumnHoldLongerText(db::Connection &c,
                            const QString &database,
                            const QString &table,
                            const QString &column);

} // namespace testsupport
