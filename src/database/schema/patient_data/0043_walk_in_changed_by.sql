-- Who last changed a walk-in's record in the master file, and when: a save
-- from a record loaded before that change is refused and names the changer.
ALTER TABLE patient_data.tbCashPatient ADD COLUMN UpdatedBy VARCHAR(20);
ALTER TABLE patient_data.tbCashPatient ADD COLUMN UpdatedAt TIMESTAMP;
