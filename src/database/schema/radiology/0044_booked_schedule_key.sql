-- A patient is booked for an exam once a day in a section: two desks booking
-- the same patient, exam and date at once leave one booked schedule, and the
-- other desk is told. Cancelled and processed schedules do not count.
CREATE UNIQUE INDEX IF NOT EXISTS uxRadioScheduleBooked
    ON radiology.tbRadioSchedule (RevenueID, HospNum, ExamCode, SchedDate)
    WHERE Status = 'S';
