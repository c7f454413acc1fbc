-- The customer-name correction on an invoice is governed by a right of its own (a hidden menu control). An
-- office made before it gets the control's catalogue row here; a new office gets it with the whole catalogue.
INSERT INTO M_TBL_MENUDETAILS (MENU_ID, GROUP_ID, GROUP_NAME, Menu_Name, MENU_CAPTION)
SELECT 323, 3, 'TRANSACTION', 'mnu_ModCustomerNameInvoice', 'MODIFY CUSTOMER NAME IN INVOICE'
WHERE EXISTS (SELECT 1 FROM M_TBL_MENUDETAILS)
  AND NOT EXISTS (SELECT 1 FROM M_TBL_MENUDETAILS WHERE Menu_Name = 'mnu_ModCustomerNameInvoice');
