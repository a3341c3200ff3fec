/*
 * Builds three independent windows that share no state with one another. The splash window puts
 * the company name in place when it loads. The second starts a timer on loading and unloads itself
 * at the first tick, and the e-mail window turns away commas and semicolons typed into its four
 * address boxes.
 */
#include "session/frmSmallWindows.h"

#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "state/Globals.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Splash

frmSplash::frmSplash(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmSplash"_s);
    // Without a frame the window has no title bar, and so no close button.
    setWindowFlag(Qt::FramelessWindowHint);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    Picture1 = new QLabel(Shape1);
    Picture1->setObjectName(u"Picture1"_s);
    lblHospName = new QLabel(u"Hospital Name"_s, Shape1);
    lblHospName->setObjectName(u"lblHospName"_s);
    lblSystem = new QLabel(u"Radiology Information System"_s, Shape1);
    lblSystem->setObjectName(u"lblSystem"_s);
    MSHFlexGrid1 = new QTreeWidget(Shape1);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    auto *inside = new QVBoxLayout(Shape1);
    inside->addWidget(Picture1);
    inside->addWidget(lblHospName);
    inside->addWidget(lblSystem);
    inside->addWidget(MSHFlexGrid1);
    (new QVBoxLayout(this))->addWidget(Shape1);
}

void frmSplash::Form_Load()
{
    // Replaces the constructor's placeholder text. Reading gCompanyName at load means that it need
    // not be set yet when the window is built.
    lblHospName->setText(gCompanyName);
}

// The self-closing window

frmShow::frmShow(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmShow"_s);
    setCaption(u"Form1"_s);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    on(Timer1, &QTimer::timeout, &frmShow::Timer1_Timer);
}

void frmShow::Form_Load()
{
    // Started at load and not in the constructor, so the 1000 ms count from loading, and a window
    // that is only built does not run its timer.
    Timer1->setInterval(1000);
    Timer1->start();
}

void frmShow::Timer1_Timer()
{
    // A QTimer repeats until it is stopped; stopping it first keeps another tick from arriving
    // while the window unloads.
    Timer1->stop();
    unload();
}

// E-mail addresses

frmEMAIL::frmEMAIL(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmEMAIL"_s);
    setCaption(u" "_s);
    auto *fields = new QFormLayout;
    const QString labels[] = {u"E-mail :"_s,
                              u"Alternate E-mail1 :"_s,
                              u"Alternate E-mail2 :"_s,
                              u"Alternate E-mail3 :"_s};
    // The count must match the number of labels. Index i ties each label to its box, 0 for the
    // main address and 1 to 3 for the alternates; the boxes share one object name, so the index
    // tells them apart.
    for (int i = 0; i < 4; ++i) {
        auto *box = txtEmailAdd.add(new forms::TextBox(this), i);
        box->setObjectName(u"txtEmailAdd"_s);
        fields->addRow(labels[i], box);
    }
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    txtEmailChargeSlip = new forms::TextBox(Frame1);
    txtEmailChargeSlip->setObjectName(u"txtEmailChargeSlip"_s);
    auto *slip = new QFormLayout(Frame1);
    slip->addRow(u"Use ChargeSlip"_s, txtEmailChargeSlip);
    // The two buttons have no action of their own.
    cmdOkEmailAdds = new QPushButton(u"OK"_s, this);
    cmdOkEmailAdds->setObjectName(u"cmdOkEmailAdds"_s);
    cmdCancelOK = new QPushButton(u"Cancel"_s, this);
    cmdCancelOK->setObjectName(u"cmdCancelOK"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOkEmailAdds);
    buttons->addWidget(cmdCancelOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // One connection serves the whole control array; txtEmailChargeSlip stands outside the array
    // and does not pass through this handler.
    on(txtEmailAdd, &forms::TextBox::KeyPress, &frmEMAIL::txtEmailAdd_KeyPress);
}

void frmEMAIL::txtEmailAdd_KeyPress(int /*Index*/, int &KeyAscii)
{
    if (KeyAscii != ',' && KeyAscii != ';') {
        return;
    }
    QCoreApplication::processEvents();
    forms::MsgBox(u"Comma (,) and semecolon (;) are not allowed in email addresses."_s,
                  forms::vbCritical,
                  u"Validate Email Address"_s);
    // KeyAscii is a reference, so the 0 goes back to the text box and cancels the key: typing
    // "a,b" leaves "ab". Other characters returned above with their code unchanged.
    KeyAscii = 0;
    QCoreApplication::processEvents();
}
