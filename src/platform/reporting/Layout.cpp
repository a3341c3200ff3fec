// Report layout: rows become lines of cells, lines become pages.
#include "platform/reporting/Layout.h"

#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Row.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Report.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kLineFactor = 1.45;

// Dates of the same type compared as they are: the general path below would
// write each as text, try it as a number and build a local date-time of it, on
// every one of a long list's comparisons.
std::optional<int> compareDates(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull() || a.typeId() != b.typeId()) {
        return std::nullopt;
    }
    if (a.typeId() == QMetaType::QDate) {
        const QDate &x = *static_cast<const QDate *>(a.constData());
        const QDate &y = *static_cast<const QDate *>(b.constData());
        if (x.isValid() && y.isValid()) {
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    } else if (a.typeId() == QMetaType::QDateTime) {
        const QDateTime &x = *static_cast<const QDateTime *>(a.constData());
        const QDateTime &y = *static_cast<const QDateTime *>(b.constData());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return std::nullopt;
}

// The common case of a long list: the next row has the same text, to the letter.
bool identicalText(const QVariant &a, const QVariant &b)
{
    return a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString && !a.isNull()
           && !b.isNull()
           && *static_cast<const QString *>(a.constData())
                  == *static_cast<const QString *>(b.constData());
}

// The answers that need no work beyond the values' types: the same text, or
// two dates of one type.
std::optional<int> compareAsIs(const QVariant &a, const QVariant &b)
{
    if (identicalText(a, b)) {
        return 0;
    }
    return compareDates(a, b);
}

// Whether a text may read as a finite number: one with any other character than
// blanks, digits, signs, points and exponents never does, and most texts of a
// report are told so without a full parse.
bool mayBeNumber(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.' || u == u'e'
              || u == u'E' || c.isSpace())) {
            return false;
        }
    }
    return true;
}

// A value to sort by, with what each comparison would otherwise work out again
// from it (its text, whether it counts as empty, its number): a sort of n rows
// compares each value about log n times.
struct SortValue
{
    QVariant value;
    QString text;
    bool empty = false;
    std::optional<double> number;

    explicit SortValue(const QVariant &v)
        : value(v)
        , text(v.toString())
        , empty(v.isNull() || (v.typeId() == QMetaType::QString && text.isEmpty()))
        , number(empty || !mayBeNumber(text) ? std::nullopt : db::parseNumber(text))
    {}
};

