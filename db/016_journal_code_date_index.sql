-- Every document list reads one document code over a range of dates (the receipts, payments and
-- adjustments of a month); without this index it walks every row of the code.
CREATE INDEX IX_TRANS_CODE_DATE ON M_TBL_TRANSACTION (DOC_CODE, DOC_DATE);
