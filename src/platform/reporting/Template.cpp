// The template parser: one statement per line, a keyword followed by words,
// "quoted texts" and name=value options; query and subreport blocks span lines.
#include "platform/reporting/Template.h"

#include "platform/db/Value.h"
#include "platform/reporting/Error.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

// Turns template text into a TemplateDef. parse walks the lines, tokenize splits each into a
// keyword and tokens, and statement stores the result in the definition, pulling in further lines
// through blockUntil for query and subreport blocks. A subreport body goes through a second
// TemplateParser that carries the outer line numbers, so errors point at the real line of the
// file. check runs last, because it compares statements that may come in any order. Errors leave
// as exceptions, so no half-read definition is returned. formatValue stands apart and turns a
// value into text by a parsed format.
struct TemplateToken
{
    QString name; // empty for a positional word
    QString value;
};

struct TemplateLine
{
    int number = 0;
    QString keyword;
    QList<TemplateToken> tokens;

    // The positional words in order, without the keyword and the options, so options may stand
    // anywhere on the line without shifting the positions. A quoted empty text counts as a word
    // and holds its place.
    QStringList words() const
    {
        QStringList out;
        for (const auto &t : tokens) {
            if (t.name.isEmpty()) {
                out << t.value;
            }
        }
        return out;
    }
    // The first option of that name wins. An option given as empty returns an empty text, not
    // nullopt, so a caller's default applies only when the option is absent.
    std::optional<QString> option(const QString &name) const
    {
        for (const auto &t : tokens) {
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
                return t.value;
            }
        }
        return std::nullopt;
    }
    bool hasWord(const QString &word) const { return words().contains(word, Qt::CaseInsensitive); }
};

class TemplateParser
{
public:
    TemplateParser(const QStringList &lines, const QString &source, int firstLine)
        : m_lines(lines)
        , m_source(source)
        , m_firstLine(firstLine)
    {}

    std::shared_ptr<TemplateDef> parse(bool isSubreport);

private:
    // Marked noreturn so that functions may end in a call to it without returning a value.
    [[noreturn]] void fail(int line, const QString &what) const
    {
        throw Error(u"Template %1, line %2: %3"_s.arg(m_source, QString::number(line), what));
    }
    TemplateLine tokenize(const QString &text, int number) const;
    QString blockUntil(int &i, const QString &endWord);
    void statement(TemplateDef &def, const TemplateLine &l, int &i, bool isSubreport);
    double number(const TemplateLine &l, const QString &text) const;
    ValueFormat format(const TemplateLine &l, const QString &text) const;
    Align align(const TemplateLine &l, const QString &text) const;
    TextLine textLine(const TemplateLine &l) const;
    void check(const TemplateDef &def, bool isSubreport) const;

    QStringList m_lines;
    QString m_source;
    // The file's line number of m_lines[0]: 1 for a whole template, higher for a subreport body.
    int m_firstLine;
};

// Letters, digits and underscores, with "@" allowed only in front: "@from" passes, "1st" does not.
bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(u"^[A-Za-z_@][A-Za-z0-9_]*$"_s);
    return re.match(s).hasMatch();
}

