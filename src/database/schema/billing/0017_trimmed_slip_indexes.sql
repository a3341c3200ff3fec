-- A slip's discount reaches its lines by the slip number and section, each
-- trimmed: a number stored with trailing blanks on the bill or on the discount
-- is the same slip. Indexes of the bill lines by trimmed slip number and
-- posting moment answer, for each discount, whether its slip has a line in a
-- range of days and which of its lines were posted before the range, and give
-- a discounted slip's lines to the walk of its shares, without reading the
-- bill line by line.
CREATE INDEX IF NOT EXISTS ixDailyBillTrimmedSlip
    ON billing.tbBillDailyBill ((TRIM(RefNum)), TransDate);
CREATE INDEX IF NOT EXISTS ixOPDailyOutTrimmedSlip
    ON billing.tbBillOPDailyOut ((TRIM(RefNum)), TransDate);
