-- The ward request a sent-for-payment assessment line was taken from: the
-- send renumbers the ward's rows to the assessment, and a revoke gives the
-- ward its request back under its own number.
ALTER TABLE billing.tbCashAssessment ADD COLUMN WardRequestNum VARCHAR(30);
