// frmRequestNumEntry: the verified-result cancellation.
#include "requests/status/frmRequestNumEntry.h"

#include "data/PatientLookups.h"
#include "data/clsFunction.h"
#include "lookups/clsPatientInfo.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "requests/status/ResultCancellation.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDepartmentButtons = 11;
const QString kRequestNumEntryTitle = forms::systemTitle();

forms::TextBox *detailBox(QWidget *parent, const QString &name)
{
    auto *box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setLocked(true);
    return box;
}

void paint(forms::TextBox *box, const QColor &color)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, color);
    box->setPalette(p);
}

} // namespace

frmRequestNumEntry::frmRequestNumEntry(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmRequestNumEntry"_s);
    setCaption(u"Verified Result Cancellation"_s);
    buildLayout();
    on(optDepartment, &forms::OptionButton::Click, &frmRequestNumEntry::optDepartment_Click);
    on(cmdRetrieve, &QPushButton::clicked, &frmRequestNumEntry::cmdRetrieve_Click);
    on(cmdDelete, &QPushButton::clicked, &frmRequestNumEntry::cmdDelete_Click);
    on(cmdCancel, &QPushButton::clicked, &frmRequestNumEntry::cmdCancel_Click);
    on(txtRequestNum, &forms::TextBox::Change, &frmRequestNumEntry::txtNumber_Change);
    on(txtHospNum, &forms::TextBox::Change, &frmRequestNumEntry::txtNumber_Change);
    on(txtRequestNum, &forms::TextBox::GotFocus, &frmRequestNumEntry::txtRequestNum_GotFocus);
    on(txtRequestNum, &forms::TextBox::LostFocus, &frmRequestNumEntry::txtRequestNum_LostFocus);
    on(txtHospNum, &forms::TextBox::GotFocus, &frmRequestNumEntry::txtHospNum_GotFocus);
    on(txtHospNum, &forms::TextBox::LostFocus, &frmRequestNumEntry::txtHospNum_LostFocus);
}

// Layout

void frmRequestNumEntry::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(forms::sectionButtonRow(optDepartment, this, kDepartmentButtons));
    layout->addWidget(buildNumbers());
    layout->addWidget(buildDetails());
    auto *buttons = new QHBoxLayout;
    cmdRetrieve = new QPushButton(u"&Retrieve"_s, this);
    cmdRetrieve->setObjectName(u"cmdRetrieve"_s);
    cmdDelete = new QPushButton(u"&Cancel Result"_s, this);
    cmdDelete->setObjectName(u"cmdDelete"_s);
    cmdCancel = new QPushButton(u"Close"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    buttons->addStretch();
    for (QPushButton *button : {cmdRetrieve, cmdDelete, cmdCancel}) {
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(forms::twipsToPixels(6600, this), forms::twipsToPixels(6000, this));
}

QWidget *frmRequestNumEntry::buildNumbers()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    txtRequestNum = new forms::TextBox(box);
    txtRequestNum->setObjectName(u"txtRequestNum"_s);
    txtHospNum = new forms::TextBox(box);
    txtHospNum->setObjectName(u"txtHospNum"_s);
    // clang-format off
    grid->addWidget(new QLabel(u"Accession Number:"_s, box), 0, 0);
    grid->addWidget(txtRequestNum,                             0, 1);
    grid->addWidget(new QLabel(u"and / or"_s, box),         1, 1);
    grid->addWidget(new QLabel(u"Hospital Number:"_s, box),  2, 0);
    grid->addWidget(txtHospNum,                                2, 1);
    // clang-format on
    return box;
}

QWidget *frmRequestNumEntry::buildDetails()
{
    auto *frame = new QGroupBox(u"Patient Request Details"_s, this);
    auto *grid = new QGridLayout(frame);
    txtPatientName = detailBox(frame, u"txtPatientName"_s);
    txtAgeSex = detailBox(frame, u"txtAgeSex"_s);
    txtDateVerified = detailBox(frame, u"txtDateVerified"_s);
    txtRadiologist = detailBox(frame, u"txtRadiologist"_s);
    txtExam = detailBox(frame, u"txtExam"_s);
    txtCancelReason = new forms::TextBox(frame);
    txtCancelReason->setObjectName(u"txtCancelReason"_s);
    const std::pair<const char16_t *, forms::TextBox *> rows[] = {
        {u"Patient Name :", txtPatientName},
        {u"Age/Sex :", txtAgeSex},
        {u"Verified Date :", txtDateVerified},
        {u"Verifier:", txtRadiologist},
        {u"Exam Name:", txtExam},
        {u"Cancel Reason:", txtCancelReason},
    };
    int r = 0;
    for (const auto &[label, box] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf16(label), frame), r, 0);
        grid->addWidget(box, r, 1);
        ++r;
    }
    return frame;
}

// Opening and the department buttons

void frmRequestNumEntry::Form_Load()
{
    if (SupervisorCode.trimmed().isEmpty()) {
        unload();
        throw std::logic_error("The result cancellation opens only after a supervisor's sign-in.");
    }
    if (gUnifiedSections) {
        QList<QAbstractButton *> buttons;
        for (int i = 1; i <= kDepartmentButtons; ++i) {
            buttons.append(&optDepartment(i));
        }
        ModFunc::FillDepartmentButtons(buttons);
    }
    cmdDelete->setEnabled(false);
}

