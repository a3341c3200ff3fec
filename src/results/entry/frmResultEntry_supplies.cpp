// The result window's supplies: the exam's build supplies listed by the load,
// edited in place on the shared supplies grid, and the changed rows posted to
// the stock card by the first verification.
#include "lookups/clsRadioRevenueCode.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "results/entry/frmResultEntry.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QFrame>

using namespace Qt::StringLiterals;

namespace sc = chargeentry::supplycol;

// Loading and posting

void frmResultEntry::InitSuppliesGrid()
{
    m_supplies->initEditing();
}

void frmResultEntry::LoadBuildSupplies(const QString &examCode,
                                       const QString &revenueCode,
                                       const QString &mark)
{
    m_supplies->load(chargeentry::buildSupplies(appDb(), revenueCode, examCode), mark);
}

int frmResultEntry::PostSuppliesToStockCard(const QString &reference, const QString &examCode)
{
    if (m_status != u"V"_s) {
        return 0;
    }
    return postSupplies(reference, examCode);
}

// Each issue names the request whose result is verified, as the charge
// windows' issues name the exam's request.
int frmResultEntry::postSupplies(const QString &reference, const QString &examCode)
{
    return m_supplies->post(examCode,
                            {txtHospNo->Text(),
                             txtAdmNo->Text(),
                             txtRoomNo->Text(),
                             reference,
                             txtTransNo->Text().trimmed()},
                            u"S"_s);
}

void frmResultEntry::AppendBuildSupplies()
{
    LoadBuildSupplies(RequestExamID, m_revenueID, u"W"_s);
}

void frmResultEntry::ClearSuppliesByMark(const QString &mark)
{
    m_supplies->clear(mark);
}

bool frmResultEntry::IsDuplicateSupply(int row, const QString &code, const QString &department)
{
    return m_supplies->isDuplicate(row, code, department);
}

void frmResultEntry::ShowBlankMessage()
{
    forms::MsgBox(QString(), forms::vbOKOnly);
}

// The panel

void frmResultEntry::cmdSupplies_Click()
{
    if (picSupplies->isVisible()) {
        picSupplies->hide();
    } else {
        picSupplies->show();
        picSupplies->raise();
    }
}

void frmResultEntry::Image11_Click()
{
    picSupplies->hide();
}

// Editing in place

void frmResultEntry::grdSupplies_Click()
{
    m_supplyEditor->enterCell();
}

void frmResultEntry::grdSupplies_EnterCell()
{
    m_supplyEditor->enterCell();
}

void frmResultEntry::grdSupplies_LeaveCell()
{
    m_supplyEditor->leaveCell();
}

void frmResultEntry::txtEntry_GotFocus()
{
    m_supplyEditor->gotFocus();
}

void frmResultEntry::txtEntry_Change()
{
    m_supplyEditor->change();
}

void frmResultEntry::txtEntry_KeyPress(int &KeyAscii)
{
    m_supplyEditor->keyPress(KeyAscii);
}

void frmResultEntry::MoveToNextSupplyCell()
{
    m_supplies->moveToNextCell(*grdSupplies);
}

bool frmResultEntry::LookupSupplyCell(const QString &text, const QString &department)
{
    return m_supplyEditor->lookupCell(text, department);
}

// The row's default department: the one revenue code of the central supply's
// stock card that carries the section's flag (sections outside the seven
// imaging ones take the nuclear-medicine flag), else the revenue codes' pick
// list.
void frmResultEntry::txtRevenueID_GotFocus()
{
    QString flag = chargeentry::sectionSupplyFlag(gSectionForm);
    if (flag.isEmpty()) {
        flag = u"NUCActive"_s;
    }
    if (const auto found = chargeentry::defaultSupplyDepartment(appDb(), flag, true)) {
        txtRevenueID->setText(found->first);
        if (!found->first.isEmpty()) {
            ValidateSupplyDepartment(found->first);
        }
    }
    if (txtRevenueID->Text().isEmpty()) {
        ValidateSupplyDepartment(QString());
    }
}

bool frmResultEntry::ValidateSupplyDepartment(const QString &code)
{
    auto &revenue = gRadioRevenueCode();
    if (!revenue.Validate(code)) {
        return false;
    }
    txtRevenueID->setText(revenue.RevenueID());
    chargeentry::writeSupplyDepartment(*grdSupplies, revenue);
    return true;
}

bool frmResultEntry::LookupSupplyItem(const QString &text, const QString &location)
{
    const int row = grdSupplies->Row();
    const auto item
        = chargeentry::findStockItem(text, location, grdSupplies->TextMatrix(row, sc::Description));
    if (!item) {
        return false;
    }
    grdSupplies->setTextMatrix(row, sc::Code, item->code);
    grdSupplies->setTextMatrix(row, sc::Description, item->name);
    // A row whose item was chosen here is no longer the build's: it posts.
    grdSupplies->setTextMatrix(row, sc::ExamRow, QString());
    return true;
}
