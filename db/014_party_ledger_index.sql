-- The party index gains the document date between the status and the amounts: a ledger reads its rows of a
-- period as one range a document code, and sums the balance before the period from the index alone, while
-- the balances still read nothing but the index. It replaces the index on the same leading columns.
DROP INDEX IF EXISTS IX_TRANS_PARTY_AMT;

--@postgres
CREATE INDEX IX_TRANS_PARTY_DATE_AMT ON M_TBL_TRANSACTION (DOC_CODE, TO_CUSTID, DOC_STATUS, DOC_DATE) INCLUDE (DB_AMT, CR_AMT);
--@sqlite
CREATE INDEX IX_TRANS_PARTY_DATE_AMT ON M_TBL_TRANSACTION (DOC_CODE, TO_CUSTID, DOC_STATUS, DOC_DATE, DB_AMT, CR_AMT);
