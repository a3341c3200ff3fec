// RTF reader: a tokenizer over the text, a stack of group states, and a builder
// that puts paragraphs and table rows into the document through QTextCursor (the
// HTML importer would collapse the spaces that composed results rely on).
#include "RtfReader.h"

#include "Cp1252.h"
#include "Document.h"
#include "Pictures.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace richtext {

namespace {

// Limits that keep hostile input from taking unbounded time or memory. Groups
// nested deeper than kMaxDepth share the state of the deepest one.
constexpr int kMaxDepth = 256;
constexpr int kMaxCellsPerRow = 64;
constexpr qsizetype kMaxTableCells = 20000;
constexpr int kMaxTableEntries = 4096; // fonts, colours
constexpr qsizetype kMaxFontNameLength = 256;
constexpr int kMaxTwips = 31680; // 22 inches
constexpr int kMaxHalfPoints = 3276;

enum class Kw {
    // destinations
    Rtf,
    FontTable,
    ColorTable,
    Pict,
    Object,
    Result,
    Field,
    FieldInst,
    FieldResult,
    PnText,
    ListText,
    Pn,
    PnTextBefore,
    ShpPict,
    SkipDest,
    // document
    Deff,
    DefTab,
    Uc,
    U,
    Bin,
    Red,
    Green,
    Blue,
    // character
    Plain,
    B,
    I,
    Ul,
    UlDot,
    UlDash,
    UlWave,
    UlNone,
    Strike,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Dn,
    F,
    Fs,
    Cf,
    Cb,
    Highlight,
    Caps,
    SmallCaps,
    Hidden,
    // paragraph
    Pard,
    Par,
    Line,
    Tab,
    Tx,
    TqR,
    TqC,
    TqDec,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    SlMult,
    RtlPar,
    LtrPar,
    InTbl,
    Ls,
    Ilvl,
    // numbering
    PnLvlBlt,
    PnLvlBody,
    PnLvlCont,
    PnLvl,
    PnDec,
    PnUcLtr,
    PnLcLtr,
    PnUcRm,
    PnLcRm,
    // tables
    TRowD,
    TrQc,
    TrQr,
    TrQl,
    TrGaph,
    TrLeft,
    CellX,
    Cell,
    Row,
    NestCell,
    NestRow,
    BorderSide,
    BorderStyle,
    BorderNone,
    BorderWidth,
    // pictures
    PngBlip,
    JpegBlip,
    DiBitmap,
    WMetafile,
    OtherPicture,
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    // characters
    EmDash,
    EnDash,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    Bullet,
    EmSpace,
    EnSpace,
    QmSpace,
    Zwj,
    Zwnj,
    Page,
};

const std::unordered_map<std::string_view, Kw> &keywords()
{
    static const std::unordered_map<std::string_view, Kw> table = {
        {"rtf", Kw::Rtf},
        {"fonttbl", Kw::FontTable},
        {"colortbl", Kw::ColorTable},
        {"pict", Kw::Pict},
        {"object", Kw::Object},
        {"result", Kw::Result},
        {"field", Kw::Field},
        {"fldinst", Kw::FieldInst},
        {"fldrslt", Kw::FieldResult},
        {"pntext", Kw::PnText},
        {"listtext", Kw::ListText},
        {"pn", Kw::Pn},
        {"pntxtb", Kw::PnTextBefore},
        {"pntxta", Kw::SkipDest},
        {"shppict", Kw::ShpPict},
        {"nonshppict", Kw::SkipDest},
        {"stylesheet", Kw::SkipDest},
        {"info", Kw::SkipDest},
        {"header", Kw::SkipDest},
        {"headerl", Kw::SkipDest},
        {"headerr", Kw::SkipDest},
        {"headerf", Kw::SkipDest},
        {"footer", Kw::SkipDest},
        {"footerl", Kw::SkipDest},
        {"footerr", Kw::SkipDest},
        {"footerf", Kw::SkipDest},
        {"footnote", Kw::SkipDest},
        {"annotation", Kw::SkipDest},
        {"listtable", Kw::SkipDest},
        {"listoverridetable", Kw::SkipDest},
        {"revtbl", Kw::SkipDest},
        {"rsidtbl", Kw::SkipDest},
        {"xmlnstbl", Kw::SkipDest},
        {"filetbl", Kw::SkipDest},
        {"themedata", Kw::SkipDest},
        {"colorschememapping", Kw::SkipDest},
        {"datastore", Kw::SkipDest},
        {"latentstyles", Kw::SkipDest},
        {"generator", Kw::SkipDest},
        {"bkmkstart", Kw::SkipDest},
        {"bkmkend", Kw::SkipDest},
        {"txe", Kw::SkipDest},
        {"xe", Kw::SkipDest},
        {"tc", Kw::SkipDest},
        {"template", Kw::SkipDest},
        {"objdata", Kw::SkipDest},
        {"objclass", Kw::SkipDest},
        {"objname", Kw::SkipDest},
        {"pgdsctbl", Kw::SkipDest},
        {"shpinst", Kw::SkipDest},
        {"background", Kw::SkipDest},
        {"atnid", Kw::SkipDest},
        {"atnauthor", Kw::SkipDest},
        {"docvar", Kw::SkipDest},
        {"userprops", Kw::SkipDest},
        {"falt", Kw::SkipDest},
        {"panose", Kw::SkipDest},
        {"blipuid", Kw::SkipDest},
        {"picprop", Kw::SkipDest},
        {"author", Kw::SkipDest},
        {"operator", Kw::SkipDest},
        {"title", Kw::SkipDest},
        {"subject", Kw::SkipDest},
        {"keywords", Kw::SkipDest},
        {"comment", Kw::SkipDest},
        {"doccomm", Kw::SkipDest},
        {"mmathPr", Kw::SkipDest},
        {"deff", Kw::Deff},
        {"deftab", Kw::DefTab},
        {"uc", Kw::Uc},
        {"u", Kw::U},
        {"bin", Kw::Bin},
        {"red", Kw::Red},
        {"green", Kw::Green},
        {"blue", Kw::Blue},
        {"plain", Kw::Plain},
        {"b", Kw::B},
        {"i", Kw::I},
        {"ul", Kw::Ul},
        {"ulw", Kw::Ul},
        {"uldb", Kw::Ul},
        {"ulth", Kw::Ul},
        {"uld", Kw::UlDot},
        {"ulthd", Kw::UlDot},
        {"uldash", Kw::UlDash},
        {"uldashd", Kw::UlDash},
        {"uldashdd", Kw::UlDash},
        {"ulthdash", Kw::UlDash},
        {"ulwave", Kw::UlWave},
        {"ulhwave", Kw::UlWave},
        {"ululdbwave", Kw::UlWave},
        {"ulnone", Kw::UlNone},
        {"strike", Kw::Strike},
        {"striked", Kw::Strike},
        {"super", Kw::Super},
        {"sub", Kw::Sub},
        {"nosupersub", Kw::NoSuperSub},
        {"up", Kw::Up},
        {"dn", Kw::Dn},
        {"f", Kw::F},
        {"fs", Kw::Fs},
        {"cf", Kw::Cf},
        {"cb", Kw::Cb},
        {"chcbpat", Kw::Cb},
        {"highlight", Kw::Highlight},
        {"caps", Kw::Caps},
        {"scaps", Kw::SmallCaps},
        {"v", Kw::Hidden},
        {"pard", Kw::Pard},
        {"par", Kw::Par},
        {"sect", Kw::Par},
        {"page", Kw::Page},
        {"line", Kw::Line},
        {"tab", Kw::Tab},
        {"tx", Kw::Tx},
        {"tqr", Kw::TqR},
        {"tqc", Kw::TqC},
        {"tqdec", Kw::TqDec},
        {"ql", Kw::Ql},
        {"qc", Kw::Qc},
        {"qr", Kw::Qr},
        {"qj", Kw::Qj},
        {"qd", Kw::Qj},
        {"li", Kw::Li},
        {"lin", Kw::Li},
        {"ri", Kw::Ri},
        {"rin", Kw::Ri},
        {"fi", Kw::Fi},
        {"sb", Kw::Sb},
        {"sa", Kw::Sa},
        {"sl", Kw::Sl},
        {"slmult", Kw::SlMult},
        {"rtlpar", Kw::RtlPar},
        {"ltrpar", Kw::LtrPar},
        {"intbl", Kw::InTbl},
        {"ls", Kw::Ls},
        {"ilvl", Kw::Ilvl},
        {"pnlvlblt", Kw::PnLvlBlt},
        {"pnlvlbody", Kw::PnLvlBody},
        {"pnlvlcont", Kw::PnLvlCont},
        {"pnlvl", Kw::PnLvl},
        {"pndec", Kw::PnDec},
        {"pnucltr", Kw::PnUcLtr},
        {"pnlcltr", Kw::PnLcLtr},
        {"pnucrm", Kw::PnUcRm},
        {"pnlcrm", Kw::PnLcRm},
        {"trowd", Kw::TRowD},
        {"trqc", Kw::TrQc},
        {"trqr", Kw::TrQr},
        {"trql", Kw::TrQl},
        {"trgaph", Kw::TrGaph},
        {"trleft", Kw::TrLeft},
        {"cellx", Kw::CellX},
        {"cell", Kw::Cell},
        {"row", Kw::Row},
        {"nestcell", Kw::NestCell},
        {"nestrow", Kw::NestRow},
        {"clbrdrt", Kw::BorderSide},
        {"clbrdrb", Kw::BorderSide},
        {"clbrdrl", Kw::BorderSide},
        {"clbrdrr", Kw::BorderSide},
        {"trbrdrt", Kw::BorderSide},
        {"trbrdrb", Kw::BorderSide},
        {"trbrdrl", Kw::BorderSide},
        {"trbrdrr", Kw::BorderSide},
        {"trbrdrh", Kw::BorderSide},
        {"trbrdrv", Kw::BorderSide},
        {"brdrs", Kw::BorderStyle},
        {"brdrth", Kw::BorderStyle},
        {"brdrsh", Kw::BorderStyle},
        {"brdrdb", Kw::BorderStyle},
        {"brdrdot", Kw::BorderStyle},
        {"brdrdash", Kw::BorderStyle},
        {"brdrhair", Kw::BorderStyle},
        {"brdrinset", Kw::BorderStyle},
        {"brdroutset", Kw::BorderStyle},
        {"brdrtriple", Kw::BorderStyle},
        {"brdrengrave", Kw::BorderStyle},
        {"brdremboss", Kw::BorderStyle},
        {"brdrnone", Kw::BorderNone},
        {"brdrw", Kw::BorderWidth},
        {"pngblip", Kw::PngBlip},
        {"jpegblip", Kw::JpegBlip},
        {"dibitmap", Kw::DiBitmap},
        {"wmetafile", Kw::WMetafile},
        {"emfblip", Kw::OtherPicture},
        {"macpict", Kw::OtherPicture},
        {"pmmetafile", Kw::OtherPicture},
        {"wbitmap", Kw::OtherPicture},
        {"picw", Kw::PicW},
        {"pich", Kw::PicH},
        {"picwgoal", Kw::PicWGoal},
        {"pichgoal", Kw::PicHGoal},
        {"picscalex", Kw::PicScaleX},
        {"picscaley", Kw::PicScaleY},
        {"emdash", Kw::EmDash},
        {"endash", Kw::EnDash},
        {"lquote", Kw::LQuote},
        {"rquote", Kw::RQuote},
        {"ldblquote", Kw::LDblQuote},
        {"rdblquote", Kw::RDblQuote},
        {"bullet", Kw::Bullet},
        {"emspace", Kw::EmSpace},
        {"enspace", Kw::EnSpace},
        {"qmspace", Kw::QmSpace},
        {"zwj", Kw::Zwj},
        {"zwnj", Kw::Zwnj},
    };
    return table;
}

// Where the text of a group goes.
enum class Dest { Text, Skip, FontTable, ColorTable, Pict, ListText, Pn, PnTextBefore, Object };

enum class ListStyle {
    None,
    Disc,
    Circle,
    Square,
    Decimal,
    LowerAlpha,
    UpperAlpha,
    LowerRoman,
    UpperRoman
};

struct CharState
{
    int font = -1; // -1: the default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    int script = 0; // 1 superscript, -1 subscript
    int raise = 0;  // half points, negative lowers
    int fg = 0;
    int bg = 0;
    QFont::Capitalization caps = QFont::MixedCase;
};

struct TabStop
{
    int twips = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
};

struct ParaState
{
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0;
    int ri = 0;
    int fi = 0;
    int sb = 0;
    int sa = 0;
    int sl = 0;
    bool slMult = false;
    bool rtl = false;
    bool inTable = false;
    std::vector<TabStop> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    ListStyle list = ListStyle::None;
    int level = 1;
    int listId = 0;
};

struct State
{
    Dest dest = Dest::Text;
    CharState chr;
    ParaState para;
    int uc = 1;
    QTextCharFormat format;
    quint64 formatId = 0; // 0: format must be computed again
};

struct Run
{
    QString text;
    QTextCharFormat format;
    quint64 formatId = 0;
    bool picture = false;
};

struct Para
{
    std::vector<Run> runs;
    QTextBlockFormat block;
    QTextCharFormat mark;
    ListStyle list = ListStyle::None;
    int level = 1;
    int listKey = 0;
};

struct Cell
{
    std::vector<Para> paras;
};

struct RowDef
{
    std::vector<int> cellx;
    int left = 0;
    int gaph = 0;
    Qt::Alignment align = Qt::AlignLeft;
    bool border = false;
    int borderWidth = 0;
};

struct Row
{
    std::vector<Cell> cells;
    RowDef def;
};

struct PictureState
{
    enum Kind { Unknown, Png, Jpeg, Dib, Wmf, Other } kind = Unknown;
    QByteArray data;
    int highNibble = -1;
    int picw = 0;
    int pich = 0;
    int goalW = 0;
    int goalH = 0;
    int scaleX = 100;
    int scaleY = 100;
};

QTextListFormat::Style qtListStyle(ListStyle s)
{
    switch (s) {
    case ListStyle::Circle:
        return QTextListFormat::ListCircle;
    case ListStyle::Square:
        return QTextListFormat::ListSquare;
    case ListStyle::Decimal:
        return QTextListFormat::ListDecimal;
    case ListStyle::LowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    case ListStyle::UpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case ListStyle::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListStyle::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    case ListStyle::Disc:
    case ListStyle::None:
        break;
    }
    return QTextListFormat::ListDisc;
}

int clampInt(qint64 v, int lo, int hi)
{
    return static_cast<int>(std::clamp<qint64>(v, lo, hi));
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// The list kind that a paragraph's list text ("1.", "a)", a bullet) implies, for
// lists whose definitions we do not read.
ListStyle guessListStyle(const QString &listText)
{
    const QString t = listText.trimmed();
    if (t.isEmpty() || !t.at(0).isLetterOrNumber()) {
        return ListStyle::Disc;
    }
    if (t.at(0).isDigit()) {
        return ListStyle::Decimal;
    }
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isLetter()) {
        ++n;
    }
    const QString word = t.left(n);
    const bool roman = std::all_of(
        word.begin(), word.end(), [](QChar c) { return u"ivxlcdmIVXLCDM"_s.contains(c); });
    const bool lower = t.at(0).isLower();
    if (roman && (n > 1 || word.compare(u"i"_s, Qt::CaseInsensitive) == 0)) {
        return lower ? ListStyle::LowerRoman : ListStyle::UpperRoman;
    }
    return lower ? ListStyle::LowerAlpha : ListStyle::UpperAlpha;
}

// Puts paragraphs and tables into the document, in reading order.
class Builder
{
public:
    explicit Builder(const QTextCursor &cursor)
        : m_cursor(cursor)
    {}

