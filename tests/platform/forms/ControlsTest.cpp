// The kit's controls played through a window: each event reaches the window's
// handler through Form::on, with the platform's rules (a value set from code
// raises Click, Validate can keep the focus, KeyPress can drop or change a key).
#include "platform/forms/Controls.h"

#include "platform/forms/ButtonCaption.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Views.h"
#include "support/QtPrinters.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace forms;
using forms::test::DialogScript;
using forms::test::PromptScript;

namespace {

// A window with one control of each kind; every handler writes what it saw.
class frmKit : public Form
{
    Q_OBJECT
public:
    // Controls are made first, wired last: the calls to on take the pointers themselves, which are
    // null until assigned here. Each control is a child of the window, so it goes when the window
    // does and no test deletes one.
    frmKit()
    {
        setCaption(u"Kit"_s);
        auto *layout = new QVBoxLayout(this);
        chkActive = new CheckBox(u"Active"_s, this);
        // Three buttons give indexes 0 to 2, so UBound is 2 and asking for button 3 throws. Click
        // hands the handler the index of the button it came from.
        for (int i = 0; i < 3; ++i) {
            optDepartment.add(new OptionButton(u"Section %1"_s.arg(i), this));
        }
        txtName = new TextBox(this);
        txtCode = new TextBox(this);
        cmdCancel = new QPushButton(u"Cancel"_s, this);
        // Cancel must be reachable while the name is still empty. Without this, moving to it from
        // txtName would run txtName_Validate, which refuses the move.
        setCausesValidation(cmdCancel, false);
        cboSection = new ComboBox(this);
        dtpExamDate = new DatePicker(this);
        mskDate = new MaskedEdit(this);
        tabPages = new TabStrip(this);
        lvwRequest = new ListView(this);
        // The element type is spelled out because the pointers are of different classes, from
        // which a braced list cannot deduce a common one.
        for (QWidget *w : std::initializer_list<QWidget *>{chkActive,
                                                           txtName,
                                                           txtCode,
                                                           cmdCancel,
                                                           cboSection,
                                                           dtpExamDate,
                                                           mskDate,
                                                           tabPages,
                                                           lvwRequest}) {
            layout->addWidget(w);
        }
        for (const int i : optDepartment.indexes()) {
            layout->addWidget(&optDepartment(i));
        }
        mnuFile = new Menu(u"&File"_s, this);
        mnuSave = mnuFile->add(u"&Save"_s, QKeySequence(u"Ctrl+S"_s));
        mnuPrint = mnuFile->add(u"&Print"_s);
        menuBarOf(this)->addAction(mnuFile->action());

        // A handler may be a member function or a lambda. A handler's exception does not reach the
        // code that raised the event; it ends in a prompt titled with the window's caption.
        on(chkActive, &CheckBox::Click, &frmKit::chkActive_Click);
        on(optDepartment, &OptionButton::Click, &frmKit::optDepartment_Click);
        on(txtName, &TextBox::Validate, &frmKit::txtName_Validate);
        on(txtName, &TextBox::LostFocus, [this] { log << u"txtName_LostFocus"_s; });
        on(txtCode, &TextBox::KeyPress, &frmKit::txtCode_KeyPress);
        // Change comes after the text has changed, so the log holds the new text: typing x then r
        // logs "X" and then "XR".
        on(txtCode, &TextBox::Change, [this] { log << u"txtCode_Change "_s + txtCode->Text(); });
        on(cboSection, &ComboBox::Click, [this] {
            log << u"cboSection_Click "_s + QString::number(cboSection->ListIndex());
        });
        on(dtpExamDate, &DatePicker::Change, [this] { log << u"dtpExamDate_Change"_s; });
        // SelectedIndex counts tabs from 1, unlike the combo box's ListIndex above, which counts
        // from 0.
        on(tabPages, &TabStrip::Click, [this] {
            log << u"tabPages_Click "_s + QString::number(tabPages->SelectedIndex());
        });
        on(lvwRequest, &ListView::ItemClick, [this](int Index) {
            log << u"lvwRequest_ItemClick "_s + QString::number(Index);
        });
        on(mnuSave, &Menu::Click, [this] { log << u"mnuSave_Click"_s; });
        on(mnuPrint, &Menu::Click, [this] { log << u"mnuPrint_Click"_s; });
    }

