// The date picker and the masked edit box.
#include "platform/forms/DateControls.h"

#include "platform/forms/Keys.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

// The characters of Qt's input masks that must be escaped to stand as text.
bool isQtMaskCharacter(QChar c)
{
    return u"AaNnXx90Dd#HhBb><!;[]{}\\"_s.contains(c);
}

bool twelveHour(const QString &format)
{
    // The whole format is searched because the marker can stand after the hour: in "hh:mm AM/PM"
    // the hour is written before formatDateTime reaches the marker.
    return format.contains(u"AM/PM"_s, Qt::CaseInsensitive) || format.contains(u"A/P"_s)
           || format.contains(u"a/p"_s);
}

// The time or date a typed text reads as (the date part 12/30/1899 when only a
// time is typed, as the original's time values).
QDateTime readDateTime(const QString &text)
{
    const QString t = text.trimmed();
    static const QStringList timeForms
        = {u"h:mm AP"_s, u"h:mmAP"_s, u"h:mm:ss AP"_s, u"h:mm"_s, u"h:mm:ss"_s, u"h AP"_s};
    const QLocale c = QLocale::c();
    for (const QString &f : timeForms) {
        // Upper case lets "2:05 pm" read like "2:05 PM", and the C locale keeps the reading
        // independent of the workstation's language.
        const QTime time = c.toTime(t.toUpper(), f);
        if (time.isValid()) {
            return QDateTime(QDate(1899, 12, 30), time);
        }
    }
    static const QStringList dateForms = {u"M/d/yyyy"_s, u"M/d/yy"_s, u"yyyy-MM-dd"_s};
    for (const QString &f : dateForms) {
        const QDate date = c.toDate(t, f);
        if (date.isValid()) {
            // A date typed alone stands for midnight of that day.
            return QDateTime(date, QTime(0, 0));
        }
    }
    static const QStringList bothForms = {
        u"M/d/yyyy h:mm AP"_s, u"M/d/yyyy h:mm:ss AP"_s, u"M/d/yyyy H:mm"_s, u"M/d/yyyy H:mm:ss"_s};
    for (const QString &f : bothForms) {
        const QDateTime moment = c.toDateTime(t.toUpper(), f);
        if (moment.isValid()) {
            return moment;
        }
    }
    // The invalid moment tells FormattedText to show the typed text as it is; empty text ends here
    // too.
    return {};
}

} // namespace

QString qtFormatOfPickerFormat(const QString &format)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            // Quoted text is copied with its quotes, so its letters are not taken as codes;
            // without a closing quote the rest of the format is copied. i is left on the last
            // copied character because the loop adds one.
            const qsizetype stop = end < 0 ? format.size() : end + 1;
            out += format.mid(i, stop - i);
            i = stop - 1;
        } else if (c == u't') {
            const bool two = i + 1 < format.size() && format.at(i + 1) == u't';
            out += two ? u"AP"_s : u"A"_s;
            i += two ? 1 : 0;
        } else if (c == u'y') {
            qsizetype n = 1;
            while (i + n < format.size() && format.at(i + n) == u'y') {
                ++n;
            }
            out += n == 3 ? u"yyyy"_s : QString(n, u'y'); // Qt has no three-letter year
            i += n - 1;
        } else {
            out += c;
        }
    }
    return out;
}

