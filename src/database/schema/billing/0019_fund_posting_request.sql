-- The request of the charge line a company payment paid, so that cancelling
-- one line reverses only that line's postings, even where two lines of a slip
-- share the department and the item (two fees of one doctor). Postings made
-- before it have none.
ALTER TABLE billing.tbPDAFPayment ADD COLUMN LineRequestNum VARCHAR(20);