    void paragraph(const Para &p)
    {
        if (m_blockUsed) {
            m_cursor.insertBlock(p.block, p.mark);
            fill(m_cursor, p, m_list, false);
        } else {
            fill(m_cursor, p, m_list, true);
        }
        m_blockUsed = true;
    }

    void table(const std::vector<Row> &rows)
    {
        int cols = 0;
        for (const Row &r : rows) {
            cols = std::max(cols, static_cast<int>(r.cells.size()));
        }
        if (rows.empty() || cols == 0) {
            return;
        }
        const RowDef &def = rows.front().def;
        QTextTableFormat tf;
        tf.setCellSpacing(0);
        tf.setCellPadding(twipsToUnits(def.gaph));
        tf.setBorderCollapse(true);
        if (def.border) {
            tf.setBorder(std::max(twipsToUnits(def.borderWidth), twipsToUnits(10)));
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            tf.setBorderBrush(QBrush(Qt::black));
        } else {
            tf.setBorder(0);
        }
        if (def.align != Qt::AlignLeft) {
            tf.setAlignment(def.align);
        }
        if (def.left != 0) {
            tf.setLeftMargin(twipsToUnits(def.left));
        }
        QList<QTextLength> widths;
        int previous = def.left;
        for (int c = 0; c < cols; ++c) {
            if (c < static_cast<int>(def.cellx.size())) {
                const int edge = def.cellx[c];
                widths.append(QTextLength(QTextLength::FixedLength,
                                          twipsToUnits(std::max(0, edge - previous))));
                previous = edge;
            } else {
                widths.append(QTextLength());
            }
        }
        if (!def.cellx.empty()) {
            tf.setColumnWidthConstraints(widths);
        }
        QTextTable *table = m_cursor.insertTable(static_cast<int>(rows.size()), cols, tf);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const Row &row = rows[r];
            for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
                QTextCursor cc = table->cellAt(r, c).firstCursorPosition();
                ListState cellList;
                bool first = true;
                for (const Para &p : row.cells[c].paras) {
                    if (!first) {
                        cc.insertBlock(p.block, p.mark);
                    }
                    fill(cc, p, cellList, first);
                    first = false;
                }
            }
        }
        m_cursor.setPosition(table->lastPosition() + 1);
        m_blockUsed = false;
        m_list = {};
    }

