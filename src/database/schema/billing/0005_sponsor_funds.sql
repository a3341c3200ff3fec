-- Sponsor funds (PDAF/CDF) that the billing module keeps for patients, and the
-- company payments that out-patient charges post against them.

-- What a company account sets aside for a patient in one department (cost
-- centre, a revenue code; "MD" for doctors' fees). The balance left is
-- AllocatedFund less UtilizedFund: a posting raises UtilizedFund and a reversal
-- lowers it again, never above AllocatedFund nor below 0. SeqNum is the
-- billing module's number of the allocation, sent back with every posting drawn
-- from it.
CREATE TABLE IF NOT EXISTS billing.tbPDAFAllocation (
    AllocationID  {{IDENTITY}},
    HospNum       VARCHAR(20) NOT NULL,
    AccountNum    VARCHAR(20) NOT NULL,
    CompanyID     VARCHAR(20),
    DepartmentID  VARCHAR(10) NOT NULL,
    SeqNum        VARCHAR(20) NOT NULL,
    AllocatedFund NUMERIC(19,4) NOT NULL,
    UtilizedFund  NUMERIC(19,4) NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ixPDAFAllocationKey
    ON billing.tbPDAFAllocation (HospNum, DepartmentID, AccountNum, SeqNum);

-- Company payments: a posting (Amount above 0) draws on one allocation for a
-- charge line (IdNum, RefNum the charge slip, RevenueID, ItemID the item or
-- doctor code); RequestNum is the allocation's SeqNum. A reversal is a row of
-- the negated amount whose ReversalOf names the posting; the posting's
-- ReversedBy names the reversal, null while the posting stands.
CREATE TABLE IF NOT EXISTS billing.tbPDAFPayment (
    PaymentID    {{IDENTITY}},
    AllocationID INTEGER NOT NULL,
    IdNum        VARCHAR(20) NOT NULL,
    HospNum      VARCHAR(20) NOT NULL,
    AccountNum   VARCHAR(20) NOT NULL,
    CompanyID    VARCHAR(20),
    Amount       NUMERIC(19,4) NOT NULL,
    RefNum       VARCHAR(30),
    DrCr         VARCHAR(1),
    RevenueID    VARCHAR(10) NOT NULL,
    RequestNum   VARCHAR(20),
    ItemID       VARCHAR(20),
    UserID       VARCHAR(20),
    TransDate    TIMESTAMP,
    ReversalOf   INTEGER,
    ReversedBy   INTEGER
);
CREATE INDEX IF NOT EXISTS ixPDAFPaymentLine
    ON billing.tbPDAFPayment (IdNum, RefNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ixPDAFPaymentAllocation ON billing.tbPDAFPayment (AllocationID);

-- The fund total standing on each out-patient registration, brought up to date
-- after every posting and reversal.
CREATE TABLE IF NOT EXISTS billing.tbPDAFRegistration (
    IdNum      VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum    VARCHAR(20) NOT NULL,
    FundPosted NUMERIC(19,4) NOT NULL,
    UpdatedOn  TIMESTAMP
);
