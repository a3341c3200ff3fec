-- Request-number counters, one row per section: NextNum is the number the next
-- request of the section gets. A request number is the section's revenue code
-- followed by that number in plain digits (XR1523), so numbers of different
-- sections never meet in the request list.
CREATE TABLE IF NOT EXISTS radiology.tbRadioRequestNum (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    NextNum   INTEGER NOT NULL
);
