-- Ward requests sent to the radiology sections, one row per requested item.
-- RecordStatus: null while pending, 'R' taken over or revoked (Revoke_UserID
-- the employee), 'P' its request form printed. Stat 'Y' for a STAT request.
CREATE TABLE IF NOT EXISTS station.tbNurseCommunicationFile (
    CommID        {{IDENTITY}},
    RequestNum    VARCHAR(30),
    IDNum         VARCHAR(20),
    HospNum       VARCHAR(20),
    RevenueID     VARCHAR(10),
    ItemID        VARCHAR(20),
    Description   VARCHAR(200),
    Quantity      NUMERIC(19,4),
    Classification VARCHAR(20),
    DoctorID      VARCHAR(20),
    DoctorName    VARCHAR(150),
    StationID     VARCHAR(10),
    RoomID        VARCHAR(20),
    Stat          VARCHAR(1),
    isPortable    VARCHAR(1),
    Reason        TEXT,
    Remarks       TEXT,
    RequestBy     VARCHAR(20),
    RequestDate   TIMESTAMP,
    RecordStatus  VARCHAR(1),
    Revoke_UserID VARCHAR(20),
    ProcessDate   TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixNurseCommIdNum ON station.tbNurseCommunicationFile (IDNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS ixNurseCommRequest ON station.tbNurseCommunicationFile (RequestNum);
CREATE INDEX IF NOT EXISTS ixNurseCommPending ON station.tbNurseCommunicationFile (RevenueID, RecordStatus);

-- The wards' log book of requested items, the twin of a ward request; package
-- requests carry ReferenceNum and PackageID and are stamped when their request
-- form is printed.
CREATE TABLE IF NOT EXISTS station.tbNurseLogBook (
    LogID            {{IDENTITY}},
    RequestNum       VARCHAR(30),
    ReferenceNum     VARCHAR(30),
    IDNum            VARCHAR(20),
    HospNum          VARCHAR(20),
    RevenueID        VARCHAR(10),
    ItemID           VARCHAR(20),
    Description      VARCHAR(200),
    Quantity         NUMERIC(19,4),
    Amount           NUMERIC(19,4),
    PackageID        VARCHAR(20),
    RequestDate      TIMESTAMP,
    RecordStatus     VARCHAR(1),
    ProcessBy        VARCHAR(20),
    RequestPrintDate TIMESTAMP,
    RequestPrintedBy VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixNurseLogIdNum ON station.tbNurseLogBook (IDNum, ItemID, RequestNum);
CREATE INDEX IF NOT EXISTS ixNurseLogReference ON station.tbNurseLogBook (ReferenceNum, RevenueID);
