-- UPPER now folds every letter on SQLite, not ASCII alone: the indexes on
-- UPPER(...) written before hold the old keys of non-ASCII names, so they are
-- rebuilt, and a name search by the index finds what the statement's UPPER finds.
REINDEX radiology.ixRadioUserRightsCode;
REINDEX radiology.ixXRRequestName;
REINDEX radiology.ixCTRequestName;
REINDEX radiology.ixULRequestName;
REINDEX radiology.ixMRIRequestName;
REINDEX radiology.ixMammoRequestName;
REINDEX radiology.ixOBULRequestName;
REINDEX radiology.ixNUCRequestName;
REINDEX radiology.ixrequestmasterName;