QString formatDateTime(const QDateTime &value, const QString &format)
{
    const QLocale locale;
    const QDate d = value.date();
    const QTime t = value.time();
    const bool twelve = twelveHour(format);
    QString out;
    bool afterHour = false; // m after an hour token means minutes
    // Length of the run of one character from i, ignoring case, so "MM" and "mm" are the same
    // token. It is at least 1, which keeps the loop moving.
    const auto run = [&](qsizetype i) {
        qsizetype n = 0;
        while (i + n < format.size() && format.at(i + n).toLower() == format.at(i).toLower()) {
            ++n;
        }
        return n;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar lower = c.toLower();
        // The markers are tested before the letter runs; otherwise the M in AM/PM would be read as
        // a month or minute. The case of the first letter decides between "PM" and "pm".
        if (format.mid(i, 5).compare(u"AM/PM"_s, Qt::CaseInsensitive) == 0) {
            const QString ampm = t.hour() < 12 ? u"AM"_s : u"PM"_s;
            out += c.isUpper() ? ampm : ampm.toLower();
            i += 5;
            continue;
        }
        if (format.mid(i, 3).compare(u"A/P"_s, Qt::CaseInsensitive) == 0) {
            const QString ap = t.hour() < 12 ? u"A"_s : u"P"_s;
            out += c.isUpper() ? ap : ap.toLower();
            i += 3;
            continue;
        }
        if (c == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            // Unlike in the picker's conversion, the quotes themselves are dropped. An unclosed
            // quote takes the text up to the end of the format.
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // A backslash at the very end has nothing to escape, so it falls through to the last
        // branch and is copied.
        if (c == u'\\' && i + 1 < format.size()) {
            out += format.at(i + 1);
            i += 2;
            continue;
        }
        const qsizetype n = run(i);
        if (lower == u'y') {
            // For 2005, one or two y give "05" and three or more give "2005".
            out += n >= 3 ? QString::number(d.year())
                          : QString::number(d.year() % 100).rightJustified(2, u'0');
        } else if (lower == u'm') {
            // Minutes after an hour or before seconds, else the month.
            qsizetype next = i + n;
            // Separators are skipped to find the next token's letter: in "mm:ss" it is s, so mm is
            // minutes; in "mm/dd" it is d, so mm is the month. Runs of three or more are month
            // names wherever they stand.
            while (next < format.size() && !format.at(next).isLetter()) {
                ++next;
            }
            const bool minutes
                = n <= 2
                  && (afterHour || (next < format.size() && format.at(next).toLower() == u's'));
            if (minutes) {
                out += n == 2 ? QString::number(t.minute()).rightJustified(2, u'0')
                              : QString::number(t.minute());
            } else if (n >= 4) {
                out += locale.monthName(d.month(), QLocale::LongFormat);
            } else if (n == 3) {
                out += locale.monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += n == 2 ? QString::number(d.month()).rightJustified(2, u'0')
                              : QString::number(d.month());
            }
        } else if (lower == u'd') {
            if (n >= 4) {
                out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            } else if (n == 3) {
                out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            } else {
                out += n == 2 ? QString::number(d.day()).rightJustified(2, u'0')
                              : QString::number(d.day());
            }
        } else if (lower == u'h') {
            int hour = t.hour();
            if (twelve) {
                // Hour 0 becomes 12, 12 stays 12 and 14 becomes 2.
                hour = hour % 12 == 0 ? 12 : hour % 12;
            }
            out += n >= 2 ? QString::number(hour).rightJustified(2, u'0') : QString::number(hour);
        } else if (lower == u'n') {
            out += n >= 2 ? QString::number(t.minute()).rightJustified(2, u'0')
                          : QString::number(t.minute());
        } else if (lower == u's') {
            out += n >= 2 ? QString::number(t.second()).rightJustified(2, u'0')
                          : QString::number(t.second());
        } else {
            out += format.mid(i, n);
        }
        // Separators leave the flag alone, so in "hh:mm" the colon does not hide the hour from mm.
        // The mm then clears it, and a later mm can be a month again.
        if (lower.isLetter()) {
            afterHour = lower == u'h';
        }
        i += n;
    }
    return out;
}

// ---- date picker

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_check = new QCheckBox(this);
    m_check->setChecked(true);
    m_check->hide();
    m_edit = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    m_edit->setCalendarPopup(true);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    setFocusProxy(m_edit);
    // The starting value is recorded and the format applied before the signals are joined, so
    // building the picker raises no Change.
    m_last = Value();
    applyFormat();
    const auto changed = [this] {
        syncEnabled();
        const QDateTime now = Value();
        // The null states are compared on their own, so that going to or from empty counts as a
        // change whatever the date comparison says.
        if (now != m_last || now.isNull() != m_last.isNull()) {
            m_last = now;
            emit Change();
        }
    };
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, changed);
    connect(m_check, &QCheckBox::toggled, this, changed);
}

