-- The income per referring doctor over a range of days sums each bill's
-- earning lines (standing exam lines) with the requesting doctor of each line's
-- request. Indexes of those lines alone, holding every column that sum reads,
-- read a year without the other lines' rows:
-- - in-patient lines by section and request number, so each section's
--   requests are looked up in the order of their table's index;
-- - out-patient lines by slip, so the paid assessments each line may serve are
--   looked up in the order of their receipt index.
-- The condition is the one the sum asks, word for word: SQLite uses a partial
-- index only for a query that states its condition.
CREATE INDEX IF NOT EXISTS ixDailyBillEarningByRequest
    ON billing.tbBillDailyBill (RevenueID, RequestNum, TransDate, Amount, ChargeKind, RecordStatus)
    WHERE TRIM(ChargeKind) = 'E' AND COALESCE(TRIM(RecordStatus), '') <> 'C';
CREATE INDEX IF NOT EXISTS ixOPDailyOutEarningBySlip
    ON billing.tbBillOPDailyOut (RefNum, ItemID, RevenueID, TransDate, RequestNum, Amount, ChargeKind, RecordStatus)
    WHERE TRIM(ChargeKind) = 'E' AND COALESCE(TRIM(RecordStatus), '') <> 'C';
