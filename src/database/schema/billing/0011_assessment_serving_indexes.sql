-- The money reports ask of every out-patient exam line whether it serves a paid
-- cash-assessment line (charged under its receipt or its assessment number, the
-- same item and section): indexes holding every column that question reads
-- answer it from the index alone, without reading the assessment's row.
CREATE INDEX IF NOT EXISTS ixCashAssessmentServedByOR
    ON billing.tbCashAssessment (ORNumber, ItemID, SectionID, RecordStatus);
CREATE INDEX IF NOT EXISTS ixCashAssessmentServedByRef
    ON billing.tbCashAssessment (RefNum, ItemID, SectionID, ORNumber, RecordStatus);
