#include "requests/chargeentry/FileNumberFrame.h"

#include "data/PatientLookups.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace chargeentry {

namespace {

QString holderText(const HeldFileNumber &held)
{
    return u"The File Num. "_s + held.fileNum + u" is assigned to "_s + held.lastName + u", "_s
           + held.firstName + u" "_s + held.middleName + u". "_s;
}

QPushButton *frameButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Data

FileNumberTaken::FileNumberTaken(HeldFileNumber held)
    : std::runtime_error(holderText(held).trimmed().toStdString())
    , m_held(std::move(held))
{}

QString fileNumberFromCounter(db::Connection &c,
                              FileNumberRule rule,
                              const QString &idNum,
                              const QString &sectionPrefix,
                              qint64 value)
{
    QString number = sectionPrefix + QString::number(value);
    switch (rule) {
    case FileNumberRule::OutPatient:
        if (StoredProcs::IsHMOByClass(c, idNum)) {
            number = gHMOFileNum + number;
        }
        break;
    case FileNumberRule::InPatient:
        if (StoredProcs::IsHMOByClass(c, idNum)) {
            number = gHMOFileNum + number;
        }
        if (gSiteCode == u"DOVRAN" && StoredProcs::IsCorvalePatient(idNum.trimmed())) {
            number = gCorvaleFileNum + number;
        }
        break;
    case FileNumberRule::Cash:
        number = gCashFileNum + number;
        break;
    case FileNumberRule::LateCharge:
        if (StoredProcs::IsHMOByClass(c, idNum)) {
            number = gHMOFileNum + number;
        }
        if (StoredProcs::IsCorvalePatient(idNum.trimmed())) {
            number = gCorvaleFileNum + number;
        }
        break;
    }
    return number;
}

std::optional<QString> proposeFileNumber(db::Connection &c,
                                         const QString &revenueID,
                                         FileNumberRule rule,
                                         const QString &idNum)
{
    const db::Rows rows = c.call(u"Radiology..Sp_RadioFileNoSetup"_s, {revenueID});
    if (rows.empty()) {
        return std::nullopt;
    }
    const db::Row &row = rows.front();
    // The counter holds the last number given; an empty one counts as 0.
    bool ok = false;
    const QString last = row[u"FileNumber"_s].toText().trimmed();
    const qint64 given = last.isEmpty() ? 0 : last.toLongLong(&ok);
    if (!last.isEmpty() && !ok) {
        throw std::runtime_error(
            QString(u"The file-number counter of section "_s + revenueID + u" is not a number."_s)
                .toStdString());
    }
    return fileNumberFromCounter(c, rule, idNum, row[u"FileNoPrefix"_s].toText(), given + 1);
}

NewFileNumber confirmNewFileNumber(const QString &shown, const std::function<bool()> &propose)
{
    if (!shown.isEmpty() && shown != u" ") {
        return NewFileNumber::Kept;
    }
    if (forms::MsgBox(u"Do you want to generate a new File Number?"_s,
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      u"Confirmation"_s)
        != forms::vbYes) {
        forms::MsgBox(u"User cancelled the transaction!"_s, forms::vbOKOnly, QString());
        return NewFileNumber::Cancelled;
    }
    if (!propose()) {
        forms::MsgBox(u"No file number can be generated: the section has no file-number set-up. "
                      u"Please contact IT Department."_s,
                      forms::vbExclamation,
                      QString());
        return NewFileNumber::NoSetUp;
    }
    return NewFileNumber::Proposed;
}

std::optional<HeldFileNumber> fileNumberHeldByOther(db::Connection &c,
                                                    const QString &revenueID,
                                                    const QString &number,
                                                    const QString &hospNum)
{
    const auto row = c.first(u"SELECT FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum"
                             u" FROM radiology.tbRadioFileNumbers"
                             u" WHERE RevenueID = ? AND FileNum = ? AND HospNum <> ?"
                             u" ORDER BY ControlNum LIMIT 1"_s,
                             {revenueID, number.trimmed(), hospNum.trimmed()});
    if (!row) {
        return std::nullopt;
    }
    const auto text = [&](const QString &field) { return (*row)[field].toText(); };
    return HeldFileNumber{text(u"FileNum"_s),
                          text(u"HospNum"_s),
                          text(u"LastName"_s),
                          text(u"FirstName"_s),
                          text(u"MiddleName"_s),
                          qint64((*row)[u"ControlNum"_s].toDouble())};
}

QString storeFileNumber(db::Connection &c, const FileNumberSave &save)
{
    // The set-up row holds the counter: locking it makes the check and the
    // write below one step for every workstation of the section (on the
    // embedded database the transaction's write lock already does).
    const QString lock = c.engine() == db::Engine::Postgres ? u" FOR UPDATE"_s : QString();
    const auto counter = c.first(u"SELECT FileNumber, FileNoPrefix FROM radiology.tbRadioSetup"
                                 u" WHERE Department = ?"_s
                                     + lock,
                                 {save.revenueID});
    QString number = save.number.trimmed();
    if (save.generated) {
        const QString prefix = counter ? (*counter)[u"FileNoPrefix"_s].toText() : QString();
        do {
            const qint64 advanced = database::advanceFileNumber(c, save.revenueID);
            number = fileNumberFromCounter(c, save.rule, save.owner.idNum, prefix, advanced);
        } while (fileNumberHeldByOther(c, save.revenueID, number, save.owner.hospNum));
    } else {
        if (save.advanceAlways && counter) {
            database::advanceFileNumber(c, save.revenueID);
        }
        if (auto held = fileNumberHeldByOther(c, save.revenueID, number, save.owner.hospNum)) {
            throw FileNumberTaken(std::move(*held));
        }
    }
    c.call(u"RADIOLOGY..spRadio_FileNumUpdate"_s,
           {save.revenueID,
            number,
            save.owner.hospNum.trimmed(),
            save.owner.lastName,
            save.owner.firstName,
            save.owner.middleName});
    return number;
}

// The frame

FileNumberFrame::FileNumberFrame(QWidget *parent)
    : QGroupBox(u"File Number"_s, parent)
{
    setObjectName(u"Frame9"_s);
    auto *layout = new QHBoxLayout(this);
    txtFileNumber = new forms::TextBox(this);
    txtFileNumber->setObjectName(u"txtFileNumber"_s);
    cmdFileNum = frameButton(this, u"cmdFileNum"_s, u"..."_s);
    cmdFileNum->setMaximumWidth(30);
    CmdNewFileNo = frameButton(this, u"CmdNewFileNo"_s, u"*New"_s);
    cmdSaveFileNum = frameButton(this, u"cmdSaveFileNum"_s, u"Save"_s);
    layout->addWidget(txtFileNumber);
    layout->addWidget(cmdFileNum);
    layout->addWidget(CmdNewFileNo);
    layout->addWidget(cmdSaveFileNum);
}

void FileNumberFrame::wire(forms::Form &window)
{
    window.on(cmdFileNum, &QPushButton::clicked, [this] { cmdFileNum_Click(); });
    window.on(CmdNewFileNo, &QPushButton::clicked, [this] { CmdNewFileNo_Click(); });
    window.on(cmdSaveFileNum, &QPushButton::clicked, [this] { cmdSaveFileNum_Click(); });
    window.on(txtFileNumber, &forms::TextBox::Validate, [this] { txtFileNumber_Validate(); });
}

void FileNumberFrame::setOwnerBoxes(const forms::TextBox *hospNo,
                                    const forms::TextBox *idNo,
                                    const forms::TextBox *lastName,
                                    const forms::TextBox *firstName,
                                    const forms::TextBox *middleName)
{
    owner = [=] {
        return FileNumberOwner{
            hospNo->text(), idNo->text(), lastName->text(), firstName->text(), middleName->text()};
    };
}

FileNumberOwner FileNumberFrame::currentOwner() const
{
    return owner ? owner() : FileNumberOwner{};
}

QString FileNumberFrame::generatedNumber() const
{
    return !m_generated.isEmpty() && txtFileNumber->text() == m_generated ? m_generated : QString();
}

QString FileNumberFrame::ownSection() const
{
    return section.isEmpty() ? gRevenueID : section;
}

void FileNumberFrame::cmdFileNum_Click()
{
    gDirodovSearch->RevenueID = ownSection();
    if (gDirodovSearch->PatientListing(currentOwner().lastName, 206, true)) {
        txtFileNumber->setText(gDirodovSearch->FileNum.FileNum);
        txtFileNumber->setFocus();
    }
    gDirodovSearch->RevenueID = gRevenueID;
}

bool FileNumberFrame::proposeNumber()
{
    m_generated
        = proposeFileNumber(appDb(), ownSection(), rule, currentOwner().idNum).value_or(QString());
    txtFileNumber->setText(m_generated);
    return !m_generated.isEmpty();
}

void FileNumberFrame::CmdNewFileNo_Click()
{
    proposeNumber();
    ConfirmNewFileNumber();
}

void FileNumberFrame::ConfirmNewFileNumber()
{
    const NewFileNumber outcome = confirmNewFileNumber(txtFileNumber->text(), [this] { return proposeNumber(); });
    CmdNewFileNo->setEnabled(outcome != NewFileNumber::Proposed);
    cmdSaveFileNum->setEnabled(true);
    if (outcome == NewFileNumber::Proposed) {
        txtFileNumber->setVisible(true);
        txtFileNumber->setFocus();
    }
}

void FileNumberFrame::cmdSaveFileNum_Click()
{
    if (txtFileNumber->text().isEmpty()) {
        forms::MsgBox(u"No file number found!"_s, forms::vbOKOnly, QString());
        return;
    }
    FileNumberOwner who = currentOwner();
    who.lastName = who.lastName.trimmed();
    who.firstName = who.firstName.trimmed();
    who.middleName = who.middleName.trimmed();
    const FileNumberSave save{
        ownSection(), rule, who, txtFileNumber->text(), !generatedNumber().isEmpty(), true};
    QString stored;
    try {
        db::Transaction tx(appDb());
        stored = storeFileNumber(appDb(), save);
        tx.commit();
    } catch (const FileNumberTaken &taken) {
        askAboutHeldNumber(taken.held());
        return;
    }
    showSaved(stored);
    forms::MsgBox(u"File Number Saved!"_s, forms::vbOKOnly, QString());
}

void FileNumberFrame::askAboutHeldNumber(const HeldFileNumber &held)
{
    m_generated.clear();
    if (forms::MsgBox(holderText(held) + u"Do you want to use a computer generated number?"_s,
                      forms::vbYesNo | forms::vbQuestion,
                      QString())
        == forms::vbYes) {
        txtFileNumber->setText(QString::number(held.controlNum + 1).rightJustified(10, u'0'));
    } else {
        txtFileNumber->setText(QString());
    }
}

void FileNumberFrame::txtFileNumber_Validate()
{
    const QString typed = txtFileNumber->text();
    if (typed.isEmpty() || !gDirodovSearch->FileNumFound(typed)) {
        return;
    }
    const auto &found = gDirodovSearch->FileNum;
    if (found.HospNum == currentOwner().hospNum.trimmed()) {
        return;
    }
    askAboutHeldNumber({found.FileNum,
                        found.HospNum,
                        found.LastName,
                        found.FirstName,
                        found.MiddleName,
                        qint64(found.ControlNum)});
}

void FileNumberFrame::checkBeforeSave()
{
    // A number "*New" proposed is made again from the counter in the save.
    if (generatedNumber().isEmpty()) {
        txtFileNumber_Validate();
    }
}

std::optional<QString> FileNumberFrame::saveWithRequest(db::Connection &c,
                                                        const QString &revenueID,
                                                        const FileNumberOwner &who)
{
    if (txtFileNumber->text().isEmpty()) {
        return std::nullopt;
    }
    return storeFileNumber(
        c, {revenueID, rule, who, txtFileNumber->text(), !generatedNumber().isEmpty(), false});
}

void FileNumberFrame::showSaved(const QString &number)
{
    txtFileNumber->setText(number);
    m_generated.clear();
}

} // namespace chargeentry
