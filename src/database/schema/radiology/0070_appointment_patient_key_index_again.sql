-- The booked key of the appointment book over the patient keys migration 0069
-- wrote again. A booking whose key now repeats an earlier booked one at its
-- date and time notes it (DuplicateOf) and stays outside the key.
UPDATE radiology.tbUltraAppointment
    SET DuplicateOf = (SELECT MIN(B.PatientNo) FROM radiology.tbUltraAppointment B
                       WHERE B.RevenueID = radiology.tbUltraAppointment.RevenueID
                         AND B.PatientKey = radiology.tbUltraAppointment.PatientKey
                         AND B.AppointmentDate = radiology.tbUltraAppointment.AppointmentDate
                         AND B.AppTime = radiology.tbUltraAppointment.AppTime
                         AND COALESCE(B.Status, '') = '' AND B.DuplicateOf IS NULL)
    WHERE COALESCE(Status, '') = '' AND COALESCE(AppTime, '') <> '' AND DuplicateOf IS NULL
      AND EXISTS (SELECT 1 FROM radiology.tbUltraAppointment B
                  WHERE B.RevenueID = radiology.tbUltraAppointment.RevenueID
                    AND B.PatientKey = radiology.tbUltraAppointment.PatientKey
                    AND B.AppointmentDate = radiology.tbUltraAppointment.AppointmentDate
                    AND B.AppTime = radiology.tbUltraAppointment.AppTime
                    AND COALESCE(B.Status, '') = '' AND B.DuplicateOf IS NULL
                    AND B.PatientNo < radiology.tbUltraAppointment.PatientNo);
CREATE UNIQUE INDEX IF NOT EXISTS uxUltraAppointmentPatientKey
    ON radiology.tbUltraAppointment (RevenueID, PatientKey, AppointmentDate, AppTime)
    WHERE COALESCE(Status, '') = '' AND COALESCE(AppTime, '') <> '' AND DuplicateOf IS NULL;
