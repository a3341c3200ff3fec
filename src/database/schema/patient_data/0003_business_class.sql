-- The business class of an out-patient registration ("AA" and so on), which
-- exam pricing reads at some sites.
ALTER TABLE patient_data.tbOutPatient ADD COLUMN BusinessClass VARCHAR(5);
