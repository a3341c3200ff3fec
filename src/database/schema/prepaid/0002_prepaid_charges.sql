-- Exams paid in advance at the prepaid module. PrintStatus '1' marks a charge
-- still waiting to be taken up as a request by its section.
CREATE TABLE IF NOT EXISTS prepaid.tbPrepaidCharges (
    ChargeID     {{IDENTITY}},
    RevenueID    VARCHAR(10) NOT NULL,
    IdNum        VARCHAR(20),
    HospNum      VARCHAR(20),
    ItemID       VARCHAR(20),
    Quantity     INTEGER,
    TransDate    TIMESTAMP,
    PrintStatus  VARCHAR(1),
    RecordStatus VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ixPrepaidChargesStatus ON prepaid.tbPrepaidCharges (PrintStatus, RevenueID);
