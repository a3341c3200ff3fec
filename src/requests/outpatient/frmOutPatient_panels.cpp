// frmOutPatient: the file-number frame, the e-mail panel and the sponsor-fund
// check with its button.

#include "requests/outpatient/frmOutPatient.h"

#include "data/PatientLookups.h"
#include "data/clsFunction.h"
#include "database/procedures/RequestNumbers.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "pricing/clsPDAF.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

// File numbers.

void frmOutPatient::cmdFileNum_Click()
{
    gDirodovSearch->RevenueID = gRevenueID;
    if (gDirodovSearch->PatientListing(txtSname->text(), 206, true)) {
        Frame9->txtFileNumber->setText(gDirodovSearch->FileNum.FileNum);
        Frame9->txtFileNumber->setFocus();
    }
    gDirodovSearch->RevenueID = gRevenueID;
}

// The number the section's counter gives after the value given last: the
// section's prefix and the value, behind the HMO prefix for HMO patients.
QString frmOutPatient::fileNumberFromCounter(const QString &prefix, qint64 value)
{
    QString number = prefix + QString::number(value);
    if (StoredProcs::IsHMOByClass(txtOPDNo->text())) {
        number = gHMOFileNum + number;
    }
    return number;
}

void frmOutPatient::CmdNewFileNo_Click()
{
    const db::Rows rows = appDb().call(u"Radiology..Sp_RadioFileNoSetup"_s, {gRevenueID});
    m_generatedFileNumber.clear();
    if (rows.empty()) {
        Frame9->txtFileNumber->setText(QString());
    } else {
        const db::Row &row = rows.front();
        // The counter holds the last number given; an empty one counts as 0.
        bool ok = false;
        const QString last = row[u"FileNumber"_s].toText().trimmed();
        const qint64 given = last.isEmpty() ? 0 : last.toLongLong(&ok);
        if (!last.isEmpty() && !ok) {
            throw std::runtime_error(
                QString(u"The file-number counter of section "_s + gRevenueID
                        + u" is not a number."_s)
                    .toStdString());
        }
        m_generatedFileNumber = fileNumberFromCounter(row[u"FileNoPrefix"_s].toText(), given + 1);
        Frame9->txtFileNumber->setText(m_generatedFileNumber);
    }
    CheckFileNumber();
}

void frmOutPatient::CheckFileNumber()
{
    const QString text = Frame9->txtFileNumber->text();
    if (!text.isEmpty() && text != u" ") {
        Frame9->CmdNewFileNo->setEnabled(true);
        Frame9->cmdSaveFileNum->setEnabled(true);
        return;
    }
    if (forms::MsgBox(u"Do you want to generate a new File Number?"_s,
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      u"Confirmation"_s)
        == forms::vbYes) {
        CmdNewFileNo_Click();
        Frame9->CmdNewFileNo->setEnabled(false);
        Frame9->cmdSaveFileNum->setEnabled(true);
        Frame9->txtFileNumber->setVisible(true);
        Frame9->txtFileNumber->setFocus();
    } else {
        forms::MsgBox(u"User cancelled the transaction!"_s, forms::vbOKOnly, QString());
        Frame9->CmdNewFileNo->setEnabled(true);
        Frame9->cmdSaveFileNum->setEnabled(true);
    }
}

void frmOutPatient::cmdSaveFileNum_Click()
{
    if (Frame9->txtFileNumber->text().isEmpty()) {
        forms::MsgBox(u"No file number found!"_s, forms::vbOKOnly, QString());
        return;
    }
    // The counter's advance and the number are one write. A number made by
    // "*New" is made again from the value the advance gave, so two
    // workstations that asked at the same moment store two numbers.
    QString number = Frame9->txtFileNumber->text();
    {
        db::Transaction tx(appDb());
        const qint64 advanced = database::advanceFileNumber(appDb(), gRevenueID);
        if (!m_generatedFileNumber.isEmpty() && number == m_generatedFileNumber) {
            const auto prefix = appDb().scalar(u"SELECT FileNoPrefix FROM radiology.tbRadioSetup"
                                               u" WHERE Department = ?"_s,
                                               {gRevenueID});
            number = fileNumberFromCounter(prefix.toText(), advanced);
        }
        OutPatientStatements::run(appDb(),
                                  OutPatientStatements::fileNumber(gRevenueID,
                                                                   number,
                                                                   txtHospNo->text(),
                                                                   txtSname->text().trimmed(),
                                                                   txtFname->text().trimmed(),
                                                                   txtMname->text().trimmed()));
        tx.commit();
    }
    Frame9->txtFileNumber->setText(number);
    m_generatedFileNumber.clear();
    forms::MsgBox(u"File Number Saved!"_s, forms::vbOKOnly, QString());
}

