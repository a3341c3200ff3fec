// A text description of a document's structure and formats, for comparing two
// documents in tests, and small builders of RTF test pictures.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class QTextDocument;
class QTextFrame;

namespace richtext::test {

// One line per paragraph and table: alignment, indents, spacing, tab stops,
// list, then each run with its text and resolved character format; pictures by
// size and pixels. Cells show their spans and the tables inside them.
QString describe(const QTextDocument &doc);

// Tables in frame and in its frames, at every depth; pictures in a document.
int countTables(const QTextFrame *frame);
int countPictures(const QTextDocument &doc);

// Reads writeRtf(doc) into a new document with the same default font.
QString describeRoundTrip(const QTextDocument &doc);

// Bytes of test pictures.
QByteArray dibBytes(int width, int height, const QColor &colour);
QByteArray wmfWithDib(int width, int height, const QColor &colour);
QByteArray wmfWithoutBitmap();

} // namespace richtext::test
