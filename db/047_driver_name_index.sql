-- The driver picker lists the drivers by name, then number. On PostgreSQL no index held that order: every
-- search sorted all the office's drivers before its first row (20,000 drivers: 90 ms to the first row, the
-- sort 50 ms of it). With this one a search walks the drivers in the picker's order and hands its first rows
-- over at once. SQLite's picker shows its first screen within its target as it is.
--@postgres
CREATE INDEX IX_DRV_NAME ON M_TBL_VO_DRIVER (DRV_NAME, DRV_ID);
