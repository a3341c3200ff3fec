// .xlsx export through libxlsxwriter.
#include "platform/reporting/Xlsx.h"

#include "platform/db/Row.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/Report.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

// Sheet names: at most 31 characters, none of []:*?/\ .
QByteArray sheetName(const QString &reportName)
{
    // completeBaseName drops the folders and the last suffix, so "reports/sales.v2.txt" gives
    // "sales.v2".
    QString n = QFileInfo(reportName).completeBaseName();
    n.remove(QRegularExpression(u"[\\[\\]:*?/\\\\]"_s));
    if (n.isEmpty()) {
        n = u"Report"_s;
    }
    // The cut comes before the conversion to UTF-8, so the limit counts characters and cannot
    // split a character's bytes.
    return n.left(31).toUtf8();
}

// Owns the library's workbook. workbook_close both writes the file and frees the book, so it must
// run exactly once: through close(), which hands back the error, or through the destructor when an
// exception leaves writeXlsx early, where the result is dropped.
class XlsxWorkbook
{
public:
    explicit XlsxWorkbook(const QString &path)
        : m_path(path.toUtf8())
        , m_book(workbook_new(m_path.constData()))
    {}
    ~XlsxWorkbook()
    {
        if (m_book) {
            workbook_close(m_book);
        }
    }
    // A copy would hold the same pointer and close the book a second time.
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;
    lxw_workbook *get() const { return m_book; }
    // Writes the file; the workbook is gone afterwards.
    lxw_error close()
    {
        // The member is cleared before the call so that the destructor finds nothing left to
        // close, whether or not the write succeeds.
        lxw_workbook *book = m_book;
        m_book = nullptr;
        return workbook_close(book);
    }

private:
    // Must stay declared before m_book: members are initialised in this order, and m_book is
    // opened from these bytes.
    QByteArray m_path;
    lxw_workbook *m_book;
};

// A column of the sheet: a group field or a detail column.
struct SheetColumn
{
    QString field;
    QString title;
    ValueFormat format;
    bool cut = false;
    double width = 0; // characters; 0: from the longest value
    int group = -1;   // the group whose heading shows it; -1 for a detail column
};

// Millimetres on the page to the sheet's column width, in characters of the
// sheet's default font (about 1.85 mm each).
double charsForMm(double mm)
{
    // The default detail column of 25 mm becomes about 13.5 characters; anything under 7.4 mm is
    // held at 4.
    return std::max(4.0, mm / 1.85);
}

// A date pattern of ours as a spreadsheet number format: the letters differ
// (months and minutes are both "m" there, told apart by their neighbours).
QString sheetDateFormat(const QString &pattern)
{
    // Takes the pattern one run of equal letters at a time and translates each run by its letter.
    // "dd/MM/yyyy hh:mm AP" becomes "dd/mm/yyyy hh:mm AM/PM".
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        int n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) {
            ++n;
        }
        if (c == u'\'') {
            // Quoted text moves from single quotes to the double quotes of number formats. Without
            // a closing quote the rest of the pattern is taken as literal, and i then lies past
            // the end, which stops the loop.
            const int close = int(pattern.indexOf(u'\'', i + 1));
            const int end = close < 0 ? int(pattern.size()) : close;
            out += u'"' + pattern.mid(i + 1, end - i - 1) + u'"';
            i = end + 1;
            continue;
        }
        const QString run = pattern.mid(i, n);
        if (c == u'y') {
            out += n <= 2 ? u"yy"_s : u"yyyy"_s;
        } else if (c == u'M') {
            out += QString(n, u'm');
        } else if (c == u'd') {
            out += QString(std::min(n, 4), u'd');
        } else if (c == u'h' || c == u'H') {
            out += QString(std::min(n, 2), u'h');
        } else if (c == u'm') {
            out += QString(std::min(n, 2), u'm');
        } else if (c == u's') {
            out += QString(std::min(n, 2), u's');
        } else if (c == u'z') {
            out += u".000"_s.left(std::min(n, 3) + 1);
        } else if (c == u'A' || c == u'a') {
            out += u"AM/PM"_s;
            // "AP" is one marker made of two different letters, so the run count missed the P; it
            // is skipped here or it would come out as a quoted letter.
            if (i + 1 < pattern.size() && (pattern[i + 1] == u'P' || pattern[i + 1] == u'p')) {
                ++n;
            }
        } else if (c.isLetter()) {
            // Letters without a meaning in our patterns are quoted, since a spreadsheet could read
            // them as format codes.
            out += u'"' + run + u'"';
        } else {
            out += run;
        }
        i += n;
    }
    return out;
}

