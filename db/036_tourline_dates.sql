-- The advice-note payables reports read an advice kind's tour lines of a period: by code and tour date.
CREATE INDEX IX_DSDETAILS_CODE_DATE ON M_TBL_DUTYSHEETDETAILS (DOC_CODE, TOUR_DATE);
