-- Who saved an employee's rights and verify rights last, named when another
-- desk's save of the same employee is refused.
ALTER TABLE radiology.tbRadioUserRights ADD COLUMN ChangedBy VARCHAR(20);
ALTER TABLE radiology.tbVerifyRights ADD COLUMN ChangedBy VARCHAR(20);
