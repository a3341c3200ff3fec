// frmSpellCheckWord: the word dialog of the spell check.
#include "results/spelling/frmSpellCheckWord.h"

#include "lookups/BusyPointer.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "results/spelling/SpellCheckScan.h"
#include "results/spelling/SpellDictionary.h"
#include "results/spelling/WordChecker.h"
#include "results/spelling/frmSpellCheckOptions.h"
#include "results/spelling/modSpellCheck.h"
#include "state/AppDb.h"
#include "state/UserRights.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Names the widget and returns it with its own type, so that buildLayout() can create, name and
// store it in one statement.
template <class W> W *spellWordNamed(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

frmSpellCheckWord::frmSpellCheckWord(QWidget *parent)
    : Form(parent)
{
    setCaption(u"Check Word Spelling"_s);
    // Creates the timer, slider, lists and buttons that the connections below need; their pointers
    // are null before this.
    buildLayout();
    on(tmrSuggest, &QTimer::timeout, &frmSpellCheckWord::tmrSuggest_Timer);
    on(LdVal, &QScrollBar::valueChanged, &frmSpellCheckWord::LdVal_Change);
    on(LdVal, &QScrollBar::sliderMoved, &frmSpellCheckWord::LdVal_Scroll);
    on(lstLdMatches, &QListWidget::itemClicked, &frmSpellCheckWord::lstLdMatches_Click);
    on(lstLdMatches, &QListWidget::itemDoubleClicked, &frmSpellCheckWord::lstLdMatches_DblClick);
    on(lstSuggestions,
       &QListWidget::itemDoubleClicked,
       &frmSpellCheckWord::lstSuggestions_DblClick);
    on(cmdChange, &QPushButton::clicked, &frmSpellCheckWord::cmdChange_Click);
    on(cmdIgnore, &QPushButton::clicked, &frmSpellCheckWord::cmdIgnore_Click);
    on(cmdAdd, &QPushButton::clicked, &frmSpellCheckWord::cmdAdd_Click);
    on(cmdOptions, &QPushButton::clicked, &frmSpellCheckWord::cmdOptions_Click);
    on(cmdStopSpellCheck, &QPushButton::clicked, &frmSpellCheckWord::cmdStopSpellCheck_Click);
}

frmSpellCheckWord &frmSpellCheckWord::instance(QWidget *owner)
{
    // QPointer turns null by itself when the dialog is destroyed along with its owner, and the
    // next call then makes a new one. While a dialog lives, the owner passed in is ignored.
    static QPointer<frmSpellCheckWord> live;
    if (!live) {
        live = new frmSpellCheckWord(owner);
        live->setObjectName(u"frmSpellCheckWord"_s);
    }
    return *live;
}

void frmSpellCheckWord::buildLayout()
{
    auto *grid = new QGridLayout(this);
    Label1 = spellWordNamed(new QLabel(u"Not in Dictionary:"_s, this), u"Label1"_s);
    txtBadWord = spellWordNamed(new forms::TextBox(this), u"txtBadWord"_s);
    txtBadWord->setToolTip(u"Word not found in dictionary"_s);
    Label3 = spellWordNamed(new QLabel(u"Replace With (edit below):"_s, this), u"Label3"_s);
    txtReplace = spellWordNamed(new forms::TextBox(this), u"txtReplace"_s);
    txtReplace->setToolTip(u"Enter the new word to use"_s);
    lblSugg
        = spellWordNamed(new QLabel(u"Loading Suggestions. please wait."_s, this), u"lblSugg"_s);
    lstLdMatches = spellWordNamed(new QListWidget(this), u"lstLdMatches"_s);
    LdVal = spellWordNamed(new QScrollBar(Qt::Horizontal, this), u"LdVal"_s);
    Label2
        = spellWordNamed(new QLabel(u"scroll bar to load more suggestions"_s, this), u"Label2"_s);
    Label4 = spellWordNamed(new QLabel(u"Double click suggestion to replace word"_s, this),
                            u"Label4"_s);
    // Holds the full list of same-sounding words out of sight. FilterSuggestions() copies from
    // lstSuggestions into the visible lstLdMatches, so the hidden list has to stay complete while
    // the slider moves.
    fraHidden = new QWidget(this);
    auto *hidden = new QVBoxLayout(fraHidden);
    lstSuggestions = spellWordNamed(new QListWidget(fraHidden), u"lstSuggestions"_s);
    lblSoundex = spellWordNamed(new QLabel(fraHidden), u"lblSoundex"_s);
    lblLDVal = spellWordNamed(new QLabel(fraHidden), u"lblLDVal"_s);
    hidden->addWidget(lstSuggestions);
    hidden->addWidget(lblSoundex);
    hidden->addWidget(lblLDVal);
    fraHidden->hide();
    tmrSuggest = new QTimer(this);
    // The first tick runs LoadSuggestions(), which stops the timer, so it fires once for each
    // start. The half second gives the dialog time to appear before the search holds up the event
    // loop.
    tmrSuggest->setInterval(500);
    cmdChange = spellWordNamed(new QPushButton(u"&Change"_s, this), u"cmdChange"_s);
    cmdIgnore = spellWordNamed(new QPushButton(u"&Ignore"_s, this), u"cmdIgnore"_s);
    cmdAdd = spellWordNamed(new QPushButton(u"&Add to Dictionary"_s, this), u"cmdAdd"_s);
    cmdOptions = spellWordNamed(new QPushButton(u"Dictionary"_s, this), u"cmdOptions"_s);
    cmdStopSpellCheck
        = spellWordNamed(new QPushButton(u"&Stop Spell Check"_s, this), u"cmdStopSpellCheck"_s);
    // clang-format off
    grid->addWidget(Label1,            0, 0);
    grid->addWidget(txtBadWord,        1, 0);
    grid->addWidget(Label3,            2, 0);
    grid->addWidget(txtReplace,        3, 0);
    grid->addWidget(lblSugg,           4, 0);
    grid->addWidget(lstLdMatches,      5, 0, 4, 1);
    grid->addWidget(LdVal,             9, 0);
    grid->addWidget(Label2,            10, 0);
    grid->addWidget(Label4,            11, 0);
    grid->addWidget(cmdChange,         1, 1);
    grid->addWidget(cmdIgnore,         2, 1);
    grid->addWidget(cmdAdd,            3, 1);
    grid->addWidget(cmdOptions,        4, 1);
    grid->addWidget(cmdStopSpellCheck, 5, 1);
    grid->addWidget(fraHidden,         12, 0);
    // clang-format on
    applyRights();
}

// The look-up and the suggestions

bool frmSpellCheckWord::Spellcheck(const QString &word)
{
    // Cleared before the look-up, so that neither a known word nor a failed look-up leaves the
    // previous word's replacement for the caller to read.
    ReplacementWord.clear();
    if (SpellCheck::WordChecker::instance().isKnown(appDb(), word)) {
        return true;
    }
    m_word = word;
    // The lists held the previous word's suggestions: a click still on its way
    // to them (the second release of the double-click that chose one) must
    // find nothing to put in place of this word.
    lstSuggestions->clear();
    lstLdMatches->clear();
    // With this empty, listedForThisWord() stays false until LoadSuggestions() has taken up the
    // new word.
    m_listedFor.clear();
    showWord();
    // Starting a timer that is already running begins its interval again, so a tick still pending
    // for the previous word does not cut the wait short.
    tmrSuggest->start();
    return false;
}

void frmSpellCheckWord::Form_Load()
{
    // Agrees with what Spellcheck() put in the boxes, because m_word is set nowhere else.
    showWord();
}

void frmSpellCheckWord::showWord()
{
    txtBadWord->setText(m_word);
    txtReplace->setText(m_word);
}

bool frmSpellCheckWord::listedForThisWord() const
{
    // Before the first look-up both strings are empty and would compare equal; the first test
    // keeps that from counting as a match.
    return !m_word.isEmpty() && m_listedFor == m_word;
}

void frmSpellCheckWord::tmrSuggest_Timer()
{
    LoadSuggestions();
}

void frmSpellCheckWord::LoadSuggestions()
{
    // Stopped first, because processEvents() below could otherwise deliver another tick and enter
    // this function a second time.
    tmrSuggest->stop();
    lstSuggestions->clear();
    lstLdMatches->clear();
    // Taken from the box, as the sound code below is, so it names the word the lists are really
    // made for. If the box no longer holds m_word, listedForThisWord() turns clicks on the lists
    // away.
    m_listedFor = txtBadWord->Text();
    lookups::BusyPointer busy;
    // Draws the emptied lists before the database search blocks the window.
    QCoreApplication::processEvents();
    const QString code = modSpellCheck::Soundex(txtBadWord->Text());
    lblSoundex->setText(code);
    applyRights();
    const QStringList words = SpellDictionary::sameSoundWords(appDb(), code);
    if (!words.isEmpty()) {
        int longest = 0;
        for (const QString &w : words) {
            lstSuggestions->addItem(w);
            longest = std::max(longest, int(w.size()));
        }
        const QSignalBlocker quiet(LdVal); // one filter pass below, not one per setting
        LdVal->setRange(0, longest);
        // Starts the allowed distance at a fifth of the longest word found, rounded down: 11
        // characters give 2. With a longest word of 4 it gives 0, so nothing but an exact match is
        // listed until the user moves the slider.
        LdVal->setValue(longest / 5);
    }
    if (!words.isEmpty()) {
        FilterSuggestions();
    }
    lblSugg->setText(u"Suggestions:"_s);
}

void frmSpellCheckWord::FilterSuggestions()
{
    // Both sides are upper-cased because LevenshteinDistance() treats upper and lower case as
    // different characters.
    const QString bad = txtBadWord->Text().trimmed().toUpper();
    const int threshold = LdVal->value();
    // Rebuilt from the hidden list on each pass, so words dropped at a low slider value come back
    // when it is raised.
    lstLdMatches->clear();
    for (int i = 0; i < lstSuggestions->count(); ++i) {
        const QString entry = lstSuggestions->item(i)->text().trimmed();
        if (entry.isEmpty()) {
            continue;
        }
        const int d = modSpellCheck::LevenshteinDistance(bad, entry.toUpper());
        if (d > threshold) {
            continue;
        }
        // Inserting at the distance orders the list roughly by distance.
        if (d < lstLdMatches->count()) {
            // The distance serves as a row number, which must lie below the current count.
            // Distances 2, 1, 1 arriving in that order end as 2, 1, 1: the second is appended
            // because the list has just one row, and the third goes in at row 1, ahead of the
            // second.
            lstLdMatches->insertItem(d, entry);
        } else {
            lstLdMatches->addItem(entry);
        }
    }
    lblLDVal->setText(QString::number(threshold));
}

// The slider and the lists

void frmSpellCheckWord::LdVal_Change()
{
    // LoadSuggestions() blocks the slider's signals while it sets range and value, so this does
    // not run for those settings.
    FilterSuggestions();
}

void frmSpellCheckWord::LdVal_Scroll()
{
    // Refreshes the number alone; the list is filtered again by LdVal_Change().
    lblLDVal->setText(QString::number(LdVal->value()));
}

// A click counts only on suggestions listed for the word the dialog shows.
void frmSpellCheckWord::lstLdMatches_Click()
{
    if (auto *item = lstLdMatches->currentItem(); item && listedForThisWord()) {
        // A single click just copies the word into the edit box, where it can still be altered
        // before Change is pressed.
        txtReplace->setText(item->text());
    }
}

void frmSpellCheckWord::lstLdMatches_DblClick()
{
    if (auto *item = lstLdMatches->currentItem(); item && listedForThisWord()) {
        // Has to be set before unload(), since the caller reads it once the dialog has closed.
        ReplacementWord = item->text();
        unload();
    }
}

void frmSpellCheckWord::lstSuggestions_DblClick()
{
    if (auto *item = lstSuggestions->currentItem(); item && listedForThisWord()) {
        ReplacementWord = item->text();
        unload();
    }
}

// The commands

void frmSpellCheckWord::cmdChange_Click()
{
    const QString replacement = txtReplace->Text().trimmed();
    // An emptied box would hand back "", which means leaving the word as it is. The dialog stays
    // open instead, as long as no row of lstSuggestions is current.
    if (replacement.isEmpty() && !lstSuggestions->currentItem()) {
        return;
    }
    ReplacementWord = replacement;
    txtReplace->clear();
    unload();
}

void frmSpellCheckWord::cmdIgnore_Click()
{
    leaveWord();
}

void frmSpellCheckWord::cmdAdd_Click()
{
    if (!holdsDictionaryRight()) {
        return;
    }
    // Stores the word in the upper box, not the replacement typed below. If this throws,
    // leaveWord() is not reached and the dialog stays on the word.
    SpellDictionary::addWord(appDb(), txtBadWord->Text());
    leaveWord();
}

void frmSpellCheckWord::cmdOptions_Click()
{
    if (!holdsDictionaryRight()) {
        return;
    }
    // The options form lives on the stack, which works because showModal() returns only after it
    // has closed. This dialog then still shows the same word.
    frmSpellCheckOptions options(this);
    forms::showModal(options);
}

void frmSpellCheckWord::cmdStopSpellCheck_Click()
{
    // Set before the dialog closes, so that the flag is already up when the caller regains
    // control. Nothing in this class lowers it again.
    gStopSpellCheck = true;
    leaveWord();
}

void frmSpellCheckWord::Form_Unload(int & /*Cancel*/)
{
    // A tick still pending would otherwise search for suggestions after the dialog has gone.
    tmrSuggest->stop();
    applyRights();
}

// Helpers

void frmSpellCheckWord::leaveWord()
{
    ReplacementWord.clear();
    txtReplace->clear();
    unload();
}

void frmSpellCheckWord::applyRights()
{
    cmdAdd->setEnabled(gRightDictionary);
    cmdOptions->setEnabled(gRightDictionary);
}

// The right is asked again when pressed: the buttons may have been enabled under
// rights loaded before they were taken away.
bool frmSpellCheckWord::holdsDictionaryRight()
{
    // Brings the buttons into line with the flag first, so a refused press also leaves both of
    // them disabled.
    applyRights();
    if (!gRightDictionary) {
        forms::MsgBox(u"Access Denied!"_s, forms::vbExclamation);
        return false;
    }
    return true;
}
