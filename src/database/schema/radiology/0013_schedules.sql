-- Scheduled exams, one row per exam. Status 'S' booked, 'C' cancelled, 'X'
-- processed into a request by request entry. RefNum is the reference the
-- schedule window passes; SchedTime the time as the window wrote it.
CREATE TABLE IF NOT EXISTS radiology.tbRadioSchedule (
    SequenceNum {{IDENTITY}},
    RevenueID   VARCHAR(10) NOT NULL,
    IDNum       VARCHAR(20),
    HospNum     VARCHAR(20),
    SchedDate   TIMESTAMP,
    SchedTime   VARCHAR(20),
    RefNum      VARCHAR(30),
    ExamCode    VARCHAR(20),
    UserID      VARCHAR(20),
    DoctorID    VARCHAR(20),
    Status      VARCHAR(1) NOT NULL DEFAULT 'S',
    EntryDate   TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixRadioScheduleDate ON radiology.tbRadioSchedule (RevenueID, SchedDate);
CREATE INDEX IF NOT EXISTS ixRadioScheduleIdNum ON radiology.tbRadioSchedule (IDNum, RevenueID);
