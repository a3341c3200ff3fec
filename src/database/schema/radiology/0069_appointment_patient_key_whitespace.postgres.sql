-- The appointment book's patient key has no blank at either end, as the
-- program writes it for a new booking: migration 0064 folded white space
-- after trimming blanks only, so a name opening or closing with a tab or a
-- line break kept a blank there. (The other engine's form re-keys every row
-- for the white space that its 0064 left.) The booked key is made again by
-- migration 0070.
DROP INDEX radiology.uxUltraAppointmentPatientKey;
UPDATE radiology.tbUltraAppointment
    SET PatientKey = UPPER(regexp_replace(btrim(regexp_replace(PatientName, '\s+', ' ', 'g')), ' ?, ?', ',', 'g'))
    WHERE PatientName IS NOT NULL;