bool isDateType(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Empty values first, then numbers by value, dates by time, other values by
// their text without regard to case.
int compareSortValues(const SortValue &a, const SortValue &b)
{
    if (const auto c = compareAsIs(a.value, b.value)) {
        return *c;
    }
    if (a.empty || b.empty) {
        return a.empty == b.empty ? 0 : (a.empty ? -1 : 1);
    }
    if (a.number && b.number) {
        return *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
    }
    if (isDateType(a.value) && isDateType(b.value)) {
        const QDateTime x = db::Value(a.value).toDateTime();
        const QDateTime y = db::Value(b.value).toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return a.text.compare(b.text, Qt::CaseInsensitive);
}

int compareVariants(const QVariant &a, const QVariant &b)
{
    if (const auto c = compareAsIs(a, b)) {
        return *c;
    }
    return compareSortValues(SortValue(a), SortValue(b));
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    return sameGroupValue(a, b);
}

int fieldIndex(const db::Row &row, const QString &field, const QString &reportName)
{
    const int i = row.columns() ? row.columns()->indexOf(field) : -1;
    if (i < 0) {
        throw Error(u"The data of report %1 has no field \"%2\"."_s.arg(reportName, field));
    }
    return i;
}

struct ColumnPlace
{
    const ColumnDef *def = nullptr;
    double x = 0;
    double width = 0;
};

struct GroupState
{
    QVariant value;
    int count = 0;
    QHash<QString, double> sums;
    db::Row firstRow;
};

// A line of the body with what pagination needs to know about it: a group
// heading repeats at the top of each page that continues its group.
struct Flow
{
    Line line;
    int heading = -1;           // the level this heading opens; -1 for other lines
    int depth = 0;              // how many levels of headings are in force for this line
    std::optional<Line> repeat; // a heading's copy for the pages that continue it
};

class Layouter
{
public:
    Layouter(Report &report, double left, double width, const QDateTime &printTime)
        : m_report(report)
        , m_def(report.definition())
        , m_left(left)
        , m_width(width)
        , m_printTime(printTime)
    {
        m_lineHeight = m_def.fontSize * kLineFactor;
        double total = 0;
        for (const auto &c : m_def.columns) {
            total += c.widthMm * kPointsPerMm;
        }
        const double scale = total > width && total > 0 ? width / total : 1.0;
        double x = left;
        for (const auto &c : m_def.columns) {
            m_columns << ColumnPlace{&c, x, c.widthMm * kPointsPerMm * scale};
            x += c.widthMm * kPointsPerMm * scale;
        }
    }

    QList<Line> textLines(const QList<TextLine> &lines) const;
    std::optional<Line> columnHeader() const;
    QList<Flow> body(const db::Rows &rows, bool withOwnHeadings, int depth = 0);
    // The report's total label with {count} and {sum:X} filled in.
    QString totalLabel(int count, const QHash<QString, double> &sums) const;

private:
    using Lookup = std::function<std::optional<QString>(const QString &, const QString &)>;
    QString substitute(const QString &text, const Lookup &local, bool *allEmpty = nullptr) const;
    QString fieldText(const db::Row &row, const QString &field, const QString &pattern) const;
    const ColumnDef *columnOf(const QString &field) const;
    struct FontInfo
    {
        QFont font;
        QFontMetricsF metrics;
        // The widths of texts measured so far: a long report repeats its dates,
        // amounts and names many times.
        QHash<QString, double> advances;
        double advance(const QString &text)
        {
            const auto it = advances.constFind(text);
            if (it != advances.constEnd()) {
                return *it;
            }
            return *advances.insert(text, metrics.horizontalAdvance(text));
        }
    };
    FontInfo &fontInfo(double size, bool bold) const;
    Line newLine(double size, bool bold, double extra = 0) const;
    Cell textCell(
        const Line &line, double x, double width, const QString &text, Align align, bool cut) const;
    void finish(Line &line) const;
    // A row's detail line; places: where each column's field stands in the row.
    Line detailLine(const db::Row &row, const QList<int> &places) const;
    Line totalsLine(const QString &label,
                    const QStringList &sums,
                    const QHash<QString, double> &values) const;
    Line textLine(const QString &text, bool bold, double indent) const;
    QString sumText(const QString &field, double value) const;
    bool shownColumn(const ColumnPlace &c) const;
    void addCrossTab(QList<Flow> &out, const db::Rows &rows, int depth) const;
    QList<double> crossTabWidths(const QStringList &headings,
                                 const QList<QStringList> &table,
                                 const QStringList &totals) const;
    void
    addSubreports(QList<Flow> &out, SubreportDef::Place place, const db::Row *row, int depth) const;

    Report &m_report;
    const TemplateDef &m_def;
    double m_left;
    double m_width;
    QDateTime m_printTime;
    double m_lineHeight = 12;
    QList<ColumnPlace> m_columns;
    mutable QHash<int, std::shared_ptr<FontInfo>> m_fonts;
};

// A token gives its value; a text whose tokens all give nothing (a date range
// without dates) is empty as a whole, so no lone separator is printed.
QString Layouter::substitute(const QString &text, const Lookup &local, bool *allEmpty) const
{
    QString out;
    int tokens = 0;
    int emptyTokens = 0;
    int i = 0;
    while (i < text.size()) {
        const int open = int(text.indexOf(u'{', i));
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        const int close = int(text.indexOf(u'}', open));
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const QString token = text.mid(open + 1, close - open - 1);
        const QString name = token.section(u'|', 0, 0).trimmed();
        const QString pattern = token.section(u'|', 1);
        std::optional<QString> value = local ? local(name, pattern) : std::nullopt;
        if (!value) {
            const QString lower = name.toLower();
            if (lower == u"page" || lower == u"pages") {
                value = u'{' + lower + u'}';
            } else if (lower == u"title") {
                value = m_report.title();
            } else if (lower == u"comments") {
                value = m_report.comments();
            } else if (lower == u"user") {
                value = m_report.user();
            } else if (lower == u"printtime") {
                value
                    = m_printTime.toString(pattern.isEmpty() ? u"MM/dd/yyyy hh:mm AP"_s : pattern);
            } else if (lower.startsWith(u"param:"_s)) {
                const QVariant v = m_report.paramValue(name.mid(6));
                value = !pattern.isEmpty() && readDateTime(v)
                                && (v.typeId() == QMetaType::QDate
                                    || v.typeId() == QMetaType::QDateTime)
                            ? readDateTime(v)->toString(pattern)
                            : formatValue(v, {});
            } else {
                value = u'{' + token + u'}';
            }
        }
        ++tokens;
        emptyTokens += value->trimmed().isEmpty() ? 1 : 0;
        out += *value;
        i = close + 1;
    }
    const bool nothing = tokens > 0 && emptyTokens == tokens;
    if (allEmpty) {
        *allEmpty = nothing;
    }
    return nothing ? QString() : out;
}

const ColumnDef *Layouter::columnOf(const QString &field) const
{
    for (const auto &c : m_columns) {
        if (c.def->field.compare(field, Qt::CaseInsensitive) == 0) {
            return c.def;
        }
    }
    return nullptr;
}

QString Layouter::fieldText(const db::Row &row, const QString &field, const QString &pattern) const
{
    const QVariant v = row.values().value(fieldIndex(row, field, m_def.name));
    if (!pattern.isEmpty()) {
        const auto dt = readDateTime(v);
        if (dt) {
            return dt->toString(pattern);
        }
    }
    const ColumnDef *c = columnOf(field);
    return formatValue(v, c ? c->format : ValueFormat{});
}

QString Layouter::sumText(const QString &field, double value) const
{
    const ColumnDef *c = columnOf(field);
    ValueFormat f;
    f.kind = ValueFormat::Kind::Number;
    f.decimals = 2;
    if (c && c->format.kind == ValueFormat::Kind::Number) {
        f = c->format;
    }
    return formatValue(value, f);
}

Layouter::FontInfo &Layouter::fontInfo(double size, bool bold) const
{
    const int key = int(size * 20) * 2 + (bold ? 1 : 0);
    auto &info = m_fonts[key];
    if (!info) {
        const QFont font = reportFont(size, bold);
        info = std::make_shared<FontInfo>(FontInfo{font, QFontMetricsF(font), {}});
    }
    return *info;
}

// A row of one line's height (plus extra); cells are added, then finish()
// gives it the height its tallest cell needs.
Line Layouter::newLine(double size, bool bold, double extra) const
{
    const QFontMetricsF &fm = fontInfo(size, bold).metrics;
    Line l;
    l.fontSize = size;
    l.bold = bold;
    l.slot = size * kLineFactor + extra;
    l.textTop = (l.slot - fm.height()) / 2;
    l.spacing = fm.lineSpacing();
    l.height = l.slot;
    return l;
}

Cell Layouter::textCell(
    const Line &line, double x, double width, const QString &text, Align align, bool cut) const
{
    Cell c;
    c.x = x;
    c.width = width;
    c.align = align;
    c.cut = cut;
    FontInfo &f = fontInfo(line.fontSize, line.bold);
    const double room = std::max(1.0, width - 2 * kCellPadding);
    if (cut || text.isEmpty() || (!text.contains(u'\n') && f.advance(text) <= room)) {
        c.lines << text;
    } else {
        c.lines = wrapText(text, f.font, room);
    }
    return c;
}

void Layouter::finish(Line &line) const
{
    line.height = line.contentHeight() + line.after;
}

QList<Line> Layouter::textLines(const QList<TextLine> &lines) const
{
    QList<Line> out;
    for (const auto &t : lines) {
        bool allEmpty = false;
        const QString text = substitute(t.text, {}, &allEmpty);
        if (allEmpty) {
            continue;
        }
        Line l = newLine(t.size > 0 ? t.size : m_def.fontSize, t.bold);
        l.cells << textCell(l, m_left, m_width, text, t.align, t.cut);
        finish(l);
        out << l;
    }
    return out;
}

// In a summary the detail columns carry nothing; only the summed ones keep
// their headings.
bool Layouter::shownColumn(const ColumnPlace &c) const
{
    if (!m_def.summaryOnly) {
        return true;
    }
    for (const auto &g : m_def.groups) {
        if (g.sums.contains(c.def->field, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return m_def.total && m_def.total->sums.contains(c.def->field, Qt::CaseInsensitive);
}

std::optional<Line> Layouter::columnHeader() const
{
    if (m_columns.isEmpty()) {
        return std::nullopt;
    }
    Line l = newLine(m_def.fontSize, true, 2);
    l.ruleAbove = true;
    l.ruleBelow = true;
    for (const auto &c : m_columns) {
        if (shownColumn(c)) {
            l.cells << textCell(l, c.x, c.width, c.def->title, c.def->align, c.def->cut);
        }
    }
    finish(l);
    return l;
}

Line Layouter::textLine(const QString &text, bool bold, double indent) const
{
    Line l = newLine(m_def.fontSize, bold);
    l.cells << textCell(l, m_left + indent, m_width - indent, text, Align::Left, false);
    finish(l);
    return l;
}

// Single spacing, as word processors set it: 1.15 times the size of the line's
// type (the line height that Arial and Times New Roman themselves give).
constexpr double kSingleSpacing = 1.15;

// Paragraphs at single spacing get it from their type size, not from the
// font that stands in for the one they name: a stand-in's own ascent and
// descent may be half as large again (Nimbus Sans for Arial), which set the
// result with loose leading. Paragraphs with pictures keep their own heights.
void setSingleSpacing(QTextDocument &doc)
{
    const double defaultSize = doc.defaultFont().pointSizeF();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat format = b.blockFormat();
        if (format.lineHeightType() != QTextBlockFormat::SingleHeight) {
            continue;
        }
        double size = 0;
        bool picture = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            picture = picture || f.isImageFormat();
            size = std::max(
                size, f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultSize);
        }
        if (picture) {
            continue;
        }
        if (size <= 0) {
            const QTextCharFormat mark = b.charFormat();
            size
                = mark.hasProperty(QTextFormat::FontPointSize) ? mark.fontPointSize() : defaultSize;
        }
        format.setLineHeight(size * kSingleSpacing * documentUnitsPerPoint(),
                             QTextBlockFormat::FixedHeight);
        QTextCursor(b).setBlockFormat(format);
    }
}

// A rich-text cell: the document laid out at the cell's width in points, one
// entry of lines for each of its lines (a table row's cells share one), with
// where that line stands.
Cell richCell(double x, double width, const QString &text)
{
    Cell c;
    c.x = x;
    c.width = width;
    auto doc = std::make_shared<richtext::Document>();
    richtext::applyDocumentDefaults(*doc);
    if (richtext::looksLikeRtf(text)) {
        richtext::readRtf(text, *doc);
    } else {
        doc->setPlainText(text);
    }
    // Laid out in points: a device of 72 dots to the inch.
    static QImage pointDevice = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    doc->setDocumentMargin(0);
    setSingleSpacing(*doc);
    doc->documentLayout()->setPaintDevice(&pointDevice);
    doc->setTextWidth(std::max(1.0, width - 2 * kCellPadding));
    doc->documentLayout()->documentSize();
    // The table of the body that the last entry belongs to (none for a line of
    // a paragraph of the body).
    const QTextFrame *lastTable = nullptr;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        const QRectF box = doc->documentLayout()->blockBoundingRect(b);
        const QTextFrame *table = QTextCursor(b).currentFrame();
        while (table != nullptr && table->parentFrame() != doc->rootFrame()) {
            table = table->parentFrame();
        }
        for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = box.top() + line.y();
            // A line takes the room to the next, as the document sets it.
            const double height = richLineHeight(b, line);
            if (table != nullptr && table == lastTable
                && top < c.richTops.last() + c.richHeights.last() - 0.5) {
                // A further line of a table row already taken: the row is one entry.
                c.richHeights.last()
                    = std::max(c.richHeights.last(), top + height - c.richTops.last());
                continue;
            }
            lastTable = table;
            c.lines << b.text().mid(line.textStart(), line.textLength());
            c.richTops << top;
            c.richHeights << height;
        }
    }
    if (c.lines.isEmpty()) {
        c.lines << QString();
        c.richTops << 0;
        c.richHeights << 0;
    }
    c.rich = std::move(doc);
    return c;
}

Line Layouter::detailLine(const db::Row &row, const QList<int> &places) const
{
    Line l = newLine(m_def.fontSize, false);
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const ColumnPlace &c = m_columns[i];
        const int idx = places[i];
        if (c.def->richText) {
            l.cells << richCell(c.x, c.width, db::Value(row.values().value(idx)).toText());
        } else if (c.def->picture) {
            Cell cell;
            cell.x = c.x;
            cell.width = c.width;
            cell.align = c.def->align;
            cell.image = QImage::fromData(db::Value(row.values().value(idx)).toBytes());
            cell.imageHeight = c.def->pictureHeightMm * kPointsPerMm;
            l.cells << cell;
        } else {
            l.cells << textCell(l,
                                c.x,
                                c.width,
                                formatValue(row.values().value(idx), c.def->format),
                                c.def->align,
                                c.def->cut);
        }
    }
    l.after = m_def.rows.spacingMm * kPointsPerMm;
    l.rowRule = m_def.rows.rule;
    finish(l);
    return l;
}

