-- The status boxes of the journal's lists offer the statuses their codes' rows hold: with this index each
-- status is one step of the index, where before every window opening grouped every row of its codes.
CREATE INDEX IX_TRANS_CODE_STATUS ON M_TBL_TRANSACTION (DOC_CODE, DOC_STATUS);
