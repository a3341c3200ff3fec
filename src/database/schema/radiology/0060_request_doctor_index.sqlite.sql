-- The income per referring doctor looks up the requesting doctor of each bill
-- line's request in its section's request table: an index of each table by
-- request number holding the doctor answers from the index alone, without
-- reading the request's wide row. (SQLite has no INCLUDE: the doctor is the
-- index's second column.)
CREATE INDEX IF NOT EXISTS ixXRRequestDoctor ON radiology.tbXRRequest (RequestNum, RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixCTRequestDoctor ON radiology.tbCTRequest (RequestNum, RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixULRequestDoctor ON radiology.tbULRequest (RequestNum, RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixMRIRequestDoctor ON radiology.tbMRIRequest (RequestNum, RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixMammoRequestDoctor ON radiology.tbMammoRequest (RequestNum, RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixOBULRequestDoctor ON radiology.tbOBULRequest (RequestNum, RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixNUCRequestDoctor ON radiology.tbNUCRequest (RequestNum, RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixrequestmasterDoctor ON radiology.tbrequestmaster (RequestNum, RequestDoctorCode);
