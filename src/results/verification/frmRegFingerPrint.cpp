// frmRegFingerPrint: fingerprint enrolment of radiology users.
#include "results/verification/frmRegFingerPrint.h"

#include "data/InputHelpers.h"
#include "platform/components/Credentials.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "results/verification/FingerprintStore.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/RadioSetup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kAppTitle = forms::systemTitle();
// Sample boxes and dots are both built to this number, and SampleCount stops at it. It does not
// end the enrolment: that is the reader's enrolled signal, handled by op_Done().
constexpr int kSampleBoxes = 4;

// The order has to match fingerCodes(), since one index stands for button, caption and code: 6 is
// "Right Index" and RI. A caption moved alone would file prints under another finger.
const QStringList &fingerCaptions()
{
    static const QStringList captions{u"Left Thumb"_s,
                                      u"Left Index"_s,
                                      u"Left Middle"_s,
                                      u"Left Ring"_s,
                                      u"Left Pinkie"_s,
                                      u"Right Thumb"_s,
                                      u"Right Index"_s,
                                      u"Right Middle"_s,
                                      u"Right Ring"_s,
                                      u"Right Pinkie"_s};
    return captions;
}

// The users list's widths in twips, columns 0 to 3.
constexpr int kUserWidths[] = {80, 1100, 3000, 2000};

} // namespace

// These codes go into the store through txtFinger and are searched for again by
// LoadRegisteredFingers(). Changing one would leave the prints already stored under it without a
// mark.
const QStringList &frmRegFingerPrint::fingerCodes()
{
    static const QStringList codes{
        u"LT"_s, u"LI"_s, u"LM"_s, u"LR"_s, u"LP"_s, u"RT"_s, u"RI"_s, u"RM"_s, u"RR"_s, u"RP"_s};
    return codes;
}

frmRegFingerPrint::frmRegFingerPrint(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRegFingerPrint"_s);
    setCaption(u"Finger Print Scanning"_s);
    // Builds the controls that connectHandlers() then connects, so the two cannot change places.
    // The reader is left alone until Form_Load().
    buildLayout();
    connectHandlers();
}

// ---- layout

void frmRegFingerPrint::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildEmployeePanel());

    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(u"fmeUsers"_s);
    grdUsers = new forms::FlexGrid(fmeUsers);
    grdUsers->setObjectName(u"grdUsers"_s);
    auto *usersLayout = new QVBoxLayout(fmeUsers);
    usersLayout->addWidget(grdUsers);
    // Out of sight until cmdRadio_Click() shows it; choosing a user hides it again.
    fmeUsers->hide();
    layout->addWidget(fmeUsers);

    layout->addWidget(buildCapturePanel());

    auto *buttons = new QHBoxLayout;
    cmdNew = new QPushButton(u"New"_s, this);
    cmdNew->setObjectName(u"cmdNew"_s);
    cmdSave = new QPushButton(u"Save"_s, this);
    cmdSave->setObjectName(u"cmdSave"_s);
    cmdExit = new QPushButton(u"Close"_s, this);
    cmdExit->setObjectName(u"cmdExit"_s);
    buttons->addStretch();
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    resize(640, 520);
}

