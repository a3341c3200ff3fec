-- The receivable information of a billed admission or visit, which the billing
-- module reviews before it makes the account's statement again: every save of
-- late charges to the account marks it. Status is the value the posting gives
-- ('0': changed, awaiting billing's review), UpdateDate the server's time of the
-- last mark and UpdateCount the number of saves that marked it.
CREATE TABLE IF NOT EXISTS billing.tbReceivableOtherInfo (
    IDNum       VARCHAR(20) NOT NULL PRIMARY KEY,
    Status      VARCHAR(5),
    UpdateDate  TIMESTAMP,
    UpdateCount INTEGER NOT NULL DEFAULT 0
);
