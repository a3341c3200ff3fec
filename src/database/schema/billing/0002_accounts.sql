-- The billing module's guarantor accounts and daily bills, as this program
-- reads them.

-- Companies (HMOs, employers, ...) that guarantee patients' accounts; a
-- patient's AccountNum is one of these, or the hospital number for a personal
-- account. CompanyClassID "P" marks an HMO; SpecialHMO is the code of an HMO
-- with its own price per item (radiology.tbRadSpecialHMORates).
CREATE TABLE IF NOT EXISTS billing.tbCompany (
    AccountNum     VARCHAR(20) NOT NULL PRIMARY KEY,
    Company        VARCHAR(150),
    CompanyClassID VARCHAR(5),
    SpecialHMO     VARCHAR(20)
);

-- Daily bills of in-patients and out-patients posted by the billing module.
CREATE TABLE IF NOT EXISTS billing.tbBillDailyBill (
    BillID    {{IDENTITY}},
    IDNum     VARCHAR(20) NOT NULL,
    RefNum    VARCHAR(30),
    RevenueID VARCHAR(10),
    ItemID    VARCHAR(20),
    Amount    NUMERIC(19,4),
    TransDate TIMESTAMP
);
CREATE TABLE IF NOT EXISTS billing.tbBillOPDailyOut (
    BillID    {{IDENTITY}},
    IDNum     VARCHAR(20) NOT NULL,
    RefNum    VARCHAR(30),
    RevenueID VARCHAR(10),
    ItemID    VARCHAR(20),
    Amount    NUMERIC(19,4),
    TransDate TIMESTAMP
);
