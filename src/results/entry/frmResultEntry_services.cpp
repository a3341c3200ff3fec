// frmResultEntry: the services of the window's header and button bar: the
// patient's images in the PACS viewer and the patient's file number of the
// section.
#include "data/clsFunction.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/store/Settings.h"
#include "requests/chargeentry/FileNumberFrame.h"
#include "results/aids/PacsViewing.h"
#include "results/entry/frmResultEntry.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Buttons line up in the order of the calls, because each is appended to the frame's layout. The
// frame must already have a layout, as the pointer is used unchecked, and as the button's parent
// it deletes the button.
QPushButton *frameButton(QFrame *frame, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, frame);
    b->setObjectName(name);
    frame->layout()->addWidget(b);
    return b;
}

} // namespace

void frmResultEntry::buildServices()
{
    cmdFileNum = frameButton(fraFilenum, u"cmdFileNum"_s, u"..."_s);
    cmdFileNum->setMaximumWidth(30);
    CmdNewFileNo = frameButton(fraFilenum, u"CmdNewFileNo"_s, u"*New"_s);
    // The button waits disabled until Generate_NewFileNo finds a reason to offer another attempt.
    CmdNewFileNo->setEnabled(false);
    cmdOk = frameButton(fraFilenum, u"cmdOk"_s, u"Save"_s);
    on(cmdViewImages, &QPushButton::clicked, &frmResultEntry::cmdViewImages_Click);
    on(cmdFileNum, &QPushButton::clicked, &frmResultEntry::cmdFileNum_Click);
    on(CmdNewFileNo, &QPushButton::clicked, &frmResultEntry::CmdNewFileNo_Click);
    on(cmdOk, &QPushButton::clicked, &frmResultEntry::cmdOk_Click);
    buildPacsLogIn();
}

// The log-in panel of the image archive: nothing shows it.
void frmResultEntry::buildPacsLogIn()
{
    // The panel needs its layout before this runs. Labels and boxes share that layout, so the
    // calls below must stay in reading order, each label ahead of its box.
    auto *panel = picPACSLogIn;
    const auto label = [panel](const QString &name, const QString &caption) {
        auto *l = new QLabel(caption, panel);
        l->setObjectName(name);
        panel->layout()->addWidget(l);
        return l;
    };
    const auto box = [panel](const QString &name) {
        auto *b = new forms::TextBox(panel);
        b->setObjectName(name);
        panel->layout()->addWidget(b);
        return b;
    };
    label(u"Label36"_s, u"PACS LogIn"_s);
    label(u"Label35"_s, u"USERNAME"_s);
    txtUserNamePACS = box(u"txtUserNamePACS"_s);
    label(u"Label37"_s, u"PASSWORD"_s);
    txtPasswordPACS = box(u"txtPasswordPACS"_s);
    // The echo mode masks only what is drawn; Text() still returns the typed characters, which
    // cmdOkPACS_Click compares.
    txtPasswordPACS->setEchoMode(QLineEdit::Password);
    cmdOkPACS = new QPushButton(u"Ok"_s, panel);
    cmdOkPACS->setObjectName(u"cmdOkPACS"_s);
    panel->layout()->addWidget(cmdOkPACS);
    cmdCancelPACS = new QPushButton(u"Cancel"_s, panel);
    cmdCancelPACS->setObjectName(u"cmdCancelPACS"_s);
    panel->layout()->addWidget(cmdCancelPACS);
    on(cmdOkPACS, &QPushButton::clicked, &frmResultEntry::cmdOkPACS_Click);
    on(txtUserNamePACS, &forms::TextBox::KeyPress, &frmResultEntry::txtUserNamePACS_KeyPress);
}

void frmResultEntry::txtUserNamePACS_KeyPress(int &KeyAscii)
{
    // With an empty name the focus stays here. KeyAscii is left as it is, so the key is not
    // swallowed.
    if (KeyAscii == forms::vbKeyReturn && !txtUserNamePACS->Text().isEmpty()) {
        txtPasswordPACS->setFocus();
    }
}

