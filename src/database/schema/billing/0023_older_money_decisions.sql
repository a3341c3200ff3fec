-- What the upgrade decided for money rows an earlier version left open (a fee
-- that named no exam, a manual bill that named no fee line, a fee left standing
-- after its exam fell), one plain line each, listed by the database check.
-- The journal entries of those rows are written once, by the program, after
-- this step (database/OlderMoneyRows.h).
CREATE TABLE IF NOT EXISTS billing.tbMoneyDecision (
    DecisionID {{IDENTITY}},
    IDNum      VARCHAR(20),
    Decision   VARCHAR(400) NOT NULL,
    DecidedAt  TIMESTAMP NOT NULL
);
-- The journal of older rows is owed until the program has written it (once
-- every database is at its newest version); it then empties this table.
CREATE TABLE IF NOT EXISTS billing.tbMoneyDecisionPending (
    Pending INTEGER NOT NULL
);
INSERT INTO billing.tbMoneyDecisionPending (Pending) VALUES (1);
