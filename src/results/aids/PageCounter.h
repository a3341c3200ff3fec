// The line and page counter of a result text: on every caret move it shows the
// displayed line of the caret and the page that line falls on, counting the
// user's line breaks per page.
#pragma once

#include <QString>

class QLabel;

namespace richtext {
class RichTextBox;
}

namespace ResultAids {

// The line breaks per page: the user's setting TOTALLINEBREAKSPERPAGE, else 34,
// or 36 for the sections "RI" and "P4". A stored value that is not a whole
// number from 1 to 32767 counts as none.
int linesPerPage(const QString &section);
// The same with the caller's own default in place of the section's.
int linesPerPageOr(int fallback);

// The page of line L (from 0) at N lines per page: 1 up to line N, then L / N
// rounded up.
int pageOfLine(int line, int perPage);

class PageCounter
{
public:
    // The three must outlive the counter. A window with a default of its own
    // passes it as defaultPerPage; 0 takes the section's.
    PageCounter(richtext::RichTextBox &box,
                QLabel &pageLabel,
                QLabel &lineLabel,
                QString section,
                int defaultPerPage = 0);

    // The count of a caret move: the page into the page label, the line into the
    // line label. Reads the setting each time, so a change applies at once.
    void Count();

private:
    richtext::RichTextBox &m_box;
    QLabel &m_page;
    QLabel &m_line;
    QString m_section;
    int m_defaultPerPage = 0;
};

} // namespace ResultAids
