-- The in-patient search looks only at the patients still in, a thousand or so
-- of the year's tens of thousands of admissions: an index of the open ones
-- holding what the count and the pick list read of them, so both go through
-- the few open admissions without reading the admission table. The discharge
-- date leads so that SQLite, which keeps no statistics, finds the index by the
-- search's own condition.
CREATE INDEX IF NOT EXISTS ixPatientOpen
    ON patient_data.tbPatient (DischargeDate, IDNum, HospNum, RoomID, AdmDate)
    WHERE DischargeDate IS NULL;
