// clsPDAF: a patient's sponsor-fund (PDAF/CDF) allocations and balances, the
// company payments that post a charge line against them, slot by slot, and the
// reversal of a line's payments. modCDF tells whether a registration has a
// fund company. Every call asks the billing module's procedures afresh.
#pragma once

#include "platform/base/Currency.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

namespace db {
class Connection;
}

class clsPDAF
{
public:
    // Works on the program's connection (appDb()) at each call.
    clsPDAF() = default;
    // Works on this connection, which must outlive the object.
    explicit clsPDAF(db::Connection &connection)
        : m_connection(&connection)
    {}

    // Inputs, set by the caller before the calls below.
    QString HospNum;
    QString IdNum;
    QString DeptID; // department of the registered-account balance, fund totals and bill
    QString RefNum; // charge slip of the line
    QString DrCr;   // debit/credit code of postings and reversals ("C")
    QString ItemID; // item code, or the doctor code of a doctor's fee
    double ItemAmount = 0;
    QString AccountNum; // the registration's company account (unregistered-account loader)
    QString RevenueID;  // revenue code of the line: the allocations', postings' and reversal's key
    QString UserID;     // employee code of the acting user
    // The request of the charge line: each posting records it, and a reversal
    // takes only that line's postings.
    QString LineRequestNum;
    // Inside a save's transaction a failed read must stop the save, not be shown
    // and passed over: with this set, the loaders and Save_PDAF throw instead.
    bool ThrowReadFailures = false;

    // Loads the allocation slots (the patient's allocations for RevenueID) and
    // tells whether there was at least one. A failed read shows its text in a
    // message box; the slots filled before it stay. Allocations past the
    // fiftieth are not loaded: with ThrowReadFailures that goes to the log, else
    // it is shown.
    bool With_Fund();
    // Posts ItemAmount over the slots With_Fund loaded: the account of the
    // visit's own registration (IdNum) first, up to its balance, then the other
    // allocations in order, each up to its balance, until the amount is covered
    // or fifty slots are used; what they leave stays the patient's. When the
    // registered account cannot be read its text is shown and the line is not
    // posted. Posts in the caller's transaction when there is one. Throws
    // db::Error when a posting fails.
    void Save_PDAF();
    // Posts one company payment of the amount to the account, and brings the
    // registration's fund total up to date; nothing for an amount of 0 or less.
    // The company is not sent. Throws db::Error.
    void InsertPDAF(const QString &accountNum, const QString &company, double amount);
    // Reads the fund totals of DeptID and the registration's bill into the
    // outputs (all 0 first). Throws db::Error, also for a null fund total.
    void Show_FundBalance();
    double OutputFundBalance() const { return m_fundBalance; }
    double OutputFundUtilized() const { return m_fundUtilized; }
    double OutputTotalFund() const { return m_totalFund; }
    double OutputNetBill() const { return m_netBill; }
    double OutputHospBill() const { return m_hospBill; }
    // Reverses the company payments that stand for the line (IdNum, RefNum,
    // RevenueID, ItemID, LineRequestNum), each for what it posted; nothing when
    // there is none.
    // Throws db::Error, also for a saved payment without its sequence number.
    void With_SavedPayment();

    static constexpr int kSlots = 50;

private:
    struct Slot
    {
        QString accountNum;
        ris::Currency fundBalance;
        QString company;
        QString seqNum;
    };

    db::Connection &connection() const;
    void LoadAllocations();
    // Whether the registered account covers the whole amount; empty when it
    // could not be read (its text shown).
    std::optional<bool> CheckRegisteredAccount();
    void placeRegisteredAccount(const Slot &registered);
    void LoadUnregisteredAllocations();
    void post(const QString &accountNum, ris::Currency amount);
    QVariantList paymentArgs(const QString &account, ris::Currency amount) const;

    db::Connection *m_connection = nullptr;
    std::array<Slot, kSlots> m_slots;
    int m_loaded = 0; // slots filled by the last load
    bool m_withFund = false;
    ris::Currency m_remaining;
    QString m_seqNum;
    double m_fundBalance = 0;
    double m_fundUtilized = 0;
    double m_totalFund = 0;
    double m_netBill = 0;
    double m_hospBill = 0;
};

namespace modCDF {

// True when the registration (its visit number) has a fund company. Throws
// db::Error.
bool CheckCompany(const QString &idNum);
bool CheckCompany(db::Connection &c, const QString &idNum);

} // namespace modCDF
