// RTF reader: a tokenizer over the text, a stack of group states, and a builder
// that puts paragraphs and table rows into the document through QTextCursor (the
// HTML importer would collapse the spaces that composed results rely on).
#include "RtfReader.h"

#include "CodePages.h"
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
#include <climits>
#include <numeric>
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
constexpr qsizetype kMaxLevelText = 64;
constexpr int kMaxTwips = 31680; // 22 inches
constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxTableNesting = 16;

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
    Footnote,
    Header,
    Footer,
    NestTableProps,
    ListTable,
    ListOverrideTable,
    LevelText,
    SkipDest,
    // document
    Deff,
    DefTab,
    AnsiCpg,
    FCharset,
    Cpg,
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
    Itap,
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
    PnStart,
    List,
    ListLevel,
    ListId,
    LevelStartAt,
    LevelNfc,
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
    MergeFirst,
    MergeNext,
    VMergeFirst,
    VMergeNext,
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
    FootnoteNumber,
};

// Control words are short ASCII words met thousands of times a document: an
// open-addressed table with a plain FNV-1a hash of their bytes finds one in a
// probe or two, at a fraction of the cost of a general-purpose map.
class KeywordTable
{
public:
    KeywordTable(std::initializer_list<std::pair<std::string_view, Kw>> words)
    {
        for (const auto &[word, kw] : words) {
            size_t i = hash(word) & kMask;
            while (!m_slots[i].word.empty()) {
                i = (i + 1) & kMask;
            }
            m_slots[i] = Slot{word, kw};
        }
    }

    // The keyword of a word, or null when it is none we know. word is not empty.
    const Kw *find(std::string_view word) const
    {
        for (size_t i = hash(word) & kMask;; i = (i + 1) & kMask) {
            const Slot &slot = m_slots[i];
            if (slot.word.empty()) {
                return nullptr;
            }
            if (slot.word == word) {
                return &slot.kw;
            }
        }
    }

private:
    static constexpr size_t kSlots = 1024; // a power of two, well above the words we know
    static constexpr size_t kMask = kSlots - 1;

    static size_t hash(std::string_view word)
    {
        quint32 h = 2166136261u;
        for (const char c : word) {
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return h;
    }

    struct Slot
    {
        std::string_view word;
        Kw kw = Kw::Rtf;
    };
    std::array<Slot, kSlots> m_slots{};
};

const KeywordTable &keywords()
{
    static const KeywordTable table = {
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
        {"header", Kw::Header},
        {"headerl", Kw::Header},
        {"headerr", Kw::Header},
        {"headerf", Kw::Header},
        {"footer", Kw::Footer},
        {"footerl", Kw::Footer},
        {"footerr", Kw::Footer},
        {"footerf", Kw::Footer},
        {"footnote", Kw::Footnote},
        {"ftnsep", Kw::SkipDest},
        {"ftnsepc", Kw::SkipDest},
        {"ftncn", Kw::SkipDest},
        {"aftnsep", Kw::SkipDest},
        {"aftnsepc", Kw::SkipDest},
        {"aftncn", Kw::SkipDest},
        {"nesttableprops", Kw::NestTableProps},
        {"nonesttables", Kw::SkipDest},
        {"annotation", Kw::SkipDest},
        {"listtable", Kw::ListTable},
        {"listoverridetable", Kw::ListOverrideTable},
        {"list", Kw::List},
        {"listlevel", Kw::ListLevel},
        {"listid", Kw::ListId},
        {"levelstartat", Kw::LevelStartAt},
        {"levelnfc", Kw::LevelNfc},
        {"levelnfcn", Kw::LevelNfc},
        {"leveltext", Kw::LevelText},
        {"levelnumbers", Kw::SkipDest},
        {"listname", Kw::SkipDest},
        {"pnstart", Kw::PnStart},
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
        {"ansicpg", Kw::AnsiCpg},
        {"fcharset", Kw::FCharset},
        {"cpg", Kw::Cpg},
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
        {"itap", Kw::Itap},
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
        {"clmgf", Kw::MergeFirst},
        {"clmrg", Kw::MergeNext},
        {"clvmgf", Kw::VMergeFirst},
        {"clvmrg", Kw::VMergeNext},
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
        {"chftn", Kw::FootnoteNumber},
    };
    return table;
}

// Where the text of a group goes.
enum class Dest {
    Text,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    ListText,
    Pn,
    PnTextBefore,
    Object,
    FieldInst,
    ListTable,
    ListOverrides,
    LevelText
};

// Where the paragraphs of a group go: the body, or kept aside for after it
// (notes), before it (page headers) or after the notes (page footers).
enum class Aside { None, Note, Header, Footer };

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

    bool operator==(const CharState &) const = default;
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
    int itap = 0; // the nesting level that \itap gives

    // 0 for the body, 1 for a cell of a body table, 2 for a cell of a table inside
    // a cell, ... A paragraph marked in a table is in one whatever \itap says.
    int tableLevel() const { return itap > 0 ? itap : (inTable ? 1 : 0); }
    std::vector<TabStop> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    ListStyle list = ListStyle::None;
    int level = 1;
    int listId = 0;
    int listStart = 0; // the number \pnstart gives the list's first item; 0: none given
};

struct State
{
    Dest dest = Dest::Text;
    CharState chr;
    ParaState para;
    int uc = 1;
    QTextCharFormat format;
    quint64 formatId = 0; // 0: format and codePage must be computed again
    int codePage = kDefaultCodePage;
    Aside aside = Aside::None;
    QString link;              // the target of the hyperlink field the text is the result of
    bool nestedRowDef = false; // row properties are those of a table inside a cell
};

struct Run
{
    QString text;
    QTextCharFormat format;
    quint64 formatId = 0;
    bool picture = false;
};

// The marks a list's numbers stand between ("(" and ")" of "(a)").
struct ListMarks
{
    bool known = false;
    QString prefix;
    QString suffix;
};

struct Para
{
    std::vector<Run> runs;
    QTextBlockFormat block;     // the paragraph as an item of a list of the document
    QTextBlockFormat textBlock; // the paragraph as an item numbered in its text
    QTextCharFormat mark;
    ListStyle list = ListStyle::None;
    int level = 1;
    int listKey = 0;
    int start = 1;     // the number of the list's first item
    QString marker;    // the item's number as the writer put it before the text
    int shown = 0;     // the number the marker shows, read as the list counts; 0: none
    bool compound = false; // the marker shows more than one number ("2.3.")
    ListMarks marks;   // as the list's definition gives them
};

struct Row;

// A cell holds paragraphs and the tables put inside it.
struct CellItem
{
    Para para;
    std::vector<Row> table; // not empty: the item is this table
};

struct Cell
{
    std::vector<CellItem> items;
};

enum class Merge { None, First, Next };

struct CellDef
{
    int right = 0;
    Merge across = Merge::None;
    Merge down = Merge::None;
};

struct RowDef
{
    std::vector<CellDef> cells;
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

// The table being read at one level of nesting.
struct TableLevel
{
    std::vector<Row> rows;
    Row row;
    Cell cell;
    RowDef rowDef;
    CellDef cellDef; // of the cell whose \cellx has not come yet
    bool borderSide = false;
    qsizetype cells = 0;
    bool open = false;
};

// A level of a list definition: its number format (\levelnfc), first number
// and the text of its items' numbers (\leveltext: its length, then the text
// with the levels' numbers as the characters 0 to 8).
struct ListLevelDef
{
    int format = 0;
    int start = 1;
    QString text;
};

struct ListDef
{
    std::vector<ListLevelDef> levels;
};

struct FontInfo
{
    QString name;
    int codePage = 0; // 0: the document's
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

// The numbers a list item's own text shows: its runs of letters and digits
// ("2" and "3" of "2.3.", "a" of "(a)").
QStringList listTextNumbers(const QString &listText)
{
    QStringList out;
    QString word;
    for (const QChar c : listText) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            out << word;
            word.clear();
        }
    }
    if (!word.isEmpty()) {
        out << word;
    }
    return out;
}

