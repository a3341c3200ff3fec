-- The billed-patient search of late charges finds admissions and out-patient
-- visits by the start of their number, their hospital number or the patient's
-- last name, in any case: each is a range on the upper-cased column.
CREATE INDEX IF NOT EXISTS ixMasterUpperLastName ON patient_data.tbMaster (UPPER(LastName));
CREATE INDEX IF NOT EXISTS ixPatientUpperIDNum ON patient_data.tbPatient (UPPER(IDNum));
CREATE INDEX IF NOT EXISTS ixPatientUpperHospNum ON patient_data.tbPatient (UPPER(HospNum));
CREATE INDEX IF NOT EXISTS ixOutPatientUpperIDNum ON patient_data.tbOutPatient (UPPER(IDNum));
CREATE INDEX IF NOT EXISTS ixOutPatientUpperHospNum ON patient_data.tbOutPatient (UPPER(HospNum));
