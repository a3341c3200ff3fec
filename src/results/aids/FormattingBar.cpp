// The formatting bar of a result text.
#include "results/aids/FormattingBar.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/ModalSteps.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/aids/EditorErrors.h"

#include <QAction>
#include <QToolBar>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ResultAids {

namespace {

// One entry of the bar. The key ties everything together: it becomes the action's object name,
// selects the command in ButtonClick and indexes m_values, so the same spelling is needed in all
// three places.
struct BarButton
{
    const char16_t *key; // nullptr: a separator
    const char16_t *tooltip;
    const char16_t *shown; // what the button shows in place of a picture
    // True makes the action checkable, and showValues only touches checkable actions. A button
    // with false here never looks pressed, whatever m_values holds for its key.
    bool keepsValue;
};

// The order here is the order on the bar, and a separator takes a position like a button does.
// Bold is the third entry, so it is bar.actions().at(2); inserting or removing an entry moves
// every position after it.
const BarButton kBarButtons[] = {
    {u"Font", nullptr, u"Font", false},
    {nullptr, nullptr, nullptr, false},
    {u"Bold", u"Bold", u"B", true},
    {u"Italic", u"Italic", u"I", true},
    {u"Underline", u"Underline", u"U", true},
    {nullptr, nullptr, nullptr, false},
    // The bar's picture button has no command; "Image" of the window puts pictures in.
    {u"Image", u"Load an Image to Text Area", u"Image", false},
    {u"Color", u"Color", u"Color", false},
    {u"Lowercase", u"Lower Case", u"abc", false},
    {u"Uppercase", u"Upper Case", u"ABC", false},
    {nullptr, nullptr, nullptr, false},
    {u"AlignLeft", u"Align Left", u"Left", true},
    {u"AlignCenter", u"Center", u"Center", true},
    {u"AlignRight", u"Align Right", u"Right", true},
    {u"Bullets", u"Bullets", u"Bullets", true},
    {nullptr, nullptr, nullptr, false},
};

// The three keys that exclude one another. selectAlignment walks this list, so an alignment button
// missing from it would stay pressed beside another.
const QString kAlignKeys[] = {u"AlignLeft"_s, u"AlignCenter"_s, u"AlignRight"_s};

// A single-precision number in the program's number-to-text form: 10.5, 12.
QString singleText(double value)
{
    // Narrowing to single precision and printing seven significant digits hides the digits a float
    // cannot hold: 10.1 becomes 10.1000003 as a float and prints as "10.1". The 'g' form also
    // drops trailing zeros, so 12.0 prints as "12".
    return QString::number(static_cast<double>(static_cast<float>(value)), 'g', 7);
}

} // namespace

void FormattingBar::addButtons(QToolBar &bar)
{
    for (const auto &b : kBarButtons) {
        if (!b.key) {
            bar.addSeparator();
            continue;
        }
        const QString key = QString::fromUtf16(b.key);
        // The font button's caption is eleven blanks; the bar shows a word instead
        // of the pictures.
        auto *action = bar.addAction(key == u"Font"_s ? QString(11, u' ') : key);
        // showValues finds the button's value by this name, because the visible text of the Font
        // button is not its key.
        action->setObjectName(key);
        // A tool button that displays text takes the icon text rather than the action's text,
        // which is how "B" appears while the text stays "Bold".
        action->setIconText(QString::fromUtf16(b.shown));
        if (b.tooltip) {
            action->setToolTip(QString::fromUtf16(b.tooltip));
        }
        action->setCheckable(b.keepsValue);
    }
}

FormattingBar::FormattingBar(QToolBar &bar, richtext::RichTextBox &box, forms::CommonDialog &dialog)
    : m_bar(bar)
    , m_box(box)
    , m_dialog(dialog)
{
    // m_values is still empty here, so every checkable button already on the bar starts released.
    showValues();
}

// ---- the bar

void FormattingBar::ButtonClick(const QString &key)
{
    using Command = void (FormattingBar::*)();
    // Built on the first click and shared by all bars, which works because the entries are member
    // pointers and are applied to the clicked bar below. Image has no entry, so its click goes
    // straight to showValues.
    static const QHash<QString, Command> commands = {
        {u"Font"_s, &FormattingBar::SelectFont},
        {u"Bold"_s, &FormattingBar::SelectBold},
        {u"Italic"_s, &FormattingBar::SelectItalic},
        {u"Underline"_s, &FormattingBar::SelectUnderline},
        {u"Color"_s, &FormattingBar::SelectColor},
        {u"Lowercase"_s, &FormattingBar::SelectLowerCase},
        {u"Uppercase"_s, &FormattingBar::SelectUpperCase},
        {u"AlignLeft"_s, &FormattingBar::SelectAlignLeft},
        {u"AlignCenter"_s, &FormattingBar::SelectAlignCenter},
        {u"AlignRight"_s, &FormattingBar::SelectAlignRight},
        {u"Bullets"_s, &FormattingBar::SelectBullets},
    };
    if (const auto it = commands.constFind(key); it != commands.constEnd()) {
        try {
            (this->*it.value())();
        } catch (const forms::ModalStepAbandoned &) {
            // This handler has to stand before catch (...), which would otherwise swallow the end
            // of the session. Rethrowing also skips the showValues call below.
            throw; // the session ended under the colour or font dialog
        } catch (...) {
            // The bar ignores its commands' failures; what was done stays done.
        }
    }
    // Qt flips a checkable action by itself when it is clicked. This puts the remembered value
    // back, so Bold clicked over a selection of mixed weight, which changes nothing, does not stay
    // wrongly pressed.
    showValues();
}

