-- The stock card read over a range of days (the supplies and consignment
-- reports) from its day rather than whole.
CREATE INDEX IF NOT EXISTS ixInvStockCardDay ON inventory.tbInvStockCard (TransDate);
