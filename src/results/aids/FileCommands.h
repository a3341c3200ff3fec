// The file commands of a result text: a picture file put in at the caret, the
// text saved as a rich-text or plain-text file, a rich-text file opened in its
// place. Each works through the window's common dialog, whose settings persist.
#pragma once

#include <QString>

#include <functional>

namespace forms {
class CommonDialog;
}

namespace richtext {
class RichTextBox;
}

namespace ResultAids {

// "Image": asks for a picture file (through the window's picture dialog) and puts
// the picture at the caret in place of the selection, at its natural size. The
// clipboard is not used. A file that is no picture we can read is shown under
// "iQ Picture Error!" and the text stays as it was.
void InsertImageCommand(richtext::RichTextBox &box, forms::CommonDialog &dialog);

// "Save As": proposes the window's caption from its fourteenth character on and
// writes the text as rich text for a name ending in ".rtf", else as plain text.
// lastFileName takes the chosen name. Cancel does nothing.
void SaveAsCommand(richtext::RichTextBox &box,
                   forms::CommonDialog &dialog,
                   const QString &caption,
                   QString &lastFileName);

// "Open": replaces the text by the chosen file read as rich text, as one edit
// that undo takes back whole; a file that is not rich text is refused with
// "Open Error" and the text stays as it was. Once the file is read,
// mayReplace (when given) is asked first: false leaves the text as it was.
void OpenCommand(richtext::RichTextBox &box,
                 forms::CommonDialog &dialog,
                 QString &lastFileName,
                 const std::function<bool()> &mayReplace = {});

// Embeds a chosen picture at the caret, read straight from its file.
void SelectPictureCommand(richtext::RichTextBox &box, forms::CommonDialog &dialog);

} // namespace ResultAids
