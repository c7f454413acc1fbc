-- Package-tour advice notes (ANCP06): one journal row per advice number, and a duty sheet credits its owner
-- once, even when two workstations post at the same moment.
CREATE UNIQUE INDEX UX_TRANS_ANCP06_DOC ON M_TBL_TRANSACTION (DOC_NO) WHERE DOC_CODE = 'ANCP06';
CREATE UNIQUE INDEX UX_TRANS_ANCP06_LIVE ON M_TBL_TRANSACTION (IN_DOCNO) WHERE DOC_CODE = 'ANCP06' AND DOC_STATUS <> 'CNCL';
