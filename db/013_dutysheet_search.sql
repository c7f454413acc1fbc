-- The duty-sheet picker lists a date range of sheets newest first: this index hands them over in that order,
-- so the first screenful shows before the rest of a long range has been read or sorted.
CREATE INDEX IX_DUTYSHEET_CODE_DATE_NO ON M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO);
