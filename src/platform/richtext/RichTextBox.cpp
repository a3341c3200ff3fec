// The rich-text box.
#include "RichTextBox.h"

#include "Cp1252.h"
#include "Document.h"
#include "Pictures.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace richtext {

namespace {

// Lets callers read and change a text edit through its selection, and moves content in and out as
// RTF, plain text and pictures. Format getters look at each run or paragraph selected and return
// no value when these differ; setters touch one property and leave the rest. Edits work on a copy
// of the text cursor, which is handed back with setTextCursor where the caret has to follow.
// Files, clipboard and properties share one RTF reader and writer, and pictures all go in through
// insertFittedPicture. Qt's change signals meet in selectionMaybeChanged, which turns them into
// SelChange.
const QString kRtfMime = u"text/rtf"_s;
const QString kRtfMimeAlt = u"application/rtf"_s;

// Returns the value that the selected text runs share, or nullopt at the first run that differs.
// Pictures are passed over, since their character format says nothing about the text around them.
template <typename T>
std::optional<T> commonCharValue(const QTextCursor &c,
                                 const std::function<T(const QTextCharFormat &)> &get)
{
    // With a bare caret there is no run to look at; the cursor's own format answers.
    if (!c.hasSelection()) {
        return get(c.charFormat());
    }
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    std::optional<T> value;
    const QTextDocument *doc = c.document();
    for (QTextBlock b = doc->findBlock(s); b.isValid() && b.position() < e; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The selection's end is exclusive: for 5 to 10, a run that ends at 5 and one that
            // starts at 10 are both left out.
            if (f.position() + f.length() <= s || f.position() >= e
                || f.charFormat().isImageFormat()) {
                continue;
            }
            const T v = get(f.charFormat());
            if (!value) {
                value = v;
            } else if (!(*value == v)) {
                return std::nullopt;
            }
        }
    }
    // Reached when the selection holds no text, only pictures or paragraph ends.
    if (!value) {
        return get(c.charFormat());
    }
    return value;
}

// The blocks that a cursor's selection touches (the caret's block without one).
std::vector<QTextBlock> selectedBlocks(const QTextCursor &c)
{
    std::vector<QTextBlock> blocks;
    const QTextDocument *doc = c.document();
    // The end counts here: a selection that stops right at the start of a paragraph includes that
    // paragraph, unlike in commonCharValue. The blocks are collected up front, so a caller may
    // change them while going through the list.
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        blocks.push_back(b);
        if (b == last) {
            break;
        }
    }
    return blocks;
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    // One bad sequence rejects the whole reading: a lone byte E9 before a plain letter is not
    // valid UTF-8, so the file is read again byte by byte. Plain ASCII comes out the same either
    // way.
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        return text;
    }
    // Not UTF-8: the files of the old program are code page 1252.
    text.clear();
    text.reserve(bytes.size());
    for (const char b : bytes) {
        text.append(cp1252ToUnicode(static_cast<unsigned char>(b)));
    }
    return text;
}

[[noreturn]] void fail(const QString &message)
{
    // toStdString gives UTF-8, so whoever shows what() has to decode it as UTF-8.
    throw std::runtime_error(message.toStdString());
}

// Takes the run's own size, then the document's, then 12. A default font set in pixels reports -1
// points, hence the last step. The result is always above zero, which setSelCharOffset relies on
// when it divides by it.
double pointSizeOf(const QTextCharFormat &f, const QTextDocument *doc)
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) {
        return f.fontPointSize();
    }
    const double size = doc->defaultFont().pointSizeF();
    return size > 0 ? size : 12.0;
}

} // namespace

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    // The box is the document's parent and so deletes it. Using Document here is what keeps the
    // text from loading resources by name.
    auto *doc = new Document(this);
    doc->setDefaultFont(QFont(u"Arial"_s, 10));
    setDocument(doc);
    setAcceptRichText(true);
    // Without tracking, moves would be reported only while a button is held.
    viewport()->setMouseTracking(true);
    // One edit can raise several of these signals; the slot compares states, so listeners hear of
    // each state once.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selectionMaybeChanged);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selectionMaybeChanged);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::selectionMaybeChanged);
}

int RichTextBox::textLength() const
{
    // characterCount includes the final paragraph separator, so an empty document counts 1 and
    // gives 0 here.
    return std::max(0, document()->characterCount() - 1);
}

