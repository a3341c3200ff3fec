// frmReprint: the patient pick, the charges list and the duplicate charge slip
// and request form.

#include "accounts/frmReprint.h"

#include "accounts/AccountsData.h"
#include "accounts/PatientAccountPanel.h"
#include "data/ActivityLog.h"
#include "data/InputHelpers.h"
#include "data/ReportRunner.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kReprintTitle = forms::systemTitle();

accounts::PatientAccountPanel::Captions reprintCaptions()
{
    return {u"PATIENT HOSPITAL REGISTRATION DETAILS"_s,
            QString(),
            u"Adm No.:"_s,
            u"Company:"_s,
            u"Room:"_s,
            false};
}

} // namespace

frmReprint::frmReprint(QWidget *parent)
    : PatientAccountWindow(reprintCaptions(), u"Registered Outpatients "_s, parent)
{
    setCaption(u"Charge and Request Slip Duplicate"_s);
    Label4 = new QLabel(u"Charge and Request Slip Duplicate"_s, this);
    Label4->setObjectName(u"Label4"_s);
    outer->insertWidget(0, Label4);

    cmdViewCharges = new QPushButton(u"View Charges"_s, this);
    cmdViewCharges->setObjectName(u"cmdViewCharges"_s);
    outer->addWidget(cmdViewCharges, 0, Qt::AlignLeft);

    Frame2 = new QGroupBox(u"CHARGES"_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    auto *charges = new QVBoxLayout(Frame2);
    grdTable = new forms::FlexGrid(Frame2);
    grdTable->setObjectName(u"grdTable"_s);
    grdTable->setCols(kColumns);
    grdTable->setRows(2);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    grdTable->setSelectionMode(forms::flexSelectionByRow);
    charges->addWidget(grdTable, 1);
    auto *buttons = new QHBoxLayout;
    cmdPrint = new QPushButton(u"&Print Chargeslip"_s, Frame2);
    cmdPrint->setObjectName(u"cmdPrint"_s);
    cmdRequestForm = new QPushButton(u"&Print Request Form"_s, Frame2);
    cmdRequestForm->setObjectName(u"cmdRequestForm"_s);
    cmdPrint->setEnabled(false);
    cmdRequestForm->setEnabled(false);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdRequestForm);
    charges->addLayout(buttons);
    outer->addWidget(Frame2, 1);
    setHeadings();

    on(optDepartment, &forms::OptionButton::Click, &frmReprint::optDepartment_Click);
    on(cmdSearch, &QPushButton::clicked, &frmReprint::cmdSearch_Click);
    on(txtSearch, &forms::TextBox::KeyPress, &frmReprint::txtSearch_KeyPress);
    on(cmdViewCharges, &QPushButton::clicked, &frmReprint::cmdViewCharges_Click);
    on(grdTable, &forms::FlexGrid::RowColChange, &frmReprint::grdTable_RowColChange);
    on(grdTable, &forms::FlexGrid::MouseUp, &frmReprint::grdTable_MouseUp);
    on(cmdPrint, &QPushButton::clicked, &frmReprint::cmdPrint_Click);
    on(cmdRequestForm, &QPushButton::clicked, &frmReprint::cmdRequestForm_Click);
}

// Opening and closing

void frmReprint::Form_Load()
{
    panel->loadDepartments(true);
    ActivityLog::Update_LogFile(gEmployeeCode, u"Open Reprint Charge Slip Form; "_s);
}

void frmReprint::Form_Unload(int & /*Cancel*/)
{
    ActivityLog::Update_LogFile(gEmployeeCode, u"Exit Reprint Charge Slip Form; "_s);
}

// The section and the patient

void frmReprint::optDepartment_Click(int Index)
{
    panel->chooseDepartment(Index);
    Frame2->setTitle(gSectionName + u" CHARGES"_s);
}

void frmReprint::cmdSearch_Click()
{
    if (!panel->pickPatient(*this)) {
        return;
    }
    grdTable->Clear();
    loadPatientDetails();
}

void frmReprint::txtSearch_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmReprint::loadPatientDetails()
{
    panel->loadPatientDetails();
}

// The charges list

void frmReprint::cmdViewCharges_Click()
{
    if (txtIDNum->text().isEmpty()) {
        forms::MsgBox(u"There was a problem retrieving patient`s admission number."_s,
                      forms::vbCritical,
                      kReprintTitle);
        return;
    }
    LoadCharges();
}