// Splits a line at white space, except inside quotes. For example, column Name "Full name"
// width=40 gives the keyword "column", the words Name and Full name, and the option width with the
// value 40.
TemplateLine TemplateParser::tokenize(const QString &text, int number) const
{
    TemplateLine out;
    out.number = number;
    int i = 0;
    const int n = int(text.size());
    auto readQuoted = [&](int &pos) {
        QString v;
        ++pos; // opening quote
        while (pos < n && text[pos] != u'"') {
            if (text[pos] == u'\\' && pos + 1 < n) {
                ++pos;
            }
            v += text[pos];
            ++pos;
        }
        if (pos >= n) {
            fail(number, u"a quoted text is not closed"_s);
        }
        ++pos; // closing quote
        return v;
    };
    while (i < n) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        TemplateToken t;
        if (text[i] == u'"') {
            t.value = readQuoted(i);
        } else {
            QString word;
            while (i < n && !text[i].isSpace() && text[i] != u'=') {
                word += text[i++];
            }
            if (i < n && text[i] == u'=') {
                ++i;
                t.name = word;
                if (i < n && text[i] == u'"') {
                    t.value = readQuoted(i);
                } else {
                    while (i < n && !text[i].isSpace()) {
                        t.value += text[i++];
                    }
                }
            } else {
                t.value = word;
            }
        }
        // Only the first token can become the keyword, and only when it is not an option. A line
        // that starts with name=value keeps an empty keyword, which statement rejects as unknown.
        if (out.keyword.isEmpty() && t.name.isEmpty() && out.tokens.isEmpty()) {
            out.keyword = t.value.toLower();
        } else {
            out.tokens << t;
        }
    }
    return out;
}

// Collects the raw lines after line i up to one that holds only endWord, in any case. On return i
// stands on that closing line, and the loop in parse steps past it. Lines are kept untrimmed and
// "#" has no meaning here; a query line consisting of END alone closes the query.
QString TemplateParser::blockUntil(int &i, const QString &endWord)
{
    const int start = i;
    QStringList body;
    for (++i; i < m_lines.size(); ++i) {
        if (m_lines[i].trimmed().compare(endWord, Qt::CaseInsensitive) == 0) {
            return body.join(u'\n');
        }
        body << m_lines[i];
    }
    // Reports the line that opened the block, since by now i is past the end of the text.
    fail(m_firstLine + start, u"no closing \"%1\""_s.arg(endWord));
}

double TemplateParser::number(const TemplateLine &l, const QString &text) const
{
    const auto v = db::parseNumber(text);
    // Zero is allowed; negative numbers and texts that are not numbers are refused.
    if (!v || *v < 0) {
        fail(l.number, u"\"%1\" is not a size"_s.arg(text));
    }
    return *v;
}

ValueFormat TemplateParser::format(const TemplateLine &l, const QString &text) const
{
    ValueFormat f;
    const QString kind = text.section(u':', 0, 0).toLower();
    // Takes everything after the first colon, so a pattern may hold colons itself:
    // "datetime:HH:mm" gives the pattern "HH:mm".
    const QString arg = text.section(u':', 1);
    if (kind.isEmpty() || kind == u"text") {
        return f;
    }
    if (kind == u"number" || kind == u"grouped") {
        f.kind = ValueFormat::Kind::Number;
        f.thousands = kind == u"grouped";
        // A fraction is cut off, so "number:2" and "number:2.7" both give two decimals.
        f.decimals = arg.isEmpty() ? 0 : int(number(l, arg));
        return f;
    }
    if (kind == u"date" || kind == u"datetime") {
        f.kind = kind == u"date" ? ValueFormat::Kind::Date : ValueFormat::Kind::DateTime;
        f.pattern = !arg.isEmpty()    ? arg
                    : kind == u"date" ? u"MM/dd/yyyy"_s
                                      : u"MM/dd/yyyy hh:mm AP"_s;
        return f;
    }
    fail(l.number, u"unknown format \"%1\""_s.arg(text));
}

Align TemplateParser::align(const TemplateLine &l, const QString &text) const
{
    const QString a = text.toLower();
    if (a == u"left") {
        return Align::Left;
    }
    if (a == u"center" || a == u"centre") {
        return Align::Center;
    }
    if (a == u"right") {
        return Align::Right;
    }
    fail(l.number, u"unknown alignment \"%1\""_s.arg(text));
}

TextLine TemplateParser::textLine(const TemplateLine &l) const
{
    const auto w = l.words();
    if (w.size() < 2) {
        fail(l.number, u"%1 needs an alignment and a text"_s.arg(l.keyword));
    }
    TextLine t;
    t.align = align(l, w[0]);
    t.text = w[1];
    // Flags are looked for only after the alignment and the text, so a header whose text is just
    // "Bold" does not turn bold by itself.
    t.bold = w.mid(2).contains(u"bold"_s, Qt::CaseInsensitive);
    t.cut = w.mid(2).contains(u"cut"_s, Qt::CaseInsensitive);
    if (const auto s = l.option(u"size"_s)) {
        t.size = number(l, *s);
    }
    return t;
}

