-- The night-holding list reads the advice-note lines of a period newest line number first and shows its first
-- rows while the rest are read. SQLite gives rows in order only as an index keeps them: a kind's lines by
-- number, then tour date and tour id, the date in the index so that the lines of other periods are passed over
-- without reading their rows. The index holds only the advice kinds' lines that have a tour date, which a
-- period's "TOUR_DATE >= ?" meets: a note's own lines, read by code and number alone, are still read by
-- UX_DSDETAILS_ROW. The kinds are spelled as alternatives, which SQLite sees a statement's
-- "DOC_CODE = 'ANCP04'" meet (an IN list it does not). PostgreSQL sorts the period's lines, read by the date
-- index, instead.
--@sqlite
CREATE INDEX IX_DSDETAILS_CODE_NO_DATE ON M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_DATE, TOUR_ID) WHERE TOUR_DATE IS NOT NULL AND (DOC_CODE = 'ANCP04' OR DOC_CODE = 'ANCP05' OR DOC_CODE = 'ANCP06');
