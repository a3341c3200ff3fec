// clsComputeDiscount: a patient's discount type and MSS classification, the
// name of the discount type, and the price, discount and net amount of one
// charge line for them. Out-patient entry uses it only while its discount
// switch is on.
#pragma once

#include <QString>

namespace db {
class Connection;
}

class clsComputeDiscount
{
public:
    // Works on the program's connection (appDb()) at each call.
    clsComputeDiscount() = default;
    // Works on this connection, which must outlive the object.
    explicit clsComputeDiscount(db::Connection &connection)
        : m_connection(&connection)
    {}

    // Inputs.
    QString IdNum;           // visit or admission number of the patient
    QString RevenueID;       // revenue code of the line
    bool WithMarkUp = false; // sent to the price procedure as -1 or 0
    QString ItemCode;        // exam or supply code of the line

    // The discount type and classification last read; empty until read, and a
    // read that finds no row leaves them as they were.
    QString DiscountType() const { return m_discountType; }
    QString MSSClassification() const { return m_mssClassification; }

    // Each refreshes the type and classification, then reads the line; 0 when
    // the price procedure returns no row. Throws db::Error, also for a null
    // amount.
    double NetAmount();
    double DiscountAmount();
    double ItemPrice();

    // Throw db::Error.
    void getDiscountType();
    void getMSSClassification();
    // Refreshes the type like getDiscountType and gives its name; empty for
    // an unknown code (compared with its case).
    QString DiscountName();

private:
    db::Connection &connection() const;
    // The patient's hospital number: of the admission when the number ends in
    // a digit, else of the out-patient registration; empty when there is none.
    QString GetHospNum(const QString &idNumber);
    double lineAmount(const QString &column);

    db::Connection *m_connection = nullptr;
    QString m_discountType;
    QString m_mssClassification;
};