// Splits "Paid, Due" into Paid and Due. An empty text gives an empty list, which is how an absent
// sum option comes to mean no sums.
QStringList fieldList(const QString &text)
{
    QStringList out;
    for (const auto &part : text.split(u',', Qt::SkipEmptyParts)) {
        out << part.trimmed();
    }
    return out;
}

// An unknown name still returns a usable type, so callers must test ok; paperSize works the same
// way.
ParamType paramType(const QString &text, bool *ok)
{
    static const QHash<QString, ParamType> kTypes = {
        {u"text"_s, ParamType::Text},
        {u"number"_s, ParamType::Number},
        {u"integer"_s, ParamType::Integer},
        {u"date"_s, ParamType::Date},
        {u"datetime"_s, ParamType::DateTime},
        {u"boolean"_s, ParamType::Boolean},
    };
    *ok = kTypes.contains(text.toLower());
    return kTypes.value(text.toLower(), ParamType::Text);
}

QPageSize::PageSizeId paperSize(const QString &text, bool *ok)
{
    static const QHash<QString, QPageSize::PageSizeId> kPapers = {
        {u"a3"_s, QPageSize::A3},
        {u"a4"_s, QPageSize::A4},
        {u"a5"_s, QPageSize::A5},
        {u"letter"_s, QPageSize::Letter},
        {u"legal"_s, QPageSize::Legal},
        {u"folio"_s, QPageSize::Folio},
    };
    *ok = kPapers.contains(text.toLower());
    return kPapers.value(text.toLower(), QPageSize::A4);
}