Line Layouter::totalsLine(const QString &label,
                          const QStringList &sums,
                          const QHash<QString, double> &values) const
{
    Line l = newLine(m_def.fontSize, true, 2);
    l.ruleAbove = true;
    double labelEnd = m_left + m_width;
    for (const auto &c : m_columns) {
        if (sums.contains(c.def->field, Qt::CaseInsensitive)) {
            labelEnd = std::min(labelEnd, c.x);
            l.cells << textCell(l,
                                c.x,
                                c.width,
                                sumText(c.def->field, values.value(c.def->field.toLower())),
                                c.def->align,
                                false);
        }
    }
    l.cells.prepend(
        textCell(l, m_left, std::max(labelEnd - m_left, 40.0), label, Align::Left, false));
    finish(l);
    return l;
}

QString Layouter::totalLabel(int count, const QHash<QString, double> &sums) const
{
    const Lookup lookup = [&](const QString &name, const QString &) -> std::optional<QString> {
        const QString lower = name.toLower();
        if (lower == u"count") {
            return QString::number(count);
        }
        if (lower.startsWith(u"sum:"_s)) {
            return sumText(name.mid(4), sums.value(lower.mid(4)));
        }
        return std::nullopt;
    };
    return substitute(m_def.total ? m_def.total->label : QString(), lookup);
}

