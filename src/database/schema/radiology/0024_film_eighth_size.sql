-- The eighth film size of a request's films used, beside the seven the charge
-- save writes.
ALTER TABLE radiology.tbXRRequest ADD COLUMN Film8 VARCHAR(10);
ALTER TABLE radiology.tbCTRequest ADD COLUMN Film8 VARCHAR(10);
ALTER TABLE radiology.tbULRequest ADD COLUMN Film8 VARCHAR(10);
ALTER TABLE radiology.tbMRIRequest ADD COLUMN Film8 VARCHAR(10);
ALTER TABLE radiology.tbMammoRequest ADD COLUMN Film8 VARCHAR(10);
ALTER TABLE radiology.tbOBULRequest ADD COLUMN Film8 VARCHAR(10);
ALTER TABLE radiology.tbNUCRequest ADD COLUMN Film8 VARCHAR(10);
ALTER TABLE radiology.tbrequestmaster ADD COLUMN Film8 VARCHAR(10);
