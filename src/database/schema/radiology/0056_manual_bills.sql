-- The department's manual bills: professional fees paid to a doctor for a
-- patient's admission or visit (IDNum) and recorded by hand with the official
-- receipt (RefNum, the O.R. number). ItemID is the doctor's code, TransDate the
-- transaction of the exam the fee belongs to, DateSettled when the doctor was
-- paid, UserID who recorded it. SequenceNum names a payment for its correction
-- or removal.
CREATE TABLE IF NOT EXISTS radiology.tbRadManualBill (
    SequenceNum {{IDENTITY}},
    IDNum       VARCHAR(20) NOT NULL,
    ItemID      VARCHAR(20) NOT NULL,
    RefNum      VARCHAR(30) NOT NULL,
    Amount      NUMERIC(19,4) NOT NULL,
    TransDate   TIMESTAMP,
    DateSettled TIMESTAMP,
    UserID      VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixRadManualBillIdNum ON radiology.tbRadManualBill (IDNum, RefNum);
CREATE INDEX IF NOT EXISTS ixRadManualBillDoctor ON radiology.tbRadManualBill (IDNum, ItemID);