private:
    struct ListState
    {
        QTextList *list = nullptr;
        ListStyle style = ListStyle::None;
        int level = 0;
        int key = 0;
    };

    static void fill(QTextCursor &c, const Para &p, ListState &ls, bool existingBlock)
    {
        if (existingBlock) {
            if (QTextList *old = c.block().textList()) {
                old->remove(c.block());
            }
            c.setBlockFormat(p.block);
            c.setBlockCharFormat(p.mark);
        }
        for (const Run &run : p.runs) {
            if (run.picture) {
                c.insertImage(run.format.toImageFormat());
            } else {
                c.insertText(run.text, run.format);
            }
        }
        if (p.list == ListStyle::None) {
            ls = {};
            return;
        }
        if (ls.list != nullptr && ls.style == p.list && ls.level == p.level
            && ls.key == p.listKey) {
            ls.list->add(c.block());
            return;
        }
        QTextListFormat lf;
        lf.setStyle(qtListStyle(p.list));
        lf.setIndent(p.level);
        ls.list = c.createList(lf);
        ls.style = p.list;
        ls.level = p.level;
        ls.key = p.listKey;
    }

    QTextCursor m_cursor;
    bool m_blockUsed = false;
    ListState m_list;
};

class Parser
{
public:
    Parser(QStringView src, QTextDocument &doc, const QTextCursor &cursor)
        : m_src(src)
        , m_doc(doc)
        , m_builder(cursor)
    {}