void RichTextBox::selectionMaybeChanged()
{
    const QTextCursor c = textCursor();
    const int revision = document()->revision();
    // The anchor is compared, not just the two ends, so turning a selection round counts as a
    // change. The revision catches edits and format changes that leave the caret where it was.
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition
        && revision == m_lastRevision) {
        return;
    }
    // Stored before the signal goes out: a slot that moves the caret comes back into this method
    // and must be compared with the new state, not the old one.
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    m_lastRevision = revision;
    emit SelChange();
}

// ---- content

QString RichTextBox::TextRTF() const
{
    return writeRtf(*document());
}

void RichTextBox::setTextRTF(const QString &rtf)
{
    // Text that is not RTF is taken as plain text and not refused, unlike in LoadFile.
    if (looksLikeRtf(rtf)) {
        readRtf(rtf, *document());
        // A new cursor stands at position 0, so the caret goes to the start whatever the load did
        // to the old one.
        setTextCursor(QTextCursor(document()));
    } else {
        setText(rtf);
    }
}

QString RichTextBox::SelRTF() const
{
    return writeRtf(textCursor());
}

void RichTextBox::setSelRTF(const QString &rtf)
{
    QTextCursor c = textCursor();
    if (looksLikeRtf(rtf)) {
        insertRtf(rtf, c);
    } else {
        c.insertText(rtf);
    }
    // The caret goes where the insertion left the copied cursor.
    setTextCursor(c);
}

QString RichTextBox::Text() const
{
    return document()->toPlainText();
}

void RichTextBox::setText(const QString &text)
{
    QString t = text;
    // The pair has to go first: turning single carriage returns first would make two line breaks
    // out of each CR LF.
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(u'\r', u'\n');
    setPlainText(t);
}

// ---- selection

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

// Moving the start drops the selection, so callers set the start first and the length after it.
void RichTextBox::setSelStart(int position)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(position, 0, textLength()));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    // Setting the position without KeepAnchor moves the anchor too, so the selection grows from
    // its lower end even if it was made backwards.
    c.setPosition(start);
    // A negative length counts as 0, and the end stops at the text's end: start 7 and length 5 in
    // a text of 10 select 7 to 10.
    c.setPosition(std::clamp(start + std::max(0, length), 0, textLength()),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    // Cut from Text(), because the cursor's selectedText() separates paragraphs with U+2029 and
    // not with line feeds. This works since plain text has one character for each document
    // position, pictures included.
    return Text().mid(SelStart(), SelLength());
}

void RichTextBox::setSelText(const QString &text)
{
    QString t = text;
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(u'\r', u'\n');
    QTextCursor c = textCursor();
    // insertText removes the selection first, so an empty string deletes the selected text.
    c.insertText(t);
    setTextCursor(c);
}

// ---- character formats

std::optional<bool> RichTextBox::SelBold() const
{
    // Anything heavier than Medium is bold, so a DemiBold run counts although the setter writes
    // only Bold or Normal.
    return commonCharValue<bool>(
        textCursor(), [](const QTextCharFormat &f) { return f.fontWeight() > QFont::Medium; });
}

