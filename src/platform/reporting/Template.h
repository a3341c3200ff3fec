// The report template: what a template file declares, and the parser of our
// text format (see FORMAT.md beside this file).
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace reporting {

enum class ParamType { Text, Number, Integer, Date, DateTime, Boolean };
enum class Align { Left, Center, Right };

// How a value is shown in a cell or a spreadsheet.
struct ValueFormat
{
    enum class Kind { Plain, Number, Date, DateTime };
    Kind kind = Kind::Plain;
    int decimals = 0;       // Number
    bool thousands = false; // Number: group digits by three
    QString pattern;        // Date, DateTime: a QDateTime format text
};

struct ParamDef
{
    QString name;
    ParamType type = ParamType::Text;
};

// One line of the page header or footer, or a label line of the body.
struct TextLine
{
    Align align = Align::Left;
    QString text;
    bool bold = false;
    double size = 0;  // points; 0 takes the report's font size
    bool cut = false; // one line, cut with "…", in place of wrapping
};

struct ColumnDef
{
    QString field;
    QString title;
    double widthMm = 25;
    Align align = Align::Left;
    ValueFormat format;
    bool picture = false; // the field holds an image (a binary column)
    bool cut = false;     // one line, cut with "…", in place of wrapping
    bool richText = false; // the field holds RTF, drawn with its formatting
    double pictureHeightMm = 20;
};

// A group breaks the detail rows where its field changes; its footer carries the
// count and the sums of its rows.
struct GroupDef
{
    QString field;
    QString header;   // label text, may name fields: {field:X}
    QString footer;   // label text: {value}, {count}, {sum:X}
    QStringList sums; // fields summed under their columns
    bool newPage = false;
};

struct TotalDef
{
    QString label;
    QStringList sums;
};

struct SortKey
{
    QString field;
    bool descending = false;
};

struct SortChoice
{
    QString key;
    QList<SortKey> keys;
};

struct CrossTabDef
{
    QString rowField;
    QString columnField;
    QString valueField; // empty with op count
    bool count = false;
    ValueFormat format;
    QString rowTitle;
    double rowWidthMm = 40;
    double cellWidthMm = 22;
    bool totals = true;
    ValueFormat columnFormat; // how the column values are shown as headings
    bool zeros = false;       // empty cells print 0 in the value format
};

// How detail rows are set apart.
struct RowStyle
{
    bool rule = false;    // a thin rule under each row
    double spacingMm = 0; // space after each row
};

struct TemplateDef;

struct SubreportDef
{
    enum class Place { Before, After, Row };
    QString name;
    Place place = Place::After;
    // subreport parameter -> "param:Name" or "field:Name" of the parent
    QList<std::pair<QString, QString>> links;
    std::shared_ptr<TemplateDef> def;
};

struct TemplateDef
{
    QString name; // file name, for messages
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 12;
    double fontSize = 9;
    QString title;
    QString comments;
    QString database;        // the schema a provider reads when nobody logs the report on
    QStringList tables;      // locations "database.table", re-pointed by logging on
    QStringList fixedTables; // read where they are, whatever the report is logged on to
    QList<ParamDef> params;
    QString query;
    QString provider;
    QList<TextLine> pageHeader;
    QList<TextLine> pageFooter;
    QList<ColumnDef> columns;
    RowStyle rows;
    QList<GroupDef> groups;
    std::optional<TotalDef> total;
    bool summaryOnly = false;
    QString sortParam;
    QList<SortChoice> sortChoices;
    std::optional<CrossTabDef> crosstab;
    QList<SubreportDef> subreports;
};

// Parses a template's text. Throws reporting::Error naming the source and the
// line of the first fault.
std::shared_ptr<TemplateDef> parseTemplate(const QString &text, const QString &source);

// Reads and parses a template file. Throws reporting::Error when it cannot.
std::shared_ptr<TemplateDef> loadTemplateFile(const QString &path);

// The text of a value in a format; also used by the spreadsheet export.
QString formatValue(const QVariant &value, const ValueFormat &format);

} // namespace reporting