// depth: the heading levels already in force around this body (a subreport
// under a detail row sits inside its parent's groups).
QList<Flow> Layouter::body(const db::Rows &rows, bool withOwnHeadings, int depth)
{
    QList<Flow> out;
    auto plain = [&out](const Line &l, int d) { out << Flow{l, -1, d, std::nullopt}; };
    if (withOwnHeadings) {
        // A subreport's headings stand with its first row, never alone at the foot of a page.
        for (Line l : textLines(m_def.pageHeader)) {
            l.keepWithNext = true;
            plain(l, depth);
        }
        if (auto h = columnHeader()) {
            h->keepWithNext = true;
            plain(*h, depth);
        }
    }
    addSubreports(out, SubreportDef::Place::Before, nullptr, depth);

    const int levels = int(m_def.groups.size());
    // A subreport's own groups are not repeated over pages: only the outer
    // report's headings are.
    const bool repeatHeadings = !withOwnHeadings;
    QList<GroupState> groups(levels);
    GroupState total;
    auto groupLookup = [this](const GroupState &g, const GroupDef &def) -> Lookup {
        return [this, &g, &def](const QString &name,
                                const QString &pattern) -> std::optional<QString> {
            const QString lower = name.toLower();
            if (lower == u"value") {
                return fieldText(g.firstRow, def.field, pattern);
            }
            if (lower == u"count") {
                return QString::number(g.count);
            }
            if (lower.startsWith(u"sum:"_s)) {
                return sumText(name.mid(4), g.sums.value(lower.mid(4)));
            }
            if (lower.startsWith(u"field:"_s)) {
                return fieldText(g.firstRow, name.mid(6), pattern);
            }
            return std::nullopt;
        };
    };
    auto closeGroups = [&](int from) {
        for (int k = levels - 1; k >= from; --k) {
            const GroupDef &def = m_def.groups[k];
            if (def.footer.isEmpty() && def.sums.isEmpty()) {
                continue;
            }
            const QString label
                = substitute(def.footer.isEmpty() ? u"Total {value} ({count})"_s : def.footer,
                             groupLookup(groups[k], def));
            Line f = totalsLine(label, def.sums, groups[k].sums);
            // In a summary the footers are its rows: the rule stays with the heading.
            f.ruleAbove = !m_def.summaryOnly;
            plain(f, repeatHeadings ? k + 1 : depth);
        }
    };
    QStringList summed;
    for (const auto &g : m_def.groups) {
        summed << g.sums;
    }
    if (m_def.total) {
        summed << m_def.total->sums;
    }
    summed.removeDuplicates();
    QStringList summedKeys;
    for (const auto &field : std::as_const(summed)) {
        summedKeys << field.toLower();
    }
    // A report without columns (a cross-tab alone) has no detail lines to show.
    const bool details = !m_def.summaryOnly && !m_columns.isEmpty();

    // Where the fields read for every row stand in it: found again only when
    // a row has other columns than the row before (the rows of one query share
    // theirs).
    const db::Columns *placesOf = nullptr;
    QList<int> groupPlaces;
    QList<int> summedPlaces;
    QList<int> detailPlaces;
    const auto findPlaces = [&](const db::Row &row) {
        if (placesOf != nullptr && row.columns() == placesOf) {
            return;
        }
        groupPlaces.clear();
        summedPlaces.clear();
        detailPlaces.clear();
        for (const auto &g : m_def.groups) {
            groupPlaces << fieldIndex(row, g.field, m_def.name);
        }
        for (const auto &field : std::as_const(summed)) {
            summedPlaces << fieldIndex(row, field, m_def.name);
        }
        for (const auto &c : std::as_const(m_columns)) {
            detailPlaces << (details ? fieldIndex(row, c.def->field, m_def.name) : -1);
        }
        placesOf = row.columns();
    };

    for (int r = 0; r < rows.size(); ++r) {
        const db::Row &row = rows[r];
        findPlaces(row);
        int changed = levels;
        for (int k = 0; k < levels; ++k) {
            const QVariant v = row.values().value(groupPlaces[k]);
            if (r == 0 || !sameValue(v, groups[k].value)) {
                changed = k;
                break;
            }
        }
        if (r > 0) {
            closeGroups(changed);
        }
        for (int k = (r == 0 ? 0 : changed); k < levels; ++k) {
            const GroupDef &def = m_def.groups[k];
            groups[k] = GroupState{row.values().value(groupPlaces[k]), 0, {}, row};
            if (m_def.summaryOnly && k == levels - 1) {
                continue;
            }
            const QString text = substitute(def.header, groupLookup(groups[k], def));
            Line h = textLine(text, true, 8.0 * k);
            h.keepWithNext = true;
            h.pageBreakBefore = def.newPage && r > 0;
            if (repeatHeadings) {
                out << Flow{h, k, k, textLine(text + u" (continued)"_s, true, 8.0 * k)};
            } else {
                plain(h, depth);
            }
        }
        for (qsizetype j = 0; j < summedKeys.size(); ++j) {
            const double v = db::Value(row.values().value(summedPlaces[j])).toDouble();
            for (auto &g : groups) {
                g.sums[summedKeys[j]] += v;
            }
            total.sums[summedKeys[j]] += v;
        }
        for (auto &g : groups) {
            ++g.count;
        }
        ++total.count;
        if (details) {
            plain(detailLine(row, detailPlaces), repeatHeadings ? levels : depth);
            addSubreports(out, SubreportDef::Place::Row, &row, repeatHeadings ? levels : depth);
        }
    }
    if (!rows.isEmpty()) {
        closeGroups(0);
    }
    if (m_def.total) {
        Line t = totalsLine(totalLabel(total.count, total.sums), m_def.total->sums, total.sums);
        t.ruleBelow = true;
        plain(t, depth);
    }
    addCrossTab(out, rows, depth);
    addSubreports(out, SubreportDef::Place::After, nullptr, depth);
    return out;
}

