-- The selling prices of a stock item to in-patients and to out-patients (the
-- unit price stands for either when it is empty), and Inactive "1" for an item
-- that may no longer be requested.
ALTER TABLE inventory.tbInvMaster ADD COLUMN SellingPriceIn NUMERIC(19,4);
ALTER TABLE inventory.tbInvMaster ADD COLUMN SellingPriceOut NUMERIC(19,4);
ALTER TABLE inventory.tbInvMaster ADD COLUMN Inactive VARCHAR(1);
