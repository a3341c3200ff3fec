-- The doctor's fee line a manual bill pays: the BillID of the fee's line on
-- its account's bill (the in-patient bill of an admission, the out-patient
-- bill of a visit). Bills written before name none: they pay the fee of their
-- doctor charged at their TransDate.
ALTER TABLE radiology.tbRadManualBill ADD COLUMN FeeBillID BIGINT;