QDateTime DatePicker::Value() const
{
    // The picker's own flag is asked, not the box's visibility, which is also false while the
    // window is not shown.
    if (m_checkBoxShown && !m_check->isChecked()) {
        return {};
    }
    return m_edit->dateTime();
}

void DatePicker::setValue(const QDateTime &value)
{
    if (!value.isValid()) {
        if (!m_checkBoxShown) {
            throw std::invalid_argument("Invalid property value");
        }
        // Only the tick goes; the editor keeps its date, which becomes the value again when the
        // box is ticked.
        m_check->setChecked(false);
        return;
    }
    // This order raises one Change at most. With the box shown and cleared, Value is still null
    // while the editor takes the date, and the tick then raises the event; with the box ticked,
    // the editor raises it and the tick does nothing.
    m_edit->setDateTime(value);
    m_check->setChecked(true);
}

void DatePicker::setDate(const QDate &date)
{
    // The time comes from the editor, so it is kept even while the picker is empty. An invalid
    // date makes an invalid moment, which setValue treats as null.
    setValue(QDateTime(date, m_edit->time()));
}

void DatePicker::setCheckBox(bool on)
{
    m_checkBoxShown = on;
    m_check->setVisible(on);
    if (!on) {
        // Ticking the box as it goes away gives an empty picker its editor's date back and raises
        // Change. A box already ticked emits nothing, hence the separate syncEnabled below.
        m_check->setChecked(true);
    }
    syncEnabled();
}

void DatePicker::setFormat(int format)
{
    m_format = format;
    applyFormat();
}

void DatePicker::setCustomFormat(const QString &format)
{
    // The format is kept in any mode but shows only under dtpCustom, so it may be set before or
    // after setFormat.
    m_customFormat = format;
    applyFormat();
}

QString DatePicker::Text() const
{
    return isEmpty() ? QString() : m_edit->text();
}

void DatePicker::applyFormat()
{
    const QLocale locale;
    switch (m_format) {
    case dtpLongDate:
        m_edit->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
        break;
    case dtpTime:
        m_edit->setDisplayFormat(locale.timeFormat(QLocale::LongFormat));
        break;
    case dtpCustom:
        // A custom format not yet given falls through to the short date, as does an unknown format
        // number.
        if (!m_customFormat.isEmpty()) {
            m_edit->setDisplayFormat(qtFormatOfPickerFormat(m_customFormat));
            break;
        }
        [[fallthrough]];
    default:
        m_edit->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
    }
}

void DatePicker::syncEnabled()
{
    m_edit->setEnabled(!m_checkBoxShown || m_check->isChecked());
}

// ---- masked edit

MaskedEdit::MaskedEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Swapping between typed and formatted text is no edit, so it must not reach the Change
        // handlers.
        if (!m_showingFormatted) {
            emit Change();
        }
    });
    onKeyDown(this, [this](int &KeyCode, int Shift) { emit KeyDown(KeyCode, Shift); });
    onKeyPress(this, [this](int &KeyAscii) { emit KeyPress(KeyAscii); });
}

void MaskedEdit::setMask(const QString &mask)
{
    m_mask = mask;
    applyMask();
}

void MaskedEdit::setPromptChar(QChar c)
{
    m_promptChar = c;
    // The prompt character is part of Qt's mask string, so the mask is built anew.
    applyMask();
}

