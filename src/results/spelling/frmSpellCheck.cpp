// frmSpellCheck: the stand-alone spell-check window.
#include "results/spelling/frmSpellCheck.h"

#include "platform/forms/Controls.h"
#include "platform/richtext/RichTextBox.h"
#include "results/spelling/SpellCheckScan.h"
#include "results/spelling/frmSpellCheckOptions.h"
#include "results/spelling/frmSpellCheckWord.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

// The signals are connected after buildLayout, which creates the buttons and the timer they come
// from.
frmSpellCheck::frmSpellCheck(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSpellCheck"_s);
    setCaption(u"TORVIK Spell Check"_s);
    buildLayout();
    on(cmdSpellCheck, &QPushButton::clicked, &frmSpellCheck::cmdSpellCheck_Click);
    on(cmdOptions, &QPushButton::clicked, &frmSpellCheck::cmdOptions_Click);
    on(tmrStartSpell, &QTimer::timeout, &frmSpellCheck::tmrStartSpell_Timer);
}

// The widgets are children of the window or of its frames, so they are deleted with it. Both
// status frames start hidden; CheckSpelling shows fraChecking during the walk and fraDone after
// it.
void frmSpellCheck::buildLayout()
{
    auto *grid = new QGridLayout(this);
    txtText = new richtext::RichTextBox(this);
    txtText->setObjectName(u"txtText"_s);
    cmdSpellCheck = new QPushButton(u"Check Spelling"_s, this);
    cmdSpellCheck->setObjectName(u"cmdSpellCheck"_s);
    cmdOptions = new QPushButton(u"Options"_s, this);
    cmdOptions->setObjectName(u"cmdOptions"_s);
    fraChecking = new QFrame(this);
    fraChecking->setObjectName(u"fraChecking"_s);
    auto *checking = new QHBoxLayout(fraChecking);
    chkStop = new forms::CheckBox(u"Stop"_s, fraChecking);
    chkStop->setObjectName(u"chkStop"_s);
    Label4 = new QLabel(u"Checking Word:"_s, fraChecking);
    txtCheckWord = new forms::TextBox(fraChecking);
    txtCheckWord->setObjectName(u"txtCheckWord"_s);
    lblFound = new QLabel(u"()"_s, fraChecking);
    lblFound->setObjectName(u"lblFound"_s);
    checking->addWidget(chkStop);
    checking->addWidget(Label4);
    checking->addWidget(txtCheckWord);
    checking->addWidget(lblFound);
    fraChecking->hide();
    fraDone = new QFrame(this);
    fraDone->setObjectName(u"fraDone"_s);
    auto *done = new QHBoxLayout(fraDone);
    lblDone = new QLabel(u"Spell Check done."_s, fraDone);
    lblDone->setObjectName(u"lblDone"_s);
    done->addWidget(lblDone);
    fraDone->hide();
    tmrDone = new QTimer(this);
    tmrDone->setInterval(1000);
    tmrStartSpell = new QTimer(this);
    tmrStartSpell->setInterval(200);
    grid->addWidget(txtText, 0, 0, 1, 2);
    grid->addWidget(cmdSpellCheck, 1, 0);
    grid->addWidget(cmdOptions, 1, 1);
    grid->addWidget(fraChecking, 2, 0, 1, 2);
    grid->addWidget(fraDone, 3, 0, 1, 2);
}

void frmSpellCheck::cmdSpellCheck_Click()
{
    CheckSpelling();
}

void frmSpellCheck::tmrStartSpell_Timer()
{
    // The timer repeats every 200 ms and the walk lets events run, so without this stop it would
    // fire again during the check.
    tmrStartSpell->stop();
    CheckSpelling();
}

void frmSpellCheck::cmdOptions_Click()
{
    // No pointer to the options window is kept, so it deletes itself on closing; each click makes
    // a new one.
    auto *options = new frmSpellCheckOptions(this);
    options->setAttribute(Qt::WA_DeleteOnClose);
    options->showModeless();
}

void frmSpellCheck::CheckSpelling()
{
    // The walk processes events, so a second call can arrive while one is running.
    if (m_checking) {
        return;
    }
    m_checking = true;
    // runScan tests this flag before the first word, so a stop left from an earlier check would
    // end the new one at once.
    gStopSpellCheck = false;
    fraChecking->show();
    cmdSpellCheck->setEnabled(false);
    // The window can be deleted while the walk processes events or waits on the word dialog. self
    // then turns null, so it must be tested before members are touched again.
    QPointer<frmSpellCheck> self(this);
    frmSpellCheckWord::instance(this);
    SpellCheck::ScanHooks hooks;
    hooks.beforeLookup = [self] {
        if (self) {
            self->lblFound->clear();
        }
    };
    // runScan lets events run straight after this hook, so the result can be painted before the
    // word dialog opens for a rejected word.
    hooks.afterLookup = [self](bool found) {
        if (self) {
            self->lblFound->setText(found ? u"Found"_s : u"Not Found"_s);
        }
    };
    hooks.closing = [self] { return !self || !self->isLoaded(); };
    try {
        SpellCheck::runScan(txtText, chkStop, txtCheckWord, hooks);
    } catch (...) {
        // After a failed look-up the window stays open with its button enabled again for another
        // try, and the error goes on to the caller.
        if (self) {
            m_checking = false;
            fraChecking->hide();
            cmdSpellCheck->setEnabled(true);
        }
        throw;
    }
    if (!self) {
        return;
    }
    m_checking = false;
    fraChecking->hide();
    fraDone->show();
    cmdSpellCheck->setEnabled(true);
    // A walk ended by Stop also returns normally, so it too reaches this point and unloads the
    // window.
    unload();
}
