-- The ledgers and charge lists find an admission's or visit's lines by its
-- number with blanks around it ignored: indexes on that trimmed number let them
-- go straight to the lines instead of reading every bill. The assessment status
-- list reads one day of assessments.
CREATE INDEX IF NOT EXISTS ixDailyBillTrimIdNum ON billing.tbBillDailyBill ((TRIM(IDNum)));
CREATE INDEX IF NOT EXISTS ixOPDailyOutTrimIdNum ON billing.tbBillOPDailyOut ((TRIM(IDNum)));
CREATE INDEX IF NOT EXISTS ixBillPaymentTrimIdNum ON billing.tbBillPayment ((TRIM(IDNum)), RevenueID);
CREATE INDEX IF NOT EXISTS ixCashAssessmentTransDate ON billing.tbCashAssessment (TransDate);
