-- The films wasted in a report's range, as the wastage procedure prepares them
-- for the daily and wastage reports: one row per film item, kept apart per
-- database connection (ConnectionKey) so that two workstations preparing at
-- once never see or replace each other's rows.
CREATE TABLE IF NOT EXISTS radiology.tbRadioDailyRepWaste (
    ConnectionKey VARCHAR(40) NOT NULL,
    EmployeeID    VARCHAR(20),
    StartDate     TIMESTAMP,
    EndDate       TIMESTAMP,
    ItemID        VARCHAR(20) NOT NULL,
    Quantity      NUMERIC(19,4),
    PreparedAt    TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixRadioDailyRepWasteKey ON radiology.tbRadioDailyRepWaste (ConnectionKey);
