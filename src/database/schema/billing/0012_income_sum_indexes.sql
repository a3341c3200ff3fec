-- The gross income of the sections over a range of days:
-- - each slip discount is asked whether its slip has a line in the range: an
--   index of the bill lines by slip, section and posting moment answers it from
--   the index alone;
-- - the paid cash-assessment lines are summed by section: an index holding
--   every column that sum reads, the day leading, so a range is summed from the
--   index alone.
CREATE INDEX IF NOT EXISTS ixDailyBillSlipSectionDay ON billing.tbBillDailyBill (RefNum, RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixOPDailyOutSlipSectionDay ON billing.tbBillOPDailyOut (RefNum, RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixCashAssessmentDayIncome
    ON billing.tbCashAssessment (TransDate, RevenueID, ORNumber, RecordStatus, Amount);
