-- A doctor's fee goes with the exam lines of its slip and visit (the exam it
-- names, or the first standing one): indexes of the bill lines by kind, slip
-- and visit, then request, find them for each fee line without reading the
-- slip's other lines or every exam line of the bill.
CREATE INDEX IF NOT EXISTS ixDailyBillExamsOfSlip
    ON billing.tbBillDailyBill (ChargeKind, RefNum, IDNum, RequestNum);
CREATE INDEX IF NOT EXISTS ixOPDailyOutExamsOfSlip
    ON billing.tbBillOPDailyOut (ChargeKind, RefNum, IDNum, RequestNum);