void RichTextBox::setSelBold(bool on)
{
    // The format holds a single property, and merging leaves the others of each run alone. Without
    // a selection it applies to what is typed next. The setters below work the same way.
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return commonCharValue<bool>(textCursor(),
                                 [](const QTextCharFormat &f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return commonCharValue<bool>(textCursor(), [](const QTextCharFormat &f) {
        // Any underline style counts, such as a wavy or dotted one.
        return f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
    });
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    // Switching off has to write NoUnderline: a merge passes over properties that are absent, and
    // the old line would stay.
    f.setUnderlineStyle(on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return commonCharValue<bool>(textCursor(),
                                 [](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}

void RichTextBox::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeCurrentCharFormat(f);
}

std::optional<QString> RichTextBox::SelFontName() const
{
    const QString fallback = document()->defaultFont().family();
    return commonCharValue<QString>(textCursor(), [&fallback](const QTextCharFormat &f) {
        // A run without a family of its own shows the document's default font, so that family is
        // reported.
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() || families.first().isEmpty() ? fallback : families.first();
    });
}

void RichTextBox::setSelFontName(const QString &family)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeCurrentCharFormat(f);
}

std::optional<double> RichTextBox::SelFontSize() const
{
    const QTextDocument *doc = document();
    return commonCharValue<double>(textCursor(),
                                   [doc](const QTextCharFormat &f) { return pointSizeOf(f, doc); });
}

void RichTextBox::setSelFontSize(double points)
{
    // pointSizeOf would read such a size as none at all, so it is not stored.
    if (points <= 0) {
        return;
    }
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeCurrentCharFormat(f);
}

std::optional<QColor> RichTextBox::SelColor() const
{
    return commonCharValue<QColor>(textCursor(), [](const QTextCharFormat &f) {
        // Text without a colour of its own reports black, whatever the widget's palette says.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            return f.foreground().color();
        }
        return QColor(Qt::black);
    });
}

void RichTextBox::setSelColor(const QColor &colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    mergeCurrentCharFormat(f);
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    const QTextDocument *doc = document();
    return commonCharValue<int>(textCursor(), [doc](const QTextCharFormat &f) {
        // The format keeps the offset as a percentage of the size: 25 percent at 12 points is 3
        // points, or 60 twips. Rounding keeps a value set in twips from coming back one lower.
        return static_cast<int>(std::lround(f.baselineOffset() / 100.0 * pointSizeOf(f, doc) * 20));
    });
}

void RichTextBox::setSelCharOffset(int twips)
{
    const QTextDocument *doc = document();
    // The reverse of SelCharOffset: 60 twips at 12 points give 60 / 20 / 12 * 100 = 25 percent.
    const auto percentFor
        = [&](const QTextCharFormat &f) { return twips / 20.0 / pointSizeOf(f, doc) * 100.0; };
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        QTextCharFormat f;
        f.setBaselineOffset(percentFor(c.charFormat()));
        mergeCurrentCharFormat(f);
        return;
    }
    // The offset is a share of each run's own size, so each run gets its own value.
    struct Piece
    {
        int from;
        int to;
        double percent;
    };
    // Collected before anything is changed, because merging a format can split or join the very
    // fragments the loop walks over.
    std::vector<Piece> pieces;
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    for (QTextBlock b = doc->findBlock(s); b.isValid() && b.position() < e; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Runs are cropped to the selection, so text outside it keeps its offset.
            const int from = std::max(s, f.position());
            const int to = std::min(e, f.position() + f.length());
            if (from < to) {
                pieces.push_back(Piece{from, to, percentFor(f.charFormat())});
            }
        }
    }
    // One edit block makes the many merges a single undo step.
    c.beginEditBlock();
    for (const Piece &p : pieces) {
        // A cursor of its own for each piece leaves the user's selection as it is.
        QTextCursor pc(document());
        pc.setPosition(p.from);
        pc.setPosition(p.to, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setBaselineOffset(p.percent);
        pc.mergeCharFormat(f);
    }
    c.endEditBlock();
}

// ---- paragraph formats

std::optional<RichTextBox::Alignment> RichTextBox::SelAlignment() const
{
    std::optional<Alignment> value;
    for (const QTextBlock &b : selectedBlocks(textCursor())) {
        // The mask drops vertical flags; a paragraph with no horizontal flag set falls through to
        // left.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        Alignment v = rtfLeft;
        if (a & Qt::AlignJustify) {
            v = rtfJustify;
        } else if (a & Qt::AlignHCenter) {
            v = rtfCenter;
        } else if (a & Qt::AlignRight) {
            v = rtfRight;
        }
        if (!value) {
            value = v;
        } else if (*value != v) {
            return std::nullopt;
        }
    }
    return value;
}

void RichTextBox::setSelAlignment(Alignment alignment)
{
    switch (alignment) {
    case rtfLeft:
        setAlignment(Qt::AlignLeft);
        break;
    case rtfRight:
        setAlignment(Qt::AlignRight);
        break;
    case rtfCenter:
        setAlignment(Qt::AlignHCenter);
        break;
    case rtfJustify:
        setAlignment(Qt::AlignJustify);
        break;
    }
}

std::optional<bool> RichTextBox::SelBullet() const
{
    std::optional<bool> value;
    for (const QTextBlock &b : selectedBlocks(textCursor())) {
        // Membership of any list counts, whatever its style, so numbered paragraphs report true as
        // well.
        const bool v = b.textList() != nullptr;
        if (!value) {
            value = v;
        } else if (*value != v) {
            return std::nullopt;
        }
    }
    return value;
}

void RichTextBox::setSelBullet(bool on)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    if (on) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        lf.setIndent(1);
        // All selected paragraphs join one new list.
        c.createList(lf);
    } else {
        for (const QTextBlock &b : selectedBlocks(c)) {
            if (QTextList *list = b.textList()) {
                list->remove(b);
                QTextCursor bc(b);
                // Read after the removal, since leaving a list adds the list's indent to the
                // paragraph's own. Setting it to 0 brings the text back to the margin.
                QTextBlockFormat bf = b.blockFormat();
                bf.setIndent(0);
                bc.setBlockFormat(bf);
            }
        }
    }
    c.endEditBlock();
}

// ---- lines

