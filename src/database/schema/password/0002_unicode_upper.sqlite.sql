-- UPPER now folds every letter on SQLite, not ASCII alone: the index on
-- UPPER(EmployeeID) is rebuilt with it.
REINDEX password.ixPasswordMainCode;