    // The value is logged as its number: 0 for unchecked, 1 for checked, 2 for grayed.
    void chkActive_Click() { log << u"chkActive_Click "_s + QString::number(chkActive->Value()); }
    void optDepartment_Click(int Index)
    {
        log << u"optDepartment_Click "_s + QString::number(Index);
    }
    // Cancel is the answer to the control: true keeps the focus in the box and holds back
    // LostFocus. A name of spaces alone counts as empty because the text is trimmed first.
    void txtName_Validate(bool &Cancel)
    {
        log << u"txtName_Validate"_s;
        Cancel = txtName->Text().trimmed().isEmpty();
    }
    // The key is changed in place before the box takes it: 0 drops it, another code replaces it.
    // Typing x (120) gives 88, which is X; a character that is neither a digit nor a small letter
    // passes as it is. Nothing is logged here, so a dropped key shows only as a missing Change.
    void txtCode_KeyPress(int &KeyAscii)
    {
        if (KeyAscii >= '0' && KeyAscii <= '9') {
            KeyAscii = 0; // letters only
        } else if (KeyAscii >= 'a' && KeyAscii <= 'z') {
            KeyAscii -= 32;
        }
    }

    CheckBox *chkActive = nullptr;
    ControlArray<OptionButton> optDepartment;
    TextBox *txtName = nullptr;
    TextBox *txtCode = nullptr;
    QPushButton *cmdCancel = nullptr;
    ComboBox *cboSection = nullptr;
    DatePicker *dtpExamDate = nullptr;
    MaskedEdit *mskDate = nullptr;
    TabStrip *tabPages = nullptr;
    ListView *lvwRequest = nullptr;
    Menu *mnuFile = nullptr;
    Menu *mnuSave = nullptr;
    Menu *mnuPrint = nullptr;
    // Tests compare the whole list, so an event too many or out of order fails as surely as a
    // missing one. Tests with several steps clear it in between.
    QStringList log;
};

// Sends each key straight to the widget and waits for it to be handled, so the window need not be
// shown or have the focus. Only presses are sent, no releases.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // Qt's key codes for letters are those of the capitals, while the event's text keeps the
        // case typed: x goes out as key 88 with the text "x". That text lets the KeyPress handler
        // see a small letter to change.
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// A widget has the focus in Qt's sense only while its window is the active one, so tests that
// check hasFocus call this before they move the focus.
void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
}

// The third name is null on purpose: the combo box and the list view must both show it as empty
// text and still keep the row.
const db::Rows kSections = db::RowsBuilder({u"Name"_s, u"ID"_s})
                               .add({u"X-Ray"_s, 3})
                               .add({u"CT Scan"_s, 7})
                               .add({QVariant(), 9})
                               .rows();

// One row of the table below: play acts on a fresh window, events is the exact log it must leave,
// and check may be null when the log says it all.
struct Behaviour
{
    const char *name;
    std::function<void(frmKit &)> play;
    QStringList events;                  // the handlers' log, in order
    std::function<void(frmKit &)> check; // what the controls show afterwards
};

