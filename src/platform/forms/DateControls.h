// Date entry: the date picker (a date and time, which a picker with a check box
// can hold empty) and the masked edit box with the original's mask characters.
#pragma once

#include "platform/forms/Controls.h"

#include <QDateTime>
#include <QLineEdit>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDateTimeEdit;

namespace forms {

// Date picker formats.
inline constexpr int dtpLongDate = 0;
inline constexpr int dtpShortDate = 1;
inline constexpr int dtpTime = 2;
inline constexpr int dtpCustom = 3;

class DatePicker : public QWidget
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    // The date and time shown; null when the picker has a check box that is
    // cleared (the picker holds no date).
    QDateTime Value() const;
    bool isEmpty() const { return Value().isNull(); }
    // A valid value is shown (and ticks the check box); a null one clears the
    // check box and throws std::invalid_argument on a picker without one. A
    // change of the value raises Change.
    void setValue(const QDateTime &value);
    // The date, keeping the time shown.
    void setDate(const QDate &date);

    // Whether the picker shows a check box that lets it hold no date.
    bool CheckBox() const { return m_checkBoxShown; }
    void setCheckBox(bool on);

    // dtpLongDate, dtpShortDate (the workstation's date forms), dtpTime, or
    // dtpCustom with CustomFormat.
    int Format() const { return m_format; }
    void setFormat(int format);
    // The picker's format codes: d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh (12
    // hours) H HH (24 hours), m mm, s ss, t tt (A or AM), text in single quotes.
    QString CustomFormat() const { return m_customFormat; }
    void setCustomFormat(const QString &format);
    // The text the picker shows; empty when it holds no date.
    QString Text() const;

    QDateTimeEdit *editor() const { return m_edit; }
    QCheckBox *checkBoxControl() const { return m_check; }

signals:
    // The value changed, by the user or from code (also to or from empty).
    void Change();

private:
    void applyFormat();
    void syncEnabled();

    QCheckBox *m_check = nullptr;
    QDateTimeEdit *m_edit = nullptr;
    bool m_checkBoxShown = false;
    int m_format = dtpShortDate;
    QString m_customFormat;
    QDateTime m_last;
};

// A picker's custom format as Qt's display format ("MM/dd/yyyy hh:mm tt" gives
// "MM/dd/yyyy hh:mm AP").
QString qtFormatOfPickerFormat(const QString &format);

// A date and time in one of the original's display formats: yyyy yy, mmmm mmm mm
// m (minutes after an hour), dddd ddd dd d, hh h, nn n, ss s, AM/PM am/pm A/P.
// "mm/dd/yyyy" gives "03/09/2026"; "hh:mm AM/PM" gives "02:05 PM".
QString formatDateTime(const QDateTime &value, const QString &format);

// A masked edit box. The mask uses the original's characters: # a digit, 9 an
// optional digit, ? a letter, A a letter or digit, a an optional one, & any
// character, C an optional one, > and < upper and lower case from there on, a
// backslash the next character as text; any other character stands as it is.
class MaskedEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget *parent = nullptr);

    QString Mask() const { return m_mask; }
    // An empty mask takes any text.
    void setMask(const QString &mask);
    // Shown in the places not yet typed (the original's default is "_").
    QChar PromptChar() const { return m_promptChar; }
    void setPromptChar(QChar c);

    // The text with its mask characters and the prompt character in the places
    // not typed ("12/  /    " for mask ##/##/#### with a blank prompt).
    QString Text() const;
    // Fills the places from text (mask characters in it are skipped); raises Change.
    void setText(const QString &text);
    // Only the typed characters, without the mask's own characters or prompts.
    QString ClipText() const;

    // A date or time display format (formatDateTime) shown while the box does not
    // have the focus, when its text reads as a date or time; Text stays as typed.
    QString Format() const { return m_format; }
    void setFormat(const QString &format);
    QString FormattedText() const;

signals:
    void Change();
    void KeyDown(int &KeyCode, int Shift);
    void KeyPress(int &KeyAscii);
    void Validate(bool &Cancel);
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void applyMask();
    void showFormatted(bool formatted);

    QString m_mask;
    QChar m_promptChar = u'_';
    QList<bool> m_places; // per position of the text: a place the user types into
    QString m_format;
    QString m_typed; // the text as typed while the formatted one is shown
    bool m_showingFormatted = false;
    FocusEvents m_focus;
};

} // namespace forms