QGroupBox *frmRegFingerPrint::buildEmployeePanel()
{
    Frame1 = new QGroupBox(u"Employee Information"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    txtRadioID = new forms::TextBox(Frame1);
    txtRadioID->setObjectName(u"txtRadioID"_s);
    txtRadio = new forms::TextBox(Frame1);
    txtRadio->setObjectName(u"txtRadio"_s);
    txtRadio->setReadOnly(true);
    cmdRadio = new QPushButton(u"..."_s, Frame1);
    cmdRadio->setObjectName(u"cmdRadio"_s);
    txtFinger = new forms::TextBox(Frame1);
    txtFinger->setObjectName(u"txtFinger"_s);
    // Read-only, so the finger that reaches cmdSave_Click() is a code set by an option button and
    // not free text.
    txtFinger->setReadOnly(true);
    txtFinger->setMaximumWidth(60);

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(new QLabel(u"Radiologist"_s, Frame1), 0, 0);
    grid->addWidget(txtRadioID, 0, 1);
    grid->addWidget(cmdRadio, 0, 2);
    grid->addWidget(txtRadio, 0, 3, 1, 3);
    grid->addWidget(new QLabel(u"Fingers :"_s, Frame1), 1, 0);
    for (int i = 0; i < fingerCaptions().size(); ++i) {
        auto *option = optFinger.add(new forms::OptionButton(fingerCaptions().at(i), Frame1), i);
        option->setObjectName(u"optFinger(%1)"_s.arg(i));
        // Five fingers to a column, each two grid columns wide: index 7 goes to row 1 + 2 = 3 and
        // column 1 + 2 = 3. The left hand thus fills columns 1 and 2, the right hand 3 and 4, and
        // row 6 stays free for the code box.
        grid->addWidget(option, 1 + i % 5, 1 + (i / 5) * 2, 1, 2);
    }
    grid->addWidget(txtFinger, 6, 1);
    return Frame1;
}

QWidget *frmRegFingerPrint::buildCapturePanel()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    for (int i = 0; i < kSampleBoxes; ++i) {
        auto *box = picSample.add(new QLabel(panel), i);
        box->setObjectName(u"picSample(%1)"_s.arg(i));
        // op_SampleReady() scales the pictures to this fixed size, so a scan cannot stretch the
        // window.
        box->setFixedSize(110, 140);
        box->setFrameShape(QFrame::Box);
        box->setAlignment(Qt::AlignCenter);
        grid->addWidget(box, 0, i);
        auto *marker = dot.add(new QLabel(u"\u25CF"_s, panel), i);
        marker->setObjectName(u"dot(%1)"_s.arg(i));
        marker->setAlignment(Qt::AlignCenter);
        // A dot marks the box that waits for the next scan, so none shows before cmdNew_Click()
        // starts a capture.
        marker->hide();
        grid->addWidget(marker, 1, i);
    }
    lblMessages = new QLabel(panel);
    lblMessages->setObjectName(u"lblMessages"_s);
    lblQuality = new QLabel(panel);
    lblQuality->setObjectName(u"lblQuality"_s);
    lblEvents = new QLabel(panel);
    lblEvents->setObjectName(u"lblEvents"_s);
    lblTemplateID = new QLabel(panel);
    lblTemplateID->setObjectName(u"lblTemplateID"_s);
    grid->addWidget(lblMessages, 2, 0, 1, kSampleBoxes);
    grid->addWidget(new QLabel(u"Quality :"_s, panel), 3, 0);
    grid->addWidget(lblQuality, 3, 1, 1, 3);
    grid->addWidget(new QLabel(u"Events :"_s, panel), 4, 0);
    grid->addWidget(lblEvents, 4, 1, 1, 3);
    grid->addWidget(new QLabel(u"Template ID :"_s, panel), 5, 0);
    grid->addWidget(lblTemplateID, 5, 1, 1, 3);
    return panel;
}

void frmRegFingerPrint::connectHandlers()
{
    // These connections last as long as the window. Those to the reader are made in Form_Load()
    // and dropped in Form_QueryUnload().
    on(cmdRadio, &QPushButton::clicked, &frmRegFingerPrint::cmdRadio_Click);
    on(txtRadioID, &forms::TextBox::KeyPress, &frmRegFingerPrint::txtRadioID_KeyPress);
    on(grdUsers, &forms::FlexGrid::DblClick, &frmRegFingerPrint::grdUsers_DblClick);
    on(grdUsers, &forms::FlexGrid::KeyPress, &frmRegFingerPrint::grdUsers_KeyPress);
    on(optFinger, &forms::OptionButton::Click, &frmRegFingerPrint::optFinger_Click);
    on(cmdNew, &QPushButton::clicked, &frmRegFingerPrint::cmdNew_Click);
    on(cmdSave, &QPushButton::clicked, &frmRegFingerPrint::cmdSave_Click);
    on(cmdExit, &QPushButton::clicked, &frmRegFingerPrint::cmdExit_Click);
}

// ---- opening and closing