// The button's section becomes the program's current section, with its set-up.
// A result retrieved under the previous section is no longer the one to cancel.
void frmRequestNumEntry::optDepartment_Click(int Index)
{
    StoredProcs::ChooseDepartment(optDepartment(Index).property("Tag").toString());
    forgetRetrieved();
}

// Typing another number drops the retrieved result: Cancel Result must act on
// the result the details show.
void frmRequestNumEntry::txtNumber_Change()
{
    if (m_retrieved) {
        forgetRetrieved();
    }
}

void frmRequestNumEntry::forgetRetrieved()
{
    m_retrieved.reset();
    cmdDelete->setEnabled(false);
    ClearResultDetails();
}

void frmRequestNumEntry::ClearResultDetails()
{
    for (forms::TextBox *box :
         {txtPatientName, txtAgeSex, txtDateVerified, txtExam, txtRadiologist}) {
        box->setText(QString());
    }
}

// Focus colours of the two number boxes

void frmRequestNumEntry::txtRequestNum_GotFocus()
{
    paint(txtRequestNum, QColor(255, 255, 192));
}

void frmRequestNumEntry::txtRequestNum_LostFocus()
{
    paint(txtRequestNum, Qt::white);
}

void frmRequestNumEntry::txtHospNum_GotFocus()
{
    paint(txtHospNum, QColor(255, 255, 192));
}

void frmRequestNumEntry::txtHospNum_LostFocus()
{
    paint(txtHospNum, Qt::white);
}

// Retrieve

void frmRequestNumEntry::cmdRetrieve_Click()
{
    forgetRetrieved();
    const QString accession = txtRequestNum->text();
    const QString hospNum = txtHospNum->text();
    if (accession.isEmpty() || hospNum.isEmpty()) {
        forms::MsgBox(u"Please provide Patient request's ACCESSION and HOSPITAL number."_s,
                      forms::vbInformation,
                      kRequestNumEntryTitle);
        (accession.isEmpty() ? txtRequestNum : txtHospNum)->setFocus();
        return;
    }
    const auto found = ResultCancellation::InquiryResult(appDb(), gGtype, accession);
    if (!found) {
        forms::MsgBox(u"Result not found! ("_s + hospNum + u'-' + accession + u')',
                      forms::vbCritical,
                      kRequestNumEntryTitle);
        return;
    }
    // The hospital number only names the patient; a number of another patient
    // would show that patient beside this result and pass to the cancellation.
    if (!ResultCancellation::BelongsTo(*found, hospNum)) {
        forms::MsgBox(u"Hospital number "_s + hospNum + u" is not the patient of request "_s
                          + accession + u'.',
                      forms::vbCritical,
                      kRequestNumEntryTitle);
        txtHospNum->setFocus();
        return;
    }
    QString doctor;
    StoredProcs::LoadCurrentDoctor(appDb(), doctor);
    txtExam->setText(found->examination);
    txtRadiologist->setText(found->radiologist);
    txtDateVerified->setText(found->resultDate.toString(u"MM/dd/yyyy HH:mm:ss"_s));
    clsPatientInfo patient;
    if (patient.Search(hospNum.trimmed(), QString(), QString(), QString())) {
        txtPatientName->setText(patient.FirstName() + u' ' + patient.LastName());
        txtAgeSex->setText(patient.Sex() + u'/' + patient.Age());
    }
    m_retrieved = Retrieved{accession, hospNum.trimmed(), gRevenueID};
    cmdDelete->setEnabled(true);
}

// Cancel Result

void frmRequestNumEntry::cmdDelete_Click()
{
    const int answer = forms::MsgBox(u"Proceed on Result Cancellation?"_s,
                                     forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                                     kRequestNumEntryTitle);
    if (gLoginID && !ModFunc::VerifyAdministrator()) {
        return;
    }
    const QString reason = txtCancelReason->text();
    if (reason.trimmed().isEmpty()) {
        forms::MsgBox(u"Reason for cancellation or result is empty"_s);
        return;
    }
    if (answer == forms::vbNo || !m_retrieved) {
        return;
    }
    ResultCancellation::DeleteWrongResult(appDb(),
                                          m_retrieved->accession,
                                          m_retrieved->revenueID,
                                          m_retrieved->hospNum,
                                          SupervisorCode,
                                          reason);
    gFunctions().Update_LogFile(gEmployeeCode,
                                u"Cancelled Result with administrator right,"_s
                                    + m_retrieved->accession + u'-' + txtPatientName->text()
                                    + u"; "_s + SupervisorCode);
    forms::MsgBox(u"Request already updated. You can now enter new result."_s,
                  forms::vbInformation,
                  u"Update Successful"_s);
    // The session stayed the signed-in user's throughout: closing is all.
    unload();
}

void frmRequestNumEntry::cmdCancel_Click()
{
    unload();
}
