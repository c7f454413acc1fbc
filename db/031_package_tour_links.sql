-- Package-tour follow-ups: the duty sheets attached to a booking (VBPT01), the booking's GST lines and its
-- tax invoice (CBPT03).

-- A booking keeps one VBPT01 row per attached duty sheet, all under the booking's number: the row is
-- identified by the sheet it names too, so two workstations attaching the same sheet add one row.
CREATE UNIQUE INDEX UX_TRANS_VBPT01_SHEET ON M_TBL_TRANSACTION (DOC_NO, IN_DOCCODE, IN_DOCNO) WHERE DOC_CODE = 'VBPT01';

-- A tax invoice's number is its own: one journal row per number, and one live invoice per booking.
CREATE UNIQUE INDEX UX_TRANS_CBPT03_DOC ON M_TBL_TRANSACTION (DOC_NO) WHERE DOC_CODE = 'CBPT03';
CREATE UNIQUE INDEX UX_TRANS_CBPT03_LIVE ON M_TBL_TRANSACTION (IN_DOCNO) WHERE DOC_CODE = 'CBPT03' AND DOC_STATUS = 'APPRV';

-- A booking's GST lines not yet invoiced: one per account head. Lines of an invoice stay with it, a cancelled
-- one included, so the next invoice is made from new lines.
CREATE UNIQUE INDEX UX_GSTDET_CBPT01_OPEN ON M_TBL_GST_DETAILS (DOC_NO, ACC_CODE) WHERE DOC_CODE = 'CBPT01' AND IN_DOCNO IS NULL;