void frmRegFingerPrint::Form_Load()
{
    // Enrolment stores what identifies a verifier: only a user who may change
    // the program's settings opens it.
    if (!credentials::canChangeSettings(appDb(), Session::currentEmployeeCode())) {
        forms::MsgBox(u"Access Denied!"_s, forms::vbExclamation, kAppTitle);
        // Leaves before op is set, so a refused window never listens to the reader;
        // Form_QueryUnload() copes with a null op.
        unload();
        return;
    }
    ModFunc::LimitToColumns(
        appDb(), u"radiology"_s, u"tbFingerPrint"_s, {{txtRadioID, u"Empnum"_s}});
    move(0, 0);
    SampleCount = 0;
    // Comes from the same function the verification dialog takes its reader from, which is why the
    // connections below must not outlive this window's use of it.
    op = &devices::fingerprintReader();
    using devices::FingerprintReader;
    on(op.data(), &FingerprintReader::deviceConnected, &frmRegFingerPrint::op_DevConnected);
    on(op.data(), &FingerprintReader::deviceDisconnected, &frmRegFingerPrint::op_DevDisconnected);
    on(op.data(),
       &FingerprintReader::enrollSample,
       [this](const QImage &picture, devices::ScanQuality quality, int /*goodScans*/) {
           // The picture goes first: op_SampleQuality() may raise SampleCount, and the picture
           // belongs in the box of the count before that. For the third good sample the picture
           // lands in box 2, then the count goes from 2 to 3.
           op_SampleReady(picture);
           op_SampleQuality(int(quality));
       });
    on(op.data(), &FingerprintReader::enrolled, &frmRegFingerPrint::op_Done);
    on(op.data(), &FingerprintReader::failed, &frmRegFingerPrint::op_Error);
}

void frmRegFingerPrint::Form_QueryUnload(int & /*Cancel*/, int /*UnloadMode*/)
{
    if (op) {
        // The connections go before the cancel, so a message it causes cannot reach the closing
        // window, and the next load does not connect the handlers a second time.
        disconnect(op, nullptr, this, nullptr);
        op->cancel();
    }
    op = nullptr;
    // A print captured but not saved is dropped with its driver name, so it cannot be saved at a
    // later opening.
    RegTemplate.clear();
    m_templateDriver.clear();
}

void frmRegFingerPrint::cmdExit_Click()
{
    unload();
}

// ---- the employee and the users list

void frmRegFingerPrint::cmdRadio_Click()
{
    fmeUsers->show();
    SearchUsers();
    fmeUsers->setEnabled(true);
    grdUsers->setEnabled(true);
    // LoadRegisteredFingers() only adds red, so the marks of the employee shown before have to be
    // taken off first.
    resetFingerColours();
    LoadRegisteredFingers();
}

void frmRegFingerPrint::txtRadioID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Return in the code box does the work of the "..." button; zero keeps the box from
        // handling the key too.
        KeyAscii = 0;
        cmdRadio_Click();
    }
}

void frmRegFingerPrint::SearchUsers()
{
    QList<FingerPrints::User> users;
    try {
        // Fetched in full before the grid is touched, so a failed search leaves the earlier list
        // standing.
        users = FingerPrints::searchUsers(appDb(), gSectionRevenueID, txtRadioID->text());
    } catch (...) {
        forms::MsgBox(forms::errorText(std::current_exception()), forms::vbOKOnly);
        return;
    }
    if (users.isEmpty()) {
        return; // the list keeps what it showed
    }
    // FormatUsersGrid
    grdUsers->Clear();
    grdUsers->setCols(4);
    // One row more than there are users, for the headers: three users make four rows, with user i
    // in row i + 1. Column 0 is the fixed margin and stays blank.
    grdUsers->setRows(int(users.size()) + 1);
    grdUsers->setFixedRows(1);
    grdUsers->setFixedCols(1);
    const QStringList headers{QString(), u"Employee Code"_s, u"Employee Name"_s, u"Position"_s};
    for (int col = 0; col < 4; ++col) {
        grdUsers->setTextMatrix(0, col, headers.at(col));
        grdUsers->setColWidth(col, kUserWidths[col]);
    }
    for (int i = 0; i < users.size(); ++i) {
        grdUsers->setTextMatrix(i + 1, 1, users.at(i).code);
        grdUsers->setTextMatrix(i + 1, 2, users.at(i).name);
        grdUsers->setTextMatrix(i + 1, 3, users.at(i).position);
    }
}

