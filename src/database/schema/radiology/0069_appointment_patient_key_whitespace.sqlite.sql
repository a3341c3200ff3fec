-- The appointment book's patient key folds every run of white space (tabs and
-- line breaks too) into one blank, with none at either end or around a comma,
-- as the program writes it for a new booking and as the other engine's form
-- of migration 0064 did; that migration's form here folded runs of blanks
-- only. The booked key is made again by migration 0070.
DROP INDEX radiology.uxUltraAppointmentPatientKey;
UPDATE radiology.tbUltraAppointment
    SET PatientKey = UPPER(REPLACE(REPLACE(TRIM(REPLACE(REPLACE(REPLACE(
            REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(PatientName,
                char(9), ' '), char(10), ' '), char(11), ' '), char(12), ' '), char(13), ' '),
            ' ', char(1) || char(2)), char(2) || char(1), ''), char(1) || char(2), ' ')),
        ' ,', ','), ', ', ','))
    WHERE PatientName IS NOT NULL;
