-- SQLite plans without measured figures and rates every two-column index alike, so the status index looked as
-- narrow as a code and number, and a note's journal rows, joined by code, number and status, were looked for
-- among every approved row of their code. On SQLite the index orders the statuses under RTRIM, which only the
-- status boxes' statement asks for: every other statement looks rows up by the indexes it used before.
--@sqlite
DROP INDEX IX_TRANS_CODE_STATUS;
--@sqlite
CREATE INDEX IX_TRANS_CODE_STATUS ON M_TBL_TRANSACTION (DOC_CODE, DOC_STATUS COLLATE RTRIM);