void frmOutPatient::txtFileNumber_Validate()
{
    const QString typed = Frame9->txtFileNumber->text();
    if (typed.isEmpty() || !gDirodovSearch->FileNumFound(typed)) {
        return;
    }
    const auto &found = gDirodovSearch->FileNum;
    if (found.HospNum == txtHospNo->text().trimmed()) {
        return;
    }
    if (forms::MsgBox(u"The File Num. "_s + found.FileNum + u" is assigned to "_s + found.LastName
                          + u", "_s + found.FirstName + u" "_s + found.MiddleName + u". "_s
                          + u"Do you want to use a computer generated number?"_s,
                      forms::vbYesNo | forms::vbQuestion,
                      QString())
        == forms::vbYes) {
        Frame9->txtFileNumber->setText(
            QString::number(qint64(found.ControlNum) + 1).rightJustified(10, u'0'));
    } else {
        Frame9->txtFileNumber->setText(QString());
    }
}

// E-mail panel.

namespace {

// An address the mail service can take: the syntax check, and no control
// character that could break a mail header.
bool acceptableAddress(const QString &address)
{
    for (const QChar ch : address) {
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format) {
            return false;
        }
    }
    return clsFunction::ValidEmail(address);
}

} // namespace

// The save's check of the addresses it stores, confirmed in the panel or not:
// each box that holds more than blanks must hold an address the mail service
// can take. A refused one is shown in the open panel as the clerk typed it.
bool frmOutPatient::emailAddressesAcceptable()
{
    for (int i = 0; i < 3; ++i) {
        forms::TextBox &box = fraEmail->txtEmailAdd(i);
        const QString address = box.text().trimmed();
        if (address.isEmpty() || acceptableAddress(address)) {
            continue;
        }
        forms::MsgBox(u"Invalid Email Address"_s, forms::vbOKOnly, QString());
        if (!fraEmail->isVisible()) {
            cmdEmailDetails_Click();
        }
        box.setFocus();
        return false;
    }
    return true;
}

void frmOutPatient::cmdEmailDetails_Click()
{
    if (fraEmail->isVisible()) {
        fraEmail->hide();
        return;
    }
    fraEmail->show();
    fraEmail->raise();
    fraEmail->txtEmailAdd(0).setFocus();
}

void frmOutPatient::txtEmailAdd_KeyPress(int Index, int &KeyAscii)
{
    if (KeyAscii != forms::vbKeyReturn && KeyAscii != forms::vbKeyTab) {
        return;
    }
    forms::TextBox &box = fraEmail->txtEmailAdd(Index);
    if (!acceptableAddress(box.text())) {
        forms::MsgBox(u"Invalid Email address"_s, forms::vbOKOnly, QString());
        box.setText(QString());
        box.setFocus();
    }
}

void frmOutPatient::cmdOkEmailAdds_Click()
{
    for (int i = 0; i < 3; ++i) {
        forms::TextBox &box = fraEmail->txtEmailAdd(i);
        if (!box.text().isEmpty() && !acceptableAddress(box.text())) {
            forms::MsgBox(u"Invalid Email Address"_s, forms::vbOKOnly, QString());
            box.setText(QString());
            box.setFocus();
        }
    }
    fraEmail->hide();
}

void frmOutPatient::cmdCancelOK_Click()
{
    fraEmail->hide();
    fraEmail->txtEmailAdd(1).setText(QString());
    fraEmail->txtEmailAdd(2).setText(QString());
}

