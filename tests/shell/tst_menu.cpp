#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/loginstate.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/menutable.h"
#include "shell/windowregistry.h"
#include "shell_fixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

class TestMenu : public QObject
{
    Q_OBJECT

    QPointer<MDI_VORANTIK> m_main;
    // The control table's rows share one database and main window.
    std::unique_ptr<TestDb> m_sharedDb;
    QPointer<MDI_VORANTIK> m_sharedMain;

    void dropShared()
    {
        ShellFixture::closeMain(m_sharedMain);
        m_sharedDb.reset();
    }

    MDI_VORANTIK *openMain()
    {
        m_main = new MDI_VORANTIK();
        m_main->show();
        return m_main;
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        if (QLatin1String(QTest::currentTestFunction()) != QLatin1String("controls"))
            dropShared();
    }
    void cleanup() { ShellFixture::closeMain(m_main); }
    void cleanupTestCase() { dropShared(); }

    void controls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("parent");
        QTest::newRow("mnu_Master") << QString("mnu_Master") << QString("&MASTER") << QString("");
        QTest::newRow("mnu_SetFinYear")
            << QString("mnu_SetFinYear") << QString("SET FINANCIAL &YEAR") << QString("mnu_Master");
        QTest::newRow("mnu_CreateLogin")
            << QString("mnu_CreateLogin") << QString("CREATE LO&GINS") << QString("mnu_Master");
        QTest::newRow("mnu_GrantMenuAccess") << QString("mnu_GrantMenuAccess")
                                             << QString("&GRANT MENU ACCESS RIGHTS") << QString("mnu_Master");
        QTest::newRow("mnu_DocCodeMaintenance")
            << QString("mnu_DocCodeMaintenance") << QString("DOCUMENT CODE MAI&NTENANCE")
            << QString("mnu_Master");
        QTest::newRow("mnu_DocAccCode_Combination")
            << QString("mnu_DocAccCode_Combination") << QString("DOCUMENT-A/C CODES COMBINA&TION")
            << QString("mnu_Master");
        QTest::newRow("mnu_CounterReset")
            << QString("mnu_CounterReset") << QString("CO&UNTER RESET") << QString("mnu_Master");
        QTest::newRow("mnu_BookingStatus")
            << QString("mnu_BookingStatus") << QString("BOO&KING STATUS") << QString("mnu_Master");
        QTest::newRow("mnu_BankMaintenance")
            << QString("mnu_BankMaintenance") << QString("BAN&K MAINTENANCE") << QString("mnu_Master");
        QTest::newRow("mnu_BankDetailsInvoice")
            << QString("mnu_BankDetailsInvoice") << QString("BANK DETAILS FOR INVOICE")
            << QString("mnu_Master");
        QTest::newRow("mnu_PaymentMode")
            << QString("mnu_PaymentMode") << QString("PA&YMENT MODE") << QString("mnu_Master");
        QTest::newRow("mnu_PartyType")
            << QString("mnu_PartyType") << QString("PART&Y TYPE") << QString("mnu_Master");
        QTest::newRow("mnu_FuelMaster")
            << QString("mnu_FuelMaster") << QString("F&UEL MASTER") << QString("mnu_Master");
        QTest::newRow("mnu_VehicleColor")
            << QString("mnu_VehicleColor") << QString("VEHICLE CO&LORS") << QString("mnu_Master");
        QTest::newRow("mnu_VehicleBrand")
            << QString("mnu_VehicleBrand") << QString("VEHICLE &BRAND ( AC / NON-AC ) TYPE")
            << QString("mnu_Master");
        QTest::newRow("mnu_TourType")
            << QString("mnu_TourType") << QString("TOUR TYPE") << QString("mnu_Master");
        QTest::newRow("mnu_State") << QString("mnu_State") << QString("STATE MAINTENANCE")
                                   << QString("mnu_Master");
        QTest::newRow("mnu_GSTMaintenance")
            << QString("mnu_GSTMaintenance") << QString("GST MAINTENANCE") << QString("mnu_Master");
        QTest::newRow("mnu_HiringRate_Cust")
            << QString("mnu_HiringRate_Cust") << QString("HIRING RATE CHART") << QString("mnu_Master");
        QTest::newRow("mnu_RateChart_1")
            << QString("mnu_RateChart_1") << QString("RATE CHART - 1 - ( CUSTOMER )")
            << QString("mnu_HiringRate_Cust");
        QTest::newRow("mnu_RateChart_2")
            << QString("mnu_RateChart_2") << QString("RATE CHART - 2 - ( VEHICLE OWNER )")
            << QString("mnu_HiringRate_Cust");
        QTest::newRow("mnu_SMS_Template")
            << QString("mnu_SMS_Template") << QString("SMS TEM&PLATE") << QString("mnu_Master");
        QTest::newRow("mnu_Registration")
            << QString("mnu_Registration") << QString("RE&GISTRATION") << QString("");
        QTest::newRow("mnu_VehicleOwner_Reg")
            << QString("mnu_VehicleOwner_Reg") << QString("&VEHICLE OWNER REGISTRATION")
            << QString("mnu_Registration");
        QTest::newRow("mnu_CustomerRegistration")
            << QString("mnu_CustomerRegistration") << QString("&CUSTOMER REGISTRATION")
            << QString("mnu_Registration");
        QTest::newRow("mnu_Transaction")
            << QString("mnu_Transaction") << QString("&TRANSACTION") << QString("");
        QTest::newRow("mnu_BookingRegister")
            << QString("mnu_BookingRegister") << QString("BOOKING RE&GISTER") << QString("mnu_Transaction");
        QTest::newRow("mnu_DutySheetPreparation")
            << QString("mnu_DutySheetPreparation") << QString("&BOOKING / DUTY SHEET PREPARATION")
            << QString("mnu_Transaction");
        QTest::newRow("mnu_RegenerateInvoice")
            << QString("mnu_RegenerateInvoice") << QString("REGENERATE IN&VOICE ( VHS003 )")
            << QString("mnu_Transaction");
        QTest::newRow("mnu_LnkDutySht")
            << QString("mnu_LnkDutySht") << QString("LIN&K M-DUTYSHEET") << QString("mnu_Transaction");
        QTest::newRow("mnu_ModifyDutysheet")
            << QString("mnu_ModifyDutysheet") << QString("MODIFY DUTYSHEET DETAILS")
            << QString("mnu_Transaction");
        QTest::newRow("mnu_DutyshtConvDOFEDNRI")
            << QString("mnu_DutyshtConvDOFEDNRI") << QString("CONVERT DUT&YSHEET ( DOFE - > DNRI )")
            << QString("mnu_Transaction");
        QTest::newRow("mnu_MDSNO_Dutysheet")
            << QString("mnu_MDSNO_Dutysheet") << QString("&UPDATE MDS NO TO DUTYSHEET")
            << QString("mnu_Transaction");
        QTest::newRow("mnu_Customers")
            << QString("mnu_Customers") << QString("&CUSTOMERS") << QString("mnu_Transaction");
        QTest::newRow("mnu_FRDB03") << QString("mnu_FRDB03") << QString("FUND &RECEIVE DEBIT ( FRDB03 )")
                                    << QString("mnu_Customers");
        QTest::newRow("mnu_FAAN03") << QString("mnu_FAAN03")
                                    << QString("FUND ADJUSTMENT AD&VICE NOTE ( FAAN03 )")
                                    << QString("mnu_Customers");
        QTest::newRow("mnu_VehicleOwners")
            << QString("mnu_VehicleOwners") << QString("&VEHICLEOWNERS") << QString("mnu_Transaction");
        QTest::newRow("mnu_ANCP04") << QString("mnu_ANCP04")
                                    << QString("ADVICE N&OTE CREDIT POSTING - VO ( ANCP04 )")
                                    << QString("mnu_VehicleOwners");
        QTest::newRow("mnu_ANCP05") << QString("mnu_ANCP05")
                                    << QString("AD&VICE NOTE CREDIT POSTING - DNRI ( ANCP05 )")
                                    << QString("mnu_VehicleOwners");
        QTest::newRow("mnu_FTCR04") << QString("mnu_FTCR04")
                                    << QString("FUND TRANSFER CREDIT - VO ( FTCR04 )")
                                    << QString("mnu_VehicleOwners");
        QTest::newRow("mnu_FRDB04") << QString("mnu_FRDB04") << QString("FUND &RECEIVE DEBIT - VO ( FRDB04 )")
                                    << QString("mnu_VehicleOwners");
        QTest::newRow("mnu_FAAN04") << QString("mnu_FAAN04")
                                    << QString("FUND AD&JUSTMENT ADVICE NOTE - VO ( FAAN04 )")
                                    << QString("mnu_VehicleOwners");
        QTest::newRow("mnu_FRDB05") << QString("mnu_FRDB05")
                                    << QString("FUND RECEIVE DEBIT - DNRI ( FRDB05 )")
                                    << QString("mnu_Transaction");
        QTest::newRow("mnu_FRDM01") << QString("mnu_FRDM01") << QString("&FUND RECEIVE DEBIT MISC ( FRDM01 )")
                                    << QString("mnu_Transaction");
        QTest::newRow("mnu_APCM01") << QString("mnu_APCM01")
                                    << QString("AM&OUNT PAYMENT CREDIT MISC ( APCM01 )")
                                    << QString("mnu_Transaction");
        QTest::newRow("mnu_BCAP01") << QString("mnu_BCAP01")
                                    << QString("BAN&K CREDIT AMOUNT POSTING ( BCAP01 )")
                                    << QString("mnu_Transaction");
        QTest::newRow("mnu_BDAP01") << QString("mnu_BDAP01")
                                    << QString("BANK &DEBIT AMOUNT POSTING ( BDAP01 )")
                                    << QString("mnu_Transaction");
        QTest::newRow("mnu_FTCB01") << QString("mnu_FTCB01")
                                    << QString("FUND TRANSFER CREDIT FROM BANK ( FTCB01 )")
                                    << QString("mnu_Transaction");
        QTest::newRow("mnu_SearchRecord")
            << QString("mnu_SearchRecord") << QString("&SEARCH RECORDS") << QString("");
        QTest::newRow("mnu_SrcVO") << QString("mnu_SrcVO") << QString("SEARCH VEHICLE &OWNERS")
                                   << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SearchVOVehBrandwise")
            << QString("mnu_SearchVOVehBrandwise") << QString("SEARCH V.O BY VEHICLE BRAND WISE")
            << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcVehicle")
            << QString("mnu_SrcVehicle") << QString("SEARCH &VEHICLE") << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcDriver")
            << QString("mnu_SrcDriver") << QString("SEARCH DRI&VER") << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcCustomers")
            << QString("mnu_SrcCustomers") << QString("SEARCH &CUSTOMERS") << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcDutySheet")
            << QString("mnu_SrcDutySheet") << QString("SEARCH DUT&Y-SHEETS") << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcVHS003") << QString("mnu_SrcVHS003") << QString("SEARCH &INVOICES ( VHS003 )")
                                       << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcFRDB05")
            << QString("mnu_SrcFRDB05") << QString("SEARCH FUND RECV DEBIT - DNRI ( FRDB05 )")
            << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcANCP04")
            << QString("mnu_SrcANCP04") << QString("SEARCH &ADVICE NOTE CREDIT POSTING ( ANCP04 )")
            << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcANCP05")
            << QString("mnu_SrcANCP05") << QString("SEARCH ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )")
            << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcWIFANCP04")
            << QString("mnu_SrcWIFANCP04") << QString("SEARCH INV&OICES WAITING FOR ANCP04")
            << QString("mnu_SearchRecord");
        QTest::newRow("mnu_SrcDSWFANCP05")
            << QString("mnu_SrcDSWFANCP05") << QString("SEARCH DUTYSHT WAITING FOR ANCP05")
            << QString("mnu_SearchRecord");
        QTest::newRow("mnu_Queries") << QString("mnu_Queries") << QString("&QUERIES") << QString("");
        QTest::newRow("mnu_Dutysheets")
            << QString("mnu_Dutysheets") << QString("DUT&YSHEETS") << QString("mnu_Queries");
        QTest::newRow("mnu_LstDutySheets")
            << QString("mnu_LstDutySheets") << QString("LIST OF DUT&Y-SHEETS - MDS SLNO")
            << QString("mnu_Dutysheets");
        QTest::newRow("mnu_LstDutysheet_VO")
            << QString("mnu_LstDutysheet_VO") << QString("LIST OF DUTY-SHEETS - VO")
            << QString("mnu_Dutysheets");
        QTest::newRow("mnu_LstDutysheet_Cust")
            << QString("mnu_LstDutysheet_Cust") << QString("LIST OF DUTY-SHEETS - CUSTOMER")
            << QString("mnu_Dutysheets");
        QTest::newRow("mnu_LstDutySheet_Return")
            << QString("mnu_LstDutySheet_Return") << QString("LIST OF DUTY-SHEETS RETURN BETWEEN DATES")
            << QString("mnu_Dutysheets");
        QTest::newRow("mnu_LstDutySht_Invoice_Advice")
            << QString("mnu_LstDutySht_Invoice_Advice") << QString("LIST DUTYSHEET - INVOICES - ADVICE NOTE ")
            << QString("mnu_Dutysheets");
        QTest::newRow("mnu_ChkDutysheet_Status")
            << QString("mnu_ChkDutysheet_Status") << QString("CHECK DUTYSHEET STAT&US")
            << QString("mnu_Dutysheets");
        QTest::newRow("mnu_Customer")
            << QString("mnu_Customer") << QString("&CUSTOMERS") << QString("mnu_Queries");
        QTest::newRow("mnu_LstCustomers") << QString("mnu_LstCustomers")
                                          << QString("LIST &CUSTOMERS REGISTERED") << QString("mnu_Customer");
        QTest::newRow("mnu_LstInvoice_VHS003")
            << QString("mnu_LstInvoice_VHS003") << QString("LIST IN&VOICES ( VHS003 )")
            << QString("mnu_Customer");
        QTest::newRow("mnu_LstVHS003_DSDate")
            << QString("mnu_LstVHS003_DSDate") << QString("LIST INVOICES BY DS DATE ( VHS003 )")
            << QString("mnu_Customer");
        QTest::newRow("mnu_LstVHS003_Detailed")
            << QString("mnu_LstVHS003_Detailed") << QString("LIST OF INVOICE DETAI&LED INFO")
            << QString("mnu_Customer");
        QTest::newRow("mnu_LstFRDB03")
            << QString("mnu_LstFRDB03") << QString("LIST FUND RECEIVE DEBIT ( FRDB03 )")
            << QString("mnu_Customer");
        QTest::newRow("mnu_LstFAAN03")
            << QString("mnu_LstFAAN03") << QString("LIST FUND AD&J ADVICE NOTE ( FAAN03 )")
            << QString("mnu_Customer");
        QTest::newRow("mnu_LDOC03") << QString("mnu_LDOC03")
                                    << QString("LED&GER DETAILS OF CUSTOMER ( LDOC03 )")
                                    << QString("mnu_Customer");
        QTest::newRow("mnu_LstCustBalances") << QString("mnu_LstCustBalances")
                                             << QString("LIST CUSTOMER &BALANCES") << QString("mnu_Customer");
        QTest::newRow("mnu_VehOwners")
            << QString("mnu_VehOwners") << QString("&VEHICLE OWNER") << QString("mnu_Queries");
        QTest::newRow("mnu_LstVehicleOwner")
            << QString("mnu_LstVehicleOwner") << QString("LIST &VEHICLE OWNER REGISTERED")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstVehicleReg")
            << QString("mnu_LstVehicleReg") << QString("LIST VE&HICLES REGISTERED")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstDriverReg")
            << QString("mnu_LstDriverReg") << QString("LIST &DRIVERS REGISTERED") << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstANCP04")
            << QString("mnu_LstANCP04") << QString("LIST &ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstANCP05")
            << QString("mnu_LstANCP05") << QString("LIST ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05  )")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstANCP04_DRV")
            << QString("mnu_LstANCP04_DRV") << QString("LIST &ADVICE NOTE CREDIT POSTING - DRV ( ANCP04 )")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstFTCR04")
            << QString("mnu_LstFTCR04") << QString("LIST FUND T&RANFERS CREDIT - VO ( FTCR04 )")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstFRDB04")
            << QString("mnu_LstFRDB04") << QString("LIST FUND &RECEIVE DEBIT - VO ( FRDB04 )")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstFAAN04")
            << QString("mnu_LstFAAN04") << QString("LIST FUND ADJ AD&VICE NOTE - VO ( FAAN04 )")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LDOV04") << QString("mnu_LDOV04")
                                    << QString("LEDG&ER DETAILS OF VEH OWNER ( LDOV04 )")
                                    << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstVOBalances")
            << QString("mnu_LstVOBalances") << QString("LIST VE&HICLE OWNER BALANCES")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstNHOT_ANCP")
            << QString("mnu_LstNHOT_ANCP") << QString("LIST NIGHT HOLDING, O.T - ANCP")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstTourAmt_VO")
            << QString("mnu_LstTourAmt_VO") << QString("LIST OF TOUR AMOUNT") << QString("mnu_VehOwners");
        QTest::newRow("mnu_LstVODrv_Payable_ANCP")
            << QString("mnu_LstVODrv_Payable_ANCP") << QString("LIST VO/DRV PAYABLE ANCP WISE")
            << QString("mnu_VehOwners");
        QTest::newRow("mnu_Invoice_AdviceNote")
            << QString("mnu_Invoice_AdviceNote") << QString("INVOICE (VHS003) VS ADVICE NOTE (ANCP04)")
            << QString("mnu_Queries");
        QTest::newRow("mnu_LstFRDB05")
            << QString("mnu_LstFRDB05") << QString("LIST FUND RECV DEBIT - DNRI ( FRDB05 )")
            << QString("mnu_Queries");
        QTest::newRow("mnu_LstFRDM01")
            << QString("mnu_LstFRDM01") << QString("LIST FUND RECV DEBIT FROM MISC ( FRDM01 )")
            << QString("mnu_Queries");
        QTest::newRow("mnu_LstAPCM01")
            << QString("mnu_LstAPCM01") << QString("LIST AMOUNT PA&YMENT CREDIT MISC ( APCM01 )")
            << QString("mnu_Queries");
        QTest::newRow("mnu_LstBCAP01")
            << QString("mnu_LstBCAP01") << QString("LIST BAN&K CREDIT AMOUNT POSTINGS ( BCAP01 )")
            << QString("mnu_Queries");
        QTest::newRow("mnu_LstBDAP01")
            << QString("mnu_LstBDAP01") << QString("LIST BANK &DEBIT AMOUNT POSTINGS ( BDAP01 )")
            << QString("mnu_Queries");
        QTest::newRow("mnu_LstFTCB01")
            << QString("mnu_LstFTCB01") << QString("LIST FUND &TRANSFER CREDIT FROM BANK ( FTCB01 )")
            << QString("mnu_Queries");
        QTest::newRow("mnu_LstCRDB") << QString("mnu_LstCRDB") << QString("CREDIT-DEBIT LISTING")
                                     << QString("mnu_Queries");
        QTest::newRow("mnu_LstCRDB_Detailed")
            << QString("mnu_LstCRDB_Detailed") << QString("CREDIT-DEBIT LISTING ( DETAILED )")
            << QString("mnu_Queries");
        QTest::newRow("mnu_DayBankwise_BalAmount")
            << QString("mnu_DayBankwise_BalAmount") << QString("DA&Y-BANK WISE BALANCE AMOUNT")
            << QString("mnu_Queries");
        QTest::newRow("mnu_Cancellation")
            << QString("mnu_Cancellation") << QString("CANCE&LLATION") << QString("");
        QTest::newRow("mnu_Dutysheet_Linkage")
            << QString("mnu_Dutysheet_Linkage") << QString("CANCEL DUTYSHEET LIN&KAGE")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_VHS001")
            << QString("mnu_CNCL_VHS001") << QString("CANCEL DUT&Y-SHEET ( VHS001 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_VHS003")
            << QString("mnu_CNCL_VHS003") << QString("CANCEL INV&OICE ( VHS003 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_FRDB03")
            << QString("mnu_CNCL_FRDB03") << QString("CANCEL &FUND RECEIVE DEBIT - CUST ( FRDB03 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_FRDB04")
            << QString("mnu_CNCL_FRDB04") << QString("CANCEL &FUND RECEIVE DEBIT - VO ( FRDB04 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_FRDB05")
            << QString("mnu_CNCL_FRDB05") << QString("CANCEL FUND RECEIVE DEBIT - DNRI ( FRDB05 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_FTCR04")
            << QString("mnu_CNCL_FTCR04") << QString("CANCEL FUND &TRANSFER CREDIT - VO ( FTCR04 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_FAAN03")
            << QString("mnu_CNCL_FAAN03") << QString("CANCEL FUND AD&J ADVICE NOTE- CUST ( FAAN03 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_ANCP04")
            << QString("mnu_CNCL_ANCP04") << QString("CANCEL ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_ANCP05")
            << QString("mnu_CNCL_ANCP05") << QString("CANCEL ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_FAAN04")
            << QString("mnu_CNCL_FAAN04") << QString("CANCEL FUND ADJ AD&VICE NOTE - VO ( FAAN04 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_FRDM01")
            << QString("mnu_CNCL_FRDM01") << QString("CANCEL FUND RECEIVE DEBIT &MISC ( FRDM01 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_APCM01")
            << QString("mnu_CNCL_APCM01") << QString("CANCEL AMOUNT PA&YMENT CREDIT MISC ( APCM01 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_BCAP01")
            << QString("mnu_CNCL_BCAP01") << QString("CANCEL BAN&K CREDIT AMOUNT POSTING ( BCAP01 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_BDAP01")
            << QString("mnu_CNCL_BDAP01") << QString("CANCEL BANK &DEBIT AMOUNT POSTING ( BDAP01 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_CNCL_FTCB01")
            << QString("mnu_CNCL_FTCB01") << QString("CANCEL FUND &TRANSFER CREDIT FROM BANK ( FTCB01 )")
            << QString("mnu_Cancellation");
        QTest::newRow("mnu_MIscAction")
            << QString("mnu_MIscAction") << QString("MISCELLANEO&US ACTION") << QString("");
        QTest::newRow("mnu_BackupDatabase")
            << QString("mnu_BackupDatabase") << QString("&BACKUP DATABASE") << QString("mnu_MIscAction");
        QTest::newRow("mnu_Kolvet") << QString("mnu_Kolvet") << QString("&RESTORE DATABASE")
                                    << QString("mnu_MIscAction");
        QTest::newRow("mnuExpImpMenu") << QString("mnuExpImpMenu") << QString("E&XPORT/IMPORT MENU DETAILS")
                                       << QString("mnu_MIscAction");
        QTest::newRow("mnu_SMSLog") << QString("mnu_SMSLog") << QString("&SMS LOG")
                                    << QString("mnu_MIscAction");
        QTest::newRow("mnu_PackageTours")
            << QString("mnu_PackageTours") << QString("PACKAGE &TOURS") << QString("");
        QTest::newRow("mnu_BookPackageTour")
            << QString("mnu_BookPackageTour") << QString("BOOK PACKAGE TOUR ( CBPT01 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_SearchCBPT01")
            << QString("mnu_SearchCBPT01") << QString("SEARCH CUSTOMER BOOKED FOR PACKAGE TOUR")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_CNCL_FRDB06")
            << QString("mnu_CNCL_FRDB06") << QString("CANCEL FUND RECEIVE DEBIT - CBPT ( FRDB06 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_LstFRDB06")
            << QString("mnu_LstFRDB06") << QString("LIST OF FUND RECV DEBIT - CBPT ( FRDB06 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_CNCL_PAPT01")
            << QString("mnu_CNCL_PAPT01") << QString("CANCEL PAYMENT AGAINST PACKAGE TOUR ( PAPT01 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_LstPAPT01")
            << QString("mnu_LstPAPT01") << QString("LIST OF PAYMENT AGAINST PACKAGE TOUR ( PAPT01 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_CNCL_CFPT01")
            << QString("mnu_CNCL_CFPT01") << QString("CANCEL CHARGES FOR PACKAGE TOUR ( CFPT01 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_LstCFPT01")
            << QString("mnu_LstCFPT01") << QString("LIST OF COST/CHARGES FOR PACKAGE TOUR ( CFPT01 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_CNCL_CBPT01")
            << QString("mnu_CNCL_CBPT01") << QString("CANCEL CUSTOMER BOOKED FOR PACKAGE TOUR ( CBPT01 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_LstCBPT01")
            << QString("mnu_LstCBPT01") << QString("LIST OF CUSTOMER BOOKED FOR PACKAGE TOUR ( CBPT01 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_LstCBPT01_Profit")
            << QString("mnu_LstCBPT01_Profit") << QString("LIST CBPT PROFIT && LOSS")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_ANCP06") << QString("mnu_ANCP06")
                                    << QString("ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT")
                                    << QString("mnu_PackageTours");
        QTest::newRow("mnu_CNCL_ANCP06")
            << QString("mnu_CNCL_ANCP06") << QString("CANCEL ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT01")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_LstANCP06")
            << QString("mnu_LstANCP06") << QString("LIST OF ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_SearchANCP06")
            << QString("mnu_SearchANCP06") << QString("SEARCH ADVICE NOTE CREDIT POSTING - CBPT01 ( ANCP06 )")
            << QString("mnu_PackageTours");
        QTest::newRow("mnu_Tax") << QString("mnu_Tax") << QString("TAX MAINTENANCE")
                                 << QString("mnu_PackageTours");
        QTest::newRow("mnu_Package_Master")
            << QString("mnu_Package_Master") << QString("MAINTAIN PACKAGE DETAILS")
            << QString("mnu_PackageTours");
    }
    void controls()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, parent);
        if (!m_sharedDb) {
            m_sharedDb = std::make_unique<TestDb>();
            REQUIRE_DB(*m_sharedDb);
            m_sharedMain = new MDI_VORANTIK();
        }
        MDI_VORANTIK *main = m_sharedMain;
        if (auto *menu = main->findChild<QMenu *>(control)) {
            QCOMPARE(menu->title(), caption);
            const QString parentName =
                qobject_cast<QMenuBar *>(menu->parent()) ? QString() : menu->parent()->objectName();
            QCOMPARE(parentName, parent);
            return;
        }
        auto *action = main->findChild<QAction *>(control);
        QVERIFY2(action, qPrintable("no control " + control));
        QCOMPARE(action->text(), caption);
        QVERIFY(qobject_cast<QMenu *>(action->parent()));
        QCOMPARE(action->parent()->objectName(), parent);
        // The driver-wise list is the one hidden entry of these.
        QCOMPARE(action->isVisible(), control != "mnu_LstANCP04_DRV");
    }

    void treeShape()
    {
        TestDb t;
        REQUIRE_DB(t);
        MDI_VORANTIK *main = openMain();
        QStringList bar;
        for (QAction *a : main->menuBar()->actions())
            bar << a->menu()->objectName();
        QCOMPARE(bar, QStringList({"mnu_Master", "mnu_Registration", "mnu_Transaction", "mnu_SearchRecord",
                                   "mnu_Queries", "mnu_Cancellation", "mnu_MIscAction", "mnu_PackageTours"}));
        int menus = 0;
        int entries = 0;
        for (QMenu *m : main->findChildren<QMenu *>()) {
            if (!m->objectName().startsWith("mnu"))
                continue; // the menu bar's own overflow menu
            ++menus;
            for (QAction *a : m->actions()) {
                QVERIFY(!a->isSeparator());
                if (!a->menu())
                    ++entries;
            }
        }
        QCOMPARE(menus, 7 + 6 + 1);
        QCOMPARE(entries, 112 + 17 + 1); // and the hidden right of the name correction on an invoice
        QCOMPARE(main->windowTitle(), QString("WELCOME ADMINISTRATOR TO TEST OFFICE"));
    }

    void catalogueNamesEveryControl()
    {
        TestDb t;
        REQUIRE_DB(t);
        QSqlQuery q = Db::exec(t.db(), "SELECT Menu_Name, MENU_ID FROM M_TBL_MENUDETAILS");
        QStringList names;
        QSet<qint64> ids;
        while (q.next()) {
            names << q.value(0).toString();
            ids.insert(q.value(1).toLongLong());
        }
        QStringList expected = MenuTable::controlNames();
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        QCOMPARE(ids.size(), names.size());
        QSqlQuery row = Db::exec(t.db(), "SELECT GROUP_NAME, MENU_CAPTION FROM M_TBL_MENUDETAILS "
                                         "WHERE Menu_Name = 'mnu_SetFinYear'");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QString("MASTER"));
        QCOMPARE(row.value(1).toString(), QString("SET FINANCIAL YEAR"));
    }

    // An entry stays in the menu, disabled, until its window is part of the program.
    void entriesFollowTheRegistry()
    {
        TestDb t;
        REQUIRE_DB(t);
        MDI_VORANTIK *main = openMain();
        for (const MenuTable::Item &item : MenuTable::items()) {
            if (item.kind != MenuTable::Kind::Window)
                continue;
            const bool registered = WindowRegistry::has(item.window);
            // A hidden entry's action never reports itself enabled; its right still follows the registry.
            const bool usable = item.hidden ? main->isControlAvailable(item.control)
                                            : main->controlAction(item.control)->isEnabled();
            QVERIFY2(usable == registered, item.control);
            // The menu and the window agree on whether it is a dialog.
            if (registered)
                QVERIFY2((WindowRegistry::mode(item.window) == WindowRegistry::Mode::Modal) ==
                             (item.mode == WindowRegistry::Mode::Modal),
                         item.window);
        }
        QVERIFY(main->controlAction("mnu_SetFinYear")->isEnabled());
        QCOMPARE(main->controlAction("mnu_BackupDatabase")->isEnabled(),
                 WindowRegistry::hasCommand("BACKUP_DATABASE"));
        QVERIFY(main->controlAction("mnu_Kolvet")->isEnabled());
    }

    void rights_data()
    {
        QTest::addColumn<qint64>("login");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("show");
        QTest::addColumn<bool>("setFinYearAvailable");
        QTest::addColumn<bool>("counterResetAvailable");
        QTest::newRow("N on the entry") << qint64(1) << "mnu_SetFinYear"
                                        << "N" << false << true;
        QTest::newRow("N on the top-level menu") << qint64(1) << "mnu_Master"
                                                 << "N" << false << false;
        QTest::newRow("N in small letters of the name") << qint64(1) << "MNU_SETFINYEAR"
                                                        << "N" << false << true;
        QTest::newRow("Y row") << qint64(1) << "mnu_SetFinYear"
                               << "Y" << true << true;
        QTest::newRow("N for another login") << qint64(7) << "mnu_SetFinYear"
                                             << "N" << true << true;
    }
    void rights()
    {
        QFETCH(qint64, login);
        QFETCH(QString, control);
        QFETCH(QString, show);
        QFETCH(bool, setFinYearAvailable);
        QFETCH(bool, counterResetAvailable);
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 7, "OTHER", "OPERATOR");
        Db::exec(t.db(), "UPDATE M_TBL_MENUDETAILS SET Menu_Name = ? WHERE UPPER(Menu_Name) = UPPER(?)",
                 {control, control});
        ShellFixture::setRight(t.db(), login, control, show);
        MDI_VORANTIK *main = openMain();
        QCOMPARE(main->isControlAvailable("mnu_SetFinYear"), setFinYearAvailable);
        QCOMPARE(main->isControlAvailable("mnu_CounterReset"), counterResetAvailable);
        QCOMPARE(main->findChild<QMenu *>("mnu_Master")->menuAction()->isEnabled(), control != "mnu_Master");
        // Under a refused menu an entry keeps its own state; the menu above it closes the branch.
        QVERIFY(main->controlAction("mnu_CounterReset")->isEnabled());
        QVERIFY(main->isControlAvailable("mnu_SMSLog"));
        // Whoever asks, a window behind a refused entry does not open.
        MessageSpy spy;
        QWidget *w = main->openWindow("frm_SetFinYear");
        QCOMPARE(w != nullptr, setFinYearAvailable);
        QCOMPARE(spy.records.size(), setFinYearAvailable ? 0 : 1);
        if (w)
            w->close();
    }

    // A search window the login may not open stays shut from a register window's F4 as from the menu, with
    // the menu's own refusal; a login that may open it gets it from both.
    void searchRightsHoldFromEveryOpener_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("searchControl");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("show");
        QTest::newRow("customer search denied") << "frm_Customer"
                                                << "mnu_SrcCustomers"
                                                << "frm_SearchCustomer"
                                                << "N";
        QTest::newRow("customer search allowed") << "frm_Customer"
                                                 << "mnu_SrcCustomers"
                                                 << "frm_SearchCustomer"
                                                 << "Y";
        QTest::newRow("owner search denied") << "frm_VehicleOwner"
                                             << "mnu_SrcVO"
                                             << "frm_Search_VehicleOwner"
                                             << "N";
        QTest::newRow("owner search allowed") << "frm_VehicleOwner"
                                              << "mnu_SrcVO"
                                              << "frm_Search_VehicleOwner"
                                              << "Y";
    }
    void searchRightsHoldFromEveryOpener()
    {
        QFETCH(QString, window);
        QFETCH(QString, searchControl);
        QFETCH(QString, search);
        QFETCH(QString, show);
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::setRight(t.db(), Login().Login_UserID, searchControl, show);
        MessageSpy spy; // the window says what its empty lists lack as it opens
        MDI_VORANTIK *main = openMain();
        QWidget *w = main->openWindow(window);
        QVERIFY(w);
        QString opened;
        auto closePicker = [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        };
        spy.clear();
        QTimer::singleShot(0, closePicker);
        w->findChild<QToolBar *>("Toolbar1")->actions().at(3)->trigger(); // Search Record { F4 }
        QCoreApplication::processEvents();
        QCOMPARE(opened, show == "Y" ? search : QString());
        QCOMPARE(spy.texts(), show == "Y" ? QStringList() : QStringList{WindowRegistry::DeniedText});

        spy.clear();
        QWidget *fromMenu = main->openWindow(search);
        QCOMPARE(fromMenu != nullptr, show == "Y");
        QCOMPARE(spy.records.size(), show == "Y" ? 0 : 1);
        if (fromMenu)
            fromMenu->close();
    }

    void rightsThatCannotBeReadCloseTheMenu()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "DROP TABLE M_TBL_MENUSHOW");
        MessageSpy spy;
        MDI_VORANTIK *main = openMain();
        QCOMPARE(spy.records.size(), 1);
        QVERIFY(spy.last().startsWith("THE MENU ACCESS RIGHTS CANNOT BE READ"));
        QVERIFY(main->rightsUnreadable());
        for (const QString &c : MenuTable::controlNames())
            QVERIFY2(!main->isControlAvailable(c), qPrintable(c));
        QVERIFY(!main->openWindow("frm_SetFinYear"));
    }

    void childWindowComesToTheFront()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        MDI_VORANTIK *main = openMain();
        QAction *grant = main->controlAction("mnu_GrantMenuAccess");
        grant->trigger();
        QMdiArea *mdi = main->mdiArea();
        QCOMPARE(mdi->subWindowList().size(), 1);
        QWidget *first = mdi->subWindowList().first()->widget();
        QCOMPARE(first->objectName(), QString("frm_GrantAccess"));
        auto *box = first->findChild<QLineEdit *>("txt_EmpID");
        box->setText("1");
        main->controlAction("mnu_CreateLogin")->trigger();
        QCOMPARE(mdi->subWindowList().size(), 2);
        QCOMPARE(mdi->activeSubWindow()->widget()->objectName(), QString("frm_AddLogins"));
        QVERIFY(mdi->activeSubWindow()->isMaximized());
        grant->trigger();
        QCOMPARE(mdi->subWindowList().size(), 2);
        QCOMPARE(mdi->activeSubWindow()->widget(), first);
        QCOMPARE(box->text(), QString("1"));
        QCOMPARE(spy.records.size(), 0);
        // Closed with Esc, it opens afresh the next time.
        QApplication::setActiveWindow(main);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_COMPARE(mdi->subWindowList().size(), 1);
        grant->trigger();
        QCOMPARE(mdi->subWindowList().size(), 2);
        QVERIFY(mdi->activeSubWindow()->widget()->findChild<QLineEdit *>("txt_EmpID")->text().isEmpty());
    }

    void modalWindowHoldsTheMenu()
    {
        TestDb t;
        REQUIRE_DB(t);
        MDI_VORANTIK *main = openMain();
        main->controlAction("mnu_SetFinYear")->trigger();
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QString("frm_SetFinYear"));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        const QPoint offset = dialog->frameGeometry().center() - main->frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, "centred over the main window");
        QCOMPARE(main->openWindow("frm_SetFinYear"), dialog);
        dialog->close();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(main->mdiArea()->subWindowList().size(), 0);
    }

    void pickerEntrySetsCallerToZero()
    {
        TestDb t;
        REQUIRE_DB(t);
        // A stand-in picker while the real one is not part of the program.
        if (!WindowRegistry::has("frm_SearchANCP05"))
            WindowRegistry::add("frm_SearchANCP05", WindowRegistry::Mode::Modal, [](QWidget *p) {
                auto *w = new QDialog(p);
                w->setObjectName("frm_SearchANCP05");
                return w;
            });
        MDI_VORANTIK *main = openMain();
        Login().SrcANCP05_Caller = 1;
        main->controlAction("mnu_SrcANCP05")->trigger();
        QCOMPARE(Login().SrcANCP05_Caller, qint16(0));
        QWidget *picker = QApplication::activeModalWidget();
        QVERIFY(picker);
        picker->close();
        // A window opening the picker for itself keeps its own code.
        Login().SrcANCP05_Caller = 1;
        QWidget *again = main->openWindow("frm_SearchANCP05");
        QVERIFY(again);
        QCOMPARE(Login().SrcANCP05_Caller, qint16(1));
        again->close();
    }

    void smsLogShowsOneMessage()
    {
        TestDb t;
        REQUIRE_DB(t);
        MDI_VORANTIK *main = openMain();
        MessageSpy spy;
        main->controlAction("mnu_SMSLog")->trigger();
        QCOMPARE(spy.texts(), QStringList{"SMS NOT TAKEN..."});
        QCOMPARE(spy.records.first().kind, Msg::Kind::Information);
        QCOMPARE(spy.records.first().title, QString("Delvor Orbilex"));
    }

    void restoreProgram()
    {
        MessageSpy spy;
        QTemporaryDir empty;
        QVERIFY(!MDI_VORANTIK::startRestoreProgram(empty.path()));
        QTemporaryDir dir;
        const QString program = dir.filePath("VORANTIK_Kolvet");
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$#\" > \"$0.ran\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(MDI_VORANTIK::startRestoreProgram(dir.path()));
        QFile ran(program + ".ran");
        QTRY_VERIFY(ran.exists() && ran.size() > 0);
        QVERIFY(ran.open(QIODevice::ReadOnly));
        QCOMPARE(ran.readAll().trimmed(), QByteArray("0")); // no arguments
        QCOMPARE(spy.records.size(), 0);
    }

    void closingTheMainWindowClosesTheRest()
    {
        TestDb t;
        REQUIRE_DB(t);
        MDI_VORANTIK *main = openMain();
        QPointer<QWidget> grant = main->openWindow("frm_GrantAccess");
        QPointer<QWidget> logins = main->openWindow("frm_AddLogins");
        QVERIFY(grant && logins);
        main->close();
        QTRY_VERIFY(!grant && !logins && !m_main);
    }
};

VORANTIK_TEST(TestMenu)
#include "tst_menu.moc"
