/*
 * Shows the lock window and hands its real work to two callbacks, logout and exitProgram, which
 * frmMain::showStandBy sets before showing it modally. The buttons differ in when the window goes:
 * Unlock keeps it up until a user is connected, Login / Log Out takes it down first, and Exit
 * Program leaves it standing unless the program ends. The window is a local of showStandBy, which
 * builds a new one if a log-off was stopped.
 */
#include "session/frmStandBy.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/forms/ColorScheme.h"
#include "state/CurrentUser.h"
#include "state/RadioSetup.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace cs = forms::colorscheme;

frmStandBy::frmStandBy(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmStandBy"_s);
    setCaption(u"Stand-By"_s);
    // Takes the close button off the title bar, so that the lock is left through its own buttons.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    Frame1 = new QGroupBox(u"STAND-BY MODE"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    Label1 = new QLabel(u"SYSTEM IDLE Auto-Lock"_s, Frame1);
    Label1->setObjectName(u"Label1"_s);
    QFont big = Label1->font();
    big.setBold(true);
    // Scales the font in use instead of fixing a size: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    lblUser = new QLabel(Frame1);
    lblUser->setObjectName(u"lblUser"_s);
    lblUser->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {Label1, lblUser}) {
        cs::markBand(label);
        cs::markBandText(label);
    }
    cmdOK = new QPushButton(u"&Unlock"_s, Frame1);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdChangeUser = new QPushButton(u"&Login / Log Out"_s, Frame1);
    cmdChangeUser->setObjectName(u"cmdChangeUser"_s);
    cmdExit = new QPushButton(u"&Exit Program"_s, Frame1);
    cmdExit->setObjectName(u"cmdExit"_s);

    auto *inside = new QVBoxLayout(Frame1);
    inside->addWidget(Label1);
    inside->addWidget(lblUser);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdOK, cmdChangeUser, cmdExit}) {
        b->setMinimumSize(140, 36);
        buttons->addWidget(b);
    }
    inside->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);

    on(cmdOK, &QPushButton::clicked, &frmStandBy::cmdOK_Click);
    on(cmdChangeUser, &QPushButton::clicked, &frmStandBy::cmdChangeUser_Click);
    on(cmdExit, &QPushButton::clicked, &frmStandBy::cmdExit_Click);
}

void frmStandBy::Form_Load()
{
    // With the scheme on, the kit has painted the window and its two labels.
    if (!gColorScheme) {
        cs::paintBackground(this, QColor(64, 64, 64));
    }
    // With no current user the initials stay empty and only the label's fixed text shows.
    const QString initial = gCurrentUser ? gCurrentUser->Initial() : QString();
    lblUser->setText(u"Current User Initials: "_s + initial);
}

// Unlock signs in again; a successful sign-in ends the lock, so the stand-by
// window goes and the main window is free. (Were it to stay, the workstation
// could only be unlocked through Login / Log Out.)
void frmStandBy::cmdOK_Click()
{
    if (logout) {
        logout();
    }
    // Checked after logout has returned, because signing in again can change gCurrentUser. With no
    // user, or one not connected, the window stays and the workstation remains locked.
    if (gCurrentUser && gCurrentUser->Connected()) {
        unload();
    }
}

void frmStandBy::cmdChangeUser_Click()
{
    // The reverse of Unlock's order: the window goes before the log-off starts. The callback can
    // still be used after unload, since the object lives on in showStandBy until showModal
    // returns.
    unload();
    if (logout) {
        logout();
    }
}

void frmStandBy::cmdExit_Click()
{
    // No unload here: if the user keeps one of the open windows, the callback returns without
    // ending the program, and this window must still be up to hold the lock.
    if (exitProgram) {
        exitProgram();
    }
}
