-- The fee reports read the doctors' fee lines charged within a range of days
-- on both bills: indexes by the line's kind and day reach them without reading
-- every line of the bill.
CREATE INDEX IF NOT EXISTS ixDailyBillKindDay ON billing.tbBillDailyBill (ChargeKind, TransDate);
CREATE INDEX IF NOT EXISTS ixOPDailyOutKindDay ON billing.tbBillOPDailyOut (ChargeKind, TransDate);
