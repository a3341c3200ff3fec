-- The results of a section verified over a range of days (the turn-around
-- time): each section's result table read from its verification day rather
-- than whole.
CREATE INDEX IF NOT EXISTS ixXRResultVerifyDate ON radiology.tbXRResult (VerifyDate);
CREATE INDEX IF NOT EXISTS ixCTResultVerifyDate ON radiology.tbCTResult (VerifyDate);
CREATE INDEX IF NOT EXISTS ixULResultVerifyDate ON radiology.tbULResult (VerifyDate);
CREATE INDEX IF NOT EXISTS ixMRIResultVerifyDate ON radiology.tbMRIResult (VerifyDate);
CREATE INDEX IF NOT EXISTS ixMammoResultVerifyDate ON radiology.tbMammoResult (VerifyDate);
CREATE INDEX IF NOT EXISTS ixOBULResultVerifyDate ON radiology.tbOBULResult (VerifyDate);
CREATE INDEX IF NOT EXISTS ixNUCResultVerifyDate ON radiology.tbNUCResult (VerifyDate);
CREATE INDEX IF NOT EXISTS ixResultMasterVerifyDate ON radiology.tbResultMaster (VerifyDate);