// The kind of bullet a bullet's text shows.
ListStyle bulletStyle(const QString &bullet)
{
    if (bullet.trimmed() == u"o"_s) {
        return ListStyle::Circle;
    }
    if (bullet.contains(QChar(0x00A7)) || bullet.contains(QChar(0xF0A7))) {
        return ListStyle::Square;
    }
    return ListStyle::Disc;
}

// The list kind that a paragraph's list text ("1.", "a)", "(iv)", a bullet)
// implies, for lists whose definitions we do not read: that of its last number.
ListStyle guessListStyle(const QString &listText)
{
    const QStringList numbers = listTextNumbers(listText);
    if (numbers.isEmpty()) {
        return bulletStyle(listText);
    }
    const QString &word = numbers.last();
    if (word.at(0).isDigit()) {
        return ListStyle::Decimal;
    }
    const bool roman = std::all_of(
        word.begin(), word.end(), [](QChar c) { return u"ivxlcdmIVXLCDM"_s.contains(c); });
    const bool lower = word.at(0).isLower();
    if (roman && (word.size() > 1 || word.compare(u"i"_s, Qt::CaseInsensitive) == 0)) {
        return lower ? ListStyle::LowerRoman : ListStyle::UpperRoman;
    }
    return lower ? ListStyle::LowerAlpha : ListStyle::UpperAlpha;
}

// The value of a number a list item's text shows ("10", "c", "iv"), read as
// the list's kind counts; 0 when it is none of that kind.
int listNumberValue(const QString &shown, ListStyle style)
{
    const QString word = shown.toLower();
    if (word.isEmpty()) {
        return 0;
    }
    constexpr int kMost = 32767;
    if (style == ListStyle::Decimal) {
        bool ok = false;
        const int v = word.toInt(&ok);
        return ok && v > 0 && v <= kMost ? v : 0;
    }
    int total = 0;
    if (style == ListStyle::LowerRoman || style == ListStyle::UpperRoman) {
        static const QString kLetters = u"ivxlcdm"_s;
        static constexpr int kValues[] = {1, 5, 10, 50, 100, 500, 1000};
        int previous = 0;
        for (auto it = word.crbegin(); it != word.crend(); ++it) {
            const qsizetype at = kLetters.indexOf(*it);
            if (at < 0) {
                return 0;
            }
            const int v = kValues[at];
            total += v < previous ? -v : v;
            previous = v;
        }
        return total > 0 && total <= kMost ? total : 0;
    }
    for (const QChar c : word) {
        if (c < u'a' || c > u'z') {
            return 0;
        }
        total = total * 26 + (c.unicode() - u'a' + 1);
        if (total > kMost) {
            return 0;
        }
    }
    return total;
}

// The number a list item's own text shows, its last one ("3" of "2.3."), read
// as the list's kind counts; 0 when it shows none.
int listTextNumber(const QString &listText, ListStyle style)
{
    const QStringList numbers = listTextNumbers(listText);
    return numbers.isEmpty() ? 0 : listNumberValue(numbers.last(), style);
}

// The text of a list definition's level without its length: what its items'
// numbers show, with the levels' numbers as the characters 0 to 8.
QString levelTextBody(const QString &levelText)
{
    if (levelText.isEmpty()) {
        return {};
    }
    QString body = levelText.mid(1);
    const int length = levelText.at(0).unicode();
    if (length <= body.size()) {
        body.truncate(length);
    } else if (body.endsWith(u';')) {
        body.chop(1);
    }
    return body;
}

// The marks around the number of a level (1 to 9) that its definition's text
// gives; none known when the text shows no number of this level, or numbers of
// other levels too (those are kept in the items' text).
ListMarks marksOfLevelText(const QString &levelText, int level)
{
    const QString body = levelTextBody(levelText);
    qsizetype at = -1;
    int numbers = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i).unicode() < 9) {
            ++numbers;
            at = i;
        }
    }
    if (numbers != 1 || body.at(at).unicode() != level - 1) {
        return {};
    }
    return {true, body.left(at), body.mid(at + 1)};
}

bool isNumbered(ListStyle s)
{
    return s != ListStyle::None && s != ListStyle::Disc && s != ListStyle::Circle
           && s != ListStyle::Square;
}

// The list kind of a list definition's number format (\levelnfc).
ListStyle listStyleOfFormat(int nfc)
{
    switch (nfc) {
    case 0:
    case 22: // with a leading zero
        return ListStyle::Decimal;
    case 1:
        return ListStyle::UpperRoman;
    case 2:
        return ListStyle::LowerRoman;
    case 3:
        return ListStyle::UpperAlpha;
    case 4:
        return ListStyle::LowerAlpha;
    case 255:
        return ListStyle::None;
    default:
        return ListStyle::Disc;
    }
}

// An item's number as a list of the kind shows it: 10, "j", "x".
QString listNumber(int n, ListStyle style)
{
    if (n <= 0 || style == ListStyle::Decimal) {
        return QString::number(n);
    }
    if (style == ListStyle::LowerAlpha || style == ListStyle::UpperAlpha) {
        QString out;
        for (int v = n; v > 0; v = (v - 1) / 26) {
            out.prepend(QChar(u'a' + (v - 1) % 26));
        }
        return style == ListStyle::UpperAlpha ? out.toUpper() : out;
    }
    static const std::pair<int, const char16_t *> kRoman[] = {{1000, u"m"},
                                                              {900, u"cm"},
                                                              {500, u"d"},
                                                              {400, u"cd"},
                                                              {100, u"c"},
                                                              {90, u"xc"},
                                                              {50, u"l"},
                                                              {40, u"xl"},
                                                              {10, u"x"},
                                                              {9, u"ix"},
                                                              {5, u"v"},
                                                              {4, u"iv"},
                                                              {1, u"i"}};
    QString out;
    int v = std::min(n, 3999);
    for (const auto &[value, letters] : kRoman) {
        for (; v >= value; v -= value) {
            out += QString::fromUtf16(letters);
        }
    }
    return style == ListStyle::UpperRoman ? out.toUpper() : out;
}

// A hyperlink field's target from its instruction (HYPERLINK "url" \l "place"
// \o "tip"); empty for other fields. The target is kept as text and never
// followed.
QString hyperlinkTarget(QStringView instruction)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < instruction.size(); ++i) {
        const QChar c = instruction[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < instruction.size()
                && (instruction[i + 1] == u'"' || instruction[i + 1] == u'\\')) {
                word += instruction[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c.isSpace()) {
            if (any) {
                words << word;
            }
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) {
        words << word;
    }
    if (words.isEmpty() || words.front().compare(u"HYPERLINK"_s, Qt::CaseInsensitive) != 0) {
        return {};
    }
    QString url;
    QString place;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i].startsWith(u'\\') && words[i].size() == 2) {
            const QChar sw = words[i].at(1).toLower();
            if (sw == u'l' && i + 1 < words.size()) {
                place = words[++i];
            } else if ((sw == u'o' || sw == u't') && i + 1 < words.size()) {
                ++i;
            }
        } else if (url.isEmpty()) {
            url = words[i];
        }
    }
    return place.isEmpty() ? url : url + u'#' + place;
}

// Puts paragraphs and tables into the document, in reading order.
class Builder
{
public:
    explicit Builder(const QTextCursor &cursor)
        : m_body(cursor)
    {}

    void paragraph(const Para &p) { addParagraph(m_body, p); }
    void table(const std::vector<Row> &rows) { addTable(m_body, rows); }

    // Puts paragraphs before all that the document holds: its first block
    // moves down with its formats, and they take its place.
    void prepend(const std::vector<Para> &paras)
    {
        if (paras.empty()) {
            return;
        }
        QTextCursor top(m_body.cursor.document());
        top.movePosition(QTextCursor::Start);
        top.insertBlock(top.blockFormat(), top.blockCharFormat());
        top.movePosition(QTextCursor::Start);
        Flow flow(top);
        for (const Para &p : paras) {
            addParagraph(flow, p);
        }
    }

private:
    // A list that a later item may go on in: a list of the document, or one
    // whose items carry their numbers in their text (list is then null).
    struct OpenList
    {
        QTextList *list = nullptr;
        ListStyle style = ListStyle::None;
        int level = 0;
        int key = 0;
        int next = 1; // the number of its next item
    };

