-- The credit memos: one row per charge line a credit memo reversed, with the
-- line's request, patient, slip, department, item and quantity, the amount it
-- was charged, its share of the slip's discount and what goes back to the
-- patient (the amount less that share), the employee who issued it and when.
-- RefundPrints counts the refund slips printed for it: the first is the
-- original, every later one a copy. A line is credited once.
CREATE TABLE IF NOT EXISTS radiology.tbRadioCreditMemo (
    MemoID        {{IDENTITY}},
    RevenueID     VARCHAR(10) NOT NULL,
    RequestNum    VARCHAR(20) NOT NULL,
    PatientType   VARCHAR(1),
    HospNum       VARCHAR(20),
    IdNum         VARCHAR(20),
    RefNum        VARCHAR(30),
    LineRevenueID VARCHAR(10),
    ItemID        VARCHAR(20),
    Quantity      NUMERIC(19,4),
    Amount        NUMERIC(19,4) NOT NULL,
    Discount      NUMERIC(19,4) NOT NULL,
    Refund        NUMERIC(19,4) NOT NULL,
    UserID        VARCHAR(20),
    IssueDate     TIMESTAMP NOT NULL,
    RefundPrints  INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ixRadioCreditMemoRequest
    ON radiology.tbRadioCreditMemo (RevenueID, RequestNum);