void frmOutPatient::txtEmailChargeSlip_Validate()
{
    const QString n = fraEmail->txtEmailChargeSlip->text().trimmed();
    if (n.isEmpty()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // A line of the slip belongs to a section whose reference suffix is the
    // slip's last character. Sections may share a suffix: the line's own
    // section is tested, so the statement holds however many have it.
    const db::Rows lines = appDb().select(
        u"SELECT A.RequestNum, A.TransDate, A.HospNum, A.RefNum, A.ItemID, B.isEmailCharge"
        u" FROM radiology.tbRadiologyRequests A"
        u" LEFT OUTER JOIN radiology.tbBillExamListing B"
        u" ON A.RevenueID = B.RevenueID AND A.ItemID = B.ItemID"
        u" WHERE A.RefNum = ? AND EXISTS (SELECT 1 FROM radiology.tbRadiologyRevenues R"
        u" WHERE R.RevenueID = A.RevenueID AND R.RefNumSuffix = ?)"_s,
        {n, n.right(1)});
    if (lines.empty()) {
        forms::MsgBox(u"Chargeslip not found!"_s, forms::vbInformation, kTitle);
        fraEmail->txtEmailChargeSlip->setText(QString());
        fraEmail->txtEmailChargeSlip->setFocus();
        return;
    }
    for (const db::Row &line : lines) {
        if (line[u"isEmailCharge"_s].toText() == u"1") {
            forms::MsgBox(u"Request has already charged with e-mail service fee."_s,
                          forms::vbCritical,
                          kTitle);
            fraEmail->txtEmailChargeSlip->setText(QString());
            fraEmail->txtEmailChargeSlip->setFocus();
        }
    }
    fraEmail->txtEmailAdd(0).setFocus();
}

// Sponsor funds.

// "0", "False" and empty are off; the set-up's fund check and the save's
// postings read the switch alike, so a fund patient is never charged past a
// check that did not run.
bool frmOutPatient::sponsorFundsOn()
{
    const QString v = gPDAF.trimmed();
    return !(v.isEmpty() || v == u"0" || v.compare(u"False"_s, Qt::CaseInsensitive) == 0);
}

void frmOutPatient::CheckFundBalance(bool showMessage)
{
    if (txtOPDNo->text().isEmpty()) {
        txtOPDNo->setText(IdNum);
    }
    if (txtHospNo->text().isEmpty()) {
        txtHospNo->setText(HospNum);
    }
    if (!modCDF::CheckCompany(appDb(), txtOPDNo->text().trimmed())) {
        cmdCDF->hide();
        frdepartment->hide();
        return;
    }
    if (!m_fund) {
        m_fund = std::make_unique<clsPDAF>(appDb());
    }
    m_fund->HospNum = txtHospNo->text().trimmed();
    m_fund->IdNum = IdNum;
    m_fund->DeptID = gRevenueID;
    m_fund->Show_FundBalance();
    const double balance = m_fund->OutputFundBalance();
    // A negative balance is no balance: nothing can be charged against it.
    if (balance > 0) {
        cmdSave->setVisible(true);
        cmdSave->setEnabled(true);
        cmdPrint->setVisible(true);
        cmdPrint->setEnabled(true);
        cmdCDF->setVisible(true);
    } else {
        if (showMessage) {
            forms::MsgBox(u"Cannot post charges, CDF Balance is 0.00 or Cost Center is not "
                          u"applicable for the Fund.Contact Credit and Collection for Information"_s,
                          forms::vbExclamation,
                          QString());
        }
        cmdSave->hide();
        cmdPrint->hide();
    }
    if (gUnifiedSections) {
        ModFunc::LoadUserDepartments(true);
        for (int i = 1; i <= optDepartment.UBound(); ++i) {
            if (gDeptRevenueIDs[i].isEmpty()) {
                break;
            }
            auto &option = optDepartment(i);
            option.setText(gDeptRevenueIDs[i]);
            option.setToolTip(gDeptSectionNames[i]);
            option.setProperty("Tag", gDeptRevenueIDs[i]);
            option.setVisible(true);
        }
        const int index = ModFunc::GetDepartmentIndex(gGtype, true);
        if (optDepartment.exists(index) && !optDepartment(index).isChecked()) {
            optDepartment(index).setValue(true);
        }
    }
}

void frmOutPatient::cmdCDF_Click()
{
    if (!modCDF::CheckCompany(appDb(), txtOPDNo->text().trimmed())) {
        return;
    }
    forms::showWindowModal(u"frmPDAF"_s,
                           {{u"HospNum"_s, txtHospNo->text().trimmed()},
                            {u"IdNum"_s, txtOPDNo->text().trimmed()}});
}