    // The lists items have been put in, one a list and level: a paragraph that
    // is no item ends none of them, and an item after a deeper level's items
    // goes on in its own level's list, numbered on from its last item.
    struct ListState
    {
        std::vector<OpenList> open;
    };

    // Where the next paragraph or table goes: the body or one cell.
    struct Flow
    {
        explicit Flow(const QTextCursor &c)
            : cursor(c)
        {}
        QTextCursor cursor;
        bool blockUsed = false;
        ListState list;
    };

    static void addParagraph(Flow &flow, const Para &p)
    {
        if (flow.blockUsed) {
            flow.cursor.insertBlock(p.block, p.mark);
            fill(flow.cursor, p, flow.list, false);
        } else {
            fill(flow.cursor, p, flow.list, true);
        }
        flow.blockUsed = true;
    }

    // Where the cells of a table's rows stand among its columns.
    struct Grid
    {
        int columns = 0;
        bool byEdges = false;                 // the columns are those the cells' edges make
        std::vector<int> edges;               // then: the columns' edges in twips, left to right
        std::vector<std::vector<int>> start;  // [row][cell]: the column the cell starts at
        std::vector<std::vector<int>> span;   // [row][column]: the columns the cell starting
                                              // there spans; 0 where a cell to its left covers it
        std::vector<std::vector<int>> cellAt; // [row][column]: the cell starting there, -1 for none
    };

    // Edges this close (in twips) are one: writers round their widths.
    static constexpr int kEdgeSlack = 20;

    // The columns of a table are those that the edges of all its rows' cells
    // make, so a cell as wide as two cells of another row spans both. A table
    // whose edges cannot be read so (a cell without one, edges out of order)
    // puts its cells one a column.
    static Grid gridOf(const std::vector<Row> &rows)
    {
        Grid g;
        std::vector<int> edges;
        bool byEdges = true;
        for (const Row &r : rows) {
            const auto &defs = r.def.cells;
            if (defs.size() < r.cells.size()) {
                byEdges = false;
                break;
            }
            int previous = r.def.left;
            edges.push_back(previous);
            for (size_t c = 0; c < r.cells.size() && byEdges; ++c) {
                byEdges = defs[c].right > previous;
                previous = defs[c].right;
                edges.push_back(previous);
            }
        }
        std::sort(edges.begin(), edges.end());
        for (const int e : edges) {
            if (g.edges.empty() || e - g.edges.back() > kEdgeSlack) {
                g.edges.push_back(e);
            }
        }
        byEdges = byEdges && g.edges.size() >= 2 && g.edges.size() <= kMaxCellsPerRow + 1;
        const auto columnOf = [&g](int edge) {
            return static_cast<int>(
                       std::upper_bound(g.edges.begin(), g.edges.end(), edge + kEdgeSlack)
                       - g.edges.begin())
                   - 1;
        };
        g.start.resize(rows.size());
        for (size_t r = 0; r < rows.size() && byEdges; ++r) {
            int from = columnOf(rows[r].def.left);
            for (size_t c = 0; c < rows[r].cells.size() && byEdges; ++c) {
                const int to = columnOf(rows[r].def.cells[c].right);
                byEdges = to > from;
                g.start[r].push_back(from);
                from = to;
            }
        }
        g.byEdges = byEdges;
        if (byEdges) {
            g.columns = static_cast<int>(g.edges.size()) - 1;
        } else {
            g.columns = 0;
            for (size_t r = 0; r < rows.size(); ++r) {
                const int n = static_cast<int>(rows[r].cells.size());
                g.columns = std::max(g.columns, n);
                g.start[r].resize(static_cast<size_t>(n));
                std::iota(g.start[r].begin(), g.start[r].end(), 0);
            }
        }
        g.span.assign(rows.size(), std::vector<int>(static_cast<size_t>(g.columns), 1));
        g.cellAt.assign(rows.size(), std::vector<int>(static_cast<size_t>(g.columns), -1));
        for (size_t r = 0; r < rows.size(); ++r) {
            const auto &start = g.start[r];
            for (size_t c = 0; c < start.size(); ++c) {
                const int end = c + 1 < start.size() ? start[c + 1]
                                : g.byEdges          ? columnOf(rows[r].def.cells[c].right)
                                                     : start[c] + 1;
                g.cellAt[r][static_cast<size_t>(start[c])] = static_cast<int>(c);
                g.span[r][static_cast<size_t>(start[c])] = end - start[c];
                for (int col = start[c] + 1; col < end; ++col) {
                    g.span[r][static_cast<size_t>(col)] = 0;
                }
            }
        }
        return g;
    }