int RichTextBox::GetLineFromChar(int position) const
{
    const QTextDocument *doc = document();
    const QTextBlock target = doc->findBlock(std::clamp(position, 0, textLength()));
    doc->documentLayout()->blockBoundingRect(target); // lays out up to the block
    int line = 0;
    // Counts lines as wrapped on screen, from 0, so the answer changes with the box's width. With
    // paragraphs of 3 and 1 lines in front, the second line of the third paragraph is 3 + 1 + 1 =
    // 5. A paragraph without laid-out lines counts as one.
    for (QTextBlock b = doc->begin(); b.isValid() && b != target; b = b.next()) {
        line += std::max(1, b.layout() != nullptr ? b.layout()->lineCount() : 1);
    }
    if (target.isValid() && target.layout() != nullptr) {
        // The layout counts positions from the start of its block, hence the subtraction.
        const QTextLine l = target.layout()->lineForTextPosition(
            std::clamp(position, 0, textLength()) - target.position());
        if (l.isValid()) {
            line += l.lineNumber();
        }
    }
    return line;
}

// ---- files and pictures

void RichTextBox::LoadFile(const QString &path, FileType type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QString(u"The file "_s % path % " could not be opened: " % file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (type == rtfRTF) {
        // Checked before reading, so a file of the wrong kind leaves the present text in place.
        if (!looksLikeRtf(bytes)) {
            throw RtfError("Invalid file format: the file is not rich text (RTF).");
        }
        readRtf(bytes, *document());
        setTextCursor(QTextCursor(document()));
    } else {
        setText(decodeText(bytes));
    }
}

void RichTextBox::SaveFile(const QString &path, FileType type) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QString(u"The file "_s % path % " could not be written: " % file.errorString()));
    }
    QByteArray bytes;
    if (type == rtfRTF) {
        // toLatin1 turns anything above U+00FF into a question mark, so the writer's output has to
        // stay within that range.
        bytes = TextRTF().toLatin1();
    } else {
        QString text = Text();
        // A picture stands in the plain text as U+FFFC, which means nothing in a text file.
        text.remove(QChar(QChar::ObjectReplacementCharacter));
        text.replace(QChar(QChar::LineSeparator), u'\n');
        bytes = text.toUtf8();
    }
    // After a short write commit is not called, and the temporary file is discarded with the
    // object.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        fail(QString(u"The file "_s % path % " could not be written: " % file.errorString()));
    }
}

void RichTextBox::insertPicture(const QImage &image)
{
    insertFittedPicture(image, false);
}

void RichTextBox::insertFittedPicture(const QImage &image, bool asJpeg)
{
    if (image.isNull()) {
        return;
    }
    FittedPicture fitted = fitToPage(image);
    // A picture larger than the page (a photograph, pasted or from a PNG file)
    // is kept as JPEG, as a JPEG file's is: kept lossless, a few photographs
    // would make a reading too large to be read back. One that fits the page
    // (a drawing, a picture of the screen) stays lossless.
    const bool largerThanPage = fitted.shown != QSizeF(image.width(), image.height());
    if (asJpeg || largerThanPage) {
        // Encoded after fitting, so the JPEG data matches the pixels kept and not the larger
        // original.
        fitted.image = withJpegData(fitted.image, encodeJpeg(fitted.image));
    }
    QTextImageFormat f;
    f.setName(addPicture(*document(), fitted.image));
    // The size is stored in document units because the image can hold more pixels than units: up
    // to 3.125 for each at print resolution.
    f.setWidth(fitted.shown.width());
    f.setHeight(fitted.shown.height());
    QTextCursor c = textCursor();
    // Replacing the selection and inserting the picture undo as one step.
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertImage(f);
    c.endEditBlock();
    setTextCursor(c);
}

void RichTextBox::insertPictureFile(const QString &path)
{
    QImage image;
    bool asJpeg = false;
    // The suffix alone decides: metafiles go to our own decoder, everything else to Qt's reader.
    if (QFileInfo(path).suffix().compare(u"wmf"_s, Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QString(u"The picture "_s % path % " could not be opened: " % file.errorString()));
        }
        image = imageFromWmf(file.readAll());
    } else {
        QImageReader reader(path);
        // The limit is in megabytes and static in QImageReader, so it holds for the process's
        // other readers too. At four bytes a pixel, 4096 by 4096 just reaches it.
        reader.setAllocationLimit(64);
        // The format is known before the read; after it the reader may no
        // longer say.
        const QByteArray format = reader.format().toLower();
        asJpeg = format == "jpeg" || format == "jpg";
        image = reader.read();
        if (image.isNull()) {
            fail(QString(u"The picture "_s % path % " could not be loaded: "
                         % reader.errorString()));
        }
    }
    // Only a metafile can still be null here; the other branch has already thrown.
    if (image.isNull()) {
        fail(QString(u"The picture "_s % path
                     % " could not be loaded: the metafile holds no bitmap."));
    }
    insertFittedPicture(image, asJpeg);
}

