// .xlsx export through libxlsxwriter.
#include "platform/reporting/Xlsx.h"

#include "platform/db/Row.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Report.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

// Sheet names: at most 31 characters, none of []:*?/\ .
QByteArray sheetName(const QString &reportName)
{
    QString n = QFileInfo(reportName).completeBaseName();
    n.remove(QRegularExpression(u"[\\[\\]:*?/\\\\]"_s));
    if (n.isEmpty()) {
        n = u"Report"_s;
    }
    return n.left(31).toUtf8();
}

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
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;
    lxw_workbook *get() const { return m_book; }
    // Writes the file; the workbook is gone afterwards.
    lxw_error close()
    {
        lxw_workbook *book = m_book;
        m_book = nullptr;
        return workbook_close(book);
    }

private:
    QByteArray m_path;
    lxw_workbook *m_book;
};

} // namespace

void writeXlsx(const Report &report, const db::Rows &rows, const QString &path)
{
    const TemplateDef &def = report.definition();
    XlsxWorkbook book(path);
    if (!book.get()) {
        throw Error(u"The spreadsheet %1 cannot be created."_s.arg(path));
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), sheetName(def.name).constData());
    lxw_format *bold = workbook_add_format(book.get());
    format_set_bold(bold);

    QList<const ColumnDef *> columns;
    for (const auto &c : def.columns) {
        if (!c.picture) {
            columns << &c;
        }
    }
    // A report without columns (a cross-tab alone) exports the fields it read.
    QStringList fields;
    QStringList titles;
    for (const auto *c : std::as_const(columns)) {
        fields << c->field;
        titles << (c->title.isEmpty() ? c->field : c->title);
    }
    if (columns.isEmpty() && !rows.isEmpty()) {
        fields = rows.first().columns()->names();
        titles = fields;
    }
    for (int c = 0; c < titles.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), titles[c].toUtf8().constData(), bold);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), 16, nullptr);
    }
    lxw_row_t r = 1;
    for (const auto &row : rows) {
        for (int c = 0; c < fields.size(); ++c) {
            const int idx = row.columns()->indexOf(fields[c]);
            if (idx < 0) {
                throw Error(
                    u"The data of report %1 has no field \"%2\"."_s.arg(def.name, fields[c]));
            }
            const QVariant v = row.values().value(idx);
            if (v.isNull()) {
                continue;
            }
            const ValueFormat format = columns.isEmpty() ? ValueFormat{} : columns[c]->format;
            const auto number = db::parseNumber(v.toString());
            const bool numeric = format.kind == ValueFormat::Kind::Number
                                 || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
                                 || v.typeId() == QMetaType::LongLong;
            if (numeric && number) {
                worksheet_write_number(sheet, r, lxw_col_t(c), *number, nullptr);
            } else {
                worksheet_write_string(
                    sheet, r, lxw_col_t(c), formatValue(v, format).toUtf8().constData(), nullptr);
            }
        }
        ++r;
    }
    const lxw_error err = book.close();
    if (err != LXW_NO_ERROR) {
        throw Error(u"The spreadsheet %1 cannot be written: %2"_s.arg(
            path, QString::fromUtf8(lxw_strerror(err))));
    }
}

} // namespace reporting