// The cross-tab is laid out from its cells alone: its heading repeats on every
// page it runs over, headings and row labels wrap, and a cell without rows is
// empty unless the template asks for zeros.
void Layouter::addCrossTab(QList<Flow> &out, const db::Rows &rows, int depth) const
{
    if (!m_def.crosstab) {
        return;
    }
    const CrossTabDef &ct = *m_def.crosstab;
    QList<QVariant> rowKeys;
    QList<QVariant> colKeys;
    QMap<std::pair<int, int>, double> cells;
    auto indexIn = [](QList<QVariant> &keys, const QVariant &v) {
        for (int i = 0; i < keys.size(); ++i) {
            if (sameValue(keys[i], v)) {
                return i;
            }
        }
        keys << v;
        return int(keys.size()) - 1;
    };
    for (const auto &row : rows) {
        const int ri
            = indexIn(rowKeys, row.values().value(fieldIndex(row, ct.rowField, m_def.name)));
        const int ci
            = indexIn(colKeys, row.values().value(fieldIndex(row, ct.columnField, m_def.name)));
        const double v
            = ct.count ? 1.0
                       : db::Value(row.values().value(fieldIndex(row, ct.valueField, m_def.name)))
                             .toDouble();
        cells[{ri, ci}] += v;
    }
    QList<int> rowOrder(rowKeys.size());
    QList<int> colOrder(colKeys.size());
    std::iota(rowOrder.begin(), rowOrder.end(), 0);
    std::iota(colOrder.begin(), colOrder.end(), 0);
    std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](int a, int b) {
        return compareVariants(rowKeys[a], rowKeys[b]) < 0;
    });
    std::stable_sort(colOrder.begin(), colOrder.end(), [&](int a, int b) {
        return compareVariants(colKeys[a], colKeys[b]) < 0;
    });

    ValueFormat valueFormat = ct.format;
    if (ct.count && valueFormat.kind == ValueFormat::Kind::Plain) {
        valueFormat.kind = ValueFormat::Kind::Number;
    }
    // The texts first: the table's columns are as wide as its texts need.
    QStringList headings{ct.rowTitle};
    for (const int ci : std::as_const(colOrder)) {
        headings << formatValue(colKeys[ci], ct.columnFormat);
    }
    if (ct.totals) {
        headings << u"Total"_s;
    }
    QList<QStringList> table; // the rows, label first
    QList<double> columnTotals(colOrder.size(), 0.0);
    double grand = 0;
    for (const int ri : std::as_const(rowOrder)) {
        QStringList texts{formatValue(rowKeys[ri], {})};
        double rowTotal = 0;
        for (int i = 0; i < colOrder.size(); ++i) {
            const auto found = cells.constFind({ri, colOrder[i]});
            const bool empty = found == cells.constEnd();
            const double v = empty ? 0.0 : *found;
            rowTotal += v;
            columnTotals[i] += v;
            texts << (empty && !ct.zeros ? QString() : formatValue(v, valueFormat));
        }
        grand += rowTotal;
        if (ct.totals) {
            texts << formatValue(rowTotal, valueFormat);
        }
        table << texts;
    }
    QStringList totals{u"Total"_s};
    for (const double t : std::as_const(columnTotals)) {
        totals << formatValue(t, valueFormat);
    }
    totals << formatValue(grand, valueFormat);

    const QList<double> widths
        = crossTabWidths(headings, table, ct.totals ? totals : QStringList());
    QList<double> xs{m_left};
    for (const double w : widths) {
        xs << xs.last() + w;
    }
    auto addRow = [&](Line &l, const QStringList &texts) {
        for (int k = 0; k < texts.size(); ++k) {
            l.cells << textCell(
                l, xs[k], widths[k], texts[k], k == 0 ? Align::Left : Align::Right, false);
        }
        finish(l);
    };
    Line head = newLine(m_def.fontSize, true, 1);
    head.ruleAbove = true;
    head.ruleBelow = true;
    head.keepWithNext = true;
    addRow(head, headings);
    out << Flow{textLine(QString(), false, 0), -1, depth, std::nullopt};
    out << Flow{head, depth, depth, head};
    for (const auto &texts : std::as_const(table)) {
        Line l = newLine(m_def.fontSize, false, 1);
        addRow(l, texts);
        out << Flow{l, -1, depth + 1, std::nullopt};
    }
    if (ct.totals) {
        Line t = newLine(m_def.fontSize, true, 1);
        t.ruleAbove = true;
        addRow(t, totals);
        out << Flow{t, -1, depth + 1, std::nullopt};
    }
}