// What check does comes after the log has been compared, so clicks made there may raise further
// events without having to be listed.
const Behaviour kBehaviours[] = {
    {"check box: a value set from code raises Click once, as a click does",
     [](frmKit &w) {
         // Four steps, three events: 0 to 1 logs 1, setting 1 again logs nothing, the click takes
         // 1 back to 0, and graying logs 2.
         w.chkActive->setValue(vbChecked);
         w.chkActive->setValue(vbChecked); // no change: no event
         w.chkActive->click();
         w.chkActive->setValue(vbGrayed);
     },
     {u"chkActive_Click 1"_s, u"chkActive_Click 0"_s, u"chkActive_Click 2"_s},
     [](frmKit &w) {
         w.chkActive->click();
         EXPECT_EQ(w.chkActive->Value(), vbChecked) << "a click ticks a grayed box";
     }},
    {"option buttons: selecting one from code raises Click with its index",
     [](frmKit &w) {
         // Selecting button 0 clears button 2, and that raises no event of its own. The last call
         // leaves no button of the group selected.
         w.optDepartment(2).setValue(true);
         w.optDepartment(0).setValue(true);
         w.optDepartment(0).setValue(false); // clearing raises nothing
     },
     {u"optDepartment_Click 2"_s, u"optDepartment_Click 0"_s},
     [](frmKit &w) {
         EXPECT_FALSE(w.optDepartment(2).Value());
         EXPECT_FALSE(w.optDepartment(0).Value());
         EXPECT_EQ(w.optDepartment.UBound(), 2);
         EXPECT_THROW(w.optDepartment(3), std::out_of_range);
     }},
    {"text box: KeyPress drops digits and turns letters to capitals",
     [](frmKit &w) { type(w.txtCode, u"x1r"_s); },
     {u"txtCode_Change X"_s, u"txtCode_Change XR"_s},
     [](frmKit &w) { EXPECT_EQ(w.txtCode->Text(), u"XR"_s); }},
    {"text box: text set from code raises Change; MaxLength cuts typing",
     [](frmKit &w) {
         // "CT" already fills the two places, so the z typed next changes nothing and raises no
         // Change.
         w.txtCode->setMaxLength(2);
         w.txtCode->setText(u"CT"_s);
         type(w.txtCode, u"z"_s);
     },
     {u"txtCode_Change CT"_s},
     [](frmKit &w) {
         EXPECT_EQ(w.txtCode->MaxLength(), 2);
         // Positions count from 0. From position 1 of "CT" only one character is left, so the
         // length of 5 is cut to 1 and the selection is "T".
         w.txtCode->setSelStart(1);
         w.txtCode->setSelLength(5);
         EXPECT_EQ(w.txtCode->SelStart(), 1);
         EXPECT_EQ(w.txtCode->SelLength(), 1);
         EXPECT_EQ(w.txtCode->SelText(), u"T"_s);
     }},
    {"text box: a locked box keeps its text from the user but not from code",
     [](frmKit &w) {
         w.txtCode->setLocked(true);
         type(w.txtCode, u"ab"_s);
         w.txtCode->setText(u"MR"_s);
     },
     {u"txtCode_Change MR"_s},
     nullptr},
    {"combo box: filled from rows with item data, no Click until chosen",
     [](frmKit &w) {
         // Filling chooses nothing and raises no Click. The first setListIndex does; the second
         // names the item already chosen and stays silent.
         w.cboSection->fill(kSections, u"Name"_s, u"ID"_s);
         w.cboSection->setListIndex(1);
         w.cboSection->setListIndex(1);
     },
     {u"cboSection_Click 1"_s},
     [](frmKit &w) {
         EXPECT_EQ(w.cboSection->ListCount(), 3);
         EXPECT_EQ(w.cboSection->NewIndex(), 2);
         EXPECT_EQ(w.cboSection->ItemData(1), 7);
         EXPECT_EQ(w.cboSection->List(2), u""_s) << "a null name shows empty";
         EXPECT_EQ(w.cboSection->Text(), u"CT Scan"_s);
         // Inserting at 0 pushes CT Scan from index 1 to 2, and the choice moves with it. With
         // four items the last valid index is 3, so 4 throws.
         w.cboSection->AddItem(u"MRI"_s, 0);
         EXPECT_EQ(w.cboSection->NewIndex(), 0);
         EXPECT_EQ(w.cboSection->Text(), u"CT Scan"_s) << "the chosen item stays chosen";
         EXPECT_EQ(w.cboSection->ListIndex(), 2);
         EXPECT_THROW(w.cboSection->ItemData(4), std::out_of_range);
         // The box takes only texts from its list; one that is not there throws instead of being
         // added.
         EXPECT_THROW(w.cboSection->setText(u"PET"_s), std::invalid_argument);
     }},
    {"date picker: a picker with a check box holds no date and says so",
     [](frmKit &w) {
         // The check box has to be on before the null date is set: a picker without one refuses a
         // null date with an exception, as the last check shows.
         w.dtpExamDate->setCheckBox(true);
         w.dtpExamDate->setFormat(dtpCustom);
         w.dtpExamDate->setCustomFormat(u"MM/dd/yyyy hh:mm tt"_s);
         w.dtpExamDate->setValue(QDateTime(QDate(2026, 3, 9), QTime(14, 5)));
         w.dtpExamDate->setValue(QDateTime());
         w.dtpExamDate->setValue(QDateTime());
     },
     {u"dtpExamDate_Change"_s, u"dtpExamDate_Change"_s},
     [](frmKit &w) {
         EXPECT_TRUE(w.dtpExamDate->isEmpty());
         EXPECT_TRUE(w.dtpExamDate->Value().isNull());
         EXPECT_EQ(w.dtpExamDate->Text(), u""_s);
         EXPECT_FALSE(w.dtpExamDate->editor()->isEnabled());
         // While empty the picker remembers the last date it held, so ticking the box brings back
         // 14:05 on March 9, shown as 02:05 PM by the custom format.
         w.dtpExamDate->checkBoxControl()->click(); // the user ticks it: the date is back
         EXPECT_EQ(w.dtpExamDate->Text(), u"03/09/2026 02:05 PM"_s);
         w.dtpExamDate->setCheckBox(false);
         EXPECT_THROW(w.dtpExamDate->setValue(QDateTime()), std::invalid_argument);
     }},
    {"masked edit: the mask's characters stand, blanks where nothing was typed",
     [](frmKit &w) {
         w.mskDate->setPromptChar(u' ');
         w.mskDate->setMask(u"##/##/####"_s);
         // Typing goes in at the cursor, so it is put at the mask's first place. The three digits
         // then fill 0, 3 and 1, stepping over the slash.
         w.mskDate->setCursorPosition(0);
         type(w.mskDate, u"031"_s);
     },
     {},
     [](frmKit &w) {
         // Text is always as long as the mask, ten characters here, with the prompt character in
         // the empty places. ClipText leaves out both the slashes and the blanks.
         EXPECT_EQ(w.mskDate->Text(), u"03/1 /    "_s);
         EXPECT_EQ(w.mskDate->ClipText(), u"031"_s);
         w.mskDate->setText(u"03/09/2026"_s);
         EXPECT_EQ(w.mskDate->Text(), u"03/09/2026"_s);
         EXPECT_EQ(w.mskDate->ClipText(), u"03092026"_s);
     }},
    {"tab strip: selecting a tab from code raises Click",
     [](frmKit &w) {
         // The first tab added becomes the selected one and raises Click 1 by itself; the second
         // raises nothing until it is selected by index.
         w.tabPages->Add(u"Page 1"_s);
         w.tabPages->Add(u"Page 2"_s);
         w.tabPages->setSelectedIndex(2);
     },
     {u"tabPages_Click 1"_s, u"tabPages_Click 2"_s},
     [](frmKit &w) {
         EXPECT_EQ(w.tabPages->Caption(2), u"Page 2"_s);
         EXPECT_THROW(w.tabPages->setSelectedIndex(3), std::out_of_range);
     }},
    {"list view: rows as items with sub-items; choosing one raises ItemClick",
     [](frmKit &w) {
         w.lvwRequest->addColumn(u"Section"_s, 1500);
         w.lvwRequest->addColumn(u"ID"_s, 600, lvwColumnRight);
         // The row's first field becomes the item's text and the next its sub-item 1. Items count
         // from 1, so item 2 is CT Scan and its sub-item 1 is "7".
         w.lvwRequest->fill(kSections);
         w.lvwRequest->setSelectedIndex(2);
     },
     {u"lvwRequest_ItemClick 2"_s},
     [](frmKit &w) {
         EXPECT_EQ(w.lvwRequest->ItemCount(), 3);
         EXPECT_EQ(w.lvwRequest->SubItem(2, 1), u"7"_s);
         EXPECT_EQ(w.lvwRequest->ItemText(3), u""_s);
     }},
    {"menus: a disabled entry raises nothing; a checked one shows a tick",
     [](frmKit &w) {
         w.mnuSave->action()->trigger();
         w.mnuSave->setEnabled(false);
         w.mnuSave->action()->trigger();
         // Ticking an entry from code is not choosing it: no mnuPrint_Click is expected in the
         // log.
         w.mnuPrint->setChecked(true);
     },
     {u"mnuSave_Click"_s},
     [](frmKit &w) {
         EXPECT_TRUE(w.mnuPrint->Checked());
         EXPECT_EQ(w.mnuSave->action()->shortcut(), QKeySequence(u"Ctrl+S"_s));
         EXPECT_TRUE(w.actions().contains(w.mnuSave->action()))
             << "the shortcut works while the window is active";
     }},
};