void MaskedEdit::applyMask()
{
    // Translates the mask for Qt and records in m_places, one entry per text position, which
    // positions the user fills. "##/##/####" gives "99/99/9999;_" with the default prompt, and the
    // entries for the two slashes are false.
    m_places.clear();
    if (m_mask.isEmpty()) {
        setInputMask(QString());
        return;
    }
    QString qt;
    bool escaped = false;
    for (const QChar c : std::as_const(m_mask)) {
        if (escaped) {
            qt += u'\\';
            qt += c;
            m_places.append(false);
            escaped = false;
            continue;
        }
        const auto place = [&](QChar qtChar) {
            qt += qtChar;
            m_places.append(true);
        };
        // The same characters mean different things in the two mask languages: 9 is an optional
        // digit here but a required one in Qt, so # becomes 9 and 9 becomes 0.
        switch (c.unicode()) {
        case u'\\':
            escaped = true;
            break;
        case u'#':
            place(u'9');
            break;
        case u'9':
            place(u'0');
            break;
        case u'?':
            place(u'A');
            break;
        case u'A':
            place(u'N');
            break;
        case u'a':
            place(u'n');
            break;
        case u'&':
            place(u'X');
            break;
        case u'C':
            place(u'x');
            break;
        case u'>':
        case u'<':
            // A case switch takes up no position in the text, so m_places gets no entry; one would
            // shift all later places in ClipText.
            qt += c;
            break;
        default:
            if (isQtMaskCharacter(c)) {
                qt += u'\\';
            }
            qt += c;
            m_places.append(false);
        }
    }
    qt += u';';
    qt += m_promptChar;
    setInputMask(qt);
}

QString MaskedEdit::Text() const
{
    if (m_showingFormatted) {
        return m_typed;
    }
    // With a mask, displayText is used because text() leaves out the prompts, and ClipText needs
    // every position present to match m_places.
    return m_mask.isEmpty() ? text() : displayText();
}

void MaskedEdit::setText(const QString &text)
{
    // Cleared first, so that the new text raises Change and showFormatted below does not take the
    // box as already formatted.
    m_showingFormatted = false;
    QLineEdit::setText(text);
    if (!hasFocus()) {
        showFormatted(true);
    }
}

QString MaskedEdit::ClipText() const
{
    const QString shown = Text();
    if (m_mask.isEmpty()) {
        return shown;
    }
    QString out;
    for (qsizetype i = 0; i < shown.size() && i < m_places.size(); ++i) {
        // With mask ##/##/#### and the prompt "_", "12/__/____" gives "12": the slashes are no
        // places and the rest are prompts.
        if (m_places.at(i) && shown.at(i) != m_promptChar) {
            out += shown.at(i);
        }
    }
    return out;
}

void MaskedEdit::setFormat(const QString &format)
{
    // The typed text goes back before the format changes; with the old formatted text still up,
    // showFormatted(true) would return at once and the new format would not show.
    showFormatted(false);
    m_format = format;
    if (!hasFocus()) {
        showFormatted(true);
    }
}

QString MaskedEdit::FormattedText() const
{
    const QString typed = Text();
    if (m_format.isEmpty() || !m_mask.isEmpty()) {
        return typed;
    }
    const QDateTime moment = readDateTime(typed);
    return moment.isValid() ? formatDateTime(moment, m_format) : typed;
}

void MaskedEdit::showFormatted(bool formatted)
{
    if (formatted == m_showingFormatted) {
        return;
    }
    if (formatted) {
        const QString shown = FormattedText();
        // When there is nothing to swap the flag stays false, and Text goes on reading the box
        // itself.
        if (m_format.isEmpty() || !m_mask.isEmpty() || shown == text()) {
            return;
        }
        // The typed text is saved before the box is overwritten, and the flag is set before
        // setText so that the swap raises no Change.
        m_typed = text();
        m_showingFormatted = true;
        QLineEdit::setText(shown);
    } else {
        QLineEdit::setText(m_typed); // the flag still set: no Change
        m_showingFormatted = false;
    }
}

void MaskedEdit::focusInEvent(QFocusEvent *e)
{
    // Done before the base class handles the focus, because replacing the text afterwards would
    // undo a selection made there.
    showFormatted(false);
    QLineEdit::focusInEvent(e);
    // The answer is not needed, as this control has no GotFocus, but the call records the focus,
    // without which leave raises nothing.
    m_focus.enter(*e);
}

void MaskedEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Validate runs while the typed text is still shown. After a refusal the box stays unformatted
    // and LostFocus is not raised.
    if (m_focus.leave(this, *e, [this](bool &Cancel) { emit Validate(Cancel); })) {
        showFormatted(true);
        emit LostFocus();
    }
}

} // namespace forms
