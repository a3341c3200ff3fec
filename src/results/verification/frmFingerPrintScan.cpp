// frmFingerPrintScan: the verifier's fingerprint dialog.
#include "results/verification/frmFingerPrintScan.h"

#include "data/OpdPassword.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "results/verification/FingerprintStore.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Form_Load() puts this text back at each opening, because the shared dialog would otherwise still
// show the last message.
const QString kDesignEvents
    = u"Input your Employee Code then Scan your Finger Print to verify the result."_s;

} // namespace

frmFingerPrintScan::frmFingerPrintScan(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmFingerPrintScan"_s);
    setCaption(u"Biometric Verification"_s);
    buildLayout();
    // The box's signals are connected once, after buildLayout() has made the box. The reader's are
    // connected at each load, since Form_QueryUnload() drops them.
    on(txtUserID, &forms::TextBox::Change, &frmFingerPrintScan::txtUserID_Change);
    on(txtUserID, &forms::TextBox::KeyPress, &frmFingerPrintScan::txtUserID_KeyPress);
}

frmFingerPrintScan::~frmFingerPrintScan()
{
    // Stops a scan still pending when the dialog is destroyed without an unload; after an unload
    // curdev is null already.
    if (curdev) {
        curdev->cancel();
    }
}

frmFingerPrintScan &frmFingerPrintScan::shared()
{
    // A window of its own, released when the program's event loop ends.
    static QPointer<frmFingerPrintScan> dialog;
    // The QPointer turns null once the dialog is deleted, so this never hands out a dangling
    // reference.
    if (!dialog) {
        // The unique_ptr covers the dialog until the connection is made; after release() the
        // deleteLater at aboutToQuit is what frees it, as it has no parent.
        auto owned = std::make_unique<frmFingerPrintScan>();
        connect(qApp, &QCoreApplication::aboutToQuit, owned.get(), &QObject::deleteLater);
        dialog = owned.release();
    }
    return *dialog;
}

void frmFingerPrintScan::buildLayout()
{
    fraUser = new QGroupBox(u"Employee Code"_s, this);
    fraUser->setObjectName(u"fraUser"_s);
    txtUserID = new forms::TextBox(fraUser);
    txtUserID->setObjectName(u"txtUserID"_s);
    auto *userLayout = new QVBoxLayout(fraUser);
    userLayout->addWidget(txtUserID);

    picSample = new QLabel(this);
    picSample->setObjectName(u"picSample"_s);
    // The size is fixed because curdev_SampleAcquired() scales each picture to it.
    picSample->setFixedSize(160, 200);
    picSample->setFrameShape(QFrame::Box);
    picSample->setAlignment(Qt::AlignCenter);

    lblEvents = new QLabel(kDesignEvents, this);
    lblEvents->setObjectName(u"lblEvents"_s);
    lblEvents->setWordWrap(true);
    lblQualityCaption = new QLabel(u"Quality :"_s, this);
    lblQuality = new QLabel(this);
    lblQuality->setObjectName(u"lblQuality"_s);
    lblTemplateCaption = new QLabel(u"Template ID :"_s, this);
    lblTemplateID = new QLabel(this);
    lblTemplateID->setObjectName(u"lblTemplateID"_s);

    auto *grid = new QGridLayout(this);
    grid->addWidget(fraUser, 0, 0, 1, 2);
    grid->addWidget(picSample, 0, 2, 4, 1);
    grid->addWidget(lblEvents, 1, 0, 1, 2);
    grid->addWidget(lblQualityCaption, 2, 0);
    grid->addWidget(lblQuality, 2, 1);
    grid->addWidget(lblTemplateCaption, 3, 0);
    grid->addWidget(lblTemplateID, 3, 1);
    resize(460, 240);
}

// ---- opening and closing

void frmFingerPrintScan::Form_Load()
{
    setCaption(u"Biometric Verification"_s);
    lblQuality->clear();
    lblTemplateID->clear();
    lblEvents->setText(kDesignEvents);
    picSample->clear();
    // Reset at every opening, unlike Verifier, so a caller has to look at OkFingerPrint before it
    // uses Verifier.
    OkFingerPrint = false;
    // OpenFP() has to come first: SubscribeFP() connects to the reader it finds and arms it at
    // once.
    OpenFP();
    SubscribeFP();
    txtUserID->setFocus();
}

void frmFingerPrintScan::Form_Activate()
{
    txtUserID->setFocus();
    // Each activation proposes the signed-in employee. Where that changes the text,
    // txtUserID_Change() arms the reader anew with this employee's prints.
    txtUserID->setText(Session::currentEmployeeCode());
}

void frmFingerPrintScan::Form_QueryUnload(int & /*Cancel*/, int /*UnloadMode*/)
{
    if (curdev) {
        // Disconnected before the cancel, so nothing the cancel sets off reaches a closing dialog.
        // Left connected, the handlers would also add up with each opening and answer one scan
        // several times.
        disconnect(curdev, nullptr, this, nullptr);
        curdev->cancel();
    }
    curdev = nullptr;
}

// ---- the reader

void frmFingerPrintScan::OpenFP()
{
    // Stays null when no device is listed or the query throws; SubscribeFP(), armReader() and the
    // code box all test for that.
    curdev = nullptr;
    try {
        auto &reader = devices::fingerprintReader();
        if (!reader.devices().isEmpty()) {
            curdev = &reader;
        }
    } catch (const std::exception &e) {
        lblEvents->setText(QString::fromUtf8(e.what()));
    }
}

