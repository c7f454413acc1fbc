-- Advice notes to vehicle owners (ANCP04): the lines are rows of M_TBL_DUTYSHEETDETAILS under DOC_CODE ANCP04
-- keyed by the advice number, the credit is one journal row. These keys hold even when two workstations save
-- at once.

-- One journal row per advice number.
CREATE UNIQUE INDEX UX_TRANS_ANCP04_DOC ON M_TBL_TRANSACTION (DOC_NO) WHERE DOC_CODE = 'ANCP04';
-- An invoice credits its owner once: at most one advice note that is not cancelled per invoice.
CREATE UNIQUE INDEX UX_TRANS_ANCP04_LIVE ON M_TBL_TRANSACTION (IN_DOCNO) WHERE DOC_CODE = 'ANCP04' AND DOC_STATUS <> 'CNCL';
-- What has been paid to and returned by the owner against a duty sheet is summed on every change of the
-- advice window's amounts.
CREATE INDEX IX_TRANS_CODE_INDOCNO ON M_TBL_TRANSACTION (DOC_CODE, IN_DOCNO, DOC_STATUS);
