-- The gross income of the sections over a range of days:
-- - each slip discount is asked whether its slip has a line in the range, and
--   the lines of the discounted slips are walked for their shares: an index of
--   the bill lines by slip, section and posting moment, holding every column
--   those read, answers both from the index alone; it also holds every column
--   the sections' gross sums read, so a year is summed from it in slip order,
--   the order in which the paid assessments are looked up by receipt;
-- - the paid cash-assessment lines are summed by section: an index holding
--   every column that sum reads, the day leading, so a range is summed from the
--   index alone.
CREATE INDEX IF NOT EXISTS ixDailyBillSlipSectionDay
    ON billing.tbBillDailyBill (RefNum, RevenueID, TransDate, ChargeKind, RecordStatus, ItemID, Amount);
CREATE INDEX IF NOT EXISTS ixOPDailyOutSlipSectionDay
    ON billing.tbBillOPDailyOut (RefNum, RevenueID, TransDate, ChargeKind, RecordStatus, ItemID, Amount);
CREATE INDEX IF NOT EXISTS ixCashAssessmentDayIncome
    ON billing.tbCashAssessment (TransDate, RevenueID, ORNumber, RecordStatus, Amount);