    void run()
    {
        m_states.reserve(64);
        const qsizetype n = m_src.size();
        while (m_pos < n) {
            const QChar c = m_src[m_pos];
            if (c == u'{') {
                ++m_pos;
                m_skipChars = 0;
                openGroup();
            } else if (c == u'}') {
                ++m_pos;
                m_skipChars = 0;
                if (closeGroup()) {
                    break;
                }
            } else if (c == u'\\') {
                controlSequence();
            } else if (c == u'\r' || c == u'\n') {
                ++m_pos;
            } else {
                plainText();
            }
        }
        finish();
    }

private:
    // ---- groups
    void openGroup()
    {
        m_starPending = false;
        if (m_depth >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        ++m_depth;
        m_states.push_back(m_st);
    }

    // Returns true when the outermost group has closed: the document ends there.
    bool closeGroup()
    {
        m_starPending = false;
        if (m_overflow > 0) {
            --m_overflow;
            return false;
        }
        if (m_states.size() <= 1) {
            // The document's own group: its state holds the last paragraph's format.
            return true;
        }
        State inner = std::move(m_st);
        m_st = std::move(m_states.back());
        m_states.pop_back();
        --m_depth;
        leaveDestination(inner);
        return false;
    }

    void leaveDestination(const State &inner)
    {
        if (inner.dest == m_st.dest) {
            if (inner.dest == Dest::FontTable) {
                commitFont();
            }
            return;
        }
        switch (inner.dest) {
        case Dest::FontTable:
            commitFont();
            break;
        case Dest::Pict:
            finishPicture(inner);
            break;
        case Dest::Pn:
            finishNumbering();
            break;
        case Dest::PnTextBefore:
            m_pnBulletText = m_captured;
            break;
        default:
            break;
        }
    }

    // ---- tokens
    void controlSequence()
    {
        const qsizetype n = m_src.size();
        ++m_pos; // backslash
        if (m_pos >= n) {
            return;
        }
        const QChar c = m_src[m_pos];
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        std::array<char, 32> name{};
        qsizetype len = 0;
        while (m_pos < n && isAsciiLetter(m_src[m_pos])) {
            if (len < static_cast<qsizetype>(name.size())) {
                name[len] = static_cast<char>(m_src[m_pos].unicode());
            }
            ++len;
            ++m_pos;
        }
        bool hasParam = false;
        qint64 param = 0;
        bool negative = false;
        if (m_pos < n && m_src[m_pos] == u'-' && m_pos + 1 < n && m_src[m_pos + 1].isDigit()) {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < n && m_src[m_pos].unicode() >= u'0' && m_src[m_pos].unicode() <= u'9') {
            if (digits < 10) {
                param = param * 10 + (m_src[m_pos].unicode() - u'0');
            }
            ++digits;
            hasParam = true;
            ++m_pos;
        }
        if (negative) {
            param = -param;
        }
        if (m_pos < n && m_src[m_pos] == u' ') {
            ++m_pos;
        }
        if (len > static_cast<qsizetype>(name.size())) {
            consumeSkipped();
            m_starPending = false;
            return; // longer than any word we know
        }
        const std::string_view word(name.data(), static_cast<size_t>(len));
        const auto &table = keywords();
        const auto it = table.find(word);
        if (word == "bin") {
            binary(hasParam ? param : 0);
            return;
        }
        if (consumeSkipped()) {
            return;
        }
        const bool star = m_starPending;
        m_starPending = false;
        if (it == table.end()) {
            if (star) {
                m_st.dest = Dest::Skip;
            }
            return;
        }
        if (star && !isStarredDestinationWeRead(it->second)) {
            m_st.dest = Dest::Skip;
            return;
        }
        keyword(it->second, hasParam, param);
    }

    static bool isAsciiLetter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    }

    static bool isStarredDestinationWeRead(Kw k)
    {
        return k == Kw::Pn || k == Kw::ShpPict || k == Kw::FieldInst;
    }

