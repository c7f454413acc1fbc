#include "advice/frm_LstDSWFANCP05.h"

#include "advice/ancp05lists_data.h"
#include "core/loginstate.h"
#include "dutysheets/frm_LstDutySheet.h"
#include "shell/registerwindow.h"

#include <QPushButton>

using Kind = AdviceScope::Kind;

frm_LstDSWFANCP05::frm_LstDSWFANCP05(QWidget *parent) : ListWindow(declaration(), parent)
{
    scope = AdviceScope::of(this);
    // A picker: nothing to export.
    Cmd_ExpXls->hide();
}

ListDeclaration frm_LstDSWFANCP05::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstDSWFANCP05";
    d.caption = "LIST OF DUTYSHEET WAITING FOR ADVICE NOTE CREDIT POSTING ";
    d.columns = {{"", 120},
                 {"SLNO", 700, Qt::AlignLeft, F::Integer},
                 {"DOC DATE", 1200, Qt::AlignLeft, F::Date, "DOC_DATE"},
                 {"DOCUMNT NO", 1200, Qt::AlignLeft, F::Integer, "DOC_NO"},
                 {"MDS SLNO", 1200, Qt::AlignLeft, F::Text, "MDS_NO"},
                 {"VEHICLE BRAND", 1800, Qt::AlignLeft, F::Text, "VEH_BRAND"},
                 {"VEH REGD NO", 1500, Qt::AlignLeft, F::Text, "VEH_REGDNO"},
                 {"CUSTOMER NAME", 2500, Qt::AlignLeft, F::Text, "CUSTOMER_NAME"},
                 {"CUST DESIG", 1800, Qt::AlignLeft, F::Text, "CUST_DESIG"},
                 {"MOBILE NO", 1300, Qt::AlignLeft, F::Text, "CUST_PHONENO"},
                 {"BILL PARTY NAME", 3000, Qt::AlignLeft, F::Text, "BILL_PARTYNAME"},
                 {"MOBILE NO", 1300, Qt::AlignLeft, F::Text, "CUST_PHONE1"},
                 {"OWNER NAME", 2500, Qt::AlignLeft, F::Text, "VO_NAME"},
                 {"DRIVER NAME", 2000, Qt::AlignLeft, F::Text, "DRV_NAME"},
                 {"MOBILE NO", 1300, Qt::AlignLeft, F::Text, "DRV_MOBILENO"},
                 {"INVOICE NO", 1100, Qt::AlignLeft, F::Integer, "IN_DOCNO"},
                 {"INVOICE DT", 1200, Qt::AlignLeft, F::Date, "IN_DOCDATE"},
                 {"RETURN(Y/N)", 1100, Qt::AlignLeft, F::Text, "SHEET_RETURN"},
                 {"RETURN DT", 1200, Qt::AlignLeft, F::Date, "RETURN_DATE"},
                 {"PAID", 600, Qt::AlignLeft, F::Text, "PAID"},
                 {"FR DOCCODE", 1100, Qt::AlignLeft, F::Text, "FR_DOCCODE"},
                 {"FR DOCNO", 1000, Qt::AlignLeft, F::Integer, "FR_DOCNO"},
                 {"FR DOCDT", 1200, Qt::AlignLeft, F::Date, "FR_DOCDT"},
                 {"FR AMOUNT/-", 1300, Qt::AlignLeft, F::Amount, "FR_AMOUNT"},
                 {"STATUS", 900, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                 {"CREATED ON ", 3000},
                 {"UPDATED ON ", 3000},
                 {"CNCLD ON ", 3000}};
    d.cells = {ListCell::serial(1), AdviceListsUi::stamp(25, "CREATED_ON", "CREATED_BY", " - "),
               AdviceListsUi::stamp(26, "UPDATE_ON", "UPDATE_BY", " - "),
               AdviceListsUi::stamp(27, "CNCL_ON", "CNCL_BY", " - ")};
    d.placeholder = QStringList(28, QString());
    d.query = AdviceListsUi::query(&Ancp05Lists::waitingSheets);
    AdviceScope::Declaration s;
    s.options = {{"Option1", "SHOW &ALL DUTYSHEET"},
                 {"Option2", "SHOW FOR MDS &NO", Kind::Mds, "txt_MDSNO"},
                 {"Option3", "SHOW FOR &VO CODE", Kind::Owner, "txt_VOCode"}};
    s.pickerButton = "Cmd_SrcVO";
    s.pickerCode = OwnerPickerCode;
    d.filters = {AdviceScope::filter(s)};
    // The duty-sheet lists' colours: DNRI by the returned flag, DSPC bold on light yellow.
    d.looks = DutySheetLists::detailLooks(false);
    d.onPick = AdviceListsUi::handOverPick("frm_LstDSWFANCP05", &LoginState::SrcDSWFANCP05_Caller, 3, 3);
    return d;
}

void frm_LstDSWFANCP05::Show_VOName()
{
    scope->lookUp();
}