// A key that was never set counts as released and gives 0, as does a key that is not on the bar.
int FormattingBar::Value(const QString &key) const
{
    return m_values.value(key, false) ? 1 : 0;
}

void FormattingBar::setValue(const QString &key, bool pressed)
{
    m_values.insert(key, pressed);
    showValues();
}

void FormattingBar::showValues()
{
    // Separators are actions too, but they are not checkable and are passed over. setChecked emits
    // toggled and not triggered, so updating the display does not count as a click.
    for (QAction *action : m_bar.actions()) {
        if (action->isCheckable()) {
            action->setChecked(m_values.value(action->objectName(), false));
        }
    }
}

// ---- font and colour, through the window's shared dialog

void FormattingBar::SelectFont()
{
    // The steps run in order and an exception skips the rest: a failure while saving the settings
    // leaves the new name and size on the selection but not the style or colour.
    runEditorCommand(u"Font Error"_s, [this] {
        // Has Cancel reported as an error, so that a cancelled dialog leaves the command before
        // the selection or the settings are touched.
        m_dialog.setCancelError(true);
        m_dialog.setFlags(771);
        m_dialog.ShowFont();
        m_box.setSelFontName(m_dialog.FontName());
        m_box.setSelFontSize(static_cast<float>(m_dialog.FontSize()));
        // Only name and size are kept in the settings; the style and colour apply to the selection
        // alone.
        store::SaveSetting(
            u"RADIOLOGY"_s, u"ResultEntry_Font_Settings"_s, u"FontName"_s, m_dialog.FontName());
        store::SaveSetting(u"RADIOLOGY"_s,
                           u"ResultEntry_Font_Settings"_s,
                           u"FontSize"_s,
                           singleText(m_dialog.FontSize()));
        m_box.setSelItalic(m_dialog.FontItalic());
        m_box.setSelBold(m_dialog.FontBold());
        m_box.setSelUnderline(m_dialog.FontUnderline());
        m_box.setSelStrikeThru(m_dialog.FontStrikethru());
        m_box.setSelColor(m_dialog.Color());
    });
}

void FormattingBar::SelectColor()
{
    runEditorCommand(u"Color Error"_s, [this] {
        m_dialog.setCancelError(true);
        m_dialog.ShowColor();
        m_box.setSelColor(m_dialog.Color());
    });
}

// ---- style toggles: a selection that mixes the style changes nothing

void FormattingBar::SelectBold()
{
    // The value is empty for a mixed selection, and then neither the text nor the button changes.
    // Otherwise the style is inverted and read back, so the button shows what the box now reports
    // rather than what was asked for.
    if (const auto bold = m_box.SelBold()) {
        m_box.setSelBold(!*bold);
        setValue(u"Bold"_s, m_box.SelBold().value_or(false));
    }
}

void FormattingBar::SelectItalic()
{
    if (const auto italic = m_box.SelItalic()) {
        m_box.setSelItalic(!*italic);
        setValue(u"Italic"_s, m_box.SelItalic().value_or(false));
    }
}

void FormattingBar::SelectUnderline()
{
    if (const auto underline = m_box.SelUnderline()) {
        m_box.setSelUnderline(!*underline);
        setValue(u"Underline"_s, m_box.SelUnderline().value_or(false));
    }
}

// ---- case

void FormattingBar::SelectLowerCase()
{
    // The selected text is replaced by its converted copy. No value is recorded, since the case
    // buttons do not stay pressed.
    m_box.setSelText(m_box.SelText().toLower());
}

void FormattingBar::SelectUpperCase()
{
    m_box.setSelText(m_box.SelText().toUpper());
}

// ---- paragraphs

void FormattingBar::selectAlignment(int alignment, const QString &key)
{
    // The header only forward-declares RichTextBox and so cannot name its nested Alignment type.
    // The value therefore travels as an int and is cast back here; callers must pass one of the
    // box's own constants.
    m_box.setSelAlignment(static_cast<richtext::RichTextBox::Alignment>(alignment));
    // For AlignCenter this stores false, true, false. Writing to m_values directly instead of
    // through setValue refreshes the bar once, after all three are consistent.
    for (const QString &k : kAlignKeys) {
        m_values.insert(k, k == key);
    }
    showValues();
}

void FormattingBar::SelectAlignLeft()
{
    selectAlignment(richtext::RichTextBox::rtfLeft, u"AlignLeft"_s);
}

void FormattingBar::SelectAlignCenter()
{
    selectAlignment(richtext::RichTextBox::rtfCenter, u"AlignCenter"_s);
}

void FormattingBar::SelectAlignRight()
{
    selectAlignment(richtext::RichTextBox::rtfRight, u"AlignRight"_s);
}

void FormattingBar::SelectBullets()
{
    // Works like the style toggles: without a single bullet state for the selection, nothing
    // happens.
    if (const auto bulleted = m_box.SelBullet()) {
        m_box.setSelBullet(!*bulleted);
        setValue(u"Bullets"_s, m_box.SelBullet().value_or(false));
    }
}

void FormattingBar::ToggleBullets()
{
    SelectBullets();
}

// ---- baseline

void FormattingBar::shiftBaseline(int factor)
{
    // The offset grows with the font size: size 12 gives 60 for superscript and -60 for subscript.
    // Halves round away from zero, so 10.5 gives 53 or -53. Without a single size for the
    // selection the baseline stays as it is.
    if (const auto size = m_box.SelFontSize()) {
        m_box.setSelCharOffset(static_cast<int>(std::lround(*size * factor)));
    }
}

void FormattingBar::SelectSubscript()
{
    shiftBaseline(-5);
}

void FormattingBar::SelectSuperscript()
{
    shiftBaseline(5);
}

} // namespace ResultAids