void frmFingerPrintScan::SubscribeFP()
{
    if (!curdev) {
        lblEvents->setText(u"Device disconnected. Check connection."_s);
        return;
    }
    using devices::FingerprintReader;
    on(curdev.data(), &FingerprintReader::identified, &frmFingerPrintScan::curdev_SampleAcquired);
    on(curdev.data(), &FingerprintReader::scanRetry, &frmFingerPrintScan::curdev_ScanRetry);
    on(curdev.data(), &FingerprintReader::failed, &frmFingerPrintScan::curdev_Failed);
    on(curdev.data(),
       &FingerprintReader::deviceDisconnected,
       &frmFingerPrintScan::curdev_Disconnected);
    // Armed last, when every answer of the reader has its handler.
    armReader();
}

void frmFingerPrintScan::armReader()
{
    if (!curdev) {
        return;
    }
    // The finger comes later, so the code and the outcome of its look-up are kept here. The
    // handlers judge the scan by these members and not by the box.
    m_armedCode = txtUserID->text().trimmed();
    m_armedPrints = 0;
    m_galleryCut = false;
    m_lookupFailed = false;
    QList<QByteArray> gallery;
    if (!m_armedCode.isEmpty()) {
        try {
            const auto prints = FingerPrints::printsOf(appDb(), m_armedCode, curdev->driver());
            // Counts the prints found, not those the gallery takes. With three prints of which the
            // second cannot be loaded, this is 3, the gallery holds one and m_galleryCut is set,
            // so the code does not pass for one without prints.
            m_armedPrints = int(prints.size());
            // Prints are tried in order; one the reader cannot load ends the trying.
            for (const auto &p : prints) {
                if (!curdev->canLoad(p.print)) {
                    m_galleryCut = true;
                    break;
                }
                gallery.append(p.print);
            }
        } catch (const std::exception &) {
            m_lookupFailed = true;
        }
    }
    // Armed even with an empty gallery, be it for want of a code, for want of prints or after a
    // failed look-up; the message for each case is chosen when a finger is scanned.
    curdev->identify(gallery);
}

void frmFingerPrintScan::curdev_SampleAcquired(int matchIndex, const QImage &picture)
{
    if (m_armedCode.isEmpty()) {
        lblEvents->setText(u"Please input first the Doctor Code then scan fingerprint."_s);
        armReader();
        return;
    }
    if (!picture.isNull()) {
        picSample->setPixmap(QPixmap::fromImage(picture).scaled(
            picSample->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    VerifyFingerPrint(matchIndex);
    if (OkFingerPrint) {
        // Another code in the box would have armed the reader again, so the text is still the code
        // whose prints matched, apart from blanks around it. It is set before unload() because the
        // caller reads it once the dialog has closed.
        Verifier = txtUserID->text();
        unload();
        return;
    }
    armReader();
}

void frmFingerPrintScan::VerifyFingerPrint(int matchIndex)
{
    // What went wrong while arming is judged before the match, as matchIndex says something about
    // the finger only when there were prints to compare. Index 0 is a match with the first print;
    // a negative index is none.
    OkFingerPrint = false;
    if (m_lookupFailed) {
        lblEvents->setText(u"No registered fingerprint found"_s);
    } else if (m_armedPrints == 0) {
        lblEvents->setText(u"No registered fingerprint found!"_s);
    } else if (matchIndex >= 0) {
        OkFingerPrint = true;
        lblEvents->setText(u"Fingerprint Accepted."_s);
    } else if (!m_galleryCut) {
        lblEvents->setText(u"Cannot continue to process your request. FINGERPRINT NOT ACCEPTED."_s);
    }
    // A print the reader could not load stops the trying without a word, after
    // the prints before it refused the finger.
}

void frmFingerPrintScan::curdev_ScanRetry(devices::ScanQuality /*quality*/)
{
    lblEvents->setText(u"Raw Sample Convert failed"_s);
    // Reads the prints again instead of reusing the gallery, so one enrolled in the meantime
    // counts at the next scan.
    armReader();
}

void frmFingerPrintScan::curdev_Failed(const QString &message)
{
    // The reader stays idle: a new code, Esc or the close box go on from here.
    lblEvents->setText(message);
}

void frmFingerPrintScan::curdev_Disconnected()
{
    // curdev stays set, so a changed code still goes on to armReader().
    lblEvents->setText(u"Device disconnected. Check connection."_s);
}

// ---- the code box

void frmFingerPrintScan::txtUserID_Change()
{
    // Comparing trimmed codes spares a new look-up when only blanks change: from "12" to "12 " the
    // reader stays as it is, from "12" to "123" it is armed anew.
    if (curdev && txtUserID->text().trimmed() != m_armedCode) {
        armReader();
    }
}

void frmFingerPrintScan::txtUserID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyEscape) {
        // Zero marks the key as used up, so the box does not act on it as well.
        KeyAscii = 0;
        unload();
        return;
    }
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    KeyAscii = 0;
    // The OPD password closes the dialog without identifying anybody; it grants
    // nothing and takes no right away from the signed-in user.
    switch (OpdPassword::check(appDb(), txtUserID->text())) {
    case OpdPassword::Check::NoHospitalRow:
        // The dialog stays open and no message is shown.
        return;
    case OpdPassword::Check::Matches:
        // OkFingerPrint is still false here, so the caller finds nobody identified.
        unload();
        return;
    case OpdPassword::Check::NotSet:
    case OpdPassword::Check::DoesNotMatch:
        // Return submits the text as a password, even when it is an employee code. A code needs no
        // Return, since txtUserID_Change() takes it up as it is typed.
        forms::MsgBox(u"Invalid Password."_s, forms::vbOKOnly);
        return;
    }
}
