-- The return-date duty-sheet list first bounds the sheet dates of its range of return dates, then walks the
-- sheets newest first by the date index: with the sheet date in this index those bounds are read from the
-- index alone. It serves the lists' counts over a range of return dates as the index it replaces did.
DROP INDEX IX_DUTYSHEET_CODE_RETURN;
CREATE INDEX IX_DUTYSHEET_CODE_RETURN_DATE ON M_TBL_DUTYSHEET (DOC_CODE, RETURN_DATE, DOC_DATE);
