-- The in-patient search looks for a typed name among the patients still in:
-- from the few current admissions it probes the patient master for each one's
-- names. With the names in the index the probe never visits the table, and the
-- planner takes a probe per admission instead of reading the whole master.
-- SQLite probes the master by its key either way, so there it has no use.
CREATE INDEX IF NOT EXISTS ixMasterHospNumNames ON patient_data.tbMaster (HospNum)
    INCLUDE (LastName, FirstName, MiddleName);
