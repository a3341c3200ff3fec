-- The supplies and films one exam of a section consumes: DeptID is the
-- department (revenue code) of the stock item, Location its stock location.
CREATE TABLE IF NOT EXISTS radiology.tbRadioBuildSupplies (
    RevenueID     VARCHAR(10) NOT NULL,
    ExamCode      VARCHAR(20) NOT NULL,
    DeptID        VARCHAR(10) NOT NULL,
    ItemID        VARCHAR(20) NOT NULL,
    ItemDesc      VARCHAR(200),
    Quantity      NUMERIC(19,4),
    Location      VARCHAR(10),
    InventoryCode VARCHAR(10),
    PRIMARY KEY (RevenueID, ExamCode, DeptID, ItemID)
);
