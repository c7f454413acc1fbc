-- The return-date duty-sheet list reads one document code over a range of return dates; without this index
-- the engine walks every sheet of the code in date order.
CREATE INDEX IX_DUTYSHEET_CODE_RETURN ON M_TBL_DUTYSHEET (DOC_CODE, RETURN_DATE);
