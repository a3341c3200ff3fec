-- One charge ledger: the department's charges go into the billing module's
-- daily bills, tbBillOPDailyOut for out-patients (by visit number) and
-- tbBillDailyBill for in-patients (by admission number), which gain the
-- columns of the department's lines. ChargeKind 'E' an exam, 'D' a doctor's
-- fee (DoctorID the doctor, LineDepartment its fee code), 'S' a supply; RefNum
-- is the charge slip, RequestNum the request the charge belongs to, TransDate
-- the moment it was charged, RecordStatus 'C' a cancelled charge. The charges
-- written so far move over and their former tables go.

ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN HospNum VARCHAR(20);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN LineDepartment VARCHAR(10);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN ChargeKind VARCHAR(1);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN Quantity NUMERIC(19,4);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN RequestNum VARCHAR(20);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN UserID VARCHAR(20);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN AccountNum VARCHAR(20);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN ORNumber VARCHAR(30);
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN RecordStatus VARCHAR(1);

INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID, LineDepartment, ChargeKind, ItemID, DoctorID, Quantity, Amount, RefNum, RequestNum, TransDate, UserID, AccountNum, ORNumber, RecordStatus)
    SELECT COALESCE(IdNum, ''), HospNum, RevenueID, LineDepartment, ChargeKind, ItemID, DoctorID, Quantity, Amount, RefNum, RequestNum, ChargeDate, UserID, AccountNum, ORNumber, RecordStatus
    FROM billing.tbOutPatientCharges ORDER BY ChargeID;
DROP TABLE billing.tbOutPatientCharges;
CREATE INDEX IF NOT EXISTS ixOPDailyOutIdNum ON billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ixOPDailyOutRefNum ON billing.tbBillOPDailyOut (RefNum);

ALTER TABLE billing.tbBillDailyBill ADD COLUMN HospNum VARCHAR(20);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN LineDepartment VARCHAR(10);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN ChargeKind VARCHAR(1);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN Quantity NUMERIC(19,4);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN RequestNum VARCHAR(20);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN UserID VARCHAR(20);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN AccountNum VARCHAR(20);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN ORNumber VARCHAR(30);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN RecordStatus VARCHAR(1);

INSERT INTO billing.tbBillDailyBill (IDNum, HospNum, RevenueID, LineDepartment, ChargeKind, ItemID, DoctorID, Quantity, Amount, RefNum, RequestNum, TransDate, UserID, AccountNum, ORNumber, RecordStatus)
    SELECT COALESCE(IdNum, ''), HospNum, RevenueID, LineDepartment, ChargeKind, ItemID, DoctorID, Quantity, Amount, RefNum, RequestNum, ChargeDate, UserID, AccountNum, ORNumber, RecordStatus
    FROM billing.tbInPatientCharges ORDER BY ChargeID;
DROP TABLE billing.tbInPatientCharges;
CREATE INDEX IF NOT EXISTS ixDailyBillIdNum ON billing.tbBillDailyBill (IDNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ixDailyBillRefNum ON billing.tbBillDailyBill (RefNum);
