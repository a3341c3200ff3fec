// Report layout: rows become lines of cells, lines become pages.
#include "platform/reporting/Layout.h"

#include "platform/db/Connection.h"
#include "platform/db/Row.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Report.h"

#include <QFontMetricsF>
#include <QMap>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kLineFactor = 1.45;

int compareVariants(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bn = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (an || bn) {
        return an == bn ? 0 : (an ? -1 : 1);
    }
    const auto da = db::parseNumber(a.toString());
    const auto dbl = db::parseNumber(b.toString());
    if (da && dbl) {
        return *da < *dbl ? -1 : (*dbl < *da ? 1 : 0);
    }
    if ((a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime)
        && (b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime)) {
        const QDateTime x = db::Value(a).toDateTime();
        const QDateTime y = db::Value(b).toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    return compareVariants(a, b) == 0 && a.toString() == b.toString();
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
    QList<Line> body(const db::Rows &rows, bool withOwnHeadings);

private:
    using Lookup = std::function<std::optional<QString>(const QString &, const QString &)>;
    QString substitute(const QString &text, const Lookup &local) const;
    QString fieldText(const db::Row &row, const QString &field, const QString &pattern) const;
    const ColumnDef *columnOf(const QString &field) const;
    Line detailLine(const db::Row &row) const;
    Line totalsLine(const QString &label,
                    const QStringList &sums,
                    const QHash<QString, double> &values) const;
    Line textLine(const QString &text, bool bold, double indent) const;
    QString sumText(const QString &field, double value) const;
    void addCrossTab(QList<Line> &out, const db::Rows &rows) const;
    void addSubreports(QList<Line> &out, SubreportDef::Place place, const db::Row *row) const;

    Report &m_report;
    const TemplateDef &m_def;
    double m_left;
    double m_width;
    QDateTime m_printTime;
    double m_lineHeight = 12;
    QList<ColumnPlace> m_columns;
};

QString Layouter::substitute(const QString &text, const Lookup &local) const
{
    QString out;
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
        out += *value;
        i = close + 1;
    }
    return out;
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

QList<Line> Layouter::textLines(const QList<TextLine> &lines) const
{
    QList<Line> out;
    for (const auto &t : lines) {
        Line l;
        l.fontSize = t.size > 0 ? t.size : m_def.fontSize;
        l.height = l.fontSize * kLineFactor;
        l.bold = t.bold;
        l.cells << Cell{m_left, m_width, substitute(t.text, {}), t.align, {}};
        out << l;
    }
    return out;
}

std::optional<Line> Layouter::columnHeader() const
{
    if (m_columns.isEmpty()) {
        return std::nullopt;
    }
    Line l;
    l.fontSize = m_def.fontSize;
    l.height = m_lineHeight + 2;
    l.bold = true;
    l.ruleAbove = true;
    l.ruleBelow = true;
    for (const auto &c : m_columns) {
        l.cells << Cell{c.x, c.width, c.def->title, c.def->align, {}};
    }
    return l;
}

Line Layouter::textLine(const QString &text, bool bold, double indent) const
{
    Line l;
    l.fontSize = m_def.fontSize;
    l.height = m_lineHeight;
    l.bold = bold;
    l.cells << Cell{m_left + indent, m_width - indent, text, Align::Left, {}};
    return l;
}

Line Layouter::detailLine(const db::Row &row) const
{
    Line l;
    l.fontSize = m_def.fontSize;
    l.height = m_lineHeight;
    for (const auto &c : m_columns) {
        const int idx = fieldIndex(row, c.def->field, m_def.name);
        Cell cell{c.x, c.width, {}, c.def->align, {}};
        if (c.def->picture) {
            cell.image = QImage::fromData(db::Value(row.values().value(idx)).toBytes());
            l.height = std::max(l.height, c.def->pictureHeightMm * kPointsPerMm);
        } else {
            cell.text = formatValue(row.values().value(idx), c.def->format);
            if (c.def->wrap && !cell.text.isEmpty()) {
                cell.wrap = true;
                const QRectF need = QFontMetricsF(reportFont(l.fontSize, false))
                                        .boundingRect(QRectF(0, 0, c.width - 3, 1e6),
                                                      int(Qt::TextWordWrap),
                                                      cell.text);
                l.height = std::max(l.height, need.height() + 2);
            }
        }
        l.cells << cell;
    }
    return l;
}

Line Layouter::totalsLine(const QString &label,
                          const QStringList &sums,
                          const QHash<QString, double> &values) const
{
    Line l;
    l.fontSize = m_def.fontSize;
    l.height = m_lineHeight + 2;
    l.bold = true;
    l.ruleAbove = true;
    double labelEnd = m_left + m_width;
    for (const auto &c : m_columns) {
        if (sums.contains(c.def->field, Qt::CaseInsensitive)) {
            labelEnd = std::min(labelEnd, c.x);
            l.cells << Cell{c.x,
                            c.width,
                            sumText(c.def->field, values.value(c.def->field.toLower())),
                            c.def->align,
                            {}};
        }
    }
    l.cells.prepend(Cell{m_left, std::max(labelEnd - m_left, 40.0), label, Align::Left, {}});
    return l;
}

QList<Line> Layouter::body(const db::Rows &rows, bool withOwnHeadings)
{
    QList<Line> out;
    if (withOwnHeadings) {
        out << textLines(m_def.pageHeader);
        if (auto h = columnHeader()) {
            out << *h;
        }
    }
    addSubreports(out, SubreportDef::Place::Before, nullptr);

    const int levels = int(m_def.groups.size());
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
            out << totalsLine(label, def.sums, groups[k].sums);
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

    for (int r = 0; r < rows.size(); ++r) {
        const db::Row &row = rows[r];
        int changed = levels;
        for (int k = 0; k < levels; ++k) {
            const QVariant v
                = row.values().value(fieldIndex(row, m_def.groups[k].field, m_def.name));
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
            groups[k] = GroupState{
                row.values().value(fieldIndex(row, def.field, m_def.name)), 0, {}, row};
            if (m_def.summaryOnly && k == levels - 1) {
                continue;
            }
            Line h = textLine(substitute(def.header, groupLookup(groups[k], def)), true, 8.0 * k);
            h.keepWithNext = true;
            h.pageBreakBefore = def.newPage && r > 0;
            out << h;
        }
        for (const auto &field : std::as_const(summed)) {
            const double v
                = db::Value(row.values().value(fieldIndex(row, field, m_def.name))).toDouble();
            for (auto &g : groups) {
                g.sums[field.toLower()] += v;
            }
            total.sums[field.toLower()] += v;
        }
        for (auto &g : groups) {
            ++g.count;
        }
        ++total.count;
        if (!m_def.summaryOnly) {
            out << detailLine(row);
            addSubreports(out, SubreportDef::Place::Row, &row);
        }
    }
    if (!rows.isEmpty()) {
        closeGroups(0);
    }
    if (m_def.total) {
        const Lookup totalLookup
            = [&](const QString &name, const QString &) -> std::optional<QString> {
            const QString lower = name.toLower();
            if (lower == u"count") {
                return QString::number(total.count);
            }
            if (lower.startsWith(u"sum:"_s)) {
                return sumText(name.mid(4), total.sums.value(lower.mid(4)));
            }
            return std::nullopt;
        };
        Line t = totalsLine(
            substitute(m_def.total->label, totalLookup), m_def.total->sums, total.sums);
        t.ruleBelow = true;
        out << t;
    }
    addCrossTab(out, rows);
    addSubreports(out, SubreportDef::Place::After, nullptr);
    return out;
}

void Layouter::addCrossTab(QList<Line> &out, const db::Rows &rows) const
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

    const int columns = int(colOrder.size()) + (ct.totals ? 1 : 0);
    double rowW = ct.rowWidthMm * kPointsPerMm;
    double cellW = ct.cellWidthMm * kPointsPerMm;
    const double need = rowW + cellW * columns;
    if (need > m_width) {
        const double scale = m_width / need;
        rowW *= scale;
        cellW *= scale;
    }
    ValueFormat valueFormat = ct.format;
    if (ct.count && valueFormat.kind == ValueFormat::Kind::Plain) {
        valueFormat.kind = ValueFormat::Kind::Number;
    }
    auto line = [&](bool bold) {
        Line l;
        l.fontSize = m_def.fontSize;
        l.height = m_lineHeight + 1;
        l.bold = bold;
        return l;
    };
    Line head = line(true);
    head.ruleAbove = true;
    head.ruleBelow = true;
    head.cells << Cell{m_left, rowW, ct.rowTitle, Align::Left, {}};
    for (int i = 0; i < colOrder.size(); ++i) {
        head.cells << Cell{m_left + rowW + cellW * i,
                           cellW,
                           formatValue(colKeys[colOrder[i]], ct.columnFormat),
                           Align::Right,
                           {}};
    }
    if (ct.totals) {
        head.cells << Cell{
            m_left + rowW + cellW * colOrder.size(), cellW, u"Total"_s, Align::Right, {}};
    }
    out << textLine(QString(), false, 0) << head;
    QList<double> columnTotals(colOrder.size(), 0.0);
    double grand = 0;
    for (const int ri : std::as_const(rowOrder)) {
        Line l = line(false);
        l.cells << Cell{m_left, rowW, formatValue(rowKeys[ri], {}), Align::Left, {}};
        double rowTotal = 0;
        for (int i = 0; i < colOrder.size(); ++i) {
            const double v = cells.value({ri, colOrder[i]});
            rowTotal += v;
            columnTotals[i] += v;
            l.cells << Cell{
                m_left + rowW + cellW * i, cellW, formatValue(v, valueFormat), Align::Right, {}};
        }
        grand += rowTotal;
        if (ct.totals) {
            l.cells << Cell{m_left + rowW + cellW * colOrder.size(),
                            cellW,
                            formatValue(rowTotal, valueFormat),
                            Align::Right,
                            {}};
        }
        out << l;
    }
    if (ct.totals) {
        Line t = line(true);
        t.ruleAbove = true;
        t.cells << Cell{m_left, rowW, u"Total"_s, Align::Left, {}};
        for (int i = 0; i < colOrder.size(); ++i) {
            t.cells << Cell{m_left + rowW + cellW * i,
                            cellW,
                            formatValue(columnTotals[i], valueFormat),
                            Align::Right,
                            {}};
        }
        t.cells << Cell{m_left + rowW + cellW * colOrder.size(),
                        cellW,
                        formatValue(grand, valueFormat),
                        Align::Right,
                        {}};
        out << t;
    }
}

