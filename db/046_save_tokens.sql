-- Every writing transaction on PostgreSQL adds a row of its own here just before its COMMIT: a random token
-- that no other save can write. When the answer to a COMMIT is lost and the server restarted meanwhile, the
-- transaction's id may have been handed out again and a number drawn inside it drawn again by another
-- workstation; only the token, there or not, says whether this save was kept. A token is needed only until
-- its save's outcome is known, seconds after its COMMIT: each save takes away a few tokens older than a day.
-- SQLite answers its own COMMIT and writes none.
--@postgres
CREATE TABLE M_TBL_SAVE_TOKEN (
    TOKEN VARCHAR(32) NOT NULL PRIMARY KEY,
    MADE TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
--@postgres
CREATE INDEX IX_SAVE_TOKEN_MADE ON M_TBL_SAVE_TOKEN (MADE);
