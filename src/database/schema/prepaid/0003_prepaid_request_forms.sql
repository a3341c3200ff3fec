-- The charge slip a prepaid charge was taken under, and the exam's name, so
-- the section can recognise the slip and print its request form. PrintStatus
-- '1' marks a charge whose request form the section has recognised: it leaves
-- the section's list and the main window's prepaid notice.
ALTER TABLE prepaid.tbPrepaidCharges ADD COLUMN ChargeSlip VARCHAR(30);
ALTER TABLE prepaid.tbPrepaidCharges ADD COLUMN Description VARCHAR(200);
CREATE INDEX IF NOT EXISTS ixPrepaidChargesSlip ON prepaid.tbPrepaidCharges (ChargeSlip, RevenueID);