    static void addTable(Flow &flow, const std::vector<Row> &rows)
    {
        if (rows.empty()) {
            return;
        }
        Grid grid = gridOf(rows);
        if (grid.columns == 0) {
            return;
        }
        QTextTable *table = flow.cursor.insertTable(
            static_cast<int>(rows.size()), grid.columns, tableFormat(rows, grid));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const Row &row = rows[r];
            for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
                Flow cell(table->cellAt(r, grid.start[r][c]).firstCursorPosition());
                for (const CellItem &item : row.cells[c].items) {
                    if (item.table.empty()) {
                        addParagraph(cell, item.para);
                    } else {
                        addTable(cell, item.table);
                    }
                }
            }
        }
        merge(*table, rows, grid);
        flow.cursor.setPosition(table->lastPosition() + 1);
        flow.blockUsed = false;
        flow.list = {};
    }

    static QTextTableFormat tableFormat(const std::vector<Row> &rows, const Grid &grid)
    {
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
        const int left = grid.byEdges ? grid.edges.front() : def.left;
        if (left != 0) {
            tf.setLeftMargin(twipsToUnits(left));
        }
        QList<QTextLength> widths;
        if (grid.byEdges) {
            for (size_t c = 0; c + 1 < grid.edges.size(); ++c) {
                widths.append(QTextLength(QTextLength::FixedLength,
                                          twipsToUnits(grid.edges[c + 1] - grid.edges[c])));
            }
        } else if (!def.cells.empty()) {
            int previous = def.left;
            for (int c = 0; c < grid.columns; ++c) {
                if (c < static_cast<int>(def.cells.size())) {
                    const int edge = def.cells[c].right;
                    widths.append(QTextLength(QTextLength::FixedLength,
                                              twipsToUnits(std::max(0, edge - previous))));
                    previous = edge;
                } else {
                    widths.append(QTextLength());
                }
            }
        }
        if (!widths.isEmpty()) {
            tf.setColumnWidthConstraints(widths);
        }
        return tf;
    }

    // Joins the cells that span more than one column, and those that the row
    // definitions mark as merged: across a row, a cell marked "next" joins the
    // cell before it; down a column, a cell marked "next" joins the cell above
    // when both span the same columns. The parts always form rectangles that do
    // not overlap, as QTextTable needs.
    static void merge(QTextTable &table, const std::vector<Row> &rows, Grid &grid)
    {
        const int rowCount = static_cast<int>(rows.size());
        const auto mergeOf = [&rows, &grid](int r, int col) {
            const int c = grid.cellAt[r][static_cast<size_t>(col)];
            const auto &cells = rows[r].def.cells;
            return c >= 0 && c < static_cast<int>(cells.size()) ? cells[c] : CellDef{};
        };
        auto &width = grid.span;
        bool any = false;
        for (int r = 0; r < rowCount; ++r) {
            int owner = -1;
            for (int col = 0; col < grid.columns; ++col) {
                if (grid.cellAt[r][col] < 0) {
                    continue;
                }
                if (owner >= 0 && mergeOf(r, col).across == Merge::Next) {
                    width[r][owner] += width[r][col];
                    width[r][col] = 0;
                    grid.cellAt[r][col] = -1;
                } else {
                    owner = col;
                }
                any = any || width[r][owner] > 1 || mergeOf(r, col).down == Merge::Next;
            }
        }
        if (!any) {
            return;
        }
        for (int r = 0; r < rowCount; ++r) {
            for (int c = 0; c < grid.columns; ++c) {
                const int w = width[r][c];
                if (w == 0) {
                    continue;
                }
                int height = 1;
                while (r + height < rowCount && grid.cellAt[r + height][c] >= 0
                       && width[r + height][c] == w && mergeOf(r + height, c).down == Merge::Next) {
                    width[r + height][c] = 0;
                    ++height;
                }
                if (w > 1 || height > 1) {
                    table.mergeCells(r, c, height, w);
                }
            }
        }
    }

    static void fill(QTextCursor &c, const Para &p, ListState &ls, bool existingBlock)
    {
        if (existingBlock) {
            if (QTextList *old = c.block().textList()) {
                old->remove(c.block());
            }
            // A cell's block starts with the plain format most paragraphs keep;
            // setting it again would cost as much as the cell's text.
            if (c.blockFormat() != p.block) {
                c.setBlockFormat(p.block);
            }
            c.setBlockCharFormat(p.mark);
        }
        if (p.list == ListStyle::None) {
            insertRuns(c, p);
            return;
        }
        // Deeper levels of a list end with an item of a shallower one: a later
        // item at such a level starts a list of its own ("a)" again under "2.").
        std::erase_if(ls.open,
                      [&](const OpenList &o) { return o.key == p.listKey && o.level > p.level; });
        auto same = std::find_if(ls.open.begin(), ls.open.end(), [&](const OpenList &o) {
            return o.level == p.level && o.key == p.listKey && o.style == p.list;
        });
        // The item has the number its own list text shows; it goes on in its
        // list when that is the list's next number, and starts a list of its
        // own from that number otherwise.
        const bool numbered = isNumbered(p.list);
        const int expected = same != ls.open.end() ? same->next : p.start;
        const int number = numbered && p.shown > 0 ? p.shown : expected;
        if (same != ls.open.end() && number != same->next) {
            ls.open.erase(same);
            same = ls.open.end();
        }
        if (same == ls.open.end()) {
            std::erase_if(ls.open, [&](const OpenList &o) {
                return o.level == p.level && o.key == p.listKey;
            });
            // Lists of the document count from 1: one that starts at another
            // number, or whose items show other levels' numbers too ("2.1."),
            // carries its numbers in the text, as the writer showed them.
            const bool asText = numbered && (number != 1 || p.compound);
            ls.open.push_back(
                {asText ? nullptr : c.createList(listFormat(p)), p.list, p.level, p.listKey, number});
            same = std::prev(ls.open.end());
        } else if (same->list != nullptr) {
            same->list->add(c.block());
        }
        same->next = number + 1;
        if (same->list == nullptr) {
            QString marker = p.marker;
            if (marker.isEmpty()) {
                marker = listNumber(number, p.list);
                marker = p.marks.known ? QString(p.marks.prefix + marker + p.marks.suffix)
                                       : QString(marker + u'.');
            }
            QTextBlockFormat numberedBlock = p.textBlock;
            numberedBlock.setProperty(kListNumberProperty, int(marker.size()) + 1);
            numberedBlock.setProperty(kListKeyProperty, p.listKey);
            c.setBlockFormat(numberedBlock);
            c.insertText(marker + u'\t', p.runs.empty() ? p.mark : p.runs.front().format);
        }
        insertRuns(c, p);
    }

    static void insertRuns(QTextCursor &c, const Para &p)
    {
        for (const Run &run : p.runs) {
            if (run.picture) {
                c.insertImage(run.format.toImageFormat());
            } else {
                c.insertText(run.text, run.format);
            }
        }
    }

    // The format of a list of the document that an item starts: its kind, its
    // level, and the marks around its numbers as the list's definition gives
    // them, else as the item's list text shows them ("a)" rather than "a.").
    static QTextListFormat listFormat(const Para &p)
    {
        QTextListFormat lf;
        lf.setStyle(qtListStyle(p.list));
        lf.setIndent(p.level);
        if (!isNumbered(p.list)) {
            return lf;
        }
        if (p.marks.known) {
            lf.setNumberPrefix(p.marks.prefix);
            lf.setNumberSuffix(p.marks.suffix);
        } else if (!p.marker.isEmpty()) {
            qsizetype from = 0;
            while (from < p.marker.size() && !p.marker.at(from).isLetterOrNumber()) {
                ++from;
            }
            qsizetype to = from;
            while (to < p.marker.size() && p.marker.at(to).isLetterOrNumber()) {
                ++to;
            }
            constexpr qsizetype kMostMarks = 3;
            if (to > from && from <= kMostMarks && p.marker.size() - to <= kMostMarks) {
                lf.setNumberPrefix(p.marker.left(from));
                lf.setNumberSuffix(p.marker.mid(to));
            }
        }
        return lf;
    }

    Flow m_body;
};

class Parser
{
public:
    // bytes: src holds the bytes of a file, one character each; those from 0x80
    // up are text of the document's code page, as \'hh escapes are.
    Parser(QStringView src, bool bytes, QTextDocument &doc, const QTextCursor &cursor)
        : m_src(src)
        , m_bytes(bytes)
        , m_doc(doc)
        , m_builder(cursor)
    {}

    void run()
    {
        m_states.reserve(64);
        const qsizetype n = m_src.size();
        m_lastClose = lastClose();
        while (m_pos < n) {
            const QChar c = m_src[m_pos];
            if (c == u'{') {
                ++m_pos;
                m_skipChars = 0;
                openGroup();
            } else if (c == u'}') {
                ++m_pos;
                m_skipChars = 0;
                // A close of the document's own group before the end of the input (a
                // stray brace, a second document appended) does not end the reading:
                // word processors read on to the end, and so do we. What follows the
                // last close of all is no part of any document.
                if (closeGroup() && (m_pos > m_lastClose || restIsBlank())) {
                    break;
                }
            } else if (c == u'\\') {
                controlSequence();
            } else if (c == u'\r' || c == u'\n') {
                if (m_groupStart == m_pos) {
                    ++m_groupStart; // line breaks of the source are nothing
                }
                ++m_pos;
            } else {
                plainText();
            }
        }
        finish();
    }

private:
    // ---- groups
    // Where the input's last closing brace stands (not one written as \}); -1
    // when it has none.
    qsizetype lastClose() const
    {
        for (qsizetype i = m_src.size() - 1; i >= 0; --i) {
            if (m_src[i] != u'}') {
                continue;
            }
            qsizetype slashes = 0;
            while (i - slashes > 0 && m_src[i - slashes - 1] == u'\\') {
                ++slashes;
            }
            if (slashes % 2 == 0) {
                return i;
            }
        }
        return -1;
    }

    bool restIsBlank() const
    {
        for (qsizetype i = m_pos; i < m_src.size(); ++i) {
            if (m_src[i].unicode() > u' ') {
                return false;
            }
        }
        return true;
    }

