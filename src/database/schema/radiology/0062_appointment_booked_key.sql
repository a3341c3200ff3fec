-- A patient has one booked appointment at a date and time in a section: two
-- desks booking the same patient at the same time at once leave one booking,
-- and the other desk is told. Present and revoked appointments, and those
-- without a time, do not count. Bookings made twice before this key existed
-- stay as they are, each later one noting the earlier it repeats
-- (DuplicateOf), and stay outside the key.
ALTER TABLE radiology.tbUltraAppointment ADD COLUMN DuplicateOf INTEGER;
UPDATE radiology.tbUltraAppointment
    SET DuplicateOf = (SELECT MIN(B.PatientNo) FROM radiology.tbUltraAppointment B
                       WHERE B.RevenueID = radiology.tbUltraAppointment.RevenueID
                         AND B.PatientName = radiology.tbUltraAppointment.PatientName
                         AND B.AppointmentDate = radiology.tbUltraAppointment.AppointmentDate
                         AND B.AppTime = radiology.tbUltraAppointment.AppTime
                         AND COALESCE(B.Status, '') = '')
    WHERE COALESCE(Status, '') = '' AND COALESCE(AppTime, '') <> ''
      AND EXISTS (SELECT 1 FROM radiology.tbUltraAppointment B
                  WHERE B.RevenueID = radiology.tbUltraAppointment.RevenueID
                    AND B.PatientName = radiology.tbUltraAppointment.PatientName
                    AND B.AppointmentDate = radiology.tbUltraAppointment.AppointmentDate
                    AND B.AppTime = radiology.tbUltraAppointment.AppTime
                    AND COALESCE(B.Status, '') = ''
                    AND B.PatientNo < radiology.tbUltraAppointment.PatientNo);
CREATE UNIQUE INDEX IF NOT EXISTS uxUltraAppointmentBooked
    ON radiology.tbUltraAppointment (RevenueID, PatientName, AppointmentDate, AppTime)
    WHERE COALESCE(Status, '') = '' AND COALESCE(AppTime, '') <> '' AND DuplicateOf IS NULL;
-- A doctor's booked appointments at a date and time are looked up at each
-- booking.
CREATE INDEX IF NOT EXISTS ixUltraAppointmentDoctor
    ON radiology.tbUltraAppointment (RevenueID, Doctor, AppointmentDate);
