-- The gross income of every section over a range of days asks each bill line
-- whether its trimmed kind is an exam. Without figures for that expression the
-- planner takes it to keep one line in two hundred, and so sorts a year of
-- in-patient lines on disk to group them and looks the out-patient lines' paid
-- assessments up one by one: statistics on the trimmed kind, gathered now, let
-- it see that most lines are exams and sum them in memory.
CREATE STATISTICS IF NOT EXISTS billing.stDailyBillTrimmedKind
    ON (TRIM(ChargeKind)) FROM billing.tbBillDailyBill;
CREATE STATISTICS IF NOT EXISTS billing.stOPDailyOutTrimmedKind
    ON (TRIM(ChargeKind)) FROM billing.tbBillOPDailyOut;
ANALYZE billing.tbBillDailyBill;
ANALYZE billing.tbBillOPDailyOut;
