#include "shell/windowregistry.h"

// Each area's register function; add one declaration and one call per area.
void registerShellWindows();
void registerBackupCommands();
void registerOwnerWindows();
void registerCustomerWindows();
void registerRateChartWindows();
void registerMastersWindows();
void registerDutySheetWindows();
void registerInvoiceWindows();
void registerTourLineWindows();
void registerAdviceWindows();
void registerCustomerLedgerWindows();
void registerCustomerFundWindows();
void registerAdviceFundLists();
void registerMiscFundWindows();
void registerBankWindows();
void registerBookingWindows();
void registerPackageTourWindows();

void registerAllWindows()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerShellWindows();
    registerBackupCommands();
    registerOwnerWindows();
    registerCustomerWindows();
    registerRateChartWindows();
    registerMastersWindows();
    registerDutySheetWindows();
    registerInvoiceWindows();
    registerTourLineWindows();
    registerAdviceWindows();
    registerCustomerLedgerWindows();
    registerCustomerFundWindows();
    registerAdviceFundLists();
    registerMiscFundWindows();
    registerBankWindows();
    registerBookingWindows();
    registerPackageTourWindows();
}