void frmRegFingerPrint::grdUsers_DblClick()
{
    const int row = grdUsers->Row();
    // Return in the grid comes here as well as a double click, so the current row may be the
    // header or lie outside the list; such a row chooses nobody.
    if (row < grdUsers->FixedRows() || row >= grdUsers->Rows()) {
        return;
    }
    // Code and name are taken from the same row, so the two boxes describe one person.
    txtRadioID->setText(grdUsers->TextMatrix(row, 1));
    txtRadio->setText(grdUsers->TextMatrix(row, 2));
    fmeUsers->hide();
}

void frmRegFingerPrint::grdUsers_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        grdUsers_DblClick();
    }
}

void frmRegFingerPrint::optFinger_Click(int Index)
{
    // A button being switched off writes nothing. Otherwise the unchecking in cmdNew_Click() could
    // refill the box it has just cleared.
    if (optFinger(Index).isChecked()) {
        txtFinger->setText(fingerCodes().at(Index));
    }
}

void frmRegFingerPrint::resetFingerColours()
{
    for (const int i : optFinger.indexes()) {
        // An empty palette lets the button inherit its colours again, so no earlier colour has to
        // be remembered.
        optFinger(i).setPalette(QPalette());
    }
}

void frmRegFingerPrint::LoadRegisteredFingers()
{
    try {
        const QStringList stored = FingerPrints::registeredFingers(appDb(), txtRadioID->text());
        for (const QString &finger : stored) {
            const int index = int(fingerCodes().indexOf(finger));
            // A stored code that is not in fingerCodes() gives -1, for which there is no button,
            // and is passed over; RT gives 5 and marks the sixth button.
            if (index < 0) {
                continue;
            }
            QPalette marked = optFinger(index).palette();
            // isFingerMarked() reads this role back, so a new marking colour has to be changed
            // there too.
            marked.setColor(QPalette::WindowText, Qt::red);
            marked.setColor(QPalette::ButtonText, Qt::red);
            optFinger(index).setPalette(marked);
        }
    } catch (const std::exception &) {
        forms::MsgBox(u"There was a problem while retrieving registered finger. Please contact IT"
                      u" department for details."_s,
                      forms::vbCritical);
    }
}

bool frmRegFingerPrint::isFingerMarked(int Index) const
{
    // The button's palette itself holds the mark, so resetFingerColours() also makes this answer
    // false.
    return optFinger(Index).palette().color(QPalette::WindowText) == QColor(Qt::red);
}

// ---- the capture

void frmRegFingerPrint::cmdNew_Click()
{
    // Back to the first sample: all boxes empty, and of the dots only the first to be seen.
    SampleCount = 0;
    for (int i = 0; i < kSampleBoxes; ++i) {
        picSample(i).clear();
        dot(i).hide();
    }
    dot(0).show();
    // A print captured before New is not the one the user now means to save.
    RegTemplate.clear();
    m_templateDriver.clear();
    try {
        // op is null before a load, after an unload, or when the reader object is gone. Throwing
        // takes that case to the same message as a failing enroll().
        if (!op) {
            throw devices::FingerprintError("The fingerprint reader is not open.");
        }
        // Started after the reset, so the first sample finds SampleCount at 0. When it throws, the
        // earlier print is already gone, while the chosen finger and the labels stay as they were.
        op->enroll();
    } catch (const std::exception &e) {
        forms::MsgBox(u"Problem encountered while starting finger scanner.Please contact IT"
                      u" department for details. ("_s
                          + QString::fromUtf8(e.what()) + u')',
                      forms::vbCritical);
        return;
    }
    lblMessages->setText(u"Put your finger on the sensor"_s);
    lblQuality->clear();
    lblTemplateID->clear();
    lblEvents->clear();
    txtFinger->clear();
    for (const int i : optFinger.indexes()) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is lifted for the change and then restored. The finger therefore has to be chosen again
        // after each New.
        optFinger(i).setAutoExclusive(false);
        optFinger(i).setChecked(false);
        optFinger(i).setAutoExclusive(true);
    }
}

