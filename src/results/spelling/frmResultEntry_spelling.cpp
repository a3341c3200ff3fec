// frmResultEntry: the spell check of the result text, and dictation into it.
#include "lookups/BusyPointer.h"
#include "platform/devices/Dictation.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/frmResultEntry.h"
#include "results/spelling/SpellCheckScan.h"
#include "results/spelling/frmSpellCheckWord.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

using namespace Qt::StringLiterals;

void frmResultEntry::buildSpellingControls()
{
    tmrStartSpell = new QTimer(this);
    tmrStartSpell->setObjectName(u"tmrStartSpell"_s);
    tmrStartSpell->setInterval(200);
    tmrStartSpell->setSingleShot(true);
    chkStop = new forms::CheckBox(u"Stop"_s, pctButtons);
    chkStop->setObjectName(u"chkStop"_s);
    chkStop->hide();
    txtCheckWord = new forms::TextBox(pctButtons);
    txtCheckWord->setObjectName(u"txtCheckWord"_s);
    txtCheckWord->hide();
    on(Spellcheck, &QPushButton::clicked, &frmResultEntry::Spellcheck_Click);
    on(tmrStartSpell, &QTimer::timeout, &frmResultEntry::tmrStartSpell_Timer);
    on(cmdDictate, &QPushButton::clicked, &frmResultEntry::cmdDictate_Click);
}

// The spell check

void frmResultEntry::Spellcheck_Click()
{
    if (!m_spellChecking) {
        tmrStartSpell->start();
    }
}

void frmResultEntry::tmrStartSpell_Timer()
{
    tmrStartSpell->stop();
    CheckSpelling();
}

void frmResultEntry::CheckSpelling()
{
    // One check at a time: a second press while one runs does nothing.
    if (m_spellChecking) {
        return;
    }
    m_spellChecking = true;
    gStopSpellCheck = false;
    chkStop->setValue(forms::vbUnchecked);
    chkStop->show();
    QPointer<frmResultEntry> self(this);
    struct Ending
    {
        QPointer<frmResultEntry> window;
        ~Ending()
        {
            if (window) {
                window->m_spellChecking = false;
                window->chkStop->hide();
            }
        }
    } ending{self};
    lookups::BusyPointer busy;
    QCoreApplication::processEvents();
    if (!self) {
        return;
    }
    frmSpellCheckWord::instance(this);
    SpellCheck::ScanHooks hooks;
    hooks.closing = [self] { return !self || !self->isLoaded(); };
    // A failed look-up is shown here; the scan has put the text back.
    runHandler([&] { SpellCheck::runScan(txtInterpretation, chkStop, txtCheckWord, hooks); });
}

// Dictation

devices::Dictation &frmResultEntry::RecoContext()
{
    if (!m_recoContext) {
        m_recoContext = devices::createDictation();
        connect(m_recoContext.get(),
                &devices::Dictation::recognised,
                this,
                [this](const QString &phrase) { RecoContext_Recognition(phrase); });
    }
    return *m_recoContext;
}

void frmResultEntry::cmdDictate_Click()
{
    try {
        if (cmdDictate->text() == u"Dictate"_s) {
            RecoContext().start();
            SetDictating(true);
        } else if (cmdDictate->text() == u"Stop"_s) {
            if (m_recoContext) {
                m_recoContext->stop();
            }
            SetDictating(false);
        }
    } catch (const devices::DictationError &e) {
        forms::MsgBox(QString::fromUtf8(e.what()), forms::vbOKOnly);
    }
}

void frmResultEntry::SetDictating(bool on)
{
    m_dictating = on;
    cmdDictate->setText(on ? u"Stop"_s : u"Dictate"_s);
}

// The phrase goes in at the caret, after a blank, through the box's cursor: the
// result keeps its formatting, tables and pictures. A result the window locked
// is not changed.
void frmResultEntry::RecoContext_Recognition(const QString &phrase)
{
    if (!m_dictating || phrase.isEmpty() || txtInterpretation->Locked()) {
        return;
    }
    QTextCursor c = txtInterpretation->textCursor();
    c.setPosition(c.selectionStart());
    c.insertText(u" "_s + phrase);
    txtInterpretation->setTextCursor(c);
}
