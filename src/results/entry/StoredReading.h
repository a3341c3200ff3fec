// How a panel shows a stored reading (a result, an earlier version, a
// template): its rich text, or, for a text too large for the rich-text reader
// (stored before saves refused such texts), a plain word that it is there.
#pragma once

#include <QString>

namespace richtext {
class RichTextBox;
}

namespace ResultEntry {

// Shows the reading in the panel. One too large to be read is said to be there
// in the panel's own text, never as an empty panel or an error box; `more`
// follows that word (where the reading's words can be seen instead). False
// when the panel shows that word in place of the reading.
bool showStoredReading(richtext::RichTextBox &panel,
                       const QString &reading,
                       const QString &more = QString());

} // namespace ResultEntry
