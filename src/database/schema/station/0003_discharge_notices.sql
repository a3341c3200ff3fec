-- Discharge notices the wards send to a section: the patient is to go home.
-- ClearDate is set when the section has cleared the patient.
CREATE TABLE IF NOT EXISTS station.tbDischargeNotice (
    NoticeID       {{IDENTITY}},
    IdNum          VARCHAR(20) NOT NULL,
    RevenueID      VARCHAR(10) NOT NULL,
    DischargeNurse VARCHAR(20),
    NoticeDate     TIMESTAMP,
    ClearDate      TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixDischargeNoticeSection ON station.tbDischargeNotice (RevenueID, ClearDate);
