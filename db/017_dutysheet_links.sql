-- Monthly duty-sheet links: a monthly replacement sheet (MDS "MR-...") under its monthly master ("M-...").
-- One row per pair whatever its status, so a cancelled pair is never made live again.
CREATE TABLE M_TBL_DUTYSHEET_LINK (
    M_DOCNO BIGINT NOT NULL,
    MS_DOCNO BIGINT NOT NULL,
    DOC_STATUS VARCHAR(5) NOT NULL,
    CREATED_ON TIMESTAMP,
    CREATED_BY VARCHAR(50),
    CNCL_ON TIMESTAMP,
    CNCL_BY VARCHAR(50),
    REASON_CNCL VARCHAR(100),
    PRIMARY KEY (M_DOCNO, MS_DOCNO)
);
