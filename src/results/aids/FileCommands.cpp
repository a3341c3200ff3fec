// The file commands of a result text.
#include "results/aids/FileCommands.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "results/aids/EditorErrors.h"

#include <QApplication>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace ResultAids {

namespace {

// Labels and patterns alternate between the bars, which makes three pairs. Save As and Open share
// them.
const QString kTextFilesFilter
    = u"Rich Text Documents(*.rtf)|*.rtf|Text Files(*.txt)|*.txt|All Files(*.*)|*.*"_s;

// The hourglass while a picture is read, put back on every way out.
struct WaitPointer
{
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copy would
    // restore a second time.
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

// Runs a file operation of the rich-text box; its failures get the file-access
// or invalid-format number.
void fileStep(const std::function<void()> &step)
{
    // An EditorError is itself a runtime_error, so it is passed on before the general handler;
    // otherwise it would lose its own number to 75. Exceptions of other types go through
    // unchanged.
    try {
        step();
    } catch (const richtext::RtfError &e) {
        throw EditorError(kErrInvalidFormat, QString::fromStdString(e.what()));
    } catch (const EditorError &) {
        throw;
    } catch (const std::runtime_error &e) {
        throw EditorError(kErrFileAccess, QString::fromStdString(e.what()));
    }
}

void insertPictureFrom(richtext::RichTextBox &box, const QString &path)
{
    // Any runtime_error from the insertion becomes number 481, whether the file could not be read
    // or held no picture.
    try {
        box.insertPictureFile(path);
    } catch (const std::runtime_error &e) {
        throw EditorError(kErrInvalidPicture, QString::fromStdString(e.what()));
    }
}

} // namespace

void InsertImageCommand(richtext::RichTextBox &box, forms::CommonDialog &dialog)
{
    dialog.setDialogTitle(u"Insert Picture"_s);
    dialog.setFilter(u"All Supported Pictures (*.bmp;*.dib;*.gif;*.jpg;*.ico;*.wmf)"
                     u"|*.bmp;*.dib;*.gif;*.jpg;*.ico;*.wmf|Bitmap (*.bmp;*.dib)|*.bmp;*.dib"
                     u"|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|Icon (*.ico)|*.ico"
                     u"|MetaFile (*.wmf)|*.wmf"_s);
    dialog.setFilterIndex(1);
    try {
        // CancelError is not set here and the dialog keeps its settings between commands, so a
        // cancel may show as false, as an empty name or as DialogCancelled. All three end without
        // a message.
        if (!dialog.ShowOpen() || dialog.FileName().isEmpty()) {
            return;
        }
        // Created after the dialog has closed, so the hourglass covers only the reading. On a
        // failure it is gone before the message box below appears.
        const WaitPointer wait;
        insertPictureFrom(box, dialog.FileName());
    } catch (const forms::DialogCancelled &) {
        return;
    } catch (...) {
        const auto error = std::current_exception();
        forms::MsgBox(QString::number(errorNumberOf(error)) + u' ' + forms::errorText(error),
                      forms::vbCritical,
                      u"iQ Picture Error!"_s);
    }
}

void SaveAsCommand(richtext::RichTextBox &box,
                   forms::CommonDialog &dialog,
                   const QString &caption,
                   QString &lastFileName)
{
    runEditorCommand(u"Save As Error"_s, [&] {
        // With this set, a cancel raises DialogCancelled out of ShowSave, so lastFileName keeps
        // its old value and runEditorCommand stays silent.
        dialog.setCancelError(true);
        dialog.setFlags(forms::cdlOFNOverwritePrompt | 0x800);
        dialog.setDefaultExt(u"rtf"_s);
        dialog.setFilter(kTextFilesFilter);
        // A caption of 20 characters leaves its last 7 as the proposed name; one of 13 or fewer
        // leaves the name empty.
        dialog.setFileName(caption.mid(13));
        dialog.ShowSave();
        lastFileName = dialog.FileName();
        // The comparison is exact, so only a lower-case ".rtf" selects rich text. lastFileName is
        // already set by now and keeps the new name even if the save fails.
        const auto type = lastFileName.right(4) == u".rtf"_s ? richtext::RichTextBox::rtfRTF
                                                             : richtext::RichTextBox::rtfText;
        fileStep([&] { box.SaveFile(lastFileName, type); });
    });
}

namespace {

// The whole text replaced by the RTF as one edit; RTF that cannot be read
// leaves the text and its undo history as they were.
void replaceAsOneEdit(richtext::RichTextBox &box, const QByteArray &rtf)
{
    // The count before the edit lets the failure path tell whether the edit added an undo step.
    const int steps = box.document()->availableUndoSteps();
    QTextCursor all(box.document());
    all.select(QTextCursor::Document);
    all.beginEditBlock();
    all.removeSelectedText();
    try {
        richtext::insertRtf(rtf, all);
    } catch (...) {
        // The block must be closed before undo can take it back as one step. If it added no step,
        // as may happen with an empty text, undo would take back the user's previous edit instead,
        // hence the comparison.
        all.endEditBlock();
        if (box.document()->availableUndoSteps() > steps) {
            box.undo();
        }
        throw;
    }
    all.endEditBlock();
    // A new cursor on the document stands at position 0, so the opened text is shown from its
    // start.
    box.setTextCursor(QTextCursor(box.document()));
}

} // namespace

void OpenCommand(richtext::RichTextBox &box,
                 forms::CommonDialog &dialog,
                 QString &lastFileName,
                 const std::function<bool()> &mayReplace)
{
    runEditorCommand(u"Open Error"_s, [&] {
        dialog.setCancelError(true);
        dialog.setFlags(forms::cdlOFNFileMustExist | 0x4);
        dialog.setDefaultExt(u"rtf"_s);
        dialog.setFilter(kTextFilesFilter);
        dialog.setFileName(QString());
        dialog.ShowOpen();
        lastFileName = dialog.FileName();
        fileStep([&] {
            QFile file(lastFileName);
            if (!file.open(QIODevice::ReadOnly)) {
                // Thrown as a plain runtime_error so that fileStep gives it the file-access
                // number, 75.
                throw std::runtime_error(QString(u"The file "_s + lastFileName
                                                 + u" could not be opened: "_s + file.errorString())
                                             .toStdString());
            }
            const QByteArray bytes = file.readAll();
            // The format is tested before mayReplace is asked, so the user is not asked to give up
            // the text for a file that is then refused.
            if (!richtext::looksLikeRtf(bytes)) {
                throw richtext::RtfError("Invalid file format: the file is not rich text (RTF).");
            }
            if (mayReplace && !mayReplace()) {
                // Leaves only the inner step: the command still counts as completed and no message
                // is shown.
                return;
            }
            replaceAsOneEdit(box, bytes);
        });
    });
}

void SelectPictureCommand(richtext::RichTextBox &box, forms::CommonDialog &dialog)
{
    // Unlike InsertImageCommand, this one relies on runEditorCommand: a cancel raised by ShowOpen
    // skips the insertion, and an unreadable picture is reported with number 481 under this title.
    runEditorCommand(u"Select Picture Error"_s, [&] {
        dialog.setCancelError(true);
        dialog.setFlags(forms::cdlOFNFileMustExist | 0x4);
        dialog.setDialogTitle(u"Select Picture"_s);
        dialog.setDefaultExt(u"bmp"_s);
        dialog.setFilter(u"Picture Files(*.bmp,*.jpg,*.gif,*.wmf)|*.bmp;*.jpg;*.gif;*.wmf"
                         u"|All Files(*.*)|*.*"_s);
        dialog.setFileName(QString());
        dialog.ShowOpen();
        // Read straight from the chosen file: no copy is written anywhere.
        insertPictureFrom(box, dialog.FileName());
    });
}

} // namespace ResultAids
