-- The money journal: one entry per movement of money on a patient's account,
-- written in the transaction of the save or reversal that moved it (see
-- database/MoneyJournal.h for the kinds and what each column names). An entry
-- is never changed or deleted; a reversal is an entry of its own that names
-- the entry it reverses, and an entry is reversed at most once.
CREATE TABLE IF NOT EXISTS billing.tbMoneyJournal (
    EntryID      {{IDENTITY}},
    EntryKind    VARCHAR(10) NOT NULL,
    IDNum        VARCHAR(20) NOT NULL,
    RevenueID    VARCHAR(10),
    LineKind     VARCHAR(10),
    LineID       VARCHAR(20),
    RequestNum   VARCHAR(20),
    DocumentKind VARCHAR(10),
    DocumentNum  VARCHAR(30),
    Amount       NUMERIC(19,4) NOT NULL,
    UserID       VARCHAR(20),
    EntryDate    TIMESTAMP NOT NULL,
    ReversesID   INTEGER,
    ReceiptLineID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixMoneyJournalAccount ON billing.tbMoneyJournal (IDNum, RevenueID);
CREATE INDEX IF NOT EXISTS ixMoneyJournalLine ON billing.tbMoneyJournal (LineKind, LineID);
CREATE INDEX IF NOT EXISTS ixMoneyJournalDocument ON billing.tbMoneyJournal (DocumentKind, DocumentNum);
CREATE UNIQUE INDEX IF NOT EXISTS ixMoneyJournalReverses ON billing.tbMoneyJournal (ReversesID);
CREATE INDEX IF NOT EXISTS ixMoneyJournalReceiptLine ON billing.tbMoneyJournal (ReceiptLineID);
