-- Payments received on patients' accounts, as the billing module records them
-- and the ledgers read them: the cashier's receipt (ORNumber) for an admission
-- or visit (IDNum), the department it paid (RevenueID) and the amount.
CREATE TABLE IF NOT EXISTS billing.tbBillPayment (
    PaymentID   {{IDENTITY}},
    IDNum       VARCHAR(20) NOT NULL,
    RevenueID   VARCHAR(10),
    ORNumber    VARCHAR(30),
    Amount      NUMERIC(19,4),
    PaymentDate TIMESTAMP,
    Remarks     VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ixBillPaymentIdNum ON billing.tbBillPayment (IDNum, RevenueID);