void frmReprint::setHeadings()
{
    static const char16_t *const headings[kColumns]
        = {u"", u"REF. #", u"DATE", u"CODE", u"DESCRIPTION", u"QTY", u"AMOUNT", u"ENCODER"};
    static const int widths[kColumns] = {200, 1000, 2000, 1000, 3000, 1000, 1000, 1000};
    for (int c = 0; c < kColumns; ++c) {
        grdTable->setColWidth(c, widths[c]);
        grdTable->setTextMatrix(0, c, QString::fromUtf16(headings[c]));
    }
}

void frmReprint::LoadCharges()
{
    const db::Rows rows = AccountsData::chargesByPatient(appDb(), gRevenueID, txtIDNum->text());
    grdTable->Clear();
    grdTable->setRows(2);
    setHeadings();
    for (int k = 1; k <= rows.size(); ++k) {
        const db::Row &r = rows[k - 1];
        grdTable->setRows(k + 1);
        const double quantity = r[u"Quantity"_s].toDouble();
        const double amount = r[u"Amount"_s].toDouble();
        const db::Value date = r[u"TransDate"_s];
        grdTable->setRowTexts(
            k,
            {QString(),
             r[u"RefNum"_s].toText(),
             date.isNull() ? QString() : date.toDateTime().toString(u"MM/dd/yyyy hh:mmAP"_s),
             r[u"ItemID"_s].toText(),
             r[u"Description"_s].toText(),
             qFuzzyIsNull(quantity) ? QString() : QString::number(quantity, 'f', 0),
             qFuzzyIsNull(amount) ? QString() : QString::number(amount, 'f', 2),
             r[u"UserID"_s].toText()});
    }
    cmdPrint->setEnabled(!rows.isEmpty());
    cmdRequestForm->setEnabled(!rows.isEmpty());
}

void frmReprint::grdTable_RowColChange()
{
    const bool filled
        = grdTable->Row() >= 1 && !grdTable->TextMatrix(grdTable->Row(), kRefNum).isEmpty();
    cmdPrint->setEnabled(filled);
    cmdRequestForm->setEnabled(filled);
}

void frmReprint::grdTable_MouseUp(int /*Button*/, int /*Shift*/, int /*x*/, int /*y*/)
{
    if (grdTable->MouseRow() == 0 && grdTable->MouseCol() >= 0) {
        ModFunc::SortGridByColumn(grdTable->MouseCol(), *grdTable);
    }
}

// Duplicates

void frmReprint::cmdPrint_Click()
{
    if (grdTable->Row() == 0) {
        return;
    }
    LastSlip = grdTable->TextMatrix(grdTable->Row(), kRefNum);
    ActivityLog::Update_LogFile(gEmployeeCode, u"Click Print; "_s);
    ModFunc::LoadAndShowReport(u"RADIOLOGY"_s,
                               ModFunc::ReportPath(u"ChargeSlip_NewFormat.rpt"_s),
                               u"CHARGESLIP"_s,
                               false,
                               {LastSlip,
                                txtIDNum->text().trimmed(),
                                gRevenueID,
                                gCompanyAddress,
                                gCompanyName,
                                Session::currentEmployeeName(),
                                u"1"_s});
}

void frmReprint::cmdRequestForm_Click()
{
    const int row = grdTable->Row();
    if (row == 0 || grdTable->TextMatrix(row, kRefNum).trimmed().isEmpty()) {
        return;
    }
    LastItemID = grdTable->TextMatrix(row, kCode);
    const QString slip = grdTable->TextMatrix(row, kRefNum);
    if (gSiteCode == u"BAXU") {
        ModFunc::LoadReport(ModFunc::ReportPath(u"RadioNurseRequest.rpt"_s),
                            u"RADIOLOGY"_s,
                            {gRevenueID, slip, LastItemID});
    } else {
        ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultationCharged.rpt"_s),
                            u"RADIOLOGY"_s,
                            {slip,
                             gRevenueID,
                             gCompanyName,
                             gCompanyAddress,
                             gHospitalTitle,
                             Session::currentEmployeeName(),
                             txtHospNum->text(),
                             QString()});
        // Without a loaded form there is no report to open subreports of.
        if (gReportLoaded && gRequestFormPhoto) {
            ModFunc::LoadSubreport(u"PatientPhoto"_s, u"Patient_data"_s, {txtHospNum->text()});
        }
    }
    if (gReportLoaded && gSiteCode == u"QEL") {
        for (const QString &sub : {u"ItemCharged"_s, u"ItemCharged2"_s}) {
            ModFunc::LoadSubreport(sub, u"RADIOLOGY"_s, {slip, gRevenueID, txtHospNum->text()});
        }
    }
    ModFunc::ShowReport(false,
                        u"Radiology Request Form"_s,
                        false,
                        1,
                        QString(),
                        QString(),
                        QString(),
                        QString(),
                        QString());
}