// The widths of a cross-tab's columns (the row labels first): each as the
// template asks, but never narrower than its widest heading word or figure,
// so that headings break only between words and figures keep a gap. Where
// the page is too narrow for that, the columns give up their room above
// that least first; only then are they narrowed together.
QList<double> Layouter::crossTabWidths(const QStringList &headings,
                                       const QList<QStringList> &table,
                                       const QStringList &totals) const
{
    const CrossTabDef &ct = *m_def.crosstab;
    const QFontMetricsF &bold = fontInfo(m_def.fontSize, true).metrics;
    const QFontMetricsF &plainFont = fontInfo(m_def.fontSize, false).metrics;
    const auto widestWord = [](const QFontMetricsF &fm, const QString &text) {
        double w = 0;
        for (const auto &word : text.split(u' ', Qt::SkipEmptyParts)) {
            w = std::max(w, fm.horizontalAdvance(word));
        }
        return w;
    };
    QList<double> least;
    QList<double> widths;
    for (int k = 0; k < headings.size(); ++k) {
        double w = widestWord(bold, headings[k]);
        for (const auto &row : table) {
            // a row label may wrap between its words; a figure stands on one line
            w = std::max(w,
                         k == 0 ? widestWord(plainFont, row.value(k))
                                : plainFont.horizontalAdvance(row.value(k)));
        }
        if (k < totals.size()) {
            w = std::max(w,
                         k == 0 ? widestWord(bold, totals[k]) : bold.horizontalAdvance(totals[k]));
        }
        least << w + 2 * kCellPadding + 2;
        widths << std::max(least.last(), (k == 0 ? ct.rowWidthMm : ct.cellWidthMm) * kPointsPerMm);
    }
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (total <= m_width) {
        return widths;
    }
    const double leastTotal = std::accumulate(least.begin(), least.end(), 0.0);
    for (int k = 0; k < widths.size(); ++k) {
        widths[k] = leastTotal >= m_width ? least[k] * m_width / leastTotal
                                          : least[k]
                                                + (widths[k] - least[k]) * (m_width - leastTotal)
                                                      / (total - leastTotal);
    }
    return widths;
}

void Layouter::addSubreports(QList<Flow> &out,
                             SubreportDef::Place place,
                             const db::Row *row,
                             int depth) const
{
    for (const auto &s : m_def.subreports) {
        if (s.place != place) {
            continue;
        }
        Report &sub = m_report.openSubreport(s.name);
        const QList<ParameterField> saved = sub.parameterFields();
        for (const auto &[target, source] : s.links) {
            ParameterField &field = sub.parameterField(target);
            if (field.hasCurrentValue()) {
                continue; // a value the caller gave wins over the link
            }
            if (source.startsWith(u"param:"_s)) {
                const QVariant v = m_report.paramValue(source.mid(6));
                if (!v.isNull()) {
                    field.addCurrentValue(v);
                }
            } else if (row) {
                const QVariant v = row->values().value(fieldIndex(*row, source.mid(6), m_def.name));
                if (!v.isNull()) {
                    field.addCurrentValue(v);
                }
            }
        }
        const db::Rows subRows = sortedRows(sub, sub.fetchRowsUnsorted());
        // A subreport whose data came back empty prints nothing, not even its
        // headings. One with no data of its own (neither query nor provider) is
        // a fixed block and prints its headings.
        const bool hasData = !s.def->query.trimmed().isEmpty() || !s.def->provider.isEmpty();
        if (!subRows.isEmpty() || !hasData) {
            Layouter inner(sub, m_left, m_width, m_printTime);
            out << inner.body(subRows, true, depth);
        }
        sub.parameterFields() = saved;
    }
}

