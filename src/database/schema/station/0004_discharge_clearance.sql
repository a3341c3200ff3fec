-- What a discharge notice says besides its admission and section, and the
-- section's clearance of the patient: when the doctor ordered the discharge,
-- the ward's remarks, and, once cleared, who cleared the patient (UserID) and
-- with what remarks.
ALTER TABLE station.tbDischargeNotice ADD COLUMN OrderedDate TIMESTAMP;
ALTER TABLE station.tbDischargeNotice ADD COLUMN Remarks TEXT;
ALTER TABLE station.tbDischargeNotice ADD COLUMN UserID VARCHAR(20);
ALTER TABLE station.tbDischargeNotice ADD COLUMN ClearRemarks TEXT;
CREATE INDEX IF NOT EXISTS ixDischargeNoticeIdNum ON station.tbDischargeNotice (IdNum, RevenueID);