void Layouter::addSubreports(QList<Line> &out, SubreportDef::Place place, const db::Row *row) const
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
        Layouter inner(sub, m_left, m_width, m_printTime);
        out << inner.body(subRows, true);
        sub.parameterFields() = saved;
    }
}

} // namespace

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
    std::stable_sort(rows.begin(), rows.end(), [&](const db::Row &a, const db::Row &b) {
        for (const auto &[i, desc] : idx) {
            const int c = compareVariants(a.values().value(i), b.values().value(i));
            if (c != 0) {
                return desc ? c > 0 : c < 0;
            }
        }
        return false;
    });
    return rows;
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
    doc->title = report.title().isEmpty() ? def.name : report.title();
    QDateTime printTime;
    try {
        printTime = report.connection().serverDateTime();
    } catch (const std::exception &) {
        printTime = QDateTime::currentDateTime(); // a report without a database still prints
    }
    const double width = doc->pageWidth() - 2 * margin;
    Layouter layouter(report, margin, width, printTime);
    doc->pageHeader = layouter.textLines(def.pageHeader);
    doc->pageFooter = layouter.textLines(def.pageFooter);
    doc->columnHeader = layouter.columnHeader();
    const QList<Line> body = layouter.body(rows, false);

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
    doc->pages.append(QList<PlacedLine>());
    double y = top;
    for (int i = 0; i < body.size(); ++i) {
        const Line &l = body[i];
        double need = l.height;
        if (l.keepWithNext && i + 1 < body.size()) {
            need += body[i + 1].height;
        }
        const bool full = y + need > bottom;
        if (!doc->pages.last().isEmpty() && (full || l.pageBreakBefore)) {
            doc->pages.append(QList<PlacedLine>());
            y = top;
        }
        doc->pages.last().append(PlacedLine{y, l});
        y += l.height;
    }
    return doc;
}

} // namespace reporting
