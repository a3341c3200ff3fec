-- The appointment book's patient key folds every kind of white space, as the
-- program does for a new booking: besides tabs, line breaks and blanks, the
-- no-break space and every other Unicode space, which the server's \s need
-- not take for white space. A booking that stood beside one no longer booked
-- at its time, or moved off it, takes its place in the key; the booked key is
-- made again by migration 0076.
DROP INDEX radiology.uxUltraAppointmentPatientKey;
UPDATE radiology.tbUltraAppointment
    SET PatientKey = UPPER(regexp_replace(btrim(regexp_replace(PatientName,
            '[\s\u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+', ' ', 'g')), ' ?, ?', ',', 'g'))
    WHERE PatientName IS NOT NULL;