TEST(Controls, BehavePlayedThroughTheKit)
{
    for (const auto &b : kBehaviours) {
        SCOPED_TRACE(b.name);
        // A new window for each row keeps one row's values and log out of the next. It is never
        // shown, as none of these events needs the focus.
        frmKit w;
        b.play(w);
        EXPECT_EQ(w.log, b.events);
        if (b.check) {
            b.check(w);
        }
    }
}

TEST(Controls, ValidateCancelKeepsTheFocusAndDropsTheClick)
{
    frmKit w;
    showActive(w);
    w.txtName->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(w.txtName->hasFocus());

    // An empty name is refused: the focus stays, no LostFocus.
    w.txtCode->setFocus(Qt::TabFocusReason);
    // txtName is still empty, so its handler set Cancel. Only Validate is in the log: LostFocus
    // must not come for a move that was refused.
    EXPECT_TRUE(w.txtName->hasFocus());
    EXPECT_EQ(w.log, QStringList{u"txtName_Validate"_s});

    // A click on a control that causes validation is dropped with the focus.
    bool clicked = false;
    auto *cmdSave = new QPushButton(u"Save"_s, &w);
    w.layout()->addWidget(cmdSave);
    // A child made after its window was shown starts hidden, so it is shown here before the mouse
    // can click it.
    cmdSave->show();
    QObject::connect(cmdSave, &QPushButton::clicked, [&] { clicked = true; });
    // Real mouse events are needed, because the press is what tries to move the focus. Calling
    // click() on the button would emit clicked with no move of focus and nothing to validate.
    QTest::mouseClick(cmdSave, Qt::LeftButton); // a click of the window system
    EXPECT_TRUE(w.txtName->hasFocus());
    EXPECT_FALSE(clicked);

    // A control that causes no validation (Cancel) takes the focus at once.
    w.log.clear();
    w.cmdCancel->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w.cmdCancel->hasFocus());
    EXPECT_EQ(w.log, QStringList{u"txtName_LostFocus"_s});

    // A name given, the focus moves on after Validate.
    w.txtName->setFocus(Qt::TabFocusReason);
    w.txtName->setText(u"Ana"_s);
    // Drops the LostFocus left from the move to Cancel, so that the two entries expected below
    // belong to the last move alone.
    w.log.clear();
    w.txtCode->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w.txtCode->hasFocus());
    EXPECT_EQ(w.log, (QStringList{u"txtName_Validate"_s, u"txtName_LostFocus"_s}));
}

