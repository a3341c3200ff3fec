-- What the request and supply grids read of a hospital revenue code: whether it
-- carries items (WithItems), its accounting codes (AccountCode, GroupCode),
-- whether its items are looked up in the inventory (SearchInventory, "1" or
-- "0"), whether it goes to the cashier (CashCommunication, "1" or "0") and its
-- inventory code (InvCode).
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN WithItems VARCHAR(1);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN AccountCode VARCHAR(20);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN GroupCode VARCHAR(20);
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN SearchInventory VARCHAR(1) NOT NULL DEFAULT '0';
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN CashCommunication VARCHAR(1) NOT NULL DEFAULT '0';
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN InvCode VARCHAR(20);