    // Characters after \uN stand in for it for readers without Unicode: skip them.
    bool consumeSkipped()
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return true;
        }
        return false;
    }

    void controlSymbol(QChar c)
    {
        if (c == u'\'') {
            const qsizetype n = m_src.size();
            int value = 0;
            int got = 0;
            while (got < 2 && m_pos < n && hexValue(m_src[m_pos]) >= 0) {
                value = value * 16 + hexValue(m_src[m_pos]);
                ++m_pos;
                ++got;
            }
            if (consumeSkipped()) {
                return;
            }
            m_starPending = false;
            if (got > 0) {
                character(cp1252ToUnicode(static_cast<unsigned char>(value)));
            }
            return;
        }
        if (consumeSkipped()) {
            return;
        }
        if (c == u'*') {
            m_starPending = true;
            return;
        }
        m_starPending = false;
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            character(c);
            break;
        case u'~':
            character(QChar(0x00A0));
            break;
        case u'-':
            character(QChar(0x00AD));
            break;
        case u'_':
            character(QChar(0x2011));
            break;
        case u'\r':
        case u'\n':
            endParagraph();
            break;
        default:
            break;
        }
    }

    void binary(qint64 count)
    {
        const qsizetype take
            = static_cast<qsizetype>(std::clamp<qint64>(count, 0, m_src.size() - m_pos));
        if (m_st.dest == Dest::Pict && m_skipChars == 0) {
            for (qsizetype i = 0; i < take; ++i) {
                m_picture.data.append(static_cast<char>(m_src[m_pos + i].unicode() & 0xFF));
            }
        }
        m_pos += take;
        consumeSkipped();
        m_starPending = false;
    }

    void plainText()
    {
        const qsizetype n = m_src.size();
        qsizetype end = m_pos;
        while (end < n) {
            const char16_t u = m_src[end].unicode();
            if (u == u'\\' || u == u'{' || u == u'}' || u == u'\r' || u == u'\n') {
                break;
            }
            ++end;
        }
        m_starPending = false;
        while (m_skipChars > 0 && m_pos < end) {
            --m_skipChars;
            ++m_pos;
        }
        if (m_pos < end) {
            text(m_src.sliced(m_pos, end - m_pos));
        }
        m_pos = end;
    }

    // ---- text by destination
    void text(QStringView chunk)
    {
        switch (m_st.dest) {
        case Dest::Text:
            if (!m_st.chr.hidden) {
                appendText(chunk);
            }
            break;
        case Dest::FontTable:
            for (QChar c : chunk) {
                if (c == u';') {
                    commitFont();
                } else if (m_fontName.size() < kMaxFontNameLength) {
                    m_fontName.append(c);
                }
            }
            break;
        case Dest::ColorTable:
            for (QChar c : chunk) {
                if (c == u';') {
                    commitColour();
                }
            }
            break;
        case Dest::Pict:
            for (QChar c : chunk) {
                const int v = hexValue(c);
                if (v < 0) {
                    continue;
                }
                if (m_picture.highNibble < 0) {
                    m_picture.highNibble = v;
                } else {
                    m_picture.data.append(static_cast<char>(m_picture.highNibble * 16 + v));
                    m_picture.highNibble = -1;
                }
            }
            break;
        case Dest::ListText:
        case Dest::PnTextBefore:
            if (m_captured.size() < kMaxFontNameLength) {
                m_captured.append(chunk.left(kMaxFontNameLength));
            }
            break;
        case Dest::Skip:
        case Dest::Pn:
        case Dest::Object:
            break;
        }
    }

    void character(QChar c) { text(QStringView(&c, 1)); }

    static QChar sanitized(QChar c)
    {
        const char16_t u = c.unicode();
        if (u == u'\t' || u >= 0x20) {
            // Characters that mean structure inside a QTextDocument never come from text.
            if (u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFFFE
                || u == 0xFFFF) {
                return QChar(0xFFFD);
            }
            return c;
        }
        return QChar(0);
    }

    void appendText(QStringView chunk)
    {
        ensureFormat();
        Run *run = nullptr;
        if (!m_para.runs.empty() && !m_para.runs.back().picture
            && m_para.runs.back().formatId == m_st.formatId) {
            run = &m_para.runs.back();
        } else {
            m_para.runs.push_back(Run{QString(), m_st.format, m_st.formatId, false});
            run = &m_para.runs.back();
        }
        for (QChar c : chunk) {
            const QChar s = sanitized(c);
            if (!s.isNull()) {
                run->text.append(s);
            }
        }
    }

    void ensureFormat()
    {
        if (m_st.formatId != 0) {
            return;
        }
        const CharState &c = m_st.chr;
        QTextCharFormat f;
        const QString family = fontName(c.font);
        if (!family.isEmpty()) {
            f.setFontFamilies({family});
        }
        f.setFontPointSize(c.halfPoints / 2.0);
        if (c.bold) {
            f.setFontWeight(QFont::Bold);
        }
        if (c.italic) {
            f.setFontItalic(true);
        }
        if (c.underline != QTextCharFormat::NoUnderline) {
            f.setUnderlineStyle(c.underline);
        }
        if (c.strike) {
            f.setFontStrikeOut(true);
        }
        if (c.script > 0) {
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        } else if (c.script < 0) {
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        }
        if (c.raise != 0) {
            f.setBaselineOffset(c.raise * 100.0 / c.halfPoints);
        }
        if (c.caps != QFont::MixedCase) {
            f.setFontCapitalization(c.caps);
        }
        const QColor fg = colour(c.fg);
        if (fg.isValid()) {
            f.setForeground(fg);
        }
        const QColor bg = colour(c.bg);
        if (bg.isValid()) {
            f.setBackground(bg);
        }
        m_st.format = f;
        m_st.formatId = ++m_formatCounter;
    }

    QString fontName(int index) const
    {
        auto it = m_fonts.find(index < 0 ? m_defaultFont : index);
        if (it == m_fonts.end()) {
            it = m_fonts.find(m_defaultFont);
        }
        return it == m_fonts.end() ? QString() : it->second;
    }

    QColor colour(int index) const
    {
        if (index <= 0 || index >= static_cast<int>(m_colours.size())) {
            return {};
        }
        return m_colours[index];
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        if (!name.isEmpty() && m_fonts.size() < kMaxTableEntries) {
            m_fonts[m_fontIndex] = name;
        }
        m_fontName.clear();
    }

    void commitColour()
    {
        if (m_colours.size() < kMaxTableEntries) {
            m_colours.push_back(m_colourSet ? QColor(m_red, m_green, m_blue) : QColor());
        }
        m_red = m_green = m_blue = 0;
        m_colourSet = false;
    }

    void charChanged() { m_st.formatId = 0; }

    // ---- control words
    void keyword(Kw k, bool hasParam, qint64 param)
    {
        const bool on = !hasParam || param != 0;
        CharState &chr = m_st.chr;
        ParaState &para = m_st.para;
        switch (k) {
        // destinations
        case Kw::Rtf:
            break;
        case Kw::FontTable:
            m_st.dest = Dest::FontTable;
            break;
        case Kw::ColorTable:
            m_st.dest = Dest::ColorTable;
            m_colours.clear();
            break;
        case Kw::Pict:
            if (m_st.dest == Dest::Text) {
                m_st.dest = Dest::Pict;
                m_picture = PictureState{};
            } else {
                m_st.dest = Dest::Skip;
            }
            break;
        case Kw::Object:
            if (m_st.dest == Dest::Text) {
                m_st.dest = Dest::Object;
            }
            break;
        case Kw::Result:
            if (m_st.dest == Dest::Object) {
                m_st.dest = Dest::Text;
            }
            break;
        case Kw::Field:
        case Kw::FieldResult:
        case Kw::ShpPict:
            break;
        case Kw::FieldInst:
        case Kw::SkipDest:
            m_st.dest = Dest::Skip;
            break;
        case Kw::PnText:
        case Kw::ListText:
            if (m_st.dest == Dest::Text) {
                m_st.dest = Dest::ListText;
                m_captured.clear();
            } else {
                m_st.dest = Dest::Skip;
            }
            break;
        case Kw::Pn:
            if (m_st.dest == Dest::Text) {
                m_st.dest = Dest::Pn;
                m_pnKind = Kw::PnLvlBody;
                m_pnType = ListStyle::None;
                m_pnLevel = 0;
                m_pnBulletText.clear();
            } else {
                m_st.dest = Dest::Skip;
            }
            break;
        case Kw::PnTextBefore:
            if (m_st.dest == Dest::Pn) {
                m_st.dest = Dest::PnTextBefore;
                m_captured.clear();
            } else {
                m_st.dest = Dest::Skip;
            }
            break;
        // document
        case Kw::Deff:
            m_defaultFont = clampInt(param, 0, 1 << 20);
            charChanged();
            break;
        case Kw::DefTab:
            if (param > 0) {
                QTextOption option = m_doc.defaultTextOption();
                option.setTabStopDistance(twipsToUnits(clampInt(param, 1, kMaxTwips)));
                m_doc.setDefaultTextOption(option);
            }
            break;
        case Kw::Uc:
            m_st.uc = clampInt(param, 0, 16);
            break;
        case Kw::U: {
            qint64 v = param;
            if (v < 0) {
                v += 65536;
            }
            if (v >= 0 && v <= 0xFFFF) {
                character(QChar(static_cast<char16_t>(v)));
            }
            m_skipChars = m_st.uc;
            break;
        }
        case Kw::Bin:
            break;
        case Kw::Red:
        case Kw::Green:
        case Kw::Blue:
            if (m_st.dest == Dest::ColorTable) {
                const int v = clampInt(param, 0, 255);
                (k == Kw::Red ? m_red : k == Kw::Green ? m_green : m_blue) = v;
                m_colourSet = true;
            }
            break;
        // character
        case Kw::Plain:
            chr = CharState{};
            charChanged();
            break;
        case Kw::B:
            chr.bold = on;
            charChanged();
            break;
        case Kw::I:
            chr.italic = on;
            charChanged();
            break;
        case Kw::Ul:
            chr.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
            charChanged();
            break;
        case Kw::UlDot:
            chr.underline = on ? QTextCharFormat::DotLine : QTextCharFormat::NoUnderline;
            charChanged();
            break;
        case Kw::UlDash:
            chr.underline = on ? QTextCharFormat::DashUnderline : QTextCharFormat::NoUnderline;
            charChanged();
            break;
        case Kw::UlWave:
            chr.underline = on ? QTextCharFormat::WaveUnderline : QTextCharFormat::NoUnderline;
            charChanged();
            break;
        case Kw::UlNone:
            chr.underline = QTextCharFormat::NoUnderline;
            charChanged();
            break;
        case Kw::Strike:
            chr.strike = on;
            charChanged();
            break;
        case Kw::Super:
            chr.script = on ? 1 : 0;
            charChanged();
            break;
        case Kw::Sub:
            chr.script = on ? -1 : 0;
            charChanged();
            break;
        case Kw::NoSuperSub:
            chr.script = 0;
            charChanged();
            break;
        case Kw::Up:
            chr.raise = hasParam ? clampInt(param, 0, kMaxHalfPoints) : 6;
            charChanged();
            break;
        case Kw::Dn:
            chr.raise = -(hasParam ? clampInt(param, 0, kMaxHalfPoints) : 6);
            charChanged();
            break;
        case Kw::F:
            if (m_st.dest == Dest::FontTable) {
                commitFont();
                m_fontIndex = clampInt(param, 0, 1 << 20);
            } else {
                chr.font = clampInt(param, 0, 1 << 20);
                charChanged();
            }
            break;
        case Kw::Fs:
            chr.halfPoints = hasParam ? clampInt(param, 1, kMaxHalfPoints) : 24;
            charChanged();
            break;
        case Kw::Cf:
            chr.fg = clampInt(param, 0, kMaxTableEntries);
            charChanged();
            break;
        case Kw::Cb:
        case Kw::Highlight:
            chr.bg = clampInt(param, 0, kMaxTableEntries);
            charChanged();
            break;
        case Kw::Caps:
            chr.caps = on ? QFont::AllUppercase : QFont::MixedCase;
            charChanged();
            break;
        case Kw::SmallCaps:
            chr.caps = on ? QFont::SmallCaps : QFont::MixedCase;
            charChanged();
            break;
        case Kw::Hidden:
            chr.hidden = on;
            break;
        // paragraph
        case Kw::Pard:
            para = ParaState{};
            break;
        case Kw::Par:
        case Kw::Page:
            if (m_st.dest == Dest::Text) {
                endParagraph();
            }
            break;
        case Kw::Line:
            character(QChar(QChar::LineSeparator));
            break;
        case Kw::Tab:
            character(u'\t');
            break;
        case Kw::Tx:
            if (para.tabs.size() < 64) {
                para.tabs.push_back(TabStop{clampInt(param, 0, kMaxTwips), para.nextTabType});
            }
            para.nextTabType = QTextOption::LeftTab;
            break;
        case Kw::TqR:
            para.nextTabType = QTextOption::RightTab;
            break;
        case Kw::TqC:
            para.nextTabType = QTextOption::CenterTab;
            break;
        case Kw::TqDec:
            para.nextTabType = QTextOption::DelimiterTab;
            break;
        case Kw::Ql:
            para.align = Qt::AlignLeft;
            break;
        case Kw::Qc:
            para.align = Qt::AlignHCenter;
            break;
        case Kw::Qr:
            para.align = Qt::AlignRight;
            break;
        case Kw::Qj:
            para.align = Qt::AlignJustify;
            break;
        case Kw::Li:
            para.li = clampInt(param, -kMaxTwips, kMaxTwips);
            break;
        case Kw::Ri:
            para.ri = clampInt(param, -kMaxTwips, kMaxTwips);
            break;
        case Kw::Fi:
            para.fi = clampInt(param, -kMaxTwips, kMaxTwips);
            break;
        case Kw::Sb:
            para.sb = clampInt(param, 0, kMaxTwips);
            break;
        case Kw::Sa:
            para.sa = clampInt(param, 0, kMaxTwips);
            break;
        case Kw::Sl:
            para.sl = clampInt(param, -kMaxTwips, kMaxTwips);
            break;
        case Kw::SlMult:
            para.slMult = on;
            break;
        case Kw::RtlPar:
            para.rtl = true;
            break;
        case Kw::LtrPar:
            para.rtl = false;
            break;
        case Kw::InTbl:
            para.inTable = on;
            break;
        case Kw::Ls:
            para.listId = clampInt(param, 0, 1 << 20);
            break;
        case Kw::Ilvl:
            para.level = clampInt(param, 0, 8) + 1;
            break;
        // numbering
        case Kw::PnLvlBlt:
        case Kw::PnLvlBody:
        case Kw::PnLvlCont:
            m_pnKind = k;
            break;
        case Kw::PnLvl:
            m_pnKind = k;
            m_pnLevel = clampInt(param, 1, 9);
            break;
        case Kw::PnDec:
            m_pnType = ListStyle::Decimal;
            break;
        case Kw::PnUcLtr:
            m_pnType = ListStyle::UpperAlpha;
            break;
        case Kw::PnLcLtr:
            m_pnType = ListStyle::LowerAlpha;
            break;
        case Kw::PnUcRm:
            m_pnType = ListStyle::UpperRoman;
            break;
        case Kw::PnLcRm:
            m_pnType = ListStyle::LowerRoman;
            break;
        // tables
        case Kw::TRowD:
            m_rowDef = RowDef{};
            m_borderSide = false;
            break;
        case Kw::TrQc:
            m_rowDef.align = Qt::AlignHCenter;
            break;
        case Kw::TrQr:
            m_rowDef.align = Qt::AlignRight;
            break;
        case Kw::TrQl:
            m_rowDef.align = Qt::AlignLeft;
            break;
        case Kw::TrGaph:
            m_rowDef.gaph = clampInt(param, 0, kMaxTwips);
            break;
        case Kw::TrLeft:
            m_rowDef.left = clampInt(param, -kMaxTwips, kMaxTwips);
            break;
        case Kw::CellX:
            if (m_rowDef.cellx.size() < kMaxCellsPerRow) {
                m_rowDef.cellx.push_back(clampInt(param, -kMaxTwips, 2 * kMaxTwips));
            }
            m_borderSide = false;
            break;
        case Kw::BorderSide:
            m_borderSide = true;
            break;
        case Kw::BorderStyle:
            if (m_borderSide) {
                m_rowDef.border = true;
            }
            break;
        case Kw::BorderNone:
            break;
        case Kw::BorderWidth:
            if (m_borderSide) {
                m_rowDef.borderWidth = clampInt(param, 0, 255);
            }
            break;
        case Kw::Cell:
            if (m_st.dest == Dest::Text) {
                endCell();
            }
            break;
        case Kw::Row:
            if (m_st.dest == Dest::Text) {
                endRow();
            }
            break;
        case Kw::NestCell:
        case Kw::NestRow:
            if (m_st.dest == Dest::Text) {
                endParagraph();
            }
            break;
        // pictures
        case Kw::PngBlip:
            m_picture.kind = PictureState::Png;
            break;
        case Kw::JpegBlip:
            m_picture.kind = PictureState::Jpeg;
            break;
        case Kw::DiBitmap:
            m_picture.kind = PictureState::Dib;
            break;
        case Kw::WMetafile:
            m_picture.kind = PictureState::Wmf;
            break;
        case Kw::OtherPicture:
            m_picture.kind = PictureState::Other;
            break;
        case Kw::PicW:
            m_picture.picw = clampInt(param, 0, 1 << 20);
            break;
        case Kw::PicH:
            m_picture.pich = clampInt(param, 0, 1 << 20);
            break;
        case Kw::PicWGoal:
            m_picture.goalW = clampInt(param, 0, kMaxTwips);
            break;
        case Kw::PicHGoal:
            m_picture.goalH = clampInt(param, 0, kMaxTwips);
            break;
        case Kw::PicScaleX:
            m_picture.scaleX = clampInt(param, 1, 1000);
            break;
        case Kw::PicScaleY:
            m_picture.scaleY = clampInt(param, 1, 1000);
            break;
        // characters
        case Kw::EmDash:
            character(QChar(0x2014));
            break;
        case Kw::EnDash:
            character(QChar(0x2013));
            break;
        case Kw::LQuote:
            character(QChar(0x2018));
            break;
        case Kw::RQuote:
            character(QChar(0x2019));
            break;
        case Kw::LDblQuote:
            character(QChar(0x201C));
            break;
        case Kw::RDblQuote:
            character(QChar(0x201D));
            break;
        case Kw::Bullet:
            character(QChar(0x2022));
            break;
        case Kw::EmSpace:
            character(QChar(0x2003));
            break;
        case Kw::EnSpace:
            character(QChar(0x2002));
            break;
        case Kw::QmSpace:
            character(QChar(0x2005));
            break;
        case Kw::Zwj:
            character(QChar(0x200D));
            break;
        case Kw::Zwnj:
            character(QChar(0x200C));
            break;
        }
    }

    // ---- numbering
    void finishNumbering()
    {
        ListStyle style = ListStyle::None;
        switch (m_pnKind) {
        case Kw::PnLvlBlt:
            style = ListStyle::Disc;
            if (m_pnBulletText.trimmed() == u"o"_s) {
                style = ListStyle::Circle;
            } else if (m_pnBulletText.contains(QChar(0x00A7))) {
                style = ListStyle::Square;
            }
            break;
        case Kw::PnLvlCont:
            style = ListStyle::None;
            break;
        default:
            style = m_pnType == ListStyle::None ? ListStyle::Decimal : m_pnType;
            break;
        }
        m_st.para.list = style;
        if (m_pnKind == Kw::PnLvl && m_pnLevel > 0) {
            m_st.para.level = m_pnLevel;
        }
    }

    // ---- pictures
    void finishPicture(const State &inner)
    {
        const PictureState &p = m_picture;
        QImage image;
        switch (p.kind) {
        case PictureState::Png:
        case PictureState::Jpeg: {
            QByteArray bytes = p.data;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, p.kind == PictureState::Png ? "png" : "jpeg");
            reader.setAllocationLimit(64);
            image = reader.read();
            break;
        }
        case PictureState::Dib:
            image = imageFromDib(p.data);
            break;
        case PictureState::Wmf:
            image = imageFromWmf(p.data);
            break;
        case PictureState::Unknown:
        case PictureState::Other:
            break;
        }
        // The size to show: the goal size, else the picture's own size.
        double w = p.goalW;
        double h = p.goalH;
        if (w <= 0 || h <= 0) {
            if (p.kind == PictureState::Wmf || p.kind == PictureState::Other) {
                w = p.picw * 1440.0 / 2540.0; // hundredths of a millimetre
                h = p.pich * 1440.0 / 2540.0;
            } else if (!image.isNull()) {
                w = image.width() * kTwipsPerUnit;
                h = image.height() * kTwipsPerUnit;
            }
        }
        w = w * p.scaleX / 100.0;
        h = h * p.scaleY / 100.0;
        if (w < 1 || h < 1) {
            w = h = 32 * kTwipsPerUnit;
        }
        w = std::min<double>(w, kMaxTwips);
        h = std::min<double>(h, kMaxTwips);
        if (image.isNull()) {
            image = placeholderPicture(QSize(qRound(twipsToUnits(w)), qRound(twipsToUnits(h))));
        }
        if (inner.chr.hidden) {
            return;
        }
        QTextImageFormat f;
        f.setName(addPicture(m_doc, image));
        f.setWidth(twipsToUnits(w));
        f.setHeight(twipsToUnits(h));
        m_para.runs.push_back(Run{QString(), f, 0, true});
    }

    // ---- paragraphs and tables
    Para takeParagraph()
    {
        ensureFormat();
        Para p = std::move(m_para);
        m_para = Para{};
        const ParaState &ps = m_st.para;
        QTextBlockFormat bf;
        if (ps.align != Qt::AlignLeft) {
            bf.setAlignment(ps.align);
        }
        ListStyle list = ps.list;
        if (list == ListStyle::None && ps.listId > 0) {
            list = guessListStyle(m_captured);
        }
        int left = ps.li;
        int indent = ps.fi;
        if (list != ListStyle::None) {
            left = ps.li - 360 * ps.level;
            indent = std::max(0, ps.fi + 360);
        }
        if (left > 0) {
            bf.setLeftMargin(twipsToUnits(left));
        }
        if (ps.ri > 0) {
            bf.setRightMargin(twipsToUnits(ps.ri));
        }
        if (indent != 0) {
            bf.setTextIndent(twipsToUnits(indent));
        }
        if (ps.sb > 0) {
            bf.setTopMargin(twipsToUnits(ps.sb));
        }
        if (ps.sa > 0) {
            bf.setBottomMargin(twipsToUnits(ps.sa));
        }
        if (ps.sl != 0) {
            if (ps.slMult) {
                bf.setLineHeight(std::abs(ps.sl) * 100.0 / 240.0,
                                 QTextBlockFormat::ProportionalHeight);
            } else if (ps.sl > 0) {
                bf.setLineHeight(twipsToUnits(ps.sl), QTextBlockFormat::MinimumHeight);
            } else {
                bf.setLineHeight(twipsToUnits(-ps.sl), QTextBlockFormat::FixedHeight);
            }
        }
        if (!ps.tabs.empty()) {
            QList<QTextOption::Tab> tabs;
            for (const TabStop &t : ps.tabs) {
                tabs.append(
                    QTextOption::Tab(twipsToUnits(t.twips),
                                     t.type,
                                     t.type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            }
            bf.setTabPositions(tabs);
        }
        if (ps.rtl) {
            bf.setLayoutDirection(Qt::RightToLeft);
        }
        p.block = bf;
        p.mark = m_st.format;
        p.list = list;
        p.level = ps.level;
        p.listKey = ps.listId;
        m_captured.clear();
        for (Run &r : p.runs) {
            fixSurrogates(r.text);
        }
        return p;
    }

    static void fixSurrogates(QString &s)
    {
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = s.at(i);
            if (c.isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate()) {
                ++i;
            } else if (c.isSurrogate()) {
                s[i] = QChar(0xFFFD);
            }
        }
    }

    void endParagraph()
    {
        const bool inTable = m_st.para.inTable;
        Para p = takeParagraph();
        if (inTable) {
            m_cell.paras.push_back(std::move(p));
            m_tableOpen = true;
            return;
        }
        closeTable();
        m_builder.paragraph(p);
    }

    void endCell()
    {
        m_cell.paras.push_back(takeParagraph());
        m_tableOpen = true;
        if (m_row.cells.size() < kMaxCellsPerRow) {
            m_row.cells.push_back(std::move(m_cell));
        } else {
            auto &last = m_row.cells.back().paras;
            for (Para &p : m_cell.paras) {
                last.push_back(std::move(p));
            }
        }
        m_cell = Cell{};
    }

    bool paragraphStarted() const { return !m_para.runs.empty(); }

    void endRow()
    {
        if (paragraphStarted() || !m_cell.paras.empty()) {
            endCell();
        }
        if (m_row.cells.empty()) {
            return;
        }
        m_tableOpen = true;
        m_row.def = m_rowDef;
        m_tableCells += static_cast<qsizetype>(m_row.cells.size());
        m_rows.push_back(std::move(m_row));
        m_row = Row{};
        if (m_tableCells > kMaxTableCells) {
            closeTable();
        }
    }

    void closeTable()
    {
        if (!m_tableOpen) {
            return;
        }
        if (!m_cell.paras.empty()) {
            m_row.cells.push_back(std::move(m_cell));
            m_cell = Cell{};
        }
        if (!m_row.cells.empty()) {
            m_row.def = m_rowDef;
            m_rows.push_back(std::move(m_row));
            m_row = Row{};
        }
        m_builder.table(m_rows);
        m_rows.clear();
        m_tableCells = 0;
        m_tableOpen = false;
    }

    void finish()
    {
        // A cut-off text may end inside any group: take the state of the body.
        while (!m_states.empty() && m_st.dest != Dest::Text) {
            State inner = std::move(m_st);
            m_st = std::move(m_states.back());
            m_states.pop_back();
            leaveDestination(inner);
        }
        if (m_st.para.inTable && paragraphStarted()) {
            endRow();
            m_st.para.inTable = false;
        }
        closeTable();
        m_builder.paragraph(takeParagraph());
    }

    QStringView m_src;
    qsizetype m_pos = 0;
    QTextDocument &m_doc;
    Builder m_builder;

    State m_st;
    std::vector<State> m_states;
    int m_depth = 0;
    int m_overflow = 0;
    bool m_starPending = false;
    int m_skipChars = 0;
    quint64 m_formatCounter = 0;

    std::unordered_map<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontIndex = 0;
    QString m_fontName;
    std::vector<QColor> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourSet = false;

    PictureState m_picture;
    QString m_captured;
    Kw m_pnKind = Kw::PnLvlBody;
    ListStyle m_pnType = ListStyle::None;
    int m_pnLevel = 0;
    QString m_pnBulletText;

    Para m_para;
    Cell m_cell;
    Row m_row;
    RowDef m_rowDef;
    bool m_borderSide = false;
    std::vector<Row> m_rows;
    qsizetype m_tableCells = 0;
    bool m_tableOpen = false;
};

