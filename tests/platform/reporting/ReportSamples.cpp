// The sample database and PDF reading of the report engine's tests.
#include "ReportSamples.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace reporttest {

// Builds a small in-memory database for report tests and turns printed PDFs and .xlsx files back
// into values they can compare. pdfWords() runs pdftotext and returns each word with its box;
// sortedWords(), pdfLines(), pageParts() and joined() work on that list alone, so one reading can
// serve several checks. Lines are recognised by tops within one point of each other. readSheet()
// loads the shared strings and styles before the cells, because cells refer to both by index. Both
// readers depend on external tools, pdftotext and unzip.
QString templatesDir()
{
    return QStringLiteral(RIS_TEST_TEMPLATES);
}

QString samplePath(const QString &name)
{
    return templatesDir() + u'/' + name;
}

QByteArray samplePng()
{
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes and must be open for writing before the image is saved
    // to it.
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The caller owns the connection, and each call builds a separate database, so changes made by one
// test do not reach another.
std::unique_ptr<db::Connection> sampleDatabase()
{
    auto c = db::Connection::openInMemory();
    c->execute(u"CREATE TABLE radiology.tbReportSample (Section TEXT, Exam TEXT, Patient TEXT,"
               u" Amount NUMERIC(19,4), ChargeDate DATE)"_s);
    struct Charge
    {
        const char16_t *section;
        const char16_t *exam;
        const char16_t *patient;
        double amount;
        int day;
    };
    // Inserted in date order, which puts XRAY before CT and Head before Abdomen, so a report that
    // does not sort its groups shows it.
    const Charge charges[] = {
        {u"XRAY", u"Chest PA", u"Ana Cruz", 250.0, 1},
        {u"XRAY", u"Chest PA", u"Ben O'Brien", 250.0, 2},
        {u"XRAY", u"Skull", u"Carl Diaz", 400.5, 3},
        {u"CT", u"Head", u"Dina Eng", 3500.0, 4},
        {u"CT", u"Abdomen", u"Ed Fox", 5000.0, 5},
        {u"CT", u"Abdomen", u"Fay Go", 5000.0, 6},
    };
    for (const auto &ch : charges) {
        // Values are bound, so the apostrophe in O'Brien needs no escaping.
        c->execute(u"INSERT INTO radiology.tbReportSample VALUES (?, ?, ?, ?, ?)"_s,
                   {QString::fromUtf16(ch.section),
                    QString::fromUtf16(ch.exam),
                    QString::fromUtf16(ch.patient),
                    ch.amount,
                    QDate(2024, 3, ch.day)});
    }
    c->execute(u"CREATE TABLE build_file.tbSampleSignature (Section TEXT, Signer TEXT)"_s);
    c->execute(u"INSERT INTO build_file.tbSampleSignature VALUES ('XRAY', 'Dr. Xavier Ray'),"
               u" ('CT', 'Dr. Clara Tomas')"_s);
    c->execute(
        u"CREATE TABLE patient_data.tbSamplePhoto (HospNum TEXT, PatientName TEXT, Photo BLOB)"_s);
    // Bound as a QByteArray, so the image's bytes are stored unchanged.
    c->execute(u"INSERT INTO patient_data.tbSamplePhoto VALUES (?, ?, ?)"_s,
               {u"H001"_s, u"Ana Cruz"_s, samplePng()});
    return c;
}

QList<PdfWord> pdfWords(const QString &path)
{
    QList<PdfWord> out;
    // With -bbox the tool writes XHTML, one element for each page and word, and the final "-"
    // sends it to standard output.
    QXmlStreamReader xml(runTool(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s}));
    int page = 0;
    // atEnd() is also true after a parse error, so damaged output ends the loop with the words
    // read so far; callers should check that they got what they expect.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            // Taken before readElementText(), which moves the reader on to the closing tag, where
            // there are no attributes.
            const auto a = xml.attributes();
            PdfWord w;
            w.page = page;
            w.xMin = a.value(u"xMin"_s).toDouble();
            w.yMin = a.value(u"yMin"_s).toDouble();
            w.xMax = a.value(u"xMax"_s).toDouble();
            w.yMax = a.value(u"yMax"_s).toDouble();
            w.text = xml.readElementText();
            out << w;
        }
    }
    return out;
}

PageParts pageParts(const QList<PdfWord> &words,
                    int page,
                    const QString &footerStart,
                    const QString &bodyAfter)
{
    PageParts p;
    double bodyTop = 0;
    // Below any real page: if the footer's word is not found, everything under the heading counts
    // as body.
    p.footerTop = 1e9;
    for (const auto &w : words) {
        // The topmost match wins, so footerStart must be a word that does not also occur in the
        // body.
        if (w.page == page && w.text == footerStart) {
            p.footerTop = std::min(p.footerTop, w.yMin);
        }
        // Only the first match counts, so a body word equal to the heading does not move the start
        // down. If none matches, bodyTop stays 0 and the words above the body are kept as well.
        if (w.page == page && w.text == bodyAfter && bodyTop == 0) {
            bodyTop = w.yMax;
        }
    }
    for (const auto &w : words) {
        // Drops words of other pages and those whose top is not below the heading's bottom edge.
        // The rest go to the footer from one point above its top, which allows for small
        // differences within its line.
        if (w.page != page || w.yMin <= bodyTop) {
            continue;
        }
        (w.yMin >= p.footerTop - 1 ? p.footer : p.body) << w;
    }
    return p;
}

