-- The release of a result: the employee who first released it (printed the
-- verified result) beside the time of that release (ReleasedDate), so the
-- releases can be counted per user and day. A print again keeps the first
-- release.
ALTER TABLE radiology.tbXRResult ADD COLUMN ReleasedBy VARCHAR(20);
ALTER TABLE radiology.tbCTResult ADD COLUMN ReleasedBy VARCHAR(20);
ALTER TABLE radiology.tbULResult ADD COLUMN ReleasedBy VARCHAR(20);
ALTER TABLE radiology.tbMRIResult ADD COLUMN ReleasedBy VARCHAR(20);
ALTER TABLE radiology.tbMammoResult ADD COLUMN ReleasedBy VARCHAR(20);
ALTER TABLE radiology.tbOBULResult ADD COLUMN ReleasedBy VARCHAR(20);
ALTER TABLE radiology.tbNUCResult ADD COLUMN ReleasedBy VARCHAR(20);
ALTER TABLE radiology.tbResultMaster ADD COLUMN ReleasedBy VARCHAR(20);