// Stores one statement in def. For a block statement it also moves i on to the block's closing
// line, which is why i is a reference into the loop of parse. Repeating a single-valued statement
// such as title replaces the earlier value, while columns, groups and the like add up in file
// order.
void TemplateParser::statement(TemplateDef &def, const TemplateLine &l, int &i, bool isSubreport)
{
    const auto w = l.words();
    const QString &k = l.keyword;
    // Must run before w is indexed, because reading past the end of the list is not allowed.
    auto needWords = [&](int count) {
        if (w.size() < count) {
            fail(l.number, u"%1 needs %2 value(s)"_s.arg(k, QString::number(count)));
        }
    };
    if (k == u"paper") {
        needWords(1);
        bool ok = false;
        def.paper = paperSize(w[0], &ok);
        if (!ok) {
            fail(l.number, u"unknown paper \"%1\""_s.arg(w[0]));
        }
        def.orientation
            = l.hasWord(u"landscape"_s) ? QPageLayout::Landscape : QPageLayout::Portrait;
    } else if (k == u"margin") {
        needWords(1);
        def.marginMm = number(l, w[0]);
    } else if (k == u"font") {
        needWords(1);
        def.fontSize = number(l, w[0]);
        if (def.fontSize < 4) {
            fail(l.number, u"the font is too small"_s);
        }
    } else if (k == u"title") {
        needWords(1);
        def.title = w[0];
    } else if (k == u"comments") {
        needWords(1);
        def.comments = w[0];
    } else if (k == u"database") {
        needWords(1);
        def.database = w[0];
    } else if (k == u"table") {
        needWords(1);
        // The search starts after the first word, so a table that is itself named "fixed" is not
        // taken for the flag.
        if (w.mid(1).contains(u"fixed"_s, Qt::CaseInsensitive)) {
            def.fixedTables << w[0];
        } else {
            def.tables << w[0];
        }
    } else if (k == u"param") {
        needWords(2);
        bool ok = false;
        ParamDef p{w[0], paramType(w[1], &ok)};
        if (!isIdentifier(p.name)) {
            fail(l.number, u"\"%1\" is not a parameter name"_s.arg(p.name));
        }
        if (!ok) {
            fail(l.number, u"unknown parameter type \"%1\""_s.arg(w[1]));
        }
        // Names are compared with case, so "Id" and "ID" count as two parameters.
        for (const auto &other : std::as_const(def.params)) {
            if (other.name == p.name) {
                fail(l.number, u"parameter \"%1\" is declared twice"_s.arg(p.name));
            }
        }
        def.params << p;
    } else if (k == u"query") {
        def.query = blockUntil(i, u"end"_s);
    } else if (k == u"provider") {
        needWords(1);
        def.provider = w[0];
    } else if (k == u"header") {
        def.pageHeader << textLine(l);
    } else if (k == u"footer") {
        def.pageFooter << textLine(l);
    } else if (k == u"column") {
        needWords(1);
        ColumnDef c;
        c.field = w[0];
        // The title may be left out and is then empty. The flags below are read from the third
        // word on, so a column that has flags must also give a title, if only "".
        c.title = w.value(1);
        // Defaults are written as texts so that they pass through the same parsing as given
        // values.
        c.widthMm = number(l, l.option(u"width"_s).value_or(u"25"_s));
        c.align = align(l, l.option(u"align"_s).value_or(u"left"_s));
        c.format = format(l, l.option(u"format"_s).value_or(QString()));
        c.picture = w.mid(2).contains(u"picture"_s, Qt::CaseInsensitive);
        // Text wraps unless cut; "wrap" is still accepted and changes nothing.
        c.cut = w.mid(2).contains(u"cut"_s, Qt::CaseInsensitive);
        c.richText = w.mid(2).contains(u"rtf"_s, Qt::CaseInsensitive);
        c.pictureHeightMm = number(l, l.option(u"height"_s).value_or(u"20"_s));
        def.columns << c;
    } else if (k == u"rows") {
        def.rows.rule = l.hasWord(u"rule"_s);
        def.rows.spacingMm = number(l, l.option(u"spacing"_s).value_or(u"0"_s));
    } else if (k == u"group") {
        needWords(1);
        GroupDef g;
        g.field = w[0];
        // Only a missing option gets the default; header="" leaves the header empty.
        g.header = l.option(u"header"_s).value_or(u"{value}"_s);
        g.footer = l.option(u"footer"_s).value_or(QString());
        g.sums = fieldList(l.option(u"sum"_s).value_or(QString()));
        g.newPage = l.hasWord(u"newpage"_s);
        def.groups << g;
    } else if (k == u"total") {
        TotalDef t;
        t.label = l.option(u"label"_s).value_or(u"Total"_s);
        t.sums = fieldList(l.option(u"sum"_s).value_or(QString()));
        def.total = t;
    } else if (k == u"summaryonly") {
        def.summaryOnly = true;
    } else if (k == u"sortparam") {
        needWords(1);
        def.sortParam = w[0];
    } else if (k == u"sort") {
        needWords(2);
        // The second word lists the keys: "Name, Visit desc" sorts by Name ascending, then by
        // Visit descending. It needs quotes because of its spaces. A second part other than "desc"
        // leaves the key ascending.
        SortChoice s{w[0], {}};
        for (const auto &part : fieldList(w[1])) {
            const auto bits = part.split(u' ', Qt::SkipEmptyParts);
            const bool desc
                = bits.size() > 1 && bits[1].compare(u"desc"_s, Qt::CaseInsensitive) == 0;
            s.keys << SortKey{bits.value(0), desc};
        }
        def.sortChoices << s;
    } else if (k == u"crosstab") {
        CrossTabDef c;
        c.rowField = l.option(u"row"_s).value_or(QString());
        c.columnField = l.option(u"column"_s).value_or(QString());
        c.valueField = l.option(u"value"_s).value_or(QString());
        // Anything but "count" means a sum. In the same way zeros needs an explicit "yes", while
        // totals stay on unless the option says "no".
        c.count
            = l.option(u"op"_s).value_or(u"sum"_s).compare(u"count"_s, Qt::CaseInsensitive) == 0;
        c.format = format(l, l.option(u"format"_s).value_or(QString()));
        c.columnFormat = format(l, l.option(u"columnformat"_s).value_or(QString()));
        c.rowTitle = l.option(u"rowtitle"_s).value_or(c.rowField);
        c.rowWidthMm = number(l, l.option(u"rowwidth"_s).value_or(u"40"_s));
        c.cellWidthMm = number(l, l.option(u"cellwidth"_s).value_or(u"22"_s));
        c.zeros
            = l.option(u"zeros"_s).value_or(u"no"_s).compare(u"yes"_s, Qt::CaseInsensitive) == 0;
        c.totals
            = l.option(u"totals"_s).value_or(u"yes"_s).compare(u"no"_s, Qt::CaseInsensitive) != 0;
        // Counting needs no value field, so value= is required only for sums.
        if (c.rowField.isEmpty() || c.columnField.isEmpty()
            || (!c.count && c.valueField.isEmpty())) {
            fail(l.number, u"crosstab needs row=, column= and value= (or op=count)"_s);
        }
        def.crosstab = c;
    } else if (k == u"subreport") {
        // The check sits here because the nested parser uses this same function, with isSubreport
        // set.
        if (isSubreport) {
            fail(l.number, u"a subreport cannot hold another subreport"_s);
        }
        needWords(1);
        SubreportDef s;
        s.name = w[0];
        const QString place = l.option(u"place"_s).value_or(u"after"_s).toLower();
        if (place == u"before") {
            s.place = SubreportDef::Place::Before;
        } else if (place == u"row") {
            s.place = SubreportDef::Place::Row;
        } else if (place != u"after") {
            fail(l.number, u"unknown place \"%1\""_s.arg(place));
        }
        // Remembered because blockUntil moves i, and the line numbers of the body are counted from
        // here.
        const int start = i;
        const QString body = blockUntil(i, u"endsubreport"_s);
        QStringList subLines = body.split(u'\n');
        // Links belong to the subreport line's block but are the parent's business.
        QStringList kept;
        for (int j = 0; j < subLines.size(); ++j) {
            const auto tl = tokenize(subLines[j], m_firstLine + start + 1 + j);
            if (tl.keyword == u"link") {
                for (const auto &t : tl.tokens) {
                    // The name on the left is the subreport's parameter; the value says whether it
                    // is filled from a parameter or a field. One link line may hold several such
                    // pairs.
                    if (t.name.isEmpty()
                        || !(t.value.startsWith(u"param:"_s) || t.value.startsWith(u"field:"_s))) {
                        fail(tl.number, u"link is written Param=param:Name or Param=field:Name"_s);
                    }
                    s.links << std::make_pair(t.name, t.value);
                }
                // A blank line takes the link's place: the nested parser knows no link statement,
                // and dropping the line would shift the numbers of those below it.
                kept << QString();
            } else {
                kept << subLines[j];
            }
        }
        s.def = TemplateParser(kept, m_source + u" / "_s + s.name, m_firstLine + start + 1)
                    .parse(true);
        // parse named the definition after its source, such as "SOP.rpt / Items", which suits
        // error messages; here it gets the plain subreport name.
        s.def->name = s.name;
        for (const auto &other : std::as_const(def.subreports)) {
            if (other.name == s.name) {
                fail(l.number, u"subreport \"%1\" is declared twice"_s.arg(s.name));
            }
        }
        def.subreports << s;
    } else {
        fail(l.number, u"unknown statement \"%1\""_s.arg(k));
    }
}

