-- The invoice lists fill their status box from the statuses the duty sheets hold: with this index each
-- status is one step of the index, where before every window opening read the whole sheet table.
CREATE INDEX IX_DUTYSHEET_STATUS ON M_TBL_DUTYSHEET (DOC_STATUS);