void frmRegFingerPrint::op_DevConnected()
{
    lblEvents->setText(u"Device connected"_s);
}

void frmRegFingerPrint::op_DevDisconnected()
{
    lblEvents->setText(u"Device disconnected"_s);
}

void frmRegFingerPrint::op_SampleReady(const QImage &picture)
{
    // After four good samples a further one shows in the last box.
    auto &box = picSample(std::min<int>(SampleCount, kSampleBoxes - 1));
    // A sample that does not count leaves SampleCount alone, so the next scan uses the same box;
    // without a picture the box is emptied, so that the earlier one does not pass for the new
    // scan.
    if (picture.isNull()) {
        box.clear();
    } else {
        box.setPixmap(QPixmap::fromImage(picture).scaled(
            box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    lblEvents->setText(u"Sample ready"_s);
}

void frmRegFingerPrint::op_SampleQuality(int quality)
{
    // The number is checked before it is cast to ScanQuality; outside the range the label keeps
    // its last text.
    if (quality >= 0 && quality <= 7) {
        lblQuality->setText(devices::qualityText(devices::ScanQuality(quality)));
    }
    // Only quality 0 counts as a sample and moves the dot on. With SampleCount at 1 it becomes 2,
    // dot 1 goes and dot 2 appears; the fourth sample hides dot 3 and shows no other. Further
    // samples change neither count nor dots.
    if (quality == 0 && SampleCount < kSampleBoxes) {
        ++SampleCount;
        dot(SampleCount - 1).hide();
        if (SampleCount < kSampleBoxes) {
            dot(SampleCount).show();
        }
    }
    lblEvents->setText(u"Sample quality"_s);
}

void frmRegFingerPrint::op_Done(const QByteArray &print)
{
    lblEvents->setText(u"Done"_s);
    // Made up for display when the print arrives; it is not among the values cmdSave_Click()
    // stores.
    lblTemplateID->setText(QUuid::createUuid().toString(QUuid::WithoutBraces));
    RegTemplate = print;
    // Kept beside the print because both are saved together, and the verification dialog passes
    // its reader's driver when it looks prints up. Without a reader the name is empty.
    m_templateDriver = op ? op->driver() : QString();
}

void frmRegFingerPrint::op_Error(const QString & /*message*/)
{
    // The reader's own message is not shown. An enrolment that fails before op_Done() leaves
    // RegTemplate as cmdNew_Click() cleared it, so Save stores nothing.
    lblEvents->setText(u"Registration failed"_s);
}

// ---- save

void frmRegFingerPrint::cmdSave_Click()
{
    // Code and finger are checked before administratorApproves(), so nobody is asked to approve an
    // entry that lacks them.
    if (txtRadioID->text().isEmpty()) {
        forms::MsgBox(u"Empnum is empty."_s, forms::vbCritical);
        return;
    }
    if (txtFinger->text().isEmpty()) {
        forms::MsgBox(u"Please select finger to register."_s, forms::vbCritical);
        return;
    }
    if (!ModFunc::administratorApproves()) {
        return;
    }
    if (RegTemplate.isEmpty()) {
        return;
    }
    try {
        FingerPrints::saveEnrolment(
            appDb(),
            {txtRadioID->text(), txtFinger->text(), RegTemplate, m_templateDriver},
            ModFunc::ActingEmployeeCode(),
            gSectionForm);
    } catch (const std::exception &) {
        forms::MsgBox(u"Problem encountered while saving data. Please contact IT department for"
                      u" details."_s,
                      forms::vbCritical);
        // The print and the entries are kept, so Save can be tried again without a new scan.
        return;
    }
    // Cleared once stored, so the same print cannot be saved a second time under another finger.
    RegTemplate.clear();
    m_templateDriver.clear();
    forms::MsgBox(u"Finger Print successfully saved!"_s, forms::vbOKOnly);
    // Starts the next capture at once and for the same employee, as New leaves the code and name
    // boxes alone. The marks are then read afresh, which turns the finger just saved red.
    cmdNew_Click();
    resetFingerColours();
    LoadRegisteredFingers();
}