// Rules that span several statements. They belong to no single line, so errors give the template's
// last line.
void TemplateParser::check(const TemplateDef &def, bool isSubreport) const
{
    const int last = m_firstLine + int(m_lines.size()) - 1;
    if (!def.query.isEmpty() && !def.provider.isEmpty()) {
        fail(last, u"a template has a query or a provider, not both"_s);
    }
    // A sortparam without sort choices is not checked. The parameter's name must match exactly,
    // including case.
    if (!def.sortChoices.isEmpty()) {
        bool declared = false;
        for (const auto &p : def.params) {
            declared = declared || p.name == def.sortParam;
        }
        if (!declared) {
            fail(last, u"sort choices need a sortparam that names a declared parameter"_s);
        }
    }
    for (const auto &s : def.subreports) {
        // Only the subreport's side of a link is checked here, not whether the parameter or field
        // it is filled from exists.
        for (const auto &[sub, from] : s.links) {
            bool ok = false;
            for (const auto &p : s.def->params) {
                ok = ok || p.name == sub;
            }
            if (!ok) {
                fail(last, u"subreport %1 has no parameter %2"_s.arg(s.name, sub));
            }
        }
    }
    Q_UNUSED(isSubreport)
}

std::shared_ptr<TemplateDef> TemplateParser::parse(bool isSubreport)
{
    auto def = std::make_shared<TemplateDef>();
    def->name = m_source;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines[i].trimmed();
        // Comments are whole lines; a "#" further along belongs to the statement.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) {
            continue;
        }
        const auto l = tokenize(m_lines[i], m_firstLine + i);
        // May move i forward over a block, so i must not be cached across this call.
        statement(*def, l, i, isSubreport);
    }
    check(*def, isSubreport);
    return def;
}

} // namespace