// Both boxes must hold the archive's account word exactly; the word lives in
// the settings, never in the program, and an empty one lets nobody in. The
// archive's address is then read; nothing further is done with it.
void frmResultEntry::cmdOkPACS_Click()
{
    const QString account = ResultAids::pacsAccount();
    // The empty test has to stand on its own, since two empty boxes would equal an empty account
    // word.
    if (account.isEmpty() || txtPasswordPACS->Text() != account
        || txtUserNamePACS->Text() != account) {
        return;
    }
    PacsAddress = store::GetSetting(u"TORVIKRADIOLOGY"_s, u"FRMSETUP"_s, u"PACSURL"_s, u"-"_s);
}

void frmResultEntry::HidePACSLogIn()
{
    picPACSLogIn->setVisible(false);
}

// Images

ResultAids::PacsExam frmResultEntry::pacsExam() const
{
    // The values fill PacsExam by position, and neighbouring strings could be swapped without a
    // compile error. The request comes from txtTransNum here, while the TORVIK branch and the log
    // line read txtTransNo.
    return {txtTransNum->Text(),
            m_revenueID,
            txtHospitalNo->Text(),
            txtBirth->Text(),
            txtPatientName->Text(),
            txtRadio->Text()};
}

void frmResultEntry::cmdViewImages_Click()
{
    const QString provider = Setup.pacsProvider;
    // One catch serves both providers, so a failed connection, study look-up or viewer start ends
    // in the same message, with the actual error in its parentheses.
    try {
        if (provider == u"URL"_s) {
            db::Connection &c = appDb();
            const auto exam = pacsExam();
            // studyUid is an argument and therefore runs before viewerAddress, on the same
            // connection. An empty address opens nothing and raises no error.
            const QString address = ResultAids::viewerAddress(c,
                                                              exam,
                                                              ResultAids::PacsRequest::Load,
                                                              ResultAids::pacsAccount(),
                                                              ResultAids::studyUid(c, exam));
            // An address that is not a web address is never handed on.
            if (!address.isEmpty() && !ResultAids::openWebAddress(address)) {
                // This is caught a few lines below, so the user reads it inside the provider's
                // message instead of the handler being left by an exception.
                throw std::runtime_error("The viewer's address is not a web address.");
            }
        } else if (provider == u"TORVIK"_s) {
            // The viewer learns who looks, never the user object or its connection.
            auto viewer = ResultAids::createPacsViewer();
            const QString employee = Session::currentEmployeeCode();
            // Identity and type are given before the viewer is shown, and the request comes last,
            // so the viewer knows its user by the time it is asked for images.
            viewer->setIdentity(employee, ResultAids::employeeName(appDb(), employee));
            viewer->setViewerType(u"Radiologist"_s);
            viewer->show();
            viewer->request(txtTransNo->Text());
        }
    } catch (...) {
        forms::MsgBox(u"["_s + provider + u"] Image Viewer is not installed ("_s
                          + forms::errorText(std::current_exception()) + u")"_s,
                      forms::vbOKOnly);
        // Leaving here keeps a failed opening out of the log written below.
        return;
    }
    // The log entry is made outside the try, so a failure to write it is not reported as a missing
    // viewer.
    runHandler([this] {
        gFunctions().Update_LogFile(gEmployeeCode,
                                    u"Opened PACS Viewer of Patient: "_s + txtHospitalNo->Text()
                                        + u" and Request: "_s + txtTransNo->Text() + u". "_s);
    });
}

// File numbers

chargeentry::FileNumberOwner frmResultEntry::fileNumberOwner() const
{
    // Filled by position with the raw box texts; cmdOk_Click trims the hospital number and names
    // on its own copy.
    return {
        txtHospNo->Text(), txtIDNum->Text(), txtSname->Text(), txtFname->Text(), txtMname->Text()};
}

