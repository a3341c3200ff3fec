-- The request of the exam a doctor's fee line was charged for, so that the fee
-- falls with that exam alone, though other exams of its slip stand. Fee lines
-- charged before it, and fees charged on their own, have none: they go with
-- the exams of their slip.
ALTER TABLE billing.tbBillOPDailyOut ADD COLUMN ExamRequestNum VARCHAR(20);
ALTER TABLE billing.tbBillDailyBill ADD COLUMN ExamRequestNum VARCHAR(20);
