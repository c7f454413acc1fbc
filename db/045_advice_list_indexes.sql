-- The advice-note lists sum the tour rows of the notes they show (TOUR AMT ... TOTAL AMOUNT). With the eight
-- amounts in the index, a year's notes find their rows from the index alone, where PostgreSQL read the tour
-- rows of every note of the code, ten years of them, to sum a year's. SQLite finds them by UX_DSDETAILS_ROW
-- already.
--@postgres
CREATE INDEX IX_DSDETAILS_SUMS ON M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO) INCLUDE (TOUR_AMOUNT, TOTAL_KM_AMOUNT, OT_AMOUNT, NH_AMOUNT, PICK_AMOUNT, DROP_AMOUNT, PARKFEE_AMOUNT, DS_TOTAL);