// Where a row is broken at the foot of a page: how many text lines of each
// cell stay above the break, and how many text lines stand on either side.
struct Split
{
    QList<int> kept;
    int above = 0; // the most lines a cell keeps
    int below = 0; // the most lines a cell takes over
};

// The break lowest in the room that cuts no text line of any cell: each cell
// keeps the lines whose bottom is above it. Nothing is kept when a picture of
// the row, or no line at all, fits.
Split splitRow(const Line &l, double room)
{
    Split s;
    double at = 0;
    bool picture = false;
    for (const auto &c : l.cells) {
        picture = picture || c.imageHeight > room;
        for (int k = 1; k <= c.lines.size(); ++k) {
            const double e = l.extent(c, k);
            if (e > room) {
                break;
            }
            at = std::max(at, e);
        }
    }
    for (const auto &c : l.cells) {
        int k = 0;
        while (!picture && k < c.lines.size() && l.extent(c, k + 1) <= at) {
            ++k;
        }
        s.kept << k;
        s.above = std::max(s.above, k);
        s.below = std::max(s.below, int(c.lines.size()) - k);
    }
    return s;
}

// The lines a split keeps, ending a page.
Line headOf(const Line &l, const Split &s)
{
    Line h = l;
    for (int i = 0; i < h.cells.size(); ++i) {
        Cell &c = h.cells[i];
        c.lines = c.lines.mid(0, s.kept[i]);
        c.richTops = c.richTops.mid(0, s.kept[i]);
        c.richHeights = c.richHeights.mid(0, s.kept[i]);
    }
    h.after = 0;
    h.rowRule = false;
    h.ruleBelow = false;
    h.height = h.contentHeight();
    return h;
}

// The lines a split leaves, going on on the next page.
Line tailOf(const Line &l, const Split &s)
{
    Line t = l;
    for (int i = 0; i < t.cells.size(); ++i) {
        Cell &c = t.cells[i];
        c.lines = c.lines.mid(s.kept[i]);
        c.richTops = c.richTops.mid(s.kept[i]);
        c.richHeights = c.richHeights.mid(s.kept[i]);
        c.image = QImage();
        c.imageHeight = 0;
    }
    t.ruleAbove = false;
    t.pageBreakBefore = false;
    t.height = t.contentHeight() + t.after;
    return t;
}

// The least of a row that may end a page: the whole of a short row, the first
// two lines (and its picture) of a longer one.
double leastPart(const Line &l)
{
    if (l.textLineCount() <= 3) {
        return l.height;
    }
    double h = l.slot;
    for (const auto &c : l.cells) {
        h = std::max({h, l.extent(c, 2), c.imageHeight});
    }
    return h;
}

// Puts the body's lines on pages between top and bottom. A row taller than the
// room left goes on over as many pages as it needs, line by line, keeping at
// least two of its lines on each side of a break when it could fit a page
// whole; each page that continues a group starts with its headings again.
class Paginator
{
public:
    Paginator(Document &doc, double top, double bottom)
        : m_doc(doc)
        , m_top(top)
        , m_bottom(bottom)
    {
        startPage(0);
    }

    void place(const QList<Flow> &body)
    {
        for (int i = 0; i < body.size(); ++i) {
            const Flow &f = body[i];
            const int keep = f.heading >= 0 ? f.heading : f.depth;
            Line l = f.line;
            if (m_placed > 0 && l.pageBreakBefore) {
                startPage(keep);
            }
            // A heading takes with it the headings under it and the start of its first row.
            double next = 0;
            for (int j = i; body[j].line.keepWithNext && j + 1 < body.size(); ++j) {
                const Line &n = body[j + 1].line;
                next += n.keepWithNext ? n.height : leastPart(n);
            }
            for (;;) {
                const double room = m_bottom - m_y;
                if (l.height + next <= room) {
                    break;
                }
                const Split s = l.keepWithNext ? Split{} : splitRow(l, room);
                const bool fitsAPage = l.height + next <= m_bottom - m_top - repeatHeight(keep);
                const bool split = s.above >= 1 && s.below >= 1
                                   && (!fitsAPage || (s.above >= 2 && s.below >= 2));
                if (split) {
                    put(headOf(l, s));
                    l = tailOf(l, s);
                    startPage(keep);
                    continue;
                }
                if (m_placed == 0) {
                    break; // too tall for any page and cannot be split: it is cut at the bottom
                }
                startPage(keep);
            }
            put(l);
            if (f.heading >= 0) {
                m_active.resize(f.heading);
                m_active << &f;
            }
        }
    }

private:
    double repeatHeight(int levels) const
    {
        double h = 0;
        for (int k = 0; k < std::min(levels, int(m_active.size())); ++k) {
            if (m_active[k] && m_active[k]->repeat) {
                h += m_active[k]->repeat->height;
            }
        }
        return h;
    }

    void startPage(int levels)
    {
        if (m_doc.pages.isEmpty() || !m_doc.pages.last().isEmpty()) {
            m_doc.pages.append(QList<PlacedLine>());
        }
        m_y = m_top;
        m_placed = 0;
        for (int k = 0; k < std::min(levels, int(m_active.size())); ++k) {
            if (m_active[k] && m_active[k]->repeat) {
                m_doc.pages.last().append(PlacedLine{m_y, *m_active[k]->repeat});
                m_y += m_active[k]->repeat->height;
            }
        }
    }

