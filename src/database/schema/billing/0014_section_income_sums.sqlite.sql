-- The gross income of every section over a range of days, summed by section:
-- indexes led by the section and holding every column the in-patient bill's
-- and the paid cash assessments' sums read hand the lines over already grouped,
-- so a year is summed from the index alone without sorting its lines first.
CREATE INDEX IF NOT EXISTS ixDailyBillSectionDayIncome
    ON billing.tbBillDailyBill (RevenueID, TransDate, ChargeKind, RecordStatus, Amount);
CREATE INDEX IF NOT EXISTS ixCashAssessmentSectionDayIncome
    ON billing.tbCashAssessment (RevenueID, TransDate, ORNumber, RecordStatus, Amount);
