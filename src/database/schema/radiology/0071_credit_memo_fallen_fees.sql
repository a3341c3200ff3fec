-- A credit memo's rows for the doctors' fees that fell with the exam it
-- credited: the exam line's request they fell with, and what was paid on the
-- fee at the cashier, kept on the account as a credit (no refund).
ALTER TABLE radiology.tbRadioCreditMemo ADD COLUMN FellWithRequestNum VARCHAR(20);
ALTER TABLE radiology.tbRadioCreditMemo ADD COLUMN KeptAsCredit NUMERIC(19,4);
