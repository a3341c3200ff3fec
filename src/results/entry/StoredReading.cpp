/*
 * Puts a reading into a panel as rich text, or a plain notice when the text is over the reader's
 * limit, and tells the caller which of the two it did.
 */
#include "results/entry/StoredReading.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "results/entry/ResultSave.h"

using namespace Qt::StringLiterals;

namespace ResultEntry {

bool showStoredReading(richtext::RichTextBox &panel, const QString &reading, const QString &more)
{
    // A reading of exactly kMaxRtfSize still goes to the reader.
    if (reading.size() <= richtext::kMaxRtfSize) {
        panel.setTextRTF(reading);
        return true;
    }
    QString words = u"This reading is stored, but it is too large to be shown here: it takes "_s
                    + megabytes(reading.size())
                    + u" MB, and a reading shown here can take at most "_s
                    + megabytes(richtext::kMaxRtfSize) + u" MB."_s;
    if (!more.isEmpty()) {
        words += u' ' + more;
    }
    panel.setText(words);
    return false;
}

} // namespace ResultEntry
