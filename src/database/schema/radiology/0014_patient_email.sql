-- The addresses a patient's results are e-mailed to, in SortOrder; RefNum is the
-- charge slip of the save that stored them.
CREATE TABLE IF NOT EXISTS radiology.tbRISPatientEmailAddresses (
    EmailID      {{IDENTITY}},
    HospNum      VARCHAR(20) NOT NULL,
    RefNum       VARCHAR(30),
    EmailAddress TEXT,
    SortOrder    INTEGER
);
CREATE INDEX IF NOT EXISTS ixPatientEmailHospNum ON radiology.tbRISPatientEmailAddresses (HospNum, SortOrder);
