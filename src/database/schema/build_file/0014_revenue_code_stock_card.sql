-- The stock card a hospital revenue code's items are issued from ("CS" for the
-- central supply's); the result window's supplies take their default
-- department only among the central supply's codes.
ALTER TABLE build_file.tbCoRevenueCode ADD COLUMN StockCardRevenueID VARCHAR(10);
