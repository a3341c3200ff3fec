-- The appointment book's patient key folds every kind of white space, as the
-- program does for a new booking: besides tabs, line breaks and blanks, the
-- no-break space and every other Unicode space; migration 0069 here folded
-- the first kinds only. (Each kind becomes a blank in steps, the engine's
-- parser taking only so many nested calls; then the runs are folded.) A
-- booking that stood beside one no longer booked at its time, or moved off
-- it, takes its place in the key; the booked key is made again by migration
-- 0076.
DROP INDEX radiology.uxUltraAppointmentPatientKey;
UPDATE radiology.tbUltraAppointment
    SET PatientKey = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(PatientName,
            char(9), ' '), char(10), ' '), char(11), ' '), char(12), ' '),
            char(13), ' '), char(133), ' '), char(160), ' '), char(5760), ' ')
    WHERE PatientName IS NOT NULL;
UPDATE radiology.tbUltraAppointment
    SET PatientKey = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(PatientKey,
            char(8192), ' '), char(8193), ' '), char(8194), ' '), char(8195), ' '),
            char(8196), ' '), char(8197), ' '), char(8198), ' '), char(8199), ' ')
    WHERE PatientName IS NOT NULL;
UPDATE radiology.tbUltraAppointment
    SET PatientKey = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(PatientKey,
            char(8200), ' '), char(8201), ' '), char(8202), ' '), char(8232), ' '),
            char(8233), ' '), char(8239), ' '), char(8287), ' '), char(12288), ' ')
    WHERE PatientName IS NOT NULL;
UPDATE radiology.tbUltraAppointment
    SET PatientKey = UPPER(REPLACE(REPLACE(TRIM(REPLACE(REPLACE(REPLACE(PatientKey,
            ' ', char(1) || char(2)), char(2) || char(1), ''), char(1) || char(2), ' ')),
        ' ,', ','), ', ', ','))
    WHERE PatientName IS NOT NULL;