qsizetype rtfStart(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QChar(0xFEFF))) {
        ++i;
    }
    return text.sliced(i).startsWith(u"{\\rtf") ? i : -1;
}

QString decodeBytes(const QByteArray &bytes)
{
    QString s;
    s.resize(bytes.size());
    QChar *out = s.data();
    for (const char b : bytes) {
        *out++ = cp1252ToUnicode(static_cast<unsigned char>(b));
    }
    return s;
}

void checkInput(QStringView rtf)
{
    if (rtf.size() > kMaxRtfSize) {
        throw RtfError("The rich text is too large to be read.");
    }
    if (rtfStart(rtf) < 0) {
        throw RtfError("The text is not rich text (RTF).");
    }
}

} // namespace

bool looksLikeRtf(const QString &text)
{
    return rtfStart(text) >= 0;
}

bool looksLikeRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        i = 3;
    }
    while (i < bytes.size()
           && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) {
        ++i;
    }
    return bytes.sliced(i).startsWith("{\\rtf");
}

void readRtf(const QString &rtf, QTextDocument &doc)
{
    checkInput(rtf);
    const QStringView body = QStringView(rtf).sliced(rtfStart(rtf));
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    applyDocumentDefaults(doc);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    Parser(body, doc, cursor).run();
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

void readRtf(const QByteArray &rtf, QTextDocument &doc)
{
    if (rtf.size() > kMaxRtfSize) {
        throw RtfError("The rich text is too large to be read.");
    }
    QByteArray bytes = rtf;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    readRtf(decodeBytes(bytes), doc);
}

void insertRtf(const QString &rtf, QTextCursor &cursor)
{
    Document part;
    readRtf(rtf, part);
    QTextDocument *target = cursor.document();
    // Pictures travel as resources: give each one to the target under its name.
    for (QTextBlock b = part.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QString name = f.toImageFormat().name();
                const QImage image = pictureOf(part, name);
                if (!image.isNull()) {
                    target->addResource(QTextDocument::ImageResource, QUrl(name), image);
                }
            }
        }
    }
    cursor.insertFragment(QTextDocumentFragment(&part));
}

} // namespace richtext