void frmResultEntry::cmdFileNum_Click()
{
    // The search object is shared by the program, so this window's section is set before the
    // listing instead of relying on what an earlier user left.
    gDirodovSearch->RevenueID = m_revenueID;
    if (gDirodovSearch->PatientListing(txtSname->Text(), 206, true)) {
        // The picked number is read only after the listing returns true; otherwise the box keeps
        // its text. m_generatedFileNo is not touched, so a picked number that differs from the
        // proposal is saved as not generated.
        txtFileNo->setText(gDirodovSearch->FileNum.FileNum);
        txtFileNo->setFocus();
    }
}

void frmResultEntry::cmdOk_Click()
{
    if (txtFileNo->Text().isEmpty()) {
        forms::MsgBox(u"No file number found!"_s, forms::vbOKOnly, QString());
        return;
    }
    // Trimming works on this copy; the boxes on the window keep their text.
    chargeentry::FileNumberOwner who = fileNumberOwner();
    who.hospNum = who.hospNum.trimmed();
    who.lastName = who.lastName.trimmed();
    who.firstName = who.firstName.trimmed();
    who.middleName = who.middleName.trimmed();
    // A number counts as generated only while the box still holds the proposal exactly. With 1001
    // proposed and 1002 typed over it, this is false.
    const bool generated = !m_generatedFileNo.isEmpty() && txtFileNo->Text() == m_generatedFileNo;
    // The number and the counter's step are one write: the message follows the
    // commit, and a number another patient of the section holds is refused
    // with the box kept as typed.
    db::Connection &c = appDb();
    db::Transaction tx(c);
    const QString stored = chargeentry::storeFileNumber(c,
                                                        {m_revenueID,
                                                         chargeentry::FileNumberRule::LateCharge,
                                                         who,
                                                         txtFileNo->Text(),
                                                         generated,
                                                         true});
    tx.commit();
    // The proposal is forgotten only after the commit. A refused or failed save leaves by
    // exception before this line, so a retry with the same number still counts as generated; a
    // second save after success does not.
    m_generatedFileNo.clear();
    txtFileNo->setText(stored);
    forms::MsgBox(u"File Number Saved!"_s, forms::vbOKOnly, QString());
}

void frmResultEntry::CmdNewFileNo_Click()
{
    // The proposal comes first because Generate_NewFileNo confirms whatever the box holds, which
    // is empty when nothing could be proposed.
    proposeFileNumber();
    Generate_NewFileNo();
}

bool frmResultEntry::proposeFileNumber()
{
    // The member and the box are set together, since cmdOk_Click compares them. The section and
    // rule must match those passed to storeFileNumber. Without a proposal both become empty and
    // the result is false.
    m_generatedFileNo = chargeentry::proposeFileNumber(appDb(),
                                                       m_revenueID,
                                                       chargeentry::FileNumberRule::LateCharge,
                                                       txtIDNum->Text())
                            .value_or(QString());
    txtFileNo->setText(m_generatedFileNo);
    return !m_generatedFileNo.isEmpty();
}

void frmResultEntry::Generate_NewFileNo()
{
    // The callback allows a fresh proposal during the confirmation; proposeFileNumber then renews
    // the box and the remembered number together.
    const auto outcome = chargeentry::confirmNewFileNumber(txtFileNo->Text(),
                                                           [this] { return proposeFileNumber(); });
    // Another attempt is offered only after a cancel or a missing set-up; with any other outcome
    // the button is disabled.
    CmdNewFileNo->setEnabled(outcome == chargeentry::NewFileNumber::Cancelled
                             || outcome == chargeentry::NewFileNumber::NoSetUp);
    cmdOk->setEnabled(true);
    if (outcome == chargeentry::NewFileNumber::Proposed) {
        txtFileNo->show();
        txtFileNo->setFocus();
    }
}
