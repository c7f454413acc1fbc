#include "shell/menutable.h"

namespace MenuTable {

using Mode = WindowRegistry::Mode;

// The seven menus of the menu bar in their order, each control as rights and the catalogue name it.
// "PACKAGE &TOURS" offers the windows the main window opens without a menu entry of their own, so that
// menu rights cover them as well.
static const QList<Item> g_items = {
    {"mnu_Master", "&MASTER", "", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_SetFinYear", "SET FINANCIAL &YEAR", "mnu_Master", Kind::Window, "frm_SetFinYear", Mode::Modal,
     nullptr, false},
    {"mnu_CreateLogin", "CREATE LO&GINS", "mnu_Master", Kind::Window, "frm_AddLogins", Mode::Child, nullptr,
     false},
    {"mnu_GrantMenuAccess", "&GRANT MENU ACCESS RIGHTS", "mnu_Master", Kind::Window, "frm_GrantAccess",
     Mode::Child, nullptr, false},
    {"mnu_DocCodeMaintenance", "DOCUMENT CODE MAI&NTENANCE", "mnu_Master", Kind::Window,
     "frm_DocCode_Masters", Mode::Modal, nullptr, false},
    {"mnu_DocAccCode_Combination", "DOCUMENT-A/C CODES COMBINA&TION", "mnu_Master", Kind::Window,
     "frm_DocCode_Acc_Combination", Mode::Child, nullptr, false},
    {"mnu_CounterReset", "CO&UNTER RESET", "mnu_Master", Kind::Window, "frm_ResetInvoiceNO", Mode::Modal,
     nullptr, false},
    {"mnu_BookingStatus", "BOO&KING STATUS", "mnu_Master", Kind::Window, "frm_BookingStatus", Mode::Modal,
     nullptr, false},
    {"mnu_BankMaintenance", "BAN&K MAINTENANCE", "mnu_Master", Kind::Window, "frm_Bank", Mode::Modal, nullptr,
     false},
    {"mnu_BankDetailsInvoice", "BANK DETAILS FOR INVOICE", "mnu_Master", Kind::Window, "frm_INV_BANK",
     Mode::Modal, nullptr, false},
    {"mnu_PaymentMode", "PA&YMENT MODE", "mnu_Master", Kind::Window, "frm_PaymentMode", Mode::Modal, nullptr,
     false},
    {"mnu_PartyType", "PART&Y TYPE", "mnu_Master", Kind::Window, "frm_PartyType", Mode::Modal, nullptr,
     false},
    {"mnu_FuelMaster", "F&UEL MASTER", "mnu_Master", Kind::Window, "frm_Fuel", Mode::Modal, nullptr, false},
    {"mnu_VehicleColor", "VEHICLE CO&LORS", "mnu_Master", Kind::Window, "frm_VehicleColor", Mode::Modal,
     nullptr, false},
    {"mnu_VehicleBrand", "VEHICLE &BRAND ( AC / NON-AC ) TYPE", "mnu_Master", Kind::Window,
     "frm_VehicleBrand", Mode::Modal, nullptr, false},
    {"mnu_TourType", "TOUR TYPE", "mnu_Master", Kind::Window, "frm_TourType", Mode::Modal, nullptr, false},
    {"mnu_State", "STATE MAINTENANCE", "mnu_Master", Kind::Window, "frm_State", Mode::Modal, nullptr, false},
    {"mnu_GSTMaintenance", "GST MAINTENANCE", "mnu_Master", Kind::Window, "frm_GSTMaintenance", Mode::Modal,
     nullptr, false},
    {"mnu_HiringRate_Cust", "HIRING RATE CHART", "mnu_Master", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_RateChart_1", "RATE CHART - 1 - ( CUSTOMER )", "mnu_HiringRate_Cust", Kind::Window,
     "frm_RateChart_1_Customer", Mode::Child, nullptr, false},
    {"mnu_RateChart_2", "RATE CHART - 2 - ( VEHICLE OWNER )", "mnu_HiringRate_Cust", Kind::Window,
     "frm_RateChart_2_Customer", Mode::Child, nullptr, false},
    {"mnu_SMS_Template", "SMS TEM&PLATE", "mnu_Master", Kind::Window, "frm_SMS_TEMPLATE", Mode::Child,
     nullptr, false},
    {"mnu_Registration", "RE&GISTRATION", "", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_VehicleOwner_Reg", "&VEHICLE OWNER REGISTRATION", "mnu_Registration", Kind::Window,
     "frm_VehicleOwner", Mode::Child, nullptr, false},
    {"mnu_CustomerRegistration", "&CUSTOMER REGISTRATION", "mnu_Registration", Kind::Window, "frm_Customer",
     Mode::Child, nullptr, false},
    {"mnu_Transaction", "&TRANSACTION", "", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_BookingRegister", "BOOKING RE&GISTER", "mnu_Transaction", Kind::Window, "frm_BookingRegister",
     Mode::Child, nullptr, false},
    {"mnu_DutySheetPreparation", "&BOOKING / DUTY SHEET PREPARATION", "mnu_Transaction", Kind::Window,
     "frm_DutySheet", Mode::Child, nullptr, false},
    {"mnu_RegenerateInvoice", "REGENERATE IN&VOICE ( VHS003 )", "mnu_Transaction", Kind::Window,
     "frm_Regenerate_VHS003", Mode::Child, nullptr, false},
    {"mnu_LnkDutySht", "LIN&K M-DUTYSHEET", "mnu_Transaction", Kind::Window, "frm_DutySheet_Link",
     Mode::Child, nullptr, false},
    {"mnu_ModifyDutysheet", "MODIFY DUTYSHEET DETAILS", "mnu_Transaction", Kind::Window,
     "frm_Dutysheet_Modify", Mode::Modal, nullptr, false},
    {"mnu_DutyshtConvDOFEDNRI", "CONVERT DUT&YSHEET ( DOFE - > DNRI )", "mnu_Transaction", Kind::Window,
     "frm_DutysheetConvToDNRI", Mode::Modal, nullptr, false},
    {"mnu_MDSNO_Dutysheet", "&UPDATE MDS NO TO DUTYSHEET", "mnu_Transaction", Kind::Window,
     "frm_Dutysheet_MDSNO", Mode::Modal, nullptr, false},
    {"mnu_Customers", "&CUSTOMERS", "mnu_Transaction", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_FRDB03", "FUND &RECEIVE DEBIT ( FRDB03 )", "mnu_Customers", Kind::Window, "frm_FRN003", Mode::Modal,
     nullptr, false},
    {"mnu_FAAN03", "FUND ADJUSTMENT AD&VICE NOTE ( FAAN03 )", "mnu_Customers", Kind::Window, "frm_FAAN03",
     Mode::Modal, nullptr, false},
    {"mnu_VehicleOwners", "&VEHICLEOWNERS", "mnu_Transaction", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_ANCP04", "ADVICE N&OTE CREDIT POSTING - VO ( ANCP04 )", "mnu_VehicleOwners", Kind::Window,
     "frm_ANCP04", Mode::Child, nullptr, false},
    {"mnu_ANCP05", "AD&VICE NOTE CREDIT POSTING - DNRI ( ANCP05 )", "mnu_VehicleOwners", Kind::Window,
     "frm_ANCP05", Mode::Child, nullptr, false},
    {"mnu_FTCR04", "FUND TRANSFER CREDIT - VO ( FTCR04 )", "mnu_VehicleOwners", Kind::Window, "frm_FTCR04",
     Mode::Child, nullptr, false},
    {"mnu_FRDB04", "FUND &RECEIVE DEBIT - VO ( FRDB04 )", "mnu_VehicleOwners", Kind::Window, "frm_FRDB04",
     Mode::Child, nullptr, false},
    {"mnu_FAAN04", "FUND AD&JUSTMENT ADVICE NOTE - VO ( FAAN04 )", "mnu_VehicleOwners", Kind::Window,
     "frm_FAAN04", Mode::Modal, nullptr, false},
    {"mnu_FRDB05", "FUND RECEIVE DEBIT - DNRI ( FRDB05 )", "mnu_Transaction", Kind::Window, "frm_FRDB05",
     Mode::Child, nullptr, false},
    {"mnu_FRDM01", "&FUND RECEIVE DEBIT MISC ( FRDM01 )", "mnu_Transaction", Kind::Window, "frm_FRDM01",
     Mode::Child, nullptr, false},
    {"mnu_APCM01", "AM&OUNT PAYMENT CREDIT MISC ( APCM01 )", "mnu_Transaction", Kind::Window, "frm_APCM01",
     Mode::Child, nullptr, false},
    {"mnu_BCAP01", "BAN&K CREDIT AMOUNT POSTING ( BCAP01 )", "mnu_Transaction", Kind::Window, "frm_BCAP01",
     Mode::Child, nullptr, false},
    {"mnu_BDAP01", "BANK &DEBIT AMOUNT POSTING ( BDAP01 )", "mnu_Transaction", Kind::Window, "frm_BDAP01",
     Mode::Child, nullptr, false},
    {"mnu_FTCB01", "FUND TRANSFER CREDIT FROM BANK ( FTCB01 )", "mnu_Transaction", Kind::Window, "frm_FTCB01",
     Mode::Child, nullptr, false},
    // Opened from the duty-sheet modification window only; hidden here so that a right of its own governs it.
    // Last of its group, so that the ids of the entries before it stay as offices granted them.
    {"mnu_ModCustomerNameInvoice", "MODIFY CUSTOMER NAME IN INVOICE", "mnu_Transaction", Kind::Window,
     "frm_ModCustomerNameInvoice", Mode::Modal, nullptr, true},
    {"mnu_SearchRecord", "&SEARCH RECORDS", "", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_SrcVO", "SEARCH VEHICLE &OWNERS", "mnu_SearchRecord", Kind::Window, "frm_Search_VehicleOwner",
     Mode::Modal, &LoginState::SrcVO_Caller, false},
    {"mnu_SearchVOVehBrandwise", "SEARCH V.O BY VEHICLE BRAND WISE", "mnu_SearchRecord", Kind::Window,
     "frm_SearchVO_VehBrandWise", Mode::Modal, nullptr, false},
    {"mnu_SrcVehicle", "SEARCH &VEHICLE", "mnu_SearchRecord", Kind::Window, "frm_SearchVehicle", Mode::Modal,
     &LoginState::SrcVeh_Caller, false},
    {"mnu_SrcDriver", "SEARCH DRI&VER", "mnu_SearchRecord", Kind::Window, "frm_SearchDriver", Mode::Modal,
     &LoginState::SrcDriver_Caller, false},
    {"mnu_SrcCustomers", "SEARCH &CUSTOMERS", "mnu_SearchRecord", Kind::Window, "frm_SearchCustomer",
     Mode::Modal, &LoginState::SrcCust_Caller, false},
    {"mnu_SrcDutySheet", "SEARCH DUT&Y-SHEETS", "mnu_SearchRecord", Kind::Window, "frm_SearchDutySheet",
     Mode::Modal, &LoginState::SrcDutySheet_Caller, false},
    {"mnu_SrcVHS003", "SEARCH &INVOICES ( VHS003 )", "mnu_SearchRecord", Kind::Window,
     "frm_SearchInvoiceVHS003", Mode::Modal, &LoginState::SrcVHS003_Caller, false},
    {"mnu_SrcFRDB05", "SEARCH FUND RECV DEBIT - DNRI ( FRDB05 )", "mnu_SearchRecord", Kind::Window,
     "frm_Search_FRDB05", Mode::Modal, &LoginState::SrcFRDB05_Caller, false},
    {"mnu_SrcANCP04", "SEARCH &ADVICE NOTE CREDIT POSTING ( ANCP04 )", "mnu_SearchRecord", Kind::Window,
     "frm_SearchANCP04", Mode::Modal, &LoginState::SrcANCP04_Caller, false},
    {"mnu_SrcANCP05", "SEARCH ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )", "mnu_SearchRecord", Kind::Window,
     "frm_SearchANCP05", Mode::Modal, &LoginState::SrcANCP05_Caller, false},
    {"mnu_SrcWIFANCP04", "SEARCH INV&OICES WAITING FOR ANCP04", "mnu_SearchRecord", Kind::Window,
     "frm_LstWIFANCP04", Mode::Modal, &LoginState::SrcWIFANCP04_Caller, false},
    {"mnu_SrcDSWFANCP05", "SEARCH DUTYSHT WAITING FOR ANCP05", "mnu_SearchRecord", Kind::Window,
     "frm_LstDSWFANCP05", Mode::Modal, &LoginState::SrcDSWFANCP05_Caller, false},
    {"mnu_Queries", "&QUERIES", "", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_Dutysheets", "DUT&YSHEETS", "mnu_Queries", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_LstDutySheets", "LIST OF DUT&Y-SHEETS - MDS SLNO", "mnu_Dutysheets", Kind::Window,
     "frm_LstDutySheet", Mode::Child, nullptr, false},
    {"mnu_LstDutysheet_VO", "LIST OF DUTY-SHEETS - VO", "mnu_Dutysheets", Kind::Window, "frm_LstDutySheet_VO",
     Mode::Child, nullptr, false},
    {"mnu_LstDutysheet_Cust", "LIST OF DUTY-SHEETS - CUSTOMER", "mnu_Dutysheets", Kind::Window,
     "frm_LstDutySheet_Cust", Mode::Child, nullptr, false},
    {"mnu_LstDutySheet_Return", "LIST OF DUTY-SHEETS RETURN BETWEEN DATES", "mnu_Dutysheets", Kind::Window,
     "frm_LstDutySheet_Return", Mode::Child, nullptr, false},
    {"mnu_LstDutySht_Invoice_Advice", "LIST DUTYSHEET - INVOICES - ADVICE NOTE ", "mnu_Dutysheets",
     Kind::Window, "frm_LstDutySheet_Invoices_ANCP", Mode::Child, nullptr, false},
    {"mnu_ChkDutysheet_Status", "CHECK DUTYSHEET STAT&US", "mnu_Dutysheets", Kind::Window,
     "frm_Chk_Dutysheet_Status", Mode::Child, nullptr, false},
    {"mnu_Customer", "&CUSTOMERS", "mnu_Queries", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_LstCustomers", "LIST &CUSTOMERS REGISTERED", "mnu_Customer", Kind::Window, "frm_LstCustomers",
     Mode::Child, nullptr, false},
    {"mnu_LstInvoice_VHS003", "LIST IN&VOICES ( VHS003 )", "mnu_Customer", Kind::Window, "frm_LstVHS003",
     Mode::Child, nullptr, false},
    {"mnu_LstVHS003_DSDate", "LIST INVOICES BY DS DATE ( VHS003 )", "mnu_Customer", Kind::Window,
     "frm_LstVHS003_DSDate", Mode::Child, nullptr, false},
    {"mnu_LstVHS003_Detailed", "LIST OF INVOICE DETAI&LED INFO", "mnu_Customer", Kind::Window,
     "frm_LstVHS003_Details", Mode::Child, nullptr, false},
    {"mnu_LstFRDB03", "LIST FUND RECEIVE DEBIT ( FRDB03 )", "mnu_Customer", Kind::Window, "frm_LstFRDB03",
     Mode::Child, nullptr, false},
    {"mnu_LstFAAN03", "LIST FUND AD&J ADVICE NOTE ( FAAN03 )", "mnu_Customer", Kind::Window, "frm_LstFAAN03",
     Mode::Child, nullptr, false},
    {"mnu_LDOC03", "LED&GER DETAILS OF CUSTOMER ( LDOC03 )", "mnu_Customer", Kind::Window, "frm_LDOC03",
     Mode::Child, nullptr, false},
    {"mnu_LstCustBalances", "LIST CUSTOMER &BALANCES", "mnu_Customer", Kind::Window, "frm_LstCustBalances",
     Mode::Child, nullptr, false},
    {"mnu_VehOwners", "&VEHICLE OWNER", "mnu_Queries", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_LstVehicleOwner", "LIST &VEHICLE OWNER REGISTERED", "mnu_VehOwners", Kind::Window, "frm_LstVO",
     Mode::Child, nullptr, false},
    {"mnu_LstVehicleReg", "LIST VE&HICLES REGISTERED", "mnu_VehOwners", Kind::Window, "frm_LstVehicles",
     Mode::Child, nullptr, false},
    {"mnu_LstDriverReg", "LIST &DRIVERS REGISTERED", "mnu_VehOwners", Kind::Window, "frm_LstDrivers",
     Mode::Child, nullptr, false},
    {"mnu_LstANCP04", "LIST &ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )", "mnu_VehOwners", Kind::Window,
     "frm_LstANCP04", Mode::Child, nullptr, false},
    {"mnu_LstANCP05", "LIST ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05  )", "mnu_VehOwners", Kind::Window,
     "frm_LstANCP05", Mode::Child, nullptr, false},
    {"mnu_LstANCP04_DRV", "LIST &ADVICE NOTE CREDIT POSTING - DRV ( ANCP04 )", "mnu_VehOwners", Kind::Window,
     "frm_LstANCP04_DRV", Mode::Child, nullptr, true},
    {"mnu_LstFTCR04", "LIST FUND T&RANFERS CREDIT - VO ( FTCR04 )", "mnu_VehOwners", Kind::Window,
     "frm_LstFTCR04", Mode::Child, nullptr, false},
    {"mnu_LstFRDB04", "LIST FUND &RECEIVE DEBIT - VO ( FRDB04 )", "mnu_VehOwners", Kind::Window,
     "frm_LstFRDB04", Mode::Child, nullptr, false},
    {"mnu_LstFAAN04", "LIST FUND ADJ AD&VICE NOTE - VO ( FAAN04 )", "mnu_VehOwners", Kind::Window,
     "frm_LstFAAN04", Mode::Child, nullptr, false},
    {"mnu_LDOV04", "LEDG&ER DETAILS OF VEH OWNER ( LDOV04 )", "mnu_VehOwners", Kind::Window, "frm_LDOV04",
     Mode::Child, nullptr, false},
    {"mnu_LstVOBalances", "LIST VE&HICLE OWNER BALANCES", "mnu_VehOwners", Kind::Window, "frm_LstVOBalances",
     Mode::Child, nullptr, false},
    {"mnu_LstNHOT_ANCP", "LIST NIGHT HOLDING, O.T - ANCP", "mnu_VehOwners", Kind::Window, "frm_LstNHOT_ANCP",
     Mode::Child, nullptr, false},
    {"mnu_LstTourAmt_VO", "LIST OF TOUR AMOUNT", "mnu_VehOwners", Kind::Window,
     "frm_LstVO_HiringBetweenDates", Mode::Child, nullptr, false},
    {"mnu_LstVODrv_Payable_ANCP", "LIST VO/DRV PAYABLE ANCP WISE", "mnu_VehOwners", Kind::Window,
     "frm_VO_Payable_ANCPWise", Mode::Child, nullptr, false},
    {"mnu_Invoice_AdviceNote", "INVOICE (VHS003) VS ADVICE NOTE (ANCP04)", "mnu_Queries", Kind::Window,
     "frm_VH003_ANCP04", Mode::Modal, nullptr, false},
    {"mnu_LstFRDB05", "LIST FUND RECV DEBIT - DNRI ( FRDB05 )", "mnu_Queries", Kind::Window, "frm_LstFRDB05",
     Mode::Child, nullptr, false},
    {"mnu_LstFRDM01", "LIST FUND RECV DEBIT FROM MISC ( FRDM01 )", "mnu_Queries", Kind::Window,
     "frm_LstFRDM01", Mode::Child, nullptr, false},
    {"mnu_LstAPCM01", "LIST AMOUNT PA&YMENT CREDIT MISC ( APCM01 )", "mnu_Queries", Kind::Window,
     "frm_LstAPCM01", Mode::Child, nullptr, false},
    {"mnu_LstBCAP01", "LIST BAN&K CREDIT AMOUNT POSTINGS ( BCAP01 )", "mnu_Queries", Kind::Window,
     "frm_LstBCAP01", Mode::Child, nullptr, false},
    {"mnu_LstBDAP01", "LIST BANK &DEBIT AMOUNT POSTINGS ( BDAP01 )", "mnu_Queries", Kind::Window,
     "frm_LstBDAP01", Mode::Child, nullptr, false},
    {"mnu_LstFTCB01", "LIST FUND &TRANSFER CREDIT FROM BANK ( FTCB01 )", "mnu_Queries", Kind::Window,
     "frm_LstFTCB01", Mode::Child, nullptr, false},
    {"mnu_LstCRDB", "CREDIT-DEBIT LISTING", "mnu_Queries", Kind::Window, "frm_CRDBList", Mode::Child, nullptr,
     false},
    {"mnu_LstCRDB_Detailed", "CREDIT-DEBIT LISTING ( DETAILED )", "mnu_Queries", Kind::Window,
     "frm_LstDetailed_CRDB", Mode::Child, nullptr, false},
    {"mnu_DayBankwise_BalAmount", "DA&Y-BANK WISE BALANCE AMOUNT", "mnu_Queries", Kind::Window,
     "frm_LstBankwise_BalAmount", Mode::Child, nullptr, false},
    {"mnu_Cancellation", "CANCE&LLATION", "", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_Dutysheet_Linkage", "CANCEL DUTYSHEET LIN&KAGE", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_DutySht_Lnk", Mode::Modal, nullptr, false},
    {"mnu_CNCL_VHS001", "CANCEL DUT&Y-SHEET ( VHS001 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_DutySheet", Mode::Modal, nullptr, false},
    {"mnu_CNCL_VHS003", "CANCEL INV&OICE ( VHS003 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_InvoiceVHS003", Mode::Modal, nullptr, false},
    {"mnu_CNCL_FRDB03", "CANCEL &FUND RECEIVE DEBIT - CUST ( FRDB03 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_FRDB03", Mode::Modal, nullptr, false},
    {"mnu_CNCL_FRDB04", "CANCEL &FUND RECEIVE DEBIT - VO ( FRDB04 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_FRDB04", Mode::Modal, nullptr, false},
    {"mnu_CNCL_FRDB05", "CANCEL FUND RECEIVE DEBIT - DNRI ( FRDB05 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_FRDB05", Mode::Modal, nullptr, false},
    {"mnu_CNCL_FTCR04", "CANCEL FUND &TRANSFER CREDIT - VO ( FTCR04 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_FTCR04", Mode::Modal, nullptr, false},
    {"mnu_CNCL_FAAN03", "CANCEL FUND AD&J ADVICE NOTE- CUST ( FAAN03 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_FAAN03", Mode::Modal, nullptr, false},
    {"mnu_CNCL_ANCP04", "CANCEL ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_ANCP04", Mode::Modal, nullptr, false},
    {"mnu_CNCL_ANCP05", "CANCEL ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )", "mnu_Cancellation",
     Kind::Window, "frm_CNCL_ANCP05", Mode::Modal, nullptr, false},
    {"mnu_CNCL_FAAN04", "CANCEL FUND ADJ AD&VICE NOTE - VO ( FAAN04 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_FAAN04", Mode::Modal, nullptr, false},
    {"mnu_CNCL_FRDM01", "CANCEL FUND RECEIVE DEBIT &MISC ( FRDM01 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_FRDM01", Mode::Modal, nullptr, false},
    {"mnu_CNCL_APCM01", "CANCEL AMOUNT PA&YMENT CREDIT MISC ( APCM01 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_APCM01", Mode::Modal, nullptr, false},
    {"mnu_CNCL_BCAP01", "CANCEL BAN&K CREDIT AMOUNT POSTING ( BCAP01 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_BCAP01", Mode::Modal, nullptr, false},
    {"mnu_CNCL_BDAP01", "CANCEL BANK &DEBIT AMOUNT POSTING ( BDAP01 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_BDAP01", Mode::Modal, nullptr, false},
    {"mnu_CNCL_FTCB01", "CANCEL FUND &TRANSFER CREDIT FROM BANK ( FTCB01 )", "mnu_Cancellation", Kind::Window,
     "frm_CNCL_FTCB01", Mode::Modal, nullptr, false},
    {"mnu_MIscAction", "MISCELLANEO&US ACTION", "", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_BackupDatabase", "&BACKUP DATABASE", "mnu_MIscAction", Kind::Backup, "", Mode::Modal, nullptr,
     false},
    {"mnu_Kolvet", "&RESTORE DATABASE", "mnu_MIscAction", Kind::Restore, "", Mode::Modal, nullptr, false},
    {"mnuExpImpMenu", "E&XPORT/IMPORT MENU DETAILS", "mnu_MIscAction", Kind::Window, "frm_ExpImpMenuDetails",
     Mode::Modal, nullptr, false},
    {"mnu_SMSLog", "&SMS LOG", "mnu_MIscAction", Kind::SmsLog, "", Mode::Modal, nullptr, false},
    {"mnu_PackageTours", "PACKAGE &TOURS", "", Kind::Menu, "", Mode::Modal, nullptr, false},
    {"mnu_BookPackageTour", "BOOK PACKAGE TOUR ( CBPT01 )", "mnu_PackageTours", Kind::Window,
     "frm_BookPackageTour", Mode::Child, nullptr, false},
    {"mnu_SearchCBPT01", "SEARCH CUSTOMER BOOKED FOR PACKAGE TOUR", "mnu_PackageTours", Kind::Window,
     "frm_SearchCBPT01", Mode::Modal, &LoginState::SrcCBPT01_Caller, false},
    {"mnu_CNCL_FRDB06", "CANCEL FUND RECEIVE DEBIT - CBPT ( FRDB06 )", "mnu_PackageTours", Kind::Window,
     "frm_CNCL_FRDB06", Mode::Modal, nullptr, false},
    {"mnu_LstFRDB06", "LIST OF FUND RECV DEBIT - CBPT ( FRDB06 )", "mnu_PackageTours", Kind::Window,
     "frm_LstFRDB06", Mode::Child, nullptr, false},
    {"mnu_CNCL_PAPT01", "CANCEL PAYMENT AGAINST PACKAGE TOUR ( PAPT01 )", "mnu_PackageTours", Kind::Window,
     "frm_CNCL_PAPT01", Mode::Modal, nullptr, false},
    {"mnu_LstPAPT01", "LIST OF PAYMENT AGAINST PACKAGE TOUR ( PAPT01 )", "mnu_PackageTours", Kind::Window,
     "frm_LstPAPT01", Mode::Child, nullptr, false},
    {"mnu_CNCL_CFPT01", "CANCEL CHARGES FOR PACKAGE TOUR ( CFPT01 )", "mnu_PackageTours", Kind::Window,
     "frm_CNCL_CFPT01", Mode::Modal, nullptr, false},
    {"mnu_LstCFPT01", "LIST OF COST/CHARGES FOR PACKAGE TOUR ( CFPT01 )", "mnu_PackageTours", Kind::Window,
     "frm_LstCFPT01", Mode::Child, nullptr, false},
    {"mnu_CNCL_CBPT01", "CANCEL CUSTOMER BOOKED FOR PACKAGE TOUR ( CBPT01 )", "mnu_PackageTours",
     Kind::Window, "frm_CNCL_CBPT01", Mode::Modal, nullptr, false},
    {"mnu_LstCBPT01", "LIST OF CUSTOMER BOOKED FOR PACKAGE TOUR ( CBPT01 )", "mnu_PackageTours", Kind::Window,
     "frm_LstCBPT01", Mode::Child, nullptr, false},
    {"mnu_LstCBPT01_Profit", "LIST CBPT PROFIT && LOSS", "mnu_PackageTours", Kind::Window,
     "frm_LstCBPT01_Profit", Mode::Child, nullptr, false},
    {"mnu_ANCP06", "ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT", "mnu_PackageTours", Kind::Window,
     "frm_ANCP06", Mode::Child, nullptr, false},
    {"mnu_CNCL_ANCP06", "CANCEL ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT01", "mnu_PackageTours",
     Kind::Window, "frm_CNCL_ANCP06", Mode::Modal, nullptr, false},
    {"mnu_LstANCP06", "LIST OF ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT", "mnu_PackageTours",
     Kind::Window, "frm_LstANCP06", Mode::Child, nullptr, false},
    {"mnu_SearchANCP06", "SEARCH ADVICE NOTE CREDIT POSTING - CBPT01 ( ANCP06 )", "mnu_PackageTours",
     Kind::Window, "frm_SearchANCP06", Mode::Modal, &LoginState::SrcANCP06_Caller, false},
    {"mnu_Tax", "TAX MAINTENANCE", "mnu_PackageTours", Kind::Window, "frm_Tax", Mode::Modal, nullptr, false},
    {"mnu_Package_Master", "MAINTAIN PACKAGE DETAILS", "mnu_PackageTours", Kind::Window, "frm_Package_Master",
     Mode::Modal, nullptr, false},
};

const QList<Item> &items()
{
    return g_items;
}

const Item *find(const QString &control)
{
    for (const Item &i : g_items)
        if (control.trimmed().compare(QLatin1String(i.control), Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

const Item *findByWindow(const QString &windowName)
{
    for (const Item &i : g_items)
        if (i.kind == Kind::Window && windowName == QLatin1String(i.window))
            return &i;
    return nullptr;
}

QStringList controlNames()
{
    QStringList names;
    for (const Item &i : g_items)
        names << QString::fromLatin1(i.control);
    return names;
}

QString plainCaption(const QString &caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == '&' && i + 1 < caption.size()) {
            out += caption.at(++i) == '&' ? QStringLiteral("&") : QString(caption.at(i));
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

QList<MenuCatalogueRow> catalogue()
{
    // Ids leave room in each group: group * 100 + the control's place in it (the menu itself is 0).
    QList<MenuCatalogueRow> rows;
    qint64 group = 0;
    qint64 place = 0;
    QString groupName;
    for (const Item &i : g_items) {
        if (QLatin1String(i.parent).isEmpty()) {
            ++group;
            place = 0;
            groupName = plainCaption(QString::fromLatin1(i.caption));
        } else {
            ++place;
        }
        rows << MenuCatalogueRow{group * 100 + place, group, groupName, QString::fromLatin1(i.control),
                                 plainCaption(QString::fromLatin1(i.caption))};
    }
    return rows;
}

} // namespace MenuTable
