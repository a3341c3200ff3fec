-- The booked key of the appointment book over the patient keys migration 0075
-- wrote again. At each time the earliest booking of a patient key still booked
-- holds the key (also where the booking it stood beside was revoked, marked
-- present or moved since); every later one notes it (DuplicateOf) and stays
-- outside the key.
UPDATE radiology.tbUltraAppointment
    SET DuplicateOf = NULL
    WHERE COALESCE(Status, '') = '' AND DuplicateOf IS NOT NULL;
UPDATE radiology.tbUltraAppointment
    SET DuplicateOf = (SELECT MIN(B.PatientNo) FROM radiology.tbUltraAppointment B
                       WHERE B.RevenueID = radiology.tbUltraAppointment.RevenueID
                         AND B.PatientKey = radiology.tbUltraAppointment.PatientKey
                         AND B.AppointmentDate = radiology.tbUltraAppointment.AppointmentDate
                         AND B.AppTime = radiology.tbUltraAppointment.AppTime
                         AND COALESCE(B.Status, '') = '')
    WHERE COALESCE(Status, '') = '' AND COALESCE(AppTime, '') <> ''
      AND EXISTS (SELECT 1 FROM radiology.tbUltraAppointment B
                  WHERE B.RevenueID = radiology.tbUltraAppointment.RevenueID
                    AND B.PatientKey = radiology.tbUltraAppointment.PatientKey
                    AND B.AppointmentDate = radiology.tbUltraAppointment.AppointmentDate
                    AND B.AppTime = radiology.tbUltraAppointment.AppTime
                    AND COALESCE(B.Status, '') = ''
                    AND B.PatientNo < radiology.tbUltraAppointment.PatientNo);
CREATE UNIQUE INDEX IF NOT EXISTS uxUltraAppointmentPatientKey
    ON radiology.tbUltraAppointment (RevenueID, PatientKey, AppointmentDate, AppTime)
    WHERE COALESCE(Status, '') = '' AND COALESCE(AppTime, '') <> '' AND DuplicateOf IS NULL;
