-- The hospital bill's charges from radiology: out-patient charges by visit
-- number, in-patient charges by admission number. ChargeKind 'E' an exam, 'D' a
-- doctor's fee (DoctorID the doctor, LineDepartment its fee code), 'S' a supply.
-- RefNum is the charge slip; RequestNum the request the charge belongs to.
CREATE TABLE IF NOT EXISTS billing.tbOutPatientCharges (
    ChargeID       {{IDENTITY}},
    IdNum          VARCHAR(20),
    HospNum        VARCHAR(20),
    RevenueID      VARCHAR(10),
    LineDepartment VARCHAR(10),
    ChargeKind     VARCHAR(1),
    ItemID         VARCHAR(20),
    DoctorID       VARCHAR(20),
    Quantity       NUMERIC(19,4),
    Amount         NUMERIC(19,4),
    RefNum         VARCHAR(30),
    RequestNum     VARCHAR(20),
    ChargeDate     TIMESTAMP,
    UserID         VARCHAR(20),
    AccountNum     VARCHAR(20),
    ORNumber       VARCHAR(30),
    RecordStatus   VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ixOutChargesIdNum ON billing.tbOutPatientCharges (IdNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ixOutChargesRefNum ON billing.tbOutPatientCharges (RefNum);

CREATE TABLE IF NOT EXISTS billing.tbInPatientCharges (
    ChargeID       {{IDENTITY}},
    IdNum          VARCHAR(20),
    HospNum        VARCHAR(20),
    RevenueID      VARCHAR(10),
    LineDepartment VARCHAR(10),
    ChargeKind     VARCHAR(1),
    ItemID         VARCHAR(20),
    DoctorID       VARCHAR(20),
    Quantity       NUMERIC(19,4),
    Amount         NUMERIC(19,4),
    RefNum         VARCHAR(30),
    RequestNum     VARCHAR(20),
    ChargeDate     TIMESTAMP,
    UserID         VARCHAR(20),
    AccountNum     VARCHAR(20),
    ORNumber       VARCHAR(30),
    RecordStatus   VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ixInChargesIdNum ON billing.tbInPatientCharges (IdNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ixInChargesRefNum ON billing.tbInPatientCharges (RefNum);
