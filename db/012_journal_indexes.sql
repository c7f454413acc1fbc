-- Balances read their amounts from the index alone: the party and bank indexes carry DB_AMT and CR_AMT,
-- on PostgreSQL as INCLUDE columns, on SQLite (which has no INCLUDE) as trailing key columns. They replace
-- the narrower indexes on the same leading columns.
DROP INDEX IX_TRANS_PARTY;
DROP INDEX IX_TRANS_BANK;

--@postgres
CREATE INDEX IX_TRANS_PARTY_AMT ON M_TBL_TRANSACTION (DOC_CODE, TO_CUSTID, DOC_STATUS) INCLUDE (DB_AMT, CR_AMT);
--@sqlite
CREATE INDEX IX_TRANS_PARTY_AMT ON M_TBL_TRANSACTION (DOC_CODE, TO_CUSTID, DOC_STATUS, DB_AMT, CR_AMT);

--@postgres
CREATE INDEX IX_TRANS_BANK_AMT ON M_TBL_TRANSACTION (DOC_CODE, TO_BANKID, DOC_STATUS, DOC_DATE) INCLUDE (DB_AMT, CR_AMT);
--@sqlite
CREATE INDEX IX_TRANS_BANK_AMT ON M_TBL_TRANSACTION (DOC_CODE, TO_BANKID, DOC_STATUS, DOC_DATE, DB_AMT, CR_AMT);

-- An account head in use by a document code cannot be deleted: the check looks for one such row.
CREATE INDEX IX_TRANS_ACC ON M_TBL_TRANSACTION (DOC_CODE, TO_ACC);