QString sheetNumberFormat(const ValueFormat &f)
{
    // With thousands and two decimals this gives "#,##0.00"; with neither, "0".
    QString out = f.thousands ? u"#,##0"_s : u"0"_s;
    if (f.decimals > 0) {
        out += u'.' + QString(f.decimals, u'0');
    }
    return out;
}

// The formats of the sheet, made once each.
class Formats
{
public:
    explicit Formats(lxw_workbook *book)
        : m_book(book)
    {}
    // A cell's format: its number or date format, wrapped when it is text,
    // always from the top of the row as the page shows it.
    lxw_format *get(const QString &numberFormat, bool wrap, bool bold)
    {
        // The two flags sit at fixed places after the last bar, so different requests cannot share
        // a key: bold "0.00" without wrapping is "0.00|-b".
        const QString key = numberFormat + u'|' + (wrap ? u'w' : u'-') + (bold ? u'b' : u'-');
        // A reference to the hash slot, which starts as null for a new key; assigning to f below
        // is what stores the format for the next call. The formats belong to the workbook and must
        // not be used after it is closed.
        lxw_format *&f = m_formats[key];
        if (!f) {
            f = workbook_add_format(m_book);
            if (!numberFormat.isEmpty()) {
                format_set_num_format(f, numberFormat.toUtf8().constData());
            }
            if (wrap) {
                format_set_text_wrap(f);
            }
            if (bold) {
                format_set_bold(f);
            }
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        return f;
    }

private:
    lxw_workbook *m_book;
    QHash<QString, lxw_format *> m_formats;
};

// Decides whether a cell is written as a date. Typed dates qualify under any format; other values,
// such as text, are tried only when the column's format is a date kind. An empty result sends the
// caller on to try a number and then text.
std::optional<QDateTime> asDateTime(const QVariant &v, const ValueFormat &f)
{
    const bool typed = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    if (!typed && f.kind != ValueFormat::Kind::Date && f.kind != ValueFormat::Kind::DateTime) {
        return std::nullopt;
    }
    const QDateTime dt = db::Value(v).toDateTime();
    if (!dt.isValid()) {
        return std::nullopt;
    }
    return dt;
}

// The columns a group adds: its field and each field its heading names, titled
// by the label written before each in the heading ("User ID: {value}").
QList<SheetColumn> groupColumns(const TemplateDef &def)
{
    QList<SheetColumn> out;
    // Looks in the detail columns and in what has been added so far, ignoring case. Because out is
    // captured by reference, a field named by two groups, or twice in one heading, gets one
    // column, at its first place.
    auto known = [&](const QString &field) {
        for (const auto &c : def.columns) {
            if (c.field.compare(field, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        for (const auto &c : std::as_const(out)) {
            if (c.field.compare(field, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    };
    // Matches {name} or {name|pattern}: the first capture is the name, the second the optional
    // date pattern.
    static const QRegularExpression token(u"\\{([^}|]*)(?:\\|([^}]*))?\\}"_s);
    for (int level = 0; level < def.groups.size(); ++level) {
        const GroupDef &g = def.groups[level];
        QList<SheetColumn> fields;
        int from = 0;
        for (auto it = token.globalMatch(g.header); it.hasNext();) {
            const auto m = it.next();
            const QString name = m.captured(1).trimmed();
            QString label = g.header.mid(from, m.capturedStart() - from).trimmed();
            // Moved on before the token is judged, so that a token skipped below does not leave
            // its text in the next label. In "User ID: {value} Name: {field:X}" the labels are
            // "User ID" and "Name".
            from = int(m.capturedEnd());
            while (label.endsWith(u':')) {
                label.chop(1);
            }
            label = label.trimmed();
            SheetColumn c;
            if (name.compare(u"value"_s, Qt::CaseInsensitive) == 0) {
                c.field = g.field;
            } else if (name.startsWith(u"field:"_s, Qt::CaseInsensitive)) {
                c.field = name.mid(6);
            } else {
                continue;
            }
            c.title = label.isEmpty() ? c.field : label;
            c.group = level;
            if (!m.captured(2).isEmpty()) {
                const QString pattern = m.captured(2);
                // An hour letter in the pattern marks a date with time. The choice matters later:
                // the Date kind writes the cell with its time set to zero.
                c.format.kind = pattern.contains(u'h', Qt::CaseInsensitive)
                                    ? ValueFormat::Kind::DateTime
                                    : ValueFormat::Kind::Date;
                c.format.pattern = pattern;
            }
            fields << c;
        }
        // The group's own field leads its columns even when the heading omits it or names another
        // field first. It is then titled by its field name, and a later {value} in the same
        // heading drops out as a duplicate.
        if (fields.isEmpty() || fields.first().field != g.field) {
            fields.prepend(SheetColumn{g.field, g.field, {}, false, 0, level});
        }
        for (const auto &c : std::as_const(fields)) {
            if (!known(c.field)) {
                out << c;
            }
        }
    }
    return out;
}

} // namespace

// Settles the columns first, then finds each one's position in the data, writes the rows in a
// single pass while measuring text lengths, and finally sets widths, filter and totals. The widths
// have to wait for the pass, as some depend on the longest value.
void writeXlsx(Report &report, const db::Rows &rows, const QString &path)
{
    const TemplateDef &def = report.definition();
    XlsxWorkbook book(path);
    if (!book.get()) {
        throw Error(u"The spreadsheet %1 cannot be created."_s.arg(path));
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), sheetName(def.name).constData());
    Formats formats(book.get());

    QList<SheetColumn> columns = groupColumns(def);
    for (const auto &c : def.columns) {
        if (!c.picture) {
            columns << SheetColumn{c.field,
                                   c.title.isEmpty() ? c.field : c.title,
                                   c.format,
                                   c.cut,
                                   charsForMm(c.widthMm)};
        }
    }
    // A report without columns (a cross-tab alone) exports the fields it read.
    if (def.columns.isEmpty() && !rows.isEmpty()) {
        // Group columns go too: the full list of fields read takes their place, and keeping them
        // would show a group field twice.
        columns.clear();
        for (const auto &name : rows.first().columns()->names()) {
            columns << SheetColumn{name, name, {}, false, 0};
        }
    }
    // Runs parallel to columns. Positions come from the first row and serve for all rows, so the
    // rows must share one column layout. With no rows each entry is -1 and no field is reported
    // missing; the sheet then has its headings and no detail lines.
    QList<int> indexes;
    for (const auto &c : std::as_const(columns)) {
        const int idx = rows.isEmpty() ? -1 : rows.first().columns()->indexOf(c.field);
        if (!rows.isEmpty() && idx < 0) {
            throw Error(u"The data of report %1 has no field \"%2\"."_s.arg(def.name, c.field));
        }
        indexes << idx;
    }

    lxw_format *heading = formats.get({}, true, true);
    for (int c = 0; c < columns.size(); ++c) {
        worksheet_write_string(
            sheet, 0, lxw_col_t(c), columns[c].title.toUtf8().constData(), heading);
    }
    QList<qsizetype> longest(columns.size(), 0);
    lxw_row_t r = 1;
    // A group's fields as its heading shows them: from the group's first row,
    // whatever the case its later rows hold the code in.
    QList<int> groupFields;
    for (const auto &g : def.groups) {
        groupFields << (rows.isEmpty() ? -1 : rows.first().columns()->indexOf(g.field));
    }
    // Points into rows, which must stay unchanged during the loop. One entry per group, outermost
    // first.
    QList<const db::Row *> groupFirst(def.groups.size(), nullptr);
    for (const auto &row : rows) {
        for (int k = 0; k < groupFirst.size(); ++k) {
            // The outermost group that changed restarts itself and all groups inside it. With
            // groups department and user, a new department starts a new user group even if the
            // user is the same. The first row starts them all, and a group field absent from the
            // data counts as changed on each row.
            if (!groupFirst[k] || groupFields[k] < 0
                || !sameGroupValue(groupFirst[k]->values().value(groupFields[k]),
                                   row.values().value(groupFields[k]))) {
                for (int inner = k; inner < groupFirst.size(); ++inner) {
                    groupFirst[inner] = &row;
                }
                break;
            }
        }
        for (int c = 0; c < columns.size(); ++c) {
            const SheetColumn &col = columns[c];
            // Group columns repeat the value of the group's first row on each line of the group;
            // detail columns read the current row.
            const db::Row &source = col.group >= 0 ? *groupFirst[col.group] : row;
            const QVariant v = source.values().value(indexes[c]);
            // A null leaves its cell unwritten and does not count towards the width.
            if (db::Value(v).isNull()) {
                continue;
            }
            if (const auto dt = asDateTime(v, col.format)) {
                // The time is kept for a DateTime format, or for a typed date-time in a column
                // without a format. A Date format drops it.
                const bool timed = col.format.kind == ValueFormat::Kind::DateTime
                                   || (col.format.kind == ValueFormat::Kind::Plain
                                       && v.typeId() == QMetaType::QDateTime);
                const QString pattern = !col.format.pattern.isEmpty() ? col.format.pattern
                                        : timed                       ? u"MM/dd/yyyy hh:mm AP"_s
                                                                      : u"MM/dd/yyyy"_s;
                lxw_datetime x{dt->date().year(),
                               dt->date().month(),
                               dt->date().day(),
                               timed ? dt->time().hour() : 0,
                               timed ? dt->time().minute() : 0,
                               timed ? dt->time().second() : 0.0};
                worksheet_write_datetime(sheet,
                                         r,
                                         lxw_col_t(c),
                                         &x,
                                         formats.get(sheetDateFormat(pattern), false, false));
                // The pattern's length stands in for that of the shown date: "MM/dd/yyyy" counts
                // as 10.
                longest[c] = std::max(longest[c], pattern.size());
                continue;
            }
            // Text is tried as a number only under a Number format, so a code such as "00123" in a
            // plain column goes on as text.
            const bool numeric = col.format.kind == ValueFormat::Kind::Number
                                 || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
                                 || v.typeId() == QMetaType::LongLong;
            const auto number = numeric ? db::parseNumber(v.toString()) : std::nullopt;
            if (number) {
                const QString f = col.format.kind == ValueFormat::Kind::Number
                                      ? sheetNumberFormat(col.format)
                                      : QString();
                worksheet_write_number(
                    sheet, r, lxw_col_t(c), *number, formats.get(f, false, false));
                // Measured on the formatted text, not on the raw digits of the value.
                longest[c] = std::max(longest[c], formatValue(v, col.format).size());
                continue;
            }
            const QString text = formatValue(v, col.format);
            worksheet_write_string(sheet,
                                   r,
                                   lxw_col_t(c),
                                   text.toUtf8().constData(),
                                   formats.get({}, !col.cut, false));
            longest[c] = std::max(longest[c], text.size());
        }
        ++r;
    }
    for (int c = 0; c < columns.size(); ++c) {
        // Detail columns have their page width. Group columns and raw fields take the longest text
        // or title plus 2, kept between 8 and 50: a longest of 10 gives 12, of 3 gives 8, of 80
        // gives 50.
        const double width
            = columns[c].width > 0
                  ? columns[c].width
                  : std::clamp(
                      double(std::max(longest[c], columns[c].title.size())) + 2, 8.0, 50.0);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }
    if (!columns.isEmpty()) {
        worksheet_freeze_panes(sheet, 1, 0);
        // r is one past the last row written, so r - 1 ends the range; without rows it is 0, the
        // heading itself. The check for columns keeps the last column from becoming -1.
        worksheet_autofilter(sheet, 0, 0, r - 1, lxw_col_t(columns.size() - 1));
    }

    // The report's totals under the rows, apart from the filtered range.
    if (const auto total = reportTotal(report, rows); total && !columns.isEmpty()) {
        // Leaves one empty row: ten detail rows fill 1 to 10, r is 11 and the totals go to row 12.
        const lxw_row_t at = r + 1;
        int labelColumn = 0;
        for (int c = 0; c < columns.size(); ++c) {
            for (const auto &[field, sum] : total->sums) {
                if (columns[c].field.compare(field, Qt::CaseInsensitive) != 0) {
                    continue;
                }
                const QString f
                    = sheetNumberFormat(columns[c].format.kind == ValueFormat::Kind::Number
                                            ? columns[c].format
                                            : ValueFormat{ValueFormat::Kind::Number, 2, false, {}});
                worksheet_write_number(sheet, at, lxw_col_t(c), sum, formats.get(f, false, true));
                // Moves the label past sums that start at the left edge, so it does not overwrite
                // one. Sums in columns 0 and 1 put it in column 2; a sum in column 3 alone leaves
                // it in column 0. When every column holds a sum, no label is written.
                labelColumn = labelColumn == c ? c + 1 : labelColumn;
            }
        }
        if (labelColumn < columns.size()) {
            worksheet_write_string(sheet,
                                   at,
                                   lxw_col_t(labelColumn),
                                   total->label.toUtf8().constData(),
                                   formats.get({}, false, true));
        }
    }

    // Closed here and not left to the destructor, because the file is written at this point and a
    // failure has to reach the caller.
    const lxw_error err = book.close();
    if (err != LXW_NO_ERROR) {
        throw Error(u"The spreadsheet %1 cannot be written: %2"_s.arg(
            path, QString::fromUtf8(lxw_strerror(err))));
    }
}

} // namespace reporting
