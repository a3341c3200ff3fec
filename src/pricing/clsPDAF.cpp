// clsPDAF: sponsor-fund allocations, postings and reversals; modCDF.
#include "pricing/clsPDAF.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;
using ris::Currency;

namespace {

// A value that must not be null, as the allocation and balance reads take it.
db::Value required(const db::Value &v, const QString &procedure)
{
    if (v.isNull()) {
        throw db::Error(ris::kErrInvalidUseOfNull, procedure, u"Invalid use of Null"_s);
    }
    return v;
}

Currency money(double amount, const QString &source)
{
    if (const auto c = Currency::fromDouble(amount)) {
        return *c;
    }
    throw db::Error(ris::kErrOverflow, source, u"Overflow"_s);
}

// A failed read of the loaders: its text in a plain message box.
void showFailure()
{
    forms::MsgBox(forms::errorText(std::current_exception()), forms::vbOKOnly);
}

} // namespace

db::Connection &clsPDAF::connection() const
{
    return m_connection ? *m_connection : appDb();
}

// Allocations.

bool clsPDAF::With_Fund()
{
    LoadAllocations();
    return m_withFund;
}

void clsPDAF::LoadAllocations()
{
    static const QString kProcedure = u"BILLING..sp_PDAF_GetAllocation"_s;
    m_withFund = false;
    m_slots.fill({});
    m_loaded = 0;
    try {
        const db::Rows rows = connection().call(kProcedure, {HospNum, RevenueID});
        for (const db::Row &row : rows) {
            m_withFund = true;
            if (m_loaded == kSlots) {
                if (ThrowReadFailures) {
                    // Fifty slots are all a line is posted on: the rest is a
                    // limit of the posting, not a failed read, and must not
                    // stop the save. The log keeps it for the billing office.
                    qWarning("Sponsor fund: more than %d allocations in department %s;"
                             " those past the %dth were left out of the posting.",
                             kSlots,
                             qUtf8Printable(RevenueID),
                             kSlots);
                    break;
                }
                throw db::Error(9, kProcedure, u"Subscript out of range"_s);
            }
            Slot &slot = m_slots.at(m_loaded);
            slot.accountNum = row[u"AccountNum"_s].toText();
            slot.fundBalance
                = money(required(row[u"FundBalance"_s], kProcedure).toDouble(), kProcedure);
            slot.company = required(row[u"CompanyID"_s], kProcedure).toText();
            slot.seqNum = required(row[u"SeqNum"_s], kProcedure).toText();
            ++m_loaded;
        }
    } catch (...) {
        if (ThrowReadFailures) {
            throw;
        }
        showFailure();
    }
}

void clsPDAF::LoadUnregisteredAllocations()
{
    static const QString kProcedure = u"BILLING..sp_PDAF_GetAllocation_unRegAccount"_s;
    try {
        const db::Rows rows = connection().call(kProcedure, {HospNum, AccountNum, DeptID});
        const auto count = std::min<qsizetype>(rows.size(), kSlots);
        m_loaded = int(count);
        for (qsizetype i = 0; i < count; ++i) {
            Slot &slot = m_slots.at(i);
            slot.accountNum = rows[i][u"AccountNum"_s].toText();
            slot.company = required(rows[i][u"CompanyID"_s], kProcedure).toText();
            slot.fundBalance
                = money(required(rows[i][u"FundBalance"_s], kProcedure).toDouble(), kProcedure);
        }
    } catch (...) {
        if (ThrowReadFailures) {
            throw;
        }
        showFailure();
    }
}

// Postings.

std::optional<bool> clsPDAF::CheckRegisteredAccount()
{
    static const QString kProcedure = u"BILLING..sp_PDAF_GetAllocation_RegAccount"_s;
    try {
        const Currency amount = money(ItemAmount, kProcedure);
        const db::Rows rows = connection().call(kProcedure, {HospNum, IdNum, DeptID});
        if (rows.isEmpty()) {
            placeRegisteredAccount(Slot{});
            m_remaining = amount;
            m_seqNum.clear();
            return false;
        }
        const db::Row &registered = rows.first();
        const Currency balance = money(registered[u"FundBalance"_s].toDouble(), kProcedure);
        placeRegisteredAccount({registered[u"AccountNum"_s].toText(),
                                balance,
                                QString(),
                                registered[u"SeqNum"_s].toText()});
        m_seqNum = m_slots.front().seqNum;
        if (balance > amount) {
            return true;
        }
        m_remaining = Currency::fromUnits(amount.units() - std::max<qint64>(balance.units(), 0));
        return false;
    } catch (...) {
        if (ThrowReadFailures) {
            throw;
        }
        showFailure();
        return std::nullopt;
    }
}

