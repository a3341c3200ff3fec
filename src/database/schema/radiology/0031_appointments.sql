-- The appointment book of a section: free-text appointments typed at the
-- appointment window. Status 'P' present, 'R' revoked; empty while booked.
CREATE TABLE IF NOT EXISTS radiology.tbUltraAppointment (
    PatientNo       {{IDENTITY}},
    RevenueID       VARCHAR(10) NOT NULL,
    PatientName     VARCHAR(100),
    ExamProcedure   VARCHAR(200),
    Doctor          VARCHAR(100),
    AppointmentDate TIMESTAMP,
    AppTime         VARCHAR(20),
    ContactNo       VARCHAR(50),
    RecordedBy      VARCHAR(20),
    Status          VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ixUltraAppointmentSection ON radiology.tbUltraAppointment (RevenueID, Status);
