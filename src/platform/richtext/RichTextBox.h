// The rich-text box: a text editor over rich text that offers the members the
// result windows use, under their names.
#pragma once

#include <QColor>
#include <QTextEdit>

#include <optional>

class QImage;

namespace richtext {

// A QTextEdit whose content is read and written as RTF. Positions (SelStart, the
// length of Text) count one per character, block separator, table boundary and
// picture. The Sel* reads answer for the selection, or for the insertion point
// when nothing is selected; they give no value when the selection mixes values.
// The Sel* writes apply to the selection, or to what is typed next.
class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    enum Alignment { rtfLeft = 0, rtfRight = 1, rtfCenter = 2, rtfJustify = 3 };
    enum FileType { rtfRTF = 0, rtfText = 1 };

    explicit RichTextBox(QWidget *parent = nullptr);

    // The whole content as RTF. Setting text that is not RTF puts it in as plain
    // text. Throws RtfError for RTF above the size limit (the content is then kept).
    QString TextRTF() const;
    void setTextRTF(const QString &rtf);

    // The selection as RTF; setting replaces the selection by the RTF (or plain text).
    QString SelRTF() const;
    void setSelRTF(const QString &rtf);

    // The content as plain text: blocks end in "\n", pictures are U+FFFC.
    QString Text() const;
    void setText(const QString &text);

    int SelStart() const;
    void setSelStart(int position); // also empties the selection
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);

    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &family);
    std::optional<double> SelFontSize() const; // points
    void setSelFontSize(double points);
    std::optional<QColor> SelColor() const;
    void setSelColor(const QColor &colour);
    std::optional<Alignment> SelAlignment() const;
    void setSelAlignment(Alignment alignment);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);
    // Distance of the text from the baseline in twips; positive raises it.
    std::optional<int> SelCharOffset() const;
    void setSelCharOffset(int twips);

    // The displayed (wrapped) line, counted from 0, that holds the character at
    // position.
    int GetLineFromChar(int position) const;

    // Replaces the content by the file's. Throws std::runtime_error when the file
    // cannot be read, and RtfError when rtfRTF is asked for a file that is not RTF;
    // the content is then unchanged.
    void LoadFile(const QString &path, FileType type = rtfRTF);
    // Writes the content as RTF or as UTF-8 plain text. Throws std::runtime_error
    // when the file cannot be written.
    void SaveFile(const QString &path, FileType type = rtfRTF) const;

    // Puts a picture at the caret in place of the selection, at its natural size,
    // or scaled down to the page's text area when larger (fitToPage) and then
    // kept as JPEG.
    void insertPicture(const QImage &image);
    // The same from a picture file (BMP, GIF, JPEG, PNG, ICO, or a metafile holding
    // a bitmap); a JPEG file's picture is kept as JPEG. Throws std::runtime_error
    // when the file is no picture we can show.
    void insertPictureFile(const QString &path);

    // A locked box refuses the user's changes (typing, pasting, dropping) but lets
    // him select and copy; the program still changes it through these members.
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

signals:
    void SelChange();
    void Click();
    // The character typed (13 for Enter, 8 for Backspace); set it to 0 to drop the
    // key, or to another character to type that instead.
    void KeyPress(int &KeyAscii);
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x and y in
    // twips from the box's top left.
    void MouseMove(int button, int shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void insertFittedPicture(const QImage &image, bool asJpeg);
    int textLength() const;
    void selectionMaybeChanged();

    bool m_locked = false;
    int m_lastAnchor = -1;
    int m_lastPosition = -1;
    int m_lastRevision = -1;
};

} // namespace richtext
