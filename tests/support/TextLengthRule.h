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

} // namespace testsupport
