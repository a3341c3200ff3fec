-- The inventory module's items, stock locations, stock on hand and stock card.

CREATE TABLE IF NOT EXISTS inventory.tbInvMaster (
    ItemID        VARCHAR(20) NOT NULL PRIMARY KEY,
    ItemName      VARCHAR(150),
    InventoryCode VARCHAR(10),
    UnitPrice     NUMERIC(19,4)
);

-- Stock locations with the kind of stock they keep ("PH" pharmacy, "CS"
-- central supply, ...).
CREATE TABLE IF NOT EXISTS inventory.tbInvLocation (
    LocationID    VARCHAR(10) NOT NULL PRIMARY KEY,
    LocationName  VARCHAR(100),
    InventoryType VARCHAR(10)
);

-- Stock on hand of each item at each location.
CREATE TABLE IF NOT EXISTS inventory.tbinvent (
    ItemID     VARCHAR(20) NOT NULL,
    LocationID VARCHAR(10) NOT NULL,
    OnHand     NUMERIC(19,4),
    PRIMARY KEY (ItemID, LocationID)
);

-- The stock card: one row per issue or return of an item. Quantity and Amount
-- are negative on a return, so their sums per reference and item give what is
-- still issued. TransType "PRN" for an issue to a patient; EntryKind "I" an
-- issue, "R" a return.
CREATE TABLE IF NOT EXISTS inventory.tbInvStockCard (
    StockCardID   {{IDENTITY}},
    HospNum       VARCHAR(20),
    IDNum         VARCHAR(20),
    ItemID        VARCHAR(20) NOT NULL,
    TransDate     TIMESTAMP,
    RefNum        VARCHAR(30),
    Quantity      NUMERIC(19,4),
    Amount        NUMERIC(19,4),
    UserID        VARCHAR(20),
    TransType     VARCHAR(10),
    RequestedBy   VARCHAR(50),
    LocationID    VARCHAR(10),
    RoomID        VARCHAR(20),
    InventoryCode VARCHAR(10),
    RevenueID     VARCHAR(10),
    RequestNum    VARCHAR(30),
    EntryKind     VARCHAR(1),
    Remarks       VARCHAR(100),
    PostedAt      TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixInvStockCardRef ON inventory.tbInvStockCard (RefNum, ItemID);
