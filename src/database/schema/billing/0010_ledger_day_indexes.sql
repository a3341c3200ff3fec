-- The money reports read a section's bill lines of a range of days, posted
-- day by day: indexes on the section and the posting moment let them go
-- straight to those days instead of reading every bill.
CREATE INDEX IF NOT EXISTS ixDailyBillSectionDay ON billing.tbBillDailyBill (RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixOPDailyOutSectionDay ON billing.tbBillOPDailyOut (RevenueID, TransDate);