TEST(Controls, AFailingHandlerIsShownAndTheNextEventStillArrives)
{
    frmKit w;
    bool fail = true;
    // This handler is added to the one the constructor wired, not put in its place:
    // chkActive_Click still logs both changes, even the one where this one throws.
    w.on(w.chkActive, &CheckBox::Click, [&] {
        if (fail) {
            throw std::runtime_error("The section could not be read.");
        }
    });
    PromptScript prompts;
    prompts.expect(u"The section could not be read."_s);
    w.chkActive->setValue(vbChecked);
    // Stops the test here if no prompt came, since first() must not be called on an empty list.
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().title, u"Kit"_s);
    fail = false;
    w.chkActive->setValue(vbUnchecked);
    EXPECT_EQ(w.log, (QStringList{u"chkActive_Click 1"_s, u"chkActive_Click 0"_s}));
}

TEST(Controls, PopupMenuRaisesTheChosenEntry)
{
    frmKit w;
    DialogScript dialogs;
    // The answers are used in order, one for each popup; the empty one stands for closing the menu
    // without a choice. All three popups are counted, though only Print raises Click.
    dialogs.expectPopup(u"&Print"_s).expectPopup(QString()).expectPopup(u"&Save"_s);
    PopupMenu(*w.mnuFile);
    PopupMenu(*w.mnuFile); // dismissed
    w.mnuSave->setEnabled(false);
    PopupMenu(*w.mnuFile); // a disabled entry cannot be chosen
    EXPECT_EQ(w.log, QStringList{u"mnuPrint_Click"_s});
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown().first().menu, u"&File"_s);
}

