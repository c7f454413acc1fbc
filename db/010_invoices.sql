-- GST invoicing (VHS003): the GST lines of duty-sheet and package-tour invoices, and the guards on the
-- invoice's journal row.

-- One row per charge line the invoice prints. Lines belong to their source document (DOC_CODE VHS001 and
-- the duty sheet, or CBPT01 and the booking); IN_DOCCODE and IN_DOCNO name the invoice once it is posted.
-- LINE_NO is the order in which a generation made the lines, so that lines of one tour type and class keep
-- that order wherever they are listed or printed.
CREATE TABLE M_TBL_GST_DETAILS (
    DOC_CODE VARCHAR(10) NOT NULL,
    DOC_NO BIGINT NOT NULL,
    LINE_NO INTEGER,
    SLNO INTEGER NOT NULL,
    TOURTYPE_ID BIGINT,
    DESCRIPTION VARCHAR(500),
    ACC_CODE VARCHAR(10),
    QTY NUMERIC(14,4),
    RATE NUMERIC(18,2),
    AMOUNT NUMERIC(18,2),
    DISC_PER NUMERIC(9,2),
    DISC_AMT NUMERIC(18,2),
    TAXIBLE_AMT NUMERIC(18,2),
    CGST_PER NUMERIC(9,2),
    CGST_AMOUNT NUMERIC(18,2),
    SGST_PER NUMERIC(9,2),
    SGST_AMOUNT NUMERIC(18,2),
    IGST_PER NUMERIC(9,2),
    IGST_AMOUNT NUMERIC(18,2),
    TOTAL_AMOUNT NUMERIC(18,2),
    REVERSE_CHRG CHAR(1),
    DOC_STATUS VARCHAR(5) NOT NULL,
    IN_DOCCODE VARCHAR(10),
    IN_DOCNO BIGINT,
    IN_DOCDATE DATE,
    CREATED_BY VARCHAR(50),
    CREATED_ON TIMESTAMP,
    UPDATE_BY VARCHAR(50),
    UPDATE_ON TIMESTAMP,
    CNCL_BY VARCHAR(50),
    CNCL_ON TIMESTAMP
);
CREATE INDEX IX_GSTDET_DOC ON M_TBL_GST_DETAILS (DOC_CODE, DOC_NO);
CREATE INDEX IX_GSTDET_INVOICE ON M_TBL_GST_DETAILS (IN_DOCCODE, IN_DOCNO);

-- An invoice's document number is drawn from its counter and keys it everywhere: one journal row per number.
CREATE UNIQUE INDEX UX_TRANS_VHS003_DOC ON M_TBL_TRANSACTION (DOC_NO) WHERE DOC_CODE = 'VHS003';
-- No two live invoices print the same invoice number, even when two workstations post at once.
CREATE UNIQUE INDEX UX_TRANS_VHS003_INVNO ON M_TBL_TRANSACTION (INVOICE_NO) WHERE DOC_CODE = 'VHS003' AND DOC_STATUS = 'APPRV';
