// frmOutPatient: the file-number frame, the e-mail panel and the sponsor-fund
// check with its button.

#include "data/PatientLookups.h"
#include "data/clsFunction.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "pricing/clsPDAF.h"
#include "requests/chargeentry/EmailChecks.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

// File numbers: the shared frame, with the registration as its patient.

void frmOutPatient::cmdFileNum_Click()
{
    Frame9->cmdFileNum_Click();
}

void frmOutPatient::CmdNewFileNo_Click()
{
    Frame9->CmdNewFileNo_Click();
}

void frmOutPatient::CheckFileNumber()
{
    Frame9->ConfirmNewFileNumber();
}

void frmOutPatient::cmdSaveFileNum_Click()
{
    Frame9->cmdSaveFileNum_Click();
}

void frmOutPatient::txtFileNumber_Validate()
{
    Frame9->txtFileNumber_Validate();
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
    const db::Rows lines = chargeentry::chargeSlipLines(appDb(), n);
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

// The set-up's fund check and the save's postings read the switch alike, so a
// fund patient is never charged past a check that did not run.
bool frmOutPatient::sponsorFundsOn()
{
    return HospitalInfo::sponsorFundsOn();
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
            forms::MsgBox(
                u"Cannot post charges, CDF Balance is 0.00 or Cost Center is not "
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
            // Marking the section already current is no switch: the window
            // is not set up again, and the fund message is not said twice.
            const QScopedValueRollback marking(m_markingCurrentDepartment, true);
            optDepartment(index).setValue(true);
        }
    }
}

void frmOutPatient::cmdCDF_Click()
{
    if (!modCDF::CheckCompany(appDb(), txtOPDNo->text().trimmed())) {
        return;
    }
    forms::showWindowModal(
        u"frmPDAF"_s,
        {{u"HospNum"_s, txtHospNo->text().trimmed()}, {u"IdNum"_s, txtOPDNo->text().trimmed()}});
}