TEST(DateFormats, OriginalFormatCodes)
{
    struct Case
    {
        const char *name;
        QString format;
        QString expected;
    };
    // Month, day and minute have one digit, so padded and plain codes give different texts, and
    // the hour is past noon, so the two clocks differ. In "h:m:ss" the m gives 5, the minutes, not
    // 3, the month.
    const QDateTime moment(QDate(2026, 3, 9), QTime(14, 5, 7));
    const Case cases[] = {
        {"month, day, year", u"mm/dd/yyyy"_s, u"03/09/2026"_s},
        {"minutes after an hour, twelve-hour clock", u"hh:mm AM/PM"_s, u"02:05 PM"_s},
        {"minutes before seconds", u"h:m:ss"_s, u"14:5:07"_s},
        {"names of month and day", u"dddd, mmmm d, yy"_s, u"Monday, March 9, 26"_s},
        {"quoted text and short forms", u"\"Date: \"m/d a/p"_s, u"Date: 3/9 p"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatDateTime(moment, c.format), c.expected);
    }
    // Picker formats tell months (M) from minutes (m) by case. The year is widened to four
    // letters, tt becomes AP and a single t becomes A, while the t inside the quoted word is left
    // alone.
    EXPECT_EQ(qtFormatOfPickerFormat(u"MM/dd/yyy hh:mm tt 'at' t"_s),
              u"MM/dd/yyyy hh:mm AP 'at' A"_s);
}

TEST(DateFormats, MaskedEditWithoutMaskShowsItsFormatWhenLeft)
{
    frmKit w;
    showActive(w);
    // No mask is set, so the box takes free text. The format applies only to what is displayed
    // while the focus is elsewhere, which is why the window has to be active here.
    w.mskDate->setFormat(u"hh:mm AM/PM"_s);
    w.mskDate->setFocus(Qt::OtherFocusReason);
    type(w.mskDate, u"14:30"_s);
    w.txtCode->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.mskDate->displayText(), u"02:30 PM"_s);
    EXPECT_EQ(w.mskDate->Text(), u"14:30"_s) << "the typed text stays the box's value";
    w.mskDate->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.mskDate->displayText(), u"14:30"_s) << "editing shows what was typed";
}

// A caption wider than its button wraps at its spaces into lines that each
// fit the button; a word wider than the button keeps a line of its own; a
// caption that fits stays one line.
TEST(Controls, WrapCaptionBreaksALongCaptionToTheButtonsWidth)
{
    QPushButton button;
    button.resize(110, 60);
    const QFontMetrics metrics(button.font());
    button.setText(QStringLiteral("Statistical Report (Per Modality)"));
    forms::wrapCaption(&button);
    const QStringList lines = button.text().split(u'\n');
    EXPECT_GT(lines.size(), 1);
    // Each break replaces one space, so joining the lines with spaces must give back the caption
    // with nothing lost or added.
    EXPECT_EQ(lines.join(u' '), QStringLiteral("Statistical Report (Per Modality)"));
    for (const QString &line : lines) {
        // A line without a space is a single word, which may be wider than the button, so only
        // lines of several words are measured.
        if (line.contains(u' ')) {
            EXPECT_LE(metrics.horizontalAdvance(line), button.width()) << line.toStdString();
        }
    }

    button.setText(QStringLiteral("Census"));
    forms::wrapCaption(&button);
    EXPECT_EQ(button.text(), QStringLiteral("Census"));

    // The first word alone is too wide, yet it is not cut: the only break is at the space.
    button.setText(QStringLiteral("Radiologicalexaminationsummaries list"));
    forms::wrapCaption(&button);
    EXPECT_EQ(button.text(), QStringLiteral("Radiologicalexaminationsummaries\nlist"));
}

// A one-line caption wider than its button gets a smaller font until it fits;
// one that fits keeps the button's font; the text is never changed.
TEST(ButtonCaption, FitCaptionShrinksOnlyWhatIsTooWide)
{
    struct Case
    {
        const char *caption;
        bool shrinks;
    };
    const Case cases[] = {
        {"Census Detailed", false},
        {"Inpatient && OutPatient Census Report", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        QPushButton button;
        QFont font = button.font();
        // A fixed starting size makes "smaller than 9" mean shrunk, whatever the platform's
        // default font is. Each case has its own button, so a shrunk font does not carry over.
        font.setPointSizeF(9);
        button.setFont(font);
        button.resize(217, 28);
        button.setText(QString::fromLatin1(c.caption));
        forms::fitCaption(&button);
        EXPECT_EQ(button.text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(button.font().pointSizeF() < 9, c.shrinks);
        // Qt draws "&&" in a button's text as one ampersand, so the width is measured on the text
        // as it is seen.
        const QString shown = QString::fromLatin1(c.caption).replace(u"&&"_s, u"&"_s);
        // Both captions, shrunk or not, must leave 8 pixels of the width free: at most 209 of the
        // 217.
        EXPECT_LE(QFontMetrics(button.font()).horizontalAdvance(shown), button.width() - 8);
    }
}

} // namespace

#include "ControlsTest.moc"
