-- The income per referring doctor joins each bill line to its request by the
-- trimmed request number. Without figures for that expression the planner
-- takes it to hold two hundred values, so it expects hundreds of millions of
-- joined rows for a year and sorts both sides on disk to merge them; statistics
-- on the trimmed number, gathered now, let it see one request a line and hash
-- the lines instead.
CREATE STATISTICS IF NOT EXISTS billing.stDailyBillTrimmedRequest
    ON (TRIM(RequestNum)) FROM billing.tbBillDailyBill;
CREATE STATISTICS IF NOT EXISTS billing.stOPDailyOutTrimmedRequest
    ON (TRIM(RequestNum)) FROM billing.tbBillOPDailyOut;
ANALYZE billing.tbBillDailyBill;
ANALYZE billing.tbBillOPDailyOut;