// ---- locking and events

void RichTextBox::setLocked(bool locked)
{
    m_locked = locked;
    setReadOnly(locked);
    // Has to follow setReadOnly, which sets flags of its own and would leave out selecting by
    // keyboard. The lock stops typing and pasting, but the Sel setters do not test it.
    setTextInteractionFlags(locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   : Qt::TextEditorInteraction);
}

void RichTextBox::keyPressEvent(QKeyEvent *e)
{
    const QString typed = e->text();
    const bool command
        = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keys that type no single character, and shortcuts, skip KeyPress, so a listener cannot block
    // copying or the arrow keys.
    if (typed.size() != 1 || command) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    const int ascii = typed.at(0).unicode();
    int key = ascii;
    // The value is read again after the signal: 0 swallows the key, the same value lets the event
    // through unchanged, and another value is typed in its place. Listeners must therefore be
    // connected directly.
    emit KeyPress(key);
    if (key == 0) {
        e->accept();
        return;
    }
    if (key == ascii) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    // The editor acts on Return, Backspace and Tab by key code, so these need the real one. Other
    // characters go in by their text: 'a' changed to 65 types "A".
    int code = Qt::Key_unknown;
    if (key == 13) {
        code = Qt::Key_Return;
    } else if (key == 8) {
        code = Qt::Key_Backspace;
    } else if (key == 9) {
        code = Qt::Key_Tab;
    }
    QKeyEvent changed(e->type(), code, e->modifiers(), QString(QChar(static_cast<char16_t>(key))));
    QTextEdit::keyPressEvent(&changed);
    // The replacement was handled, not the original, so its outcome is passed back to Qt.
    e->setAccepted(changed.isAccepted());
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class goes first, so a Click listener sees the finished selection.
    QTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) {
        emit Click();
    }
}

void RichTextBox::mouseMoveEvent(QMouseEvent *e)
{
    QTextEdit::mouseMoveEvent(e);
    // Both values are bit sums: left and middle together give 5, as do Shift and Alt. Moves
    // without a button give 0.
    int button = 0;
    if (e->buttons() & Qt::LeftButton) {
        button |= 1;
    }
    if (e->buttons() & Qt::RightButton) {
        button |= 2;
    }
    if (e->buttons() & Qt::MiddleButton) {
        button |= 4;
    }
    int shift = 0;
    if (e->modifiers() & Qt::ShiftModifier) {
        shift |= 1;
    }
    if (e->modifiers() & Qt::ControlModifier) {
        shift |= 2;
    }
    if (e->modifiers() & Qt::AltModifier) {
        shift |= 4;
    }
    const QPointF p = e->position();
    emit MouseMove(button,
                   shift,
                   static_cast<int>(p.x() * 1440 / logicalDpiX()),
                   static_cast<int>(p.y() * 1440 / logicalDpiY()));
}

// ---- clipboard: RTF, pictures and plain text only, so that pasted HTML can never
// make the box read a file it names.

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt) || source->hasImage()
           || source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    // Tested here because a caller can reach this method without typing a key.
    if (isReadOnly()) {
        return;
    }
    const QString format = source->hasFormat(kRtfMime) ? kRtfMime : kRtfMimeAlt;
    if (source->hasFormat(format)) {
        const QByteArray bytes = source->data(format);
        // Data labelled RTF that does not look like it falls through to the picture or text
        // offered beside it.
        if (looksLikeRtf(bytes)) {
            QTextCursor c = textCursor();
            insertRtf(bytes, c);
            setTextCursor(c);
            return;
        }
    }
    // Pictures come before text, so a source with both is inserted as a picture. A null image is
    // dropped by insertFittedPicture.
    if (source->hasImage()) {
        insertPicture(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    if (source->hasText()) {
        setSelText(source->text());
    }
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    // The caller takes ownership. Plain text goes along for programs that cannot read RTF; no HTML
    // is offered.
    auto *mime = new QMimeData;
    mime->setText(SelText());
    mime->setData(kRtfMime, writeRtf(textCursor()).toLatin1());
    return mime;
}

QVariant RichTextBox::loadResource(int type, const QUrl &name)
{
    // The same empty answer as the document gives, so pictures come only from resources added to
    // it.
    Q_UNUSED(type)
    Q_UNUSED(name)
    return {};
}

} // namespace richtext