std::shared_ptr<TemplateDef> parseTemplate(const QString &text, const QString &source)
{
    QString normalized = text;
    // Query text keeps its line breaks, so without this a carriage return would stay at the end of
    // its lines.
    normalized.replace(u"\r\n"_s, u"\n"_s);
    return TemplateParser(normalized.split(u'\n'), source, 1).parse(false);
}

std::shared_ptr<TemplateDef> loadTemplateFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Error(u"The report template %1 cannot be opened: %2"_s.arg(path, f.errorString()));
    }
    // Only the file name, without its folders, appears in later error messages.
    return parseTemplate(QString::fromUtf8(f.readAll()), path.section(u'/', -1));
}

// A null gives an empty text. A value that does not read as the number or date its format asks for
// is shown as its own text rather than dropped.
QString formatValue(const QVariant &value, const ValueFormat &format)
{
    const db::Value v(value);
    if (v.isNull()) {
        return {};
    }
    switch (format.kind) {
    case ValueFormat::Kind::Plain:
        break;
    case ValueFormat::Kind::Number: {
        const auto n = db::parseNumber(v.toText());
        if (!n) {
            return v.toText();
        }
        QString s = QString::number(*n, 'f', format.decimals);
        if (format.thousands) {
            const qsizetype dot = s.indexOf(u'.');
            // Starts three digits left of the decimal point, or of the end without one, and works
            // leftwards: "1234567.50" starts at position 4, then 1, and becomes "1,234,567.50".
            qsizetype pos = (dot < 0 ? s.size() : dot) - 3;
            // Keeps a comma from following the minus sign: "-123456" becomes "-123,456", not
            // "-,123,456".
            const qsizetype stop = s.startsWith(u'-') ? 1 : 0;
            while (pos > stop) {
                s.insert(pos, u',');
                pos -= 3;
            }
        }
        return s;
    }
    case ValueFormat::Kind::Date: {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(format.pattern) : v.toText();
    }
    case ValueFormat::Kind::DateTime: {
        const QDateTime d = v.toDateTime();
        return d.isValid() ? d.toString(format.pattern) : v.toText();
    }
    }
    // Reached only by the plain format, where the type of the value decides how it looks.
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().toString(u"MM/dd/yyyy"_s);
    }
    if (value.typeId() == QMetaType::QDateTime) {
        return value.toDateTime().toString(u"MM/dd/yyyy hh:mm AP"_s);
    }
    if (value.typeId() == QMetaType::Double) {
        // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    }
    return v.toText();
}

} // namespace reporting
