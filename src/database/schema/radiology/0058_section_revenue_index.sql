-- The exams and revenue of each section over a range of days (the per-modality
-- summary): an index per section request table holding every column that
-- summary reads, so a whole year is counted from the index alone rather than
-- by fetching each of the year's rows from its table. The day leads, so a
-- short range reads only its own days.
CREATE INDEX IF NOT EXISTS ixXRRequestRevenue ON radiology.tbXRRequest (TransDate, RevenueID, LineDepartment, issupply, swfin, Amount);
CREATE INDEX IF NOT EXISTS ixCTRequestRevenue ON radiology.tbCTRequest (TransDate, RevenueID, LineDepartment, issupply, swfin, Amount);
CREATE INDEX IF NOT EXISTS ixULRequestRevenue ON radiology.tbULRequest (TransDate, RevenueID, LineDepartment, issupply, swfin, Amount);
CREATE INDEX IF NOT EXISTS ixMRIRequestRevenue ON radiology.tbMRIRequest (TransDate, RevenueID, LineDepartment, issupply, swfin, Amount);
CREATE INDEX IF NOT EXISTS ixMammoRequestRevenue ON radiology.tbMammoRequest (TransDate, RevenueID, LineDepartment, issupply, swfin, Amount);
CREATE INDEX IF NOT EXISTS ixOBULRequestRevenue ON radiology.tbOBULRequest (TransDate, RevenueID, LineDepartment, issupply, swfin, Amount);
CREATE INDEX IF NOT EXISTS ixNUCRequestRevenue ON radiology.tbNUCRequest (TransDate, RevenueID, LineDepartment, issupply, swfin, Amount);
CREATE INDEX IF NOT EXISTS ixrequestmasterRevenue ON radiology.tbrequestmaster (TransDate, RevenueID, LineDepartment, issupply, swfin, Amount);
