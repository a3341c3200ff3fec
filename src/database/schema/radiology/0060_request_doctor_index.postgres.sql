-- The income per referring doctor reads the requesting doctor of every request
-- the bill lines of a range were charged for, joining the lines to all the
-- sections' requests at once: an index of each request table by number that
-- holds the doctor answers from the index alone, without reading the requests'
-- wide rows.
CREATE INDEX IF NOT EXISTS ixXRRequestDoctor ON radiology.tbXRRequest (RequestNum) INCLUDE (RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixCTRequestDoctor ON radiology.tbCTRequest (RequestNum) INCLUDE (RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixULRequestDoctor ON radiology.tbULRequest (RequestNum) INCLUDE (RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixMRIRequestDoctor ON radiology.tbMRIRequest (RequestNum) INCLUDE (RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixMammoRequestDoctor ON radiology.tbMammoRequest (RequestNum) INCLUDE (RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixOBULRequestDoctor ON radiology.tbOBULRequest (RequestNum) INCLUDE (RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixNUCRequestDoctor ON radiology.tbNUCRequest (RequestNum) INCLUDE (RequestDoctorCode);
CREATE INDEX IF NOT EXISTS ixrequestmasterDoctor ON radiology.tbrequestmaster (RequestNum) INCLUDE (RequestDoctorCode);