    void put(const Line &l)
    {
        m_doc.pages.last().append(PlacedLine{m_y, l});
        m_y += l.height;
        ++m_placed;
    }

    Document &m_doc;
    double m_top;
    double m_bottom;
    double m_y = 0;
    int m_placed = 0; // lines of the body on this page, repeated headings aside
    QList<const Flow *> m_active;
};

QDateTime printTimeOf(Report &report)
{
    try {
        return report.connection().serverDateTime();
    } catch (const std::exception &e) {
        // A report whose database cannot tell the time still prints.
        qWarning("The print time is the workstation's: %s", e.what());
        return QDateTime::currentDateTime();
    }
}

} // namespace

bool sameGroupValue(const QVariant &a, const QVariant &b)
{
    if (identicalText(a, b)) {
        return true;
    }
    if (const auto c = compareDates(a, b)) {
        if (*c != 0) {
            return false;
        }
        if (a.typeId() == QMetaType::QDate) {
            return true;
        }
    }
    return compareVariants(a, b) == 0 && db::upperText(a.toString()) == db::upperText(b.toString());
}

db::Rows sortedRows(const Report &report, db::Rows rows)
{
    const TemplateDef &def = report.definition();
    QList<SortKey> keys;
    for (const auto &g : def.groups) {
        keys << SortKey{g.field, false};
    }
    if (!def.sortChoices.isEmpty()) {
        const QString chosen = report.paramValue(def.sortParam).toString().trimmed();
        const SortChoice *choice = chosen.isEmpty() ? &def.sortChoices.first() : nullptr;
        QStringList offered;
        for (const auto &c : def.sortChoices) {
            offered << c.key;
            if (!choice && c.key.compare(chosen, Qt::CaseInsensitive) == 0) {
                choice = &c;
            }
        }
        if (!choice) {
            throw Error(u"\"%1\" is not a sort order of report %2; choose one of: %3."_s.arg(
                chosen, def.name, offered.join(u", "_s)));
        }
        keys << choice->keys;
    }
    if (keys.isEmpty() || rows.isEmpty()) {
        return rows;
    }
    QList<std::pair<int, bool>> idx;
    for (const auto &k : std::as_const(keys)) {
        idx << std::make_pair(fieldIndex(rows.first(), k.field, def.name), k.descending);
    }
    // Each row's sort values made once, the rows put in order by their positions.
    std::vector<std::vector<SortValue>> values(std::size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        values[std::size_t(r)].reserve(std::size_t(idx.size()));
        for (const auto &[i, desc] : std::as_const(idx)) {
            values[std::size_t(r)].emplace_back(rows[r].values().value(i));
        }
    }
    const auto before = [&](qsizetype a, qsizetype b) {
        const auto &x = values[std::size_t(a)];
        const auto &y = values[std::size_t(b)];
        for (std::size_t k = 0; k < x.size(); ++k) {
            const int c = compareSortValues(x[k], y[k]);
            if (c != 0) {
                return idx[qsizetype(k)].second ? c > 0 : c < 0;
            }
        }
        return false;
    };
    std::vector<qsizetype> order(std::size_t(rows.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Queries mostly return their rows in report order already: one pass tells.
    if (std::is_sorted(order.cbegin(), order.cend(), before)) {
        return rows;
    }
    std::stable_sort(order.begin(), order.end(), before);
    db::Rows sorted;
    sorted.reserve(rows.size());
    for (const qsizetype r : order) {
        sorted << std::move(rows[r]);
    }
    return sorted;
}

std::optional<ReportTotal> reportTotal(Report &report, const db::Rows &rows)
{
    const TemplateDef &def = report.definition();
    if (!def.total) {
        return std::nullopt;
    }
    QHash<QString, double> sums;
    ReportTotal out;
    for (const auto &field : def.total->sums) {
        double sum = 0;
        for (const auto &row : rows) {
            sum += db::Value(row.values().value(fieldIndex(row, field, def.name))).toDouble();
        }
        sums[field.toLower()] = sum;
        out.sums << std::make_pair(field, sum);
    }
    out.label = Layouter(report, 0, 1, printTimeOf(report)).totalLabel(int(rows.size()), sums);
    return out;
}

std::shared_ptr<const Document> layoutReport(Report &report, const db::Rows &rows)
{
    const TemplateDef &def = report.definition();
    auto doc = std::make_shared<Document>();
    const double margin = def.marginMm * kPointsPerMm;
    doc->pageLayout = QPageLayout(QPageSize(def.paper),
                                  def.orientation,
                                  QMarginsF(margin, margin, margin, margin),
                                  QPageLayout::Point);
    doc->title = def.title.isEmpty() ? QFileInfo(def.name).completeBaseName() : def.title;
    const double width = doc->pageWidth() - 2 * margin;
    Layouter layouter(report, margin, width, printTimeOf(report));
    doc->pageHeader = layouter.textLines(def.pageHeader);
    doc->pageFooter = layouter.textLines(def.pageFooter);
    doc->columnHeader = layouter.columnHeader();
    const QList<Flow> body = layouter.body(rows, false);

    double top = margin;
    for (const auto &l : std::as_const(doc->pageHeader)) {
        top += l.height;
    }
    if (doc->columnHeader) {
        top += doc->columnHeader->height;
    }
    top += 2;
    double bottom = doc->pageHeight() - margin - 2;
    for (const auto &l : std::as_const(doc->pageFooter)) {
        bottom -= l.height;
    }
    Paginator(*doc, top, bottom).place(body);
    return doc;
}

} // namespace reporting
