-- The patient's photo that the request form shows beside the request (the
-- picture file's bytes), one row per hospital number.
CREATE TABLE IF NOT EXISTS patient_data.tbPatientPhoto (
    HospNum   VARCHAR(20) NOT NULL PRIMARY KEY,
    Photo     {{BLOB}},
    PhotoDate TIMESTAMP
);
