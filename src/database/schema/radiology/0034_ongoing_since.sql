-- Since when a request's ongoing marker has been held, so that a marker left by
-- a workstation that stopped can be told from a request still being read.
ALTER TABLE radiology.tbXRRequest ADD COLUMN OngoingSince TIMESTAMP;
ALTER TABLE radiology.tbCTRequest ADD COLUMN OngoingSince TIMESTAMP;
ALTER TABLE radiology.tbULRequest ADD COLUMN OngoingSince TIMESTAMP;
ALTER TABLE radiology.tbMRIRequest ADD COLUMN OngoingSince TIMESTAMP;
ALTER TABLE radiology.tbMammoRequest ADD COLUMN OngoingSince TIMESTAMP;
ALTER TABLE radiology.tbOBULRequest ADD COLUMN OngoingSince TIMESTAMP;
ALTER TABLE radiology.tbNUCRequest ADD COLUMN OngoingSince TIMESTAMP;
ALTER TABLE radiology.tbrequestmaster ADD COLUMN OngoingSince TIMESTAMP;