// Slot 1 is the account of the visit's own registration, with the balance
// just read for that visit. The allocation list knows no visit: a patient
// registered under two companies has both accounts in it, in any order. So
// the visit's account goes first and its allocation leaves the later slots;
// without one, slot 1 has nothing to give and every loaded allocation follows.
void clsPDAF::placeRegisteredAccount(const Slot &registered)
{
    std::array<Slot, kSlots> arranged{};
    arranged.front() = registered;
    int next = 1;
    for (int i = 0; i < m_loaded && next < kSlots; ++i) {
        const Slot &slot = m_slots.at(i);
        const bool isRegistered = !registered.accountNum.trimmed().isEmpty()
                                  && slot.accountNum.trimmed() == registered.accountNum.trimmed()
                                  && slot.seqNum == registered.seqNum;
        if (!isRegistered) {
            arranged.at(next++) = slot;
        }
    }
    m_slots = arranged;
    m_loaded = next;
}

void clsPDAF::Save_PDAF()
{
    const std::optional<bool> covered = CheckRegisteredAccount();
    if (!covered) {
        // The balances behind the split are unknown: posting on the slots'
        // older figures could send the line to the wrong accounts.
        return;
    }
    const Slot &first = m_slots.front();
    if (*covered) {
        post(first.accountNum, money(ItemAmount, u"Save_PDAF"_s));
        return;
    }
    post(first.accountNum, first.fundBalance);
    for (int i = 1; i < kSlots && m_remaining > Currency(); ++i) {
        const Slot &slot = m_slots.at(i);
        if (slot.accountNum.trimmed().isEmpty()) {
            break;
        }
        m_seqNum = slot.seqNum;
        if (slot.fundBalance <= Currency()) {
            continue;
        }
        const Currency take = std::min(m_remaining, slot.fundBalance);
        post(slot.accountNum, take);
        m_remaining = Currency::fromUnits(m_remaining.units() - take.units());
    }
}

void clsPDAF::InsertPDAF(const QString &accountNum, const QString & /*company*/, double amount)
{
    post(accountNum, money(amount, u"InsertPDAF"_s));
}

void clsPDAF::post(const QString &accountNum, Currency amount)
{
    if (amount <= Currency()) {
        return;
    }
    db::Connection &c = connection();
    c.call(u"BILLING..sp_PARS_SaveCompanyPayment"_s, paymentArgs(accountNum, amount));
    c.call(u"BILLING..SP_PDAF_UpdateOPDRegistration"_s, {HospNum, IdNum});
}

// A posting and a reversal send the line alike; only the account (the
// company, for a reversal) and the amount differ.
QVariantList clsPDAF::paymentArgs(const QString &account, Currency amount) const
{
    return {IdNum,
            HospNum,
            account,
            amount.toText(),
            RefNum,
            DrCr,
            RevenueID,
            m_seqNum,
            UserID,
            ItemID,
            LineRequestNum};
}

// Balances.

void clsPDAF::Show_FundBalance()
{
    static const QString kBalance = u"BILLING..sp_PDAF_GetBalance"_s;
    m_fundBalance = m_fundUtilized = m_totalFund = m_netBill = m_hospBill = 0;
    db::Connection &c = connection();
    const db::Rows balance = c.call(kBalance, {HospNum, DeptID});
    if (!balance.isEmpty()) {
        const db::Row &row = balance.first();
        m_fundBalance = required(row[u"FundBalance"_s], kBalance).toDouble();
        m_fundUtilized = required(row[u"UtilizedFund"_s], kBalance).toDouble();
        m_totalFund = required(row[u"AllocatedFund"_s], kBalance).toDouble();
    }
    const db::Rows bill = c.call(u"BILLING..sp_PDAF_GetRemBill"_s, {IdNum, DeptID});
    if (!bill.isEmpty()) {
        m_netBill = bill.first()[u"Amount"_s].toDouble();
        m_hospBill = bill.first()[u"HospBill"_s].toDouble();
    }
}

// Reversal.

void clsPDAF::With_SavedPayment()
{
    static const QString kSaved = u"BILLING..sp_PDAF_GetSavedPayment"_s;
    db::Connection &c = connection();
    const db::Rows saved = c.call(kSaved, {IdNum, RefNum, RevenueID, ItemID, LineRequestNum});
    if (saved.isEmpty()) {
        return;
    }
    const db::Row &row = saved.first();
    m_seqNum = required(row[u"RequestNum"_s], kSaved).toText();
    c.call(u"BILLING..sp_PARS_CancelCompanyPayment"_s,
           paymentArgs(row[u"CompanyID"_s].toText(), money(ItemAmount, u"With_SavedPayment"_s)));
}

namespace modCDF {

bool CheckCompany(const QString &idNum)
{
    return CheckCompany(appDb(), idNum);
}

bool CheckCompany(db::Connection &c, const QString &idNum)
{
    return !c.call(u"Billing..sp_Pars_CheckCompany"_s, {idNum}).isEmpty();
}

} // namespace modCDF