QList<PdfWord> sortedWords(QList<PdfWord> words)
{
    std::stable_sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        // Words with tops 100.0 and 100.6 share a line and are ordered by their left edge; tops of
        // 100.0 and 112.0 are ordered by height alone.
        return a.yMin < b.yMin - 1 || (std::abs(a.yMin - b.yMin) <= 1 && a.xMin < b.xMin);
    });
    return words;
}

QString joined(const QList<PdfWord> &words)
{
    QStringList texts;
    for (const auto &w : sortedWords(words)) {
        texts << w.text;
    }
    return texts.join(u' ');
}

// Lets texts be compared wherever the lines happened to wrap.
QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(u"\\s+"_s));
    return text;
}

QStringList pdfLines(const QList<PdfWord> &words, int page)
{
    QList<PdfWord> onPage;
    for (const auto &w : words) {
        if (w.page == page) {
            onPage << w;
        }
    }
    onPage = sortedWords(onPage);
    QStringList lines;
    double top = -100;
    for (const auto &w : std::as_const(onPage)) {
        // Compared with the top of the line's first word, not of the previous word, so small
        // offsets cannot add up and merge two lines.
        if (std::abs(w.yMin - top) > 1 || lines.isEmpty()) {
            lines << w.text;
            top = w.yMin;
        } else {
            lines.last() += u' ' + w.text;
        }
    }
    return lines;
}

namespace {

// The number formats a spreadsheet knows by number.
QString builtInFormat(int id)
{
    static const QHash<int, QString> kFormats = {{0, u"General"_s},
                                                 {1, u"0"_s},
                                                 {2, u"0.00"_s},
                                                 {3, u"#,##0"_s},
                                                 {4, u"#,##0.00"_s},
                                                 {14, u"m/d/yyyy"_s},
                                                 {22, u"m/d/yyyy h:mm"_s},
                                                 {49, u"@"_s}};
    // An id outside the table comes back as its number, for example "#9", so a failed comparison
    // shows which format was used.
    return kFormats.value(id, u"#%1"_s.arg(id));
}

QString zipEntry(const QString &path, const QString &entry)
{
    return runTool(u"unzip"_s, {u"-p"_s, path, entry});
}

} // namespace

Sheet readSheet(const QString &path)
{
    QStringList strings;
    {
        QXmlStreamReader xml(zipEntry(path, u"xl/sharedStrings.xml"_s));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
                QString text;
                // One string may be stored as several runs, each with its own t element; their
                // texts are joined, so that each si adds exactly one entry and the indexes stay
                // right.
                while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"si")
                       && !xml.atEnd()) {
                    if (xml.isStartElement() && xml.name() == u"t") {
                        text += xml.readElementText();
                    }
                }
                strings << text;
            }
        }
    }
    QHash<int, QString> customFormats;
    QList<std::pair<QString, bool>> styles; // format code, wrap
    {
        QXmlStreamReader xml(zipEntry(path, u"xl/styles.xml"_s));
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // Custom formats stand before cellXfs in a styles part, so the map is complete by the
            // time the styles look them up.
            if (xml.isStartElement() && xml.name() == u"numFmt") {
                customFormats.insert(xml.attributes().value(u"numFmtId"_s).toInt(),
                                     xml.attributes().value(u"formatCode"_s).toString());
            } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
                // xf elements also occur under cellStyleXfs, but a cell's style number counts only
                // those in cellXfs. Taking in the others would shift every index.
                inCellXfs = true;
            } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
                inCellXfs = false;
            } else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
                const int id = xml.attributes().value(u"numFmtId"_s).toInt();
                // A custom format takes precedence over the built-in one of the same id. Wrapping
                // stays off unless an alignment element inside this xf turns it on.
                styles.append({customFormats.value(id, builtInFormat(id)), false});
            } else if (inCellXfs && xml.isStartElement() && xml.name() == u"alignment") {
                styles.last().second = xml.attributes().value(u"wrapText"_s) == u"1";
            }
        }
    }
    Sheet sheet;
    sheet.xml = zipEntry(path, u"xl/worksheets/sheet1.xml"_s);
    QXmlStreamReader xml(sheet.xml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"c") {
            continue;
        }
        const auto a = xml.attributes();
        const QString ref = a.value(u"r"_s).toString();
        SheetCell c;
        // A cell without a type attribute is a number by the file format's default.
        c.type = a.hasAttribute(u"t"_s) ? a.value(u"t"_s).toString() : u"n"_s;
        // A missing style number reads as 0, the first style; a number past the end of the list
        // falls back to General without wrapping.
        const auto style = styles.value(a.value(u"s"_s).toInt(), {u"General"_s, false});
        c.numberFormat = style.first;
        c.wrap = style.second;
        while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"c")
               && !xml.atEnd()) {
            if (xml.isStartElement() && xml.name() == u"v") {
                c.value = xml.readElementText();
            }
        }
        // For shared text the stored value is an index: "3" stands for the fourth string. An index
        // out of range gives an empty text.
        if (c.type == u"s") {
            c.value = strings.value(c.value.toInt());
        }
        sheet.cells.insert(ref, c);
    }
    return sheet;
}

} // namespace reporttest
