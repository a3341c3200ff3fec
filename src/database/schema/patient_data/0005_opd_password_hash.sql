-- The hospital's OPD password as a salted hash (argon2id, libsodium's text form).
-- The program checks a typed password against it and never reads the clear
-- OPDPassword column.
ALTER TABLE patient_data.tbHospitalInfo ADD COLUMN OPDPasswordHash VARCHAR(255);
