-- The booked key of the appointment book compares the patient key of
-- migration 0064. Bookings it finds made twice stay, each later one noting
-- the earlier (DuplicateOf), outside the key.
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
DROP INDEX radiology.uxUltraAppointmentBooked;
CREATE UNIQUE INDEX IF NOT EXISTS uxUltraAppointmentPatientKey
    ON radiology.tbUltraAppointment (RevenueID, PatientKey, AppointmentDate, AppTime)
    WHERE COALESCE(Status, '') = '' AND COALESCE(AppTime, '') <> '' AND DuplicateOf IS NULL;
