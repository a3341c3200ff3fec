-- The appointment book keys a booking on its patient as a name written one
-- way: capitals, one blank between words, none around a comma ("Cruz, Ana",
-- "CRUZ,ANA" and "CRUZ,  ANA" are one patient); the key of the rows there
-- (migration 0065 makes it the booked key). An edited appointment keeps who
-- recorded it and names who changed it last, and when.
ALTER TABLE radiology.tbUltraAppointment ADD COLUMN PatientKey VARCHAR(100);
ALTER TABLE radiology.tbUltraAppointment ADD COLUMN ChangedBy VARCHAR(20);
ALTER TABLE radiology.tbUltraAppointment ADD COLUMN ChangedAt TIMESTAMP;
UPDATE radiology.tbUltraAppointment
    SET PatientKey = UPPER(regexp_replace(regexp_replace(btrim(PatientName), '\s+', ' ', 'g'), ' ?, ?', ',', 'g'));
