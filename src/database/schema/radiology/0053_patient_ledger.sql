-- The section ledger of one admission or visit, as the ledger procedure
-- prepares it for the department-ledger report: charges, credits and payments
-- in date order (LineSeq) with the balance after each line. The rows are kept
-- apart per database connection (ConnectionKey), so two workstations preparing
-- a ledger at once never see or replace each other's rows.
CREATE TABLE IF NOT EXISTS radiology.tbRadioLedger (
    ConnectionKey VARCHAR(40) NOT NULL,
    LineSeq       INTEGER NOT NULL,
    IdNum         VARCHAR(20),
    RevenueID     VARCHAR(10),
    EmployeeID    VARCHAR(20),
    TransDate     TIMESTAMP,
    RefNum        VARCHAR(30),
    ItemID        VARCHAR(20),
    Description   VARCHAR(200),
    Quantity      NUMERIC(19,4),
    Charge        NUMERIC(19,4),
    Credit        NUMERIC(19,4),
    Payment       NUMERIC(19,4),
    Balance       NUMERIC(19,4)
);
CREATE INDEX IF NOT EXISTS ixRadioLedgerKey ON radiology.tbRadioLedger (ConnectionKey, LineSeq);
