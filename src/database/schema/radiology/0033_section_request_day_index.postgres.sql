-- The request list read for one section and a range of days: each section's
-- table answers for its own section from this index and, for any other
-- section, finds at once that it holds none, rather than reading its whole day
-- range to check the section of every row.
-- SQLite keeps no statistics, so its planner would take this index for every
-- search naming a section (a hospital number, a name) and read the whole table
-- through it: there the request list stays without it.
CREATE INDEX IF NOT EXISTS ixXRRequestSectionDate ON radiology.tbXRRequest (RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixCTRequestSectionDate ON radiology.tbCTRequest (RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixULRequestSectionDate ON radiology.tbULRequest (RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixMRIRequestSectionDate ON radiology.tbMRIRequest (RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixMammoRequestSectionDate ON radiology.tbMammoRequest (RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixOBULRequestSectionDate ON radiology.tbOBULRequest (RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixNUCRequestSectionDate ON radiology.tbNUCRequest (RevenueID, TransDate);
CREATE INDEX IF NOT EXISTS ixrequestmasterSectionDate ON radiology.tbrequestmaster (RevenueID, TransDate);
