-- The customer invoice lists select their invoices by status and date and show them newest first; their
-- totals add up the invoices' amounts per status, reverse-charge flag and customer. On PostgreSQL no index
-- served that choice: every total read all of the office's approved invoices by their invoice number to keep
-- the period's. This one holds the invoices alone, in the lists' order, with what the totals and the
-- detailed list's test for tour lines read, so a total is read from the index and the list walks it
-- newest first. SQLite reads the period's invoices by IX_TRANS_CODE_DATE as it is.
--@postgres
CREATE INDEX IX_TRANS_VHS003_LIST ON M_TBL_TRANSACTION (DOC_STATUS, DOC_DATE, DOC_NO) INCLUDE (TO_CUSTID, REVERSE_CHRG, TOTAL_AMOUNT, CGST_AMOUNT, SGST_AMOUNT, IGST_AMOUNT, ST_AMOUNT, GRAND_TOTAL, IN_DOCCODE, IN_DOCNO) WHERE DOC_CODE = 'VHS003';
