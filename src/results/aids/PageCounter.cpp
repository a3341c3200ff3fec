// The line and page counter of a result text.
#include "results/aids/PageCounter.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"

#include <QLabel>

#include <utility>

using namespace Qt::StringLiterals;

namespace ResultAids {

int linesPerPage(const QString &section)
{
    return linesPerPageOr((section == u"RI"_s || section == u"P4"_s) ? 36 : 34);
}

int linesPerPageOr(int fallback)
{
    const QString stored = store::GetSetting(
        u"TORVIKRADIOLOGY"_s, u"RESULTENTRY"_s, u"TOTALLINEBREAKSPERPAGE"_s, QString());
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    // A count of 0, of text or beyond a 16-bit number would fail at every caret
    // move: the section's default serves instead.
    if (!ok || n < 1 || n > 32767) {
        return fallback;
    }
    return n;
}

int pageOfLine(int line, int perPage)
{
    if (line < perPage) {
        return 1;
    }
    return (line + perPage - 1) / perPage;
}

PageCounter::PageCounter(richtext::RichTextBox &box,
                         QLabel &pageLabel,
                         QLabel &lineLabel,
                         QString section,
                         int defaultPerPage)
    : m_box(box)
    , m_page(pageLabel)
    , m_line(lineLabel)
    , m_section(std::move(section))
    , m_defaultPerPage(defaultPerPage)
{}

void PageCounter::Count()
{
    const int line = m_box.GetLineFromChar(m_box.SelStart());
    m_page.setText(QString::number(pageOfLine(
        line, m_defaultPerPage > 0 ? linesPerPageOr(m_defaultPerPage) : linesPerPage(m_section))));
    m_line.setText(QString::number(line));
}

} // namespace ResultAids
