// frmSpellCheckOptions: rebuilding and updating the dictionary table.
#include "results/spelling/frmSpellCheckOptions.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/MsgBox.h"
#include "results/spelling/SpellDictionary.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// A fill that fails says why in an untitled box; the table was left as it was.
void showFillFailure()
{
    // Works only while a catch block is running: std::current_exception() gives the exception
    // being handled there and a null pointer anywhere else.
    forms::MsgBox(forms::errorText(std::current_exception()), forms::vbOKOnly);
}

} // namespace

frmSpellCheckOptions::frmSpellCheckOptions(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSpellCheckOptions"_s);
    setCaption(u"Spell Check Options"_s);
    // Must come before the connections below, because the button pointers are null until
    // buildLayout() has created them.
    buildLayout();
    on(cmdAdmin, &QPushButton::clicked, &frmSpellCheckOptions::cmdAdmin_Click);
    on(cmdSelectFile, &QPushButton::clicked, &frmSpellCheckOptions::cmdSelectFile_Click);
    on(cmdUpdateDictionary,
       &QPushButton::clicked,
       &frmSpellCheckOptions::cmdUpdateDictionary_Click);
    on(cmdCreateDictionary,
       &QPushButton::clicked,
       &frmSpellCheckOptions::cmdCreateDictionary_Click);
}

void frmSpellCheckOptions::buildLayout()
{
    auto *grid = new QGridLayout(this);
    cmdAdmin = new QPushButton(u"Admin Settings"_s, this);
    cmdAdmin->setObjectName(u"cmdAdmin"_s);
    fraOptions = new QFrame(this);
    fraOptions->setObjectName(u"fraOptions"_s);
    fraOptions->setFrameShape(QFrame::Box);
    auto *options = new QHBoxLayout(fraOptions);
    cmdCreateDictionary = new QPushButton(u"Re-Create Dictionary"_s, fraOptions);
    cmdCreateDictionary->setObjectName(u"cmdCreateDictionary"_s);
    options->addWidget(new QLabel(u"Options"_s, fraOptions));
    options->addWidget(cmdCreateDictionary);
    options->addWidget(new QLabel(u"wl.txt"_s, fraOptions));
    // Hiding the frame also hides cmdCreateDictionary, its child, so the full rebuild is out of
    // reach until cmdAdmin_Click() shows the frame.
    fraOptions->hide();
    cmdSelectFile = new QPushButton(u"Select File..."_s, this);
    cmdSelectFile->setObjectName(u"cmdSelectFile"_s);
    lblFile = new QLabel(u"wlupdate.txt"_s, this);
    lblFile->setObjectName(u"lblFile"_s);
    cmdUpdateDictionary = new QPushButton(u"Update Dictionary"_s, this);
    cmdUpdateDictionary->setObjectName(u"cmdUpdateDictionary"_s);
    chkStop = new forms::CheckBox(u"Stop"_s, this);
    chkStop->setObjectName(u"chkStop"_s);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(u"lblStatus"_s);
    CommonDialog1 = new forms::CommonDialog(this);
    CommonDialog1->setObjectName(u"CommonDialog1"_s);
    // clang-format off
    grid->addWidget(cmdAdmin,            0, 0);
    grid->addWidget(fraOptions,          1, 0, 1, 2);
    grid->addWidget(cmdSelectFile,       2, 0);
    grid->addWidget(lblFile,             2, 1);
    grid->addWidget(cmdUpdateDictionary, 3, 0);
    grid->addWidget(chkStop,             3, 1);
    grid->addWidget(lblStatus,           4, 0, 1, 2);
    // clang-format on
}

void frmSpellCheckOptions::Form_Load()
{
    // The label is the only place the chosen path is kept: cmdUpdateDictionary_Click() reads it
    // back from this text, so whatever is written here must be a usable path.
    lblFile->setText(SpellDictionary::dictionariesFolder() + u"/wlupdate.txt"_s);
}

// Rights and the list

void frmSpellCheckOptions::cmdAdmin_Click()
{
    // With no current user the pointer is null and the frame stays hidden, just as when
    // CheckUserSettings() returns false.
    if (gCurrentUser && gCurrentUser->CheckUserSettings()) {
        fraOptions->show();
    }
}

void frmSpellCheckOptions::cmdSelectFile_Click()
{
    CommonDialog1->ShowOpen();
    lblFile->setText(CommonDialog1->FileName());
}

// The fills

void frmSpellCheckOptions::cmdCreateDictionary_Click()
{
    // vbDefaultButton2 makes No the default answer, so pressing Enter by reflex does not replace
    // the table.
    if (forms::MsgBox(u"Re-create the dictionary from wl.txt? Every word stored now will be"
                      u" replaced."_s,
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2)
        != forms::vbYes) {
        return;
    }
    // A tick left in the box would make stopRequested answer true the first time the fill asks.
    chkStop->setValue(forms::vbUnchecked);
    SpellDictionary::FillProgress hooks;
    // Handling events here repaints the count and lets a click on Stop arrive while the fill still
    // occupies this call; without it stopTicked() could not see a new tick.
    hooks.progress = [this](qint64 lines, qint64, qint64) {
        lblStatus->setText(u"Added..."_s + QString::number(lines) + u" words."_s);
        QCoreApplication::processEvents();
    };
    hooks.stopRequested = [this] { return stopTicked(); };
    try {
        const auto result = SpellDictionary::rebuild(
            appDb(), SpellDictionary::dictionariesFolder() + u"/wl.txt"_s, hooks);
        // Reached only when rebuild() returns without throwing. The number comes from its result,
        // not from the line count the progress hook showed last.
        lblStatus->setText(u"Database created! "_s + QString::number(result.added)
                           + u" words were added."_s);
    } catch (...) {
        // Everything is caught here because Qt does not support exceptions leaving a slot. The
        // early return keeps the last progress text on the form.
        showFillFailure();
        return;
    }
    chkStop->setValue(forms::vbUnchecked);
}

void frmSpellCheckOptions::cmdUpdateDictionary_Click()
{
    chkStop->setValue(forms::vbUnchecked);
    // Lets the cleared box be drawn before the update takes over this call.
    QCoreApplication::processEvents();
    SpellDictionary::FillProgress hooks;
    // Ignores the line count and shows the other two: 120 existing and 3 added give "checking...
    // exists:120.  new:3".
    hooks.progress = [this](qint64, qint64 existing, qint64 added) {
        lblStatus->setText(u"checking... exists:"_s + QString::number(existing) + u".  new:"_s
                           + QString::number(added));
        QCoreApplication::processEvents();
    };
    hooks.stopRequested = [this] { return stopTicked(); };
    try {
        // The path is the label's current text, either the default from Form_Load() or the one
        // picked in cmdSelectFile_Click().
        SpellDictionary::update(appDb(), lblFile->text(), hooks);
        lblStatus->setText(u"Database Updated! "_s);
    } catch (...) {
        showFillFailure();
        return;
    }
    chkStop->setValue(forms::vbUnchecked);
}

bool frmSpellCheckOptions::stopTicked() const
{
    // Both fills ask this through their hooks. Any value other than vbUnchecked counts as a wish
    // to stop.
    return chkStop->Value() != forms::vbUnchecked;
}