    void openGroup()
    {
        flushLead();
        m_starPending = false;
        m_groupStart = m_pos;
        if (m_depth >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        ++m_depth;
        m_states.push_back(m_st);
    }

    // Returns true when the document's own group has closed.
    bool closeGroup()
    {
        flushLead();
        m_starPending = false;
        if (m_overflow > 0) {
            if (m_overflow == m_overflowSkip) {
                m_overflowSkip = 0;
            }
            --m_overflow;
            return false;
        }
        if (m_states.size() <= 1) {
            // The document's own group: its state holds the last paragraph's format.
            return true;
        }
        popState();
        return false;
    }

    void popState()
    {
        if (m_st.aside != Aside::None && m_states.back().aside == Aside::None) {
            finishAside();
        }
        State inner = std::move(m_st);
        m_st = std::move(m_states.back());
        m_states.pop_back();
        --m_depth;
        leaveDestination(inner);
    }

    void leaveDestination(const State &inner)
    {
        if (inner.nestedRowDef && !m_st.nestedRowDef) {
            m_rowDefLevel = 1;
        }
        if (inner.dest == Dest::FontTable) {
            commitFont();
            charChanged(); // the fonts that formats name may have changed
            return;
        }
        if (inner.dest == m_st.dest) {
            return;
        }
        switch (inner.dest) {
        case Dest::Pict:
            finishPicture(inner);
            break;
        case Dest::Pn:
            finishNumbering();
            break;
        case Dest::PnTextBefore:
            m_pnBulletText = m_captured;
            break;
        case Dest::FieldInst:
            // The result that follows in the field's group is the link's text.
            m_st.link = hyperlinkTarget(m_fieldInst);
            charChanged();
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
        flushLead();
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
        const Kw *const kw = keywords().find(word);
        if (word == "bin") {
            binary(hasParam ? param : 0);
            return;
        }
        if (consumeSkipped()) {
            return;
        }
        const bool star = m_starPending;
        m_starPending = false;
        if (m_overflowSkip > 0) {
            return;
        }
        if (kw == nullptr) {
            if (star) {
                skipGroup();
            }
            return;
        }
        if ((star && !isStarredDestinationWeRead(*kw)) || (m_overflow > 0 && isDestination(*kw))) {
            skipGroup();
            return;
        }
        keyword(*kw, hasParam, param);
    }

    // Skips the rest of the current group. Past the depth limit groups have no
    // state of their own, so the skip is counted there: it ends with its group and
    // never takes the text that follows.
    void skipGroup()
    {
        if (m_overflow > 0) {
            m_overflowSkip = m_overflow;
        } else {
            m_st.dest = Dest::Skip;
        }
    }

    static bool isDestination(Kw k)
    {
        switch (k) {
        case Kw::FontTable:
        case Kw::ColorTable:
        case Kw::Pict:
        case Kw::Object:
        case Kw::FieldInst:
        case Kw::PnText:
        case Kw::ListText:
        case Kw::Pn:
        case Kw::PnTextBefore:
        case Kw::NestTableProps:
        case Kw::Footnote:
        case Kw::Header:
        case Kw::Footer:
        case Kw::ListTable:
        case Kw::ListOverrideTable:
        case Kw::LevelText:
        case Kw::SkipDest:
            return true;
        default:
            return false;
        }
    }

    static bool isAsciiLetter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    }

    static bool isStarredDestinationWeRead(Kw k)
    {
        return k == Kw::Pn || k == Kw::ShpPict || k == Kw::FieldInst || k == Kw::NestTableProps
               || k == Kw::Footnote || k == Kw::ListTable || k == Kw::ListOverrideTable;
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
                textByte(static_cast<unsigned char>(value));
            }
            return;
        }
        if (m_lead >= 0 && (c == u'\\' || c == u'{' || c == u'}') && m_skipChars == 0) {
            textByte(static_cast<unsigned char>(c.unicode())); // the second byte of a pair
            return;
        }
        flushLead();
        if (consumeSkipped()) {
            return;
        }
        if (c == u'*') {
            // \* marks the destination that follows only at the start of a group.
            m_starPending = m_pos - 2 == m_groupStart;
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
            QStringView chunk = m_src.sliced(m_pos, end - m_pos);
            if (m_lead >= 0 && isTrailLetter(chunk.front())) {
                // The second byte of a two-byte character may be written as a letter.
                textByte(static_cast<unsigned char>(chunk.front().unicode()));
                chunk = chunk.sliced(1);
            }
            const int codePage = byteCodePage();
            if (m_bytes || isSymbolFont(codePage)) {
                textOfBytes(chunk, codePage);
            } else if (!chunk.isEmpty()) {
                text(chunk);
            }
        }
        m_pos = end;
    }

    static bool isTrailLetter(QChar c) { return c.unicode() >= 0x40 && c.unicode() < 0x7F; }

    static bool isSymbolFont(int codePage)
    {
        return codePage == kSymbolFontCodePage || codePage == kOtherSymbolFontCodePage;
    }

    // ---- bytes of code pages
    // The code page that the bytes of the current destination are text of.
    int byteCodePage()
    {
        switch (m_st.dest) {
        case Dest::Text:
        case Dest::ListText:
        case Dest::PnTextBefore:
            ensureFormat();
            return m_st.codePage;
        case Dest::FontTable: {
            // A font's name is written in the font's own code page.
            const int codePage = pendingFontCodePage(m_fontName.trimmed());
            return codePage > 0 ? codePage : m_codePage;
        }
        default:
            return kDefaultCodePage;
        }
    }

    // Text whose characters are bytes: those of a file from 0x80 up, and all
    // those of a symbol font.
    void textOfBytes(QStringView chunk, int codePage)
    {
        const bool symbol = isSymbolFont(codePage);
        qsizetype from = 0;
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const char16_t u = chunk[i].unicode();
            const bool isByte = symbol ? (u >= 0x20 && u <= 0xFF) : u >= 0x80;
            if (!isByte && !(m_lead >= 0 && isTrailLetter(chunk[i]))) {
                continue;
            }
            if (i > from) {
                text(chunk.sliced(from, i - from));
            }
            textByte(static_cast<unsigned char>(u & 0xFF));
            from = i + 1;
        }
        if (from < chunk.size()) {
            text(chunk.sliced(from));
        }
    }

    // One byte of text, from a \'hh escape or a file. A lead byte of a two-byte
    // code page waits for the byte after it.
    void textByte(unsigned char b)
    {
        const int codePage = byteCodePage();
        if (m_lead >= 0) {
            const auto lead = static_cast<unsigned char>(m_lead);
            m_lead = -1;
            if (codePage == m_leadCodePage) {
                text(m_decoder.pair(codePage, lead, b));
                return;
            }
            character(m_decoder.byte(m_leadCodePage, lead));
        }
        if (isLeadByte(codePage, b)) {
            m_lead = b;
            m_leadCodePage = codePage;
            return;
        }
        character(m_decoder.byte(codePage, b));
    }

    // A lead byte that no second byte followed stands alone.
    void flushLead()
    {
        if (m_lead >= 0) {
            const auto lead = static_cast<unsigned char>(m_lead);
            m_lead = -1;
            character(m_decoder.byte(m_leadCodePage, lead));
        }
    }

    // ---- text by destination
    void text(QStringView chunk)
    {
        if (m_overflowSkip > 0) {
            return;
        }
        if (m_lead >= 0) {
            flushLead();
        }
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
        case Dest::FieldInst:
            if (m_fieldInst.size() < kMaxFontNameLength * 8) {
                m_fieldInst.append(chunk.left(kMaxFontNameLength * 8));
            }
            break;
        case Dest::LevelText: {
            QString &levelText = m_listDef.levels.back().text;
            if (levelText.size() < kMaxLevelText) {
                levelText.append(chunk.left(kMaxLevelText - levelText.size()));
                keepListDef();
            }
            break;
        }
        case Dest::Skip:
        case Dest::Pn:
        case Dest::Object:
        case Dest::ListTable:
        case Dest::ListOverrides:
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
        // Characters that need no change go over in stretches, not one by one.
        qsizetype from = 0;
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const QChar c = chunk[i];
            const QChar s = sanitized(c);
            if (s == c && !s.isNull()) {
                continue;
            }
            run->text.append(chunk.sliced(from, i - from));
            if (!s.isNull()) {
                run->text.append(s);
            }
            from = i + 1;
        }
        run->text.append(chunk.sliced(from));
    }

    // A character format already built for the same character state and link,
    // under the same font and colour tables.
    struct BuiltFormat
    {
        CharState chr;
        QString link;
        QTextCharFormat format;
        int codePage = 0;
    };
    static constexpr size_t kMaxBuiltFormats = 64;

    void ensureFormat()
    {
        if (m_st.formatId != 0) {
            return;
        }
        // A result switches among a few formats thousands of times. The same
        // format object each time spares building it again, and lets the
        // document match it to the one it holds by identity.
        CharState key = m_st.chr;
        key.hidden = false; // hidden text is dropped before it has a format
        for (const BuiltFormat &b : m_builtFormats) {
            if (b.chr == key && b.link == m_st.link) {
                m_st.format = b.format;
                m_st.codePage = b.codePage;
                m_st.formatId = ++m_formatCounter;
                return;
            }
        }
        buildFormat();
        if (m_builtFormats.size() >= kMaxBuiltFormats) {
            m_builtFormats.clear();
        }
        m_builtFormats.push_back(BuiltFormat{key, m_st.link, m_st.format, m_st.codePage});
    }

    // The formats built so far name fonts, colours and code pages that the
    // document's tables have since changed.
    void tablesChanged()
    {
        m_builtFormats.clear();
        charChanged();
    }

    void buildFormat()
    {
        const CharState &c = m_st.chr;
        QTextCharFormat f;
        const FontInfo *font = fontInfo(c.font);
        m_st.codePage = font != nullptr && font->codePage != 0 ? font->codePage : m_codePage;
        QString family = font != nullptr ? font->name : QString();
        if (m_st.codePage == kSymbolFontCodePage) {
            // Symbol-font text is read as the Unicode letters and signs it shows, so
            // it is shown in the document's own font.
            const FontInfo *body = fontInfo(-1);
            family
                = body != nullptr && body->codePage != kSymbolFontCodePage ? body->name : QString();
        }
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
        if (!m_st.link.isEmpty()) {
            f.setAnchor(true);
            f.setAnchorHref(m_st.link);
        }
        m_st.format = f;
        m_st.formatId = ++m_formatCounter;
    }

    const FontInfo *fontInfo(int index) const
    {
        auto it = m_fonts.find(index < 0 ? m_defaultFont : index);
        if (it == m_fonts.end()) {
            it = m_fonts.find(m_defaultFont);
        }
        return it == m_fonts.end() ? nullptr : &it->second;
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
        if (name.isEmpty()) {
            m_fontName.clear();
            return;
        }
        if (m_fontIndex >= 0 && m_fonts.size() < kMaxTableEntries) {
            m_fonts[m_fontIndex] = FontInfo{name, pendingFontCodePage(name)};
            m_builtFormats.clear();
        }
        m_fontName.clear();
        m_fontCharset = -1;
        m_fontCodePage = 0;
    }

    // The code page of the font being defined; 0 when it takes the document's.
    int pendingFontCodePage(const QString &name) const
    {
        if (isKnownCodePage(m_fontCodePage)) {
            return m_fontCodePage;
        }
        if (m_fontCharset >= 0) {
            return codePageOfCharset(m_fontCharset, name);
        }
        return name.compare(u"Symbol"_s, Qt::CaseInsensitive) == 0 ? kSymbolFontCodePage : 0;
    }

    void commitColour()
    {
        if (m_colours.size() < kMaxTableEntries) {
            m_colours.push_back(m_colourSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_builtFormats.clear();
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
            m_builtFormats.clear();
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
        case Kw::Footnote:
            // A note inside a note, or past the depth limit, stays where it is.
            if (m_st.dest == Dest::Text && m_st.aside == Aside::None && m_overflow == 0) {
                startAside(Aside::Note);
            }
            break;
        case Kw::Header:
        case Kw::Footer:
            if (m_st.dest == Dest::Text && m_st.aside == Aside::None && m_overflow == 0) {
                startAside(k == Kw::Header ? Aside::Header : Aside::Footer);
            } else {
                m_st.dest = Dest::Skip;
            }
            break;
        case Kw::ListTable:
            m_st.dest = Dest::ListTable;
            break;
        case Kw::ListOverrideTable:
            m_st.dest = Dest::ListOverrides;
            break;
        case Kw::LevelText:
            m_st.dest = m_st.dest == Dest::ListTable && !m_listDef.levels.empty() ? Dest::LevelText
                                                                                   : Dest::Skip;
            break;
        case Kw::NestTableProps:
            m_st.nestedRowDef = true;
            break;
        case Kw::FieldInst:
            if (m_st.dest == Dest::Text) {
                m_st.dest = Dest::FieldInst;
                m_fieldInst.clear();
            } else {
                m_st.dest = Dest::Skip;
            }
            break;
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
                m_pnStart = 0;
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
            if (validFontNumber(hasParam, param)) {
                m_defaultFont = static_cast<int>(param);
                tablesChanged();
            }
            break;
        case Kw::AnsiCpg:
            if (isKnownCodePage(static_cast<int>(std::clamp<qint64>(param, 0, 65535)))) {
                m_codePage = static_cast<int>(param);
                tablesChanged();
            }
            break;
        case Kw::FCharset:
            if (m_st.dest == Dest::FontTable) {
                m_fontCharset = clampInt(param, 0, 255);
            }
            break;
        case Kw::Cpg:
            if (m_st.dest == Dest::FontTable) {
                m_fontCodePage = clampInt(param, 0, 65535);
            }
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
                const auto code = static_cast<char16_t>(v);
                // Symbol-font characters given as U+F0xx are the font's bytes.
                character(code >= 0xF020 && code <= 0xF0FF && byteCodePage() == kSymbolFontCodePage
                              ? symbolToUnicode(code)
                              : QChar(code));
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
        // A font number that is not a valid one (negative, too large) is
        // ignored: its font is not defined and the text keeps its font.
        case Kw::F:
            if (m_st.dest == Dest::FontTable) {
                commitFont();
                m_fontIndex = validFontNumber(hasParam, param) ? static_cast<int>(param) : -1;
            } else if (validFontNumber(hasParam, param)) {
                chr.font = static_cast<int>(param);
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
        case Kw::Itap:
            para.itap = clampInt(param, 0, kMaxTableNesting);
            break;
        case Kw::Ls:
            if (m_st.dest == Dest::ListOverrides) {
                if (m_listOfOverride.size() < kMaxTableEntries) {
                    m_listOfOverride[clampInt(param, 0, 1 << 20)] = m_overrideList;
                }
            } else {
                para.listId = clampInt(param, 0, 1 << 20);
            }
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
        case Kw::PnStart:
            if (m_st.dest == Dest::Pn) {
                m_pnStart = clampInt(param, 0, 32767);
            }
            break;
        // list definitions: each level's number format and first number
        case Kw::List:
            if (m_st.dest == Dest::ListTable) {
                m_listDef = ListDef{};
                m_listDefId = -1;
            }
            break;
        case Kw::ListLevel:
            if (m_st.dest == Dest::ListTable && m_listDef.levels.size() < 9) {
                m_listDef.levels.push_back(ListLevelDef{});
            }
            break;
        case Kw::LevelStartAt:
        case Kw::LevelNfc:
            if (m_st.dest == Dest::ListTable && !m_listDef.levels.empty()) {
                ListLevelDef &level = m_listDef.levels.back();
                (k == Kw::LevelStartAt ? level.start : level.format) = clampInt(param, 0, 32767);
                keepListDef();
            }
            break;
        case Kw::ListId:
            if (m_st.dest == Dest::ListTable) {
                m_listDefId = clampInt(param, INT_MIN, INT_MAX);
                keepListDef();
            } else if (m_st.dest == Dest::ListOverrides) {
                m_overrideList = clampInt(param, INT_MIN, INT_MAX);
            }
            break;
        // tables
        case Kw::TRowD: {
            // Rows of a table inside a cell give their properties in a group of
            // their own; all others are rows of a table of the body.
            m_rowDefLevel = m_st.nestedRowDef ? std::max(2, para.tableLevel()) : 1;
            TableLevel &t = rowDefLevel();
            t.rowDef = RowDef{};
            t.cellDef = CellDef{};
            t.borderSide = false;
            break;
        }
        case Kw::TrQc:
            rowDefLevel().rowDef.align = Qt::AlignHCenter;
            break;
        case Kw::TrQr:
            rowDefLevel().rowDef.align = Qt::AlignRight;
            break;
        case Kw::TrQl:
            rowDefLevel().rowDef.align = Qt::AlignLeft;
            break;
        case Kw::TrGaph:
            rowDefLevel().rowDef.gaph = clampInt(param, 0, kMaxTwips);
            break;
        case Kw::TrLeft:
            rowDefLevel().rowDef.left = clampInt(param, -kMaxTwips, kMaxTwips);
            break;
        case Kw::CellX: {
            TableLevel &t = rowDefLevel();
            if (t.rowDef.cells.size() < kMaxCellsPerRow) {
                t.cellDef.right = clampInt(param, -kMaxTwips, 2 * kMaxTwips);
                t.rowDef.cells.push_back(t.cellDef);
            }
            t.cellDef = CellDef{};
            t.borderSide = false;
            break;
        }
        case Kw::MergeFirst:
            rowDefLevel().cellDef.across = Merge::First;
            break;
        case Kw::MergeNext:
            rowDefLevel().cellDef.across = Merge::Next;
            break;
        case Kw::VMergeFirst:
            rowDefLevel().cellDef.down = Merge::First;
            break;
        case Kw::VMergeNext:
            rowDefLevel().cellDef.down = Merge::Next;
            break;
        case Kw::BorderSide:
            rowDefLevel().borderSide = true;
            break;
        case Kw::BorderStyle:
            if (rowDefLevel().borderSide) {
                rowDefLevel().rowDef.border = true;
            }
            break;
        case Kw::BorderNone:
            break;
        case Kw::BorderWidth:
            if (rowDefLevel().borderSide) {
                rowDefLevel().rowDef.borderWidth = clampInt(param, 0, 255);
            }
            break;
        // A note holds no tables: its cell and row marks end paragraphs. \cell and
        // \row end the cell and row of a body table, \nestcell and \nestrow those
        // of the table at the paragraph's own level.
        case Kw::Cell:
        case Kw::Row:
        case Kw::NestCell:
        case Kw::NestRow:
            if (m_st.dest != Dest::Text) {
                break;
            }
            if (m_st.aside != Aside::None) {
                endParagraph();
            } else if (k == Kw::Cell || k == Kw::NestCell) {
                endCell(k == Kw::Cell ? 1 : std::max(2, para.tableLevel()));
            } else {
                endRow(k == Kw::Row ? 1 : std::max(2, para.tableLevel()));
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
        case Kw::FootnoteNumber:
            if (m_st.dest == Dest::Text) {
                text(QString::number(m_st.aside == Aside::Note ? m_noteCount : m_noteCount + 1));
            }
            break;
        }
    }

    // ---- numbering
    void finishNumbering()
    {
        ListStyle style = ListStyle::None;
        switch (m_pnKind) {
        case Kw::PnLvlBlt:
            style = bulletStyle(m_pnBulletText);
            break;
        case Kw::PnLvlCont:
            style = ListStyle::None;
            break;
        default:
            style = m_pnType == ListStyle::None ? ListStyle::Decimal : m_pnType;
            break;
        }
        m_st.para.list = style;
        m_st.para.listStart = m_pnStart;
        if (m_pnKind == Kw::PnLvl && m_pnLevel > 0) {
            m_st.para.level = m_pnLevel;
        }
    }

    static bool validFontNumber(bool hasParam, qint64 param)
    {
        return hasParam && param >= 0 && param <= (1 << 20);
    }

    void keepListDef()
    {
        if (m_listDefId != -1
            && (m_listDefs.size() < kMaxTableEntries || m_listDefs.count(m_listDefId))) {
            m_listDefs[m_listDefId] = m_listDef;
        }
    }

    // The definition of a level of the list that a paragraph's \ls names.
    const ListLevelDef *listLevelDef(int override, int level) const
    {
        const auto o = m_listOfOverride.find(override);
        if (o == m_listOfOverride.end()) {
            return nullptr;
        }
        const auto d = m_listDefs.find(o->second);
        if (d == m_listDefs.end() || level < 1
            || level > static_cast<int>(d->second.levels.size())) {
            return nullptr;
        }
        return &d->second.levels[static_cast<size_t>(level - 1)];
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
            if (p.kind == PictureState::Jpeg && !image.isNull()) {
                image = withJpegData(image, p.data);
            }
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
        flushLead();
        ensureFormat();
        Para p = std::move(m_para);
        m_para = Para{};
        const ParaState &ps = m_st.para;
        QTextBlockFormat bf;
        if (ps.align != Qt::AlignLeft) {
            bf.setAlignment(ps.align);
        }
        ListStyle list = ps.list;
        int start = ps.listStart > 0 ? ps.listStart : 1;
        ListMarks marks;
        if (list == ListStyle::None && ps.listId > 0) {
            // The list's definition gives the kind and the marks of its level;
            // the item's own list text only shows which number it has.
            if (const ListLevelDef *def = listLevelDef(ps.listId, ps.level)) {
                list = listStyleOfFormat(def->format);
                if (list == ListStyle::Disc) {
                    list = bulletStyle(levelTextBody(def->text));
                }
                start = def->start;
                marks = marksOfLevelText(def->text, ps.level);
            } else {
                // A list the file does not define is of the kind its first
                // item's own text shows and counts from the number it shows;
                // its later items, with list text or without, go on in it.
                list = guessListStyle(m_captured);
                start = 1;
                const int key = ps.listId * 16 + ps.level;
                auto known = m_undefinedLists.find(key);
                if (known == m_undefinedLists.end()
                    && m_undefinedLists.size() < std::size_t(kMaxTableEntries)) {
                    const int shown = isNumbered(list) ? listTextNumber(m_captured, list) : 0;
                    known
                        = m_undefinedLists.emplace(key, ShownList{list, std::max(1, shown)}).first;
                }
                if (known != m_undefinedLists.end()) {
                    list = known->second.style;
                    start = known->second.start;
                }
            }
        }
        if (ps.ri > 0) {
            bf.setRightMargin(twipsToUnits(ps.ri));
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
        if (m_st.aside == Aside::Header || m_st.aside == Aside::Footer) {
            bf.setProperty(kPageTextProperty,
                           static_cast<int>(m_st.aside == Aside::Header ? PageText::Header
                                                                        : PageText::Footer));
        }
        const auto indented = [](QTextBlockFormat f, int left, int indent) {
            if (left > 0) {
                f.setLeftMargin(twipsToUnits(left));
            }
            if (indent != 0) {
                f.setTextIndent(twipsToUnits(indent));
            }
            return f;
        };
        // An item numbered in its text keeps the paragraph's own indents, with
        // a stop where the hanging text starts; one of a list of the document
        // gives the list the room its number takes.
        p.textBlock = indented(bf, ps.li, ps.fi);
        if (list == ListStyle::None) {
            p.block = p.textBlock;
        } else {
            p.block = indented(bf, ps.li - 360 * ps.level, std::max(0, ps.fi + 360));
            if (ps.tabs.empty() && ps.fi < 0 && ps.li > 0) {
                p.textBlock.setTabPositions(
                    {QTextOption::Tab(twipsToUnits(ps.li), QTextOption::LeftTab)});
            }
        }
        p.mark = m_st.format;
        p.list = list;
        p.level = ps.level;
        p.listKey = ps.listId;
        p.start = start;
        p.marker = m_captured.trimmed();
        p.marks = marks;
        if (isNumbered(list)) {
            const QStringList numbers = listTextNumbers(p.marker);
            p.compound = numbers.size() > 1;
            p.shown = numbers.isEmpty() ? 0 : listNumberValue(numbers.last(), list);
        }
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
        if (m_st.aside != Aside::None) {
            asideParagraphs(m_st.aside).push_back(takeParagraph());
            return;
        }
        const int level = m_st.para.tableLevel();
        Para p = takeParagraph();
        closeTablesInside(level);
        if (level == 0) {
            m_builder.paragraph(p);
            return;
        }
        addToCell(level, CellItem{std::move(p), {}});
    }

    bool paragraphStarted() const { return !m_para.runs.empty(); }

    // ---- tables: level 1 is a table of the body, level 2 a table inside one of
    // its cells, and so on
    void addToCell(int level, CellItem item)
    {
        TableLevel &t = m_levels[level];
        t.cell.items.push_back(std::move(item));
        t.open = true;
        m_openLevel = std::max(m_openLevel, level);
    }

    void endCell(int level)
    {
        Para p = takeParagraph();
        closeTablesInside(level);
        addToCell(level, CellItem{std::move(p), {}});
        TableLevel &t = m_levels[level];
        if (t.row.cells.size() < kMaxCellsPerRow) {
            t.row.cells.push_back(std::move(t.cell));
        } else {
            auto &last = t.row.cells.back().items;
            for (CellItem &item : t.cell.items) {
                last.push_back(std::move(item));
            }
        }
        t.cell = Cell{};
    }

    void endRow(int level)
    {
        TableLevel &t = m_levels[level];
        if (paragraphStarted() || !t.cell.items.empty() || m_openLevel > level) {
            endCell(level);
        }
        if (t.row.cells.empty()) {
            return;
        }
        t.row.def = t.rowDef;
        t.cells += static_cast<qsizetype>(t.row.cells.size());
        t.rows.push_back(std::move(t.row));
        t.row = Row{};
        if (t.cells > kMaxTableCells) {
            closeTablesInside(level - 1);
        }
    }

    // Ends the tables deeper than level; each goes into the cell that holds it.
    void closeTablesInside(int level)
    {
        for (int l = m_openLevel; l > level; --l) {
            closeTable(l);
        }
        m_openLevel = std::min(m_openLevel, level);
    }

    void closeTable(int level)
    {
        TableLevel &t = m_levels[level];
        if (!t.open) {
            return;
        }
        if (!t.cell.items.empty()) {
            t.row.cells.push_back(std::move(t.cell));
            t.cell = Cell{};
        }
        if (!t.row.cells.empty()) {
            t.row.def = t.rowDef;
            t.rows.push_back(std::move(t.row));
            t.row = Row{};
        }
        std::vector<Row> rows;
        rows.swap(t.rows);
        t.cells = 0;
        t.open = false;
        if (level == 1) {
            m_builder.table(rows);
        } else if (!rows.empty()) {
            addToCell(level - 1, CellItem{Para{}, std::move(rows)});
        }
    }

    TableLevel &rowDefLevel() { return m_levels[m_rowDefLevel]; }

    // ---- notes, page headers and footers: kept aside and put after the body
    // (notes, numbered, then footers) or before it (headers)
    std::vector<Para> &asideParagraphs(Aside kind)
    {
        return kind == Aside::Header ? m_headers : kind == Aside::Footer ? m_footers : m_notes;
    }

    void startAside(Aside kind)
    {
        m_st.aside = kind;
        if (kind == Aside::Note) {
            ++m_noteCount;
        }
        m_asideStart = asideParagraphs(kind).size();
        m_bodyPara = std::move(m_para);
        m_para = Para{};
    }

    static bool hasText(const Para &p)
    {
        return std::any_of(p.runs.begin(), p.runs.end(), [](const Run &r) {
            return r.picture || !r.text.trimmed().isEmpty();
        });
    }

    // Called while the group kept aside is still the current one. A note keeps
    // its paragraph even when empty, so that the notes keep their numbers; a
    // header or footer without text leaves nothing.
    void finishAside()
    {
        flushLead();
        const Aside kind = m_st.aside;
        std::vector<Para> &kept = asideParagraphs(kind);
        Para last = takeParagraph();
        if (!last.runs.empty() || kept.size() == m_asideStart) {
            kept.push_back(std::move(last));
        }
        if (kind != Aside::Note
            && std::none_of(
                kept.begin() + static_cast<std::ptrdiff_t>(m_asideStart), kept.end(), hasText)) {
            kept.resize(m_asideStart);
        }
        m_para = std::move(m_bodyPara);
        m_bodyPara = Para{};
    }

    void finish()
    {
        flushLead();
        m_overflow = 0;
        m_overflowSkip = 0;
        // A cut-off text may end inside any group: take the state of the body.
        while (!m_states.empty() && (m_st.dest != Dest::Text || m_st.aside != Aside::None)) {
            popState();
        }
        if (m_st.para.tableLevel() > 0 && paragraphStarted()) {
            endRow(m_st.para.tableLevel());
            m_st.para.inTable = false;
            m_st.para.itap = 0;
        }
        closeTablesInside(0);
        // What follows the last paragraph mark, empty and without a list text of
        // its own, is no item of the list before it: writers end a list with
        // its mark.
        Para last = takeParagraph();
        if (last.runs.empty() && last.marker.isEmpty()) {
            last.list = ListStyle::None;
        }
        m_builder.paragraph(last);
        for (const Para &note : m_notes) {
            m_builder.paragraph(note);
        }
        for (const Para &footer : m_footers) {
            m_builder.paragraph(footer);
        }
        m_builder.prepend(m_headers);
    }

    QStringView m_src;
    bool m_bytes = false;
    qsizetype m_pos = 0;
    qsizetype m_lastClose = -1;
    QTextDocument &m_doc;
    Builder m_builder;

    State m_st;
    std::vector<State> m_states;
    int m_depth = 0;
    int m_overflow = 0;     // groups open past kMaxDepth
    int m_overflowSkip = 0; // the one of them being skipped, counted from 1
    qsizetype m_groupStart = -1;
    bool m_starPending = false;
    int m_skipChars = 0;
    quint64 m_formatCounter = 0;
    std::vector<BuiltFormat> m_builtFormats;

    std::unordered_map<int, FontInfo> m_fonts;
    int m_codePage = kDefaultCodePage;
    int m_fontCharset = -1;
    int m_fontCodePage = 0;
    CodePageDecoder m_decoder;
    int m_lead = -1; // a lead byte waiting for its second byte
    int m_leadCodePage = 0;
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
    int m_pnStart = 0;
    QString m_pnBulletText;
    QString m_fieldInst;

    ListDef m_listDef; // the list definition being read
    int m_listDefId = -1;
    std::unordered_map<int, ListDef> m_listDefs;   // by \listid
    std::unordered_map<int, int> m_listOfOverride; // \ls to \listid
    // The lists no list table defines, by \ls and level: their kind and first
    // number as their first item showed them.
    struct ShownList
    {
        ListStyle style = ListStyle::None;
        int start = 1;
    };
    std::unordered_map<int, ShownList> m_undefinedLists;
    int m_overrideList = -1;

    Para m_para;
    std::vector<TableLevel> m_levels = std::vector<TableLevel>(kMaxTableNesting + 1);
    int m_openLevel = 0;   // the deepest level with a table being read
    int m_rowDefLevel = 1; // the level that row and cell properties go to

    std::vector<Para> m_notes;
    std::vector<Para> m_headers;
    std::vector<Para> m_footers;
    size_t m_asideStart = 0;
    int m_noteCount = 0;
    Para m_bodyPara; // the body's paragraph that a note interrupted
};

qsizetype rtfStart(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QChar(0xFEFF))) {
        ++i;
    }
    return text.sliced(i).startsWith(u"{\\rtf") ? i : -1;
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

PageText pageTextOf(const QTextBlock &block)
{
    const int v = block.blockFormat().intProperty(kPageTextProperty);
    return v == static_cast<int>(PageText::Header)   ? PageText::Header
           : v == static_cast<int>(PageText::Footer) ? PageText::Footer
                                                     : PageText::Body;
}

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

namespace {

// The bytes of a file as text, one character per byte (a BOM dropped): the reader
// decodes those from 0x80 up by the document's code pages.
QString bytesAsText(const QByteArray &rtf)
{
    if (rtf.size() > kMaxRtfSize) {
        throw RtfError("The rich text is too large to be read.");
    }
    const QByteArrayView bytes
        = rtf.startsWith("\xEF\xBB\xBF") ? QByteArrayView(rtf).sliced(3) : QByteArrayView(rtf);
    return QString::fromLatin1(bytes);
}

void read(const QString &rtf, bool bytes, QTextDocument &doc)
{
    checkInput(rtf);
    const QStringView body = QStringView(rtf).sliced(rtfStart(rtf));
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    // Cleared inside the edit, as setHtml does: the document then changes once,
    // from empty to whole, and a layout attached to it (a shown text box) lays
    // it out lazily instead of all at once at the end of the edit.
    cursor.beginEditBlock();
    doc.clear();
    applyDocumentDefaults(doc);
    Parser(body, bytes, doc, cursor).run();
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

void insertRead(const QString &rtf, bool bytes, QTextCursor &cursor)
{
    Document part;
    read(rtf, bytes, part);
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

} // namespace

void readRtf(const QString &rtf, QTextDocument &doc)
{
    read(rtf, false, doc);
}

void readRtf(const QByteArray &rtf, QTextDocument &doc)
{
    read(bytesAsText(rtf), true, doc);
}

void insertRtf(const QString &rtf, QTextCursor &cursor)
{
    insertRead(rtf, false, cursor);
}

void insertRtf(const QByteArray &rtf, QTextCursor &cursor)
{
    insertRead(bytesAsText(rtf), true, cursor);
}

} // namespace richtext
