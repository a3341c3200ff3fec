-- The walk-in counter: one row, lastopd the last walk-in number issued (a
-- prefix letter and a number without leading zeros), transnum its number part.
-- Walk-in numbers begin with "T", which tells request entry to read the patient
-- from the walk-in master.
CREATE TABLE IF NOT EXISTS patient_data.tbLastWalkInNum (
    lastopd  VARCHAR(20),
    transnum VARCHAR(20)
);
INSERT INTO patient_data.tbLastWalkInNum (lastopd, transnum) VALUES ('T0', '0');

-- The master file window searches walk-ins by the start of the last name.
CREATE INDEX IF NOT EXISTS ixCashPatientName ON patient_data.tbCashPatient (UPPER(LastName), UPPER(FirstName));

-- Who last changed a walk-in's record in the master file, and when: a save
-- from a record loaded before that change is refused and names the changer.
ALTER TABLE patient_data.tbCashPatient ADD COLUMN UpdatedBy VARCHAR(20);
ALTER TABLE patient_data.tbCashPatient ADD COLUMN UpdatedAt TIMESTAMP;
