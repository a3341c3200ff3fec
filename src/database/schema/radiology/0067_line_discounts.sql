-- A discount kept with its line: RequestNum names the request the discounted
-- line charges, under the row's slip and section. A row without one is its
-- slip's discount (slips saved before lines kept their own), shared by the
-- slip's standing lines in posting order.
ALTER TABLE radiology.tbRadioDiscounts ADD COLUMN RequestNum VARCHAR(20);
CREATE INDEX IF NOT EXISTS ixRadioDiscountsLine ON radiology.tbRadioDiscounts (RevenueID, RequestNum);
