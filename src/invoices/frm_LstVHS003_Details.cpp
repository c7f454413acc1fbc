#include "invoices/frm_LstVHS003_Details.h"

#include "core/fields.h"
#include "funds/fundlistscope.h"

#include <QDateEdit>

using InvoiceLists::DateOf;

namespace {

using F = GridColumn::Format;

// "BY" + " " + "dd/MM/yyyy HH:mm:ss": a part that is missing drops out and the blank stays.
ListCell byThenOn(int column, const QString &byField, const QString &onField)
{
    return ListCell::made(column, {byField, onField}, [](const QVariantList &v) {
        return QVariant(v.value(0).toString().trimmed() + u' ' + FieldValues::dateCaption(v.value(1)));
    });
}

} // namespace

ListDeclaration frm_LstVHS003_Details::declaration(const std::shared_ptr<InvoiceScope *> &kept)
{
    ListDeclaration d;
    d.windowName = "frm_LstVHS003_Details";
    d.caption = "LIST OF DETAILED INVOICE BETWEEN DATES";
    // Planned for its first rows the cursor reads a year's rest in one worker, where the statement alone uses
    // the server's parallel workers: the rest comes from the statement itself.
    d.plan = RowCursor::Plan::FirstPageThenAll;
    auto text = [](const char *caption, int width, const char *field) {
        return GridColumn{.caption = caption,
                          .widthTwips = width,
                          .align = Qt::AlignLeft,
                          .format = F::Text,
                          .field = field};
    };
    auto whole = [](const char *caption, int width, const char *field) {
        return GridColumn{.caption = caption,
                          .widthTwips = width,
                          .align = Qt::AlignLeft,
                          .format = F::Integer,
                          .field = field};
    };
    auto amount = [](const char *caption, const char *field) {
        return GridColumn{.caption = caption,
                          .widthTwips = 1200,
                          .align = Qt::AlignLeft,
                          .format = F::Amount,
                          .field = field};
    };
    // clang-format off
    d.columns = {{.caption = "",           .widthTwips = 120},
                 {.caption = "SLNO",       .widthTwips = 700,  .format = F::Integer},
                 {.caption = "INVOICE DT", .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                 whole("INVOICE NO", 1500, "DOC_NO"),
                 text("INVOICE NO-2", 2500, "INVOICE_NO"),
                 whole("DOCUMNT NO", 1200, "DS_NO"),
                 {.caption = "DOCUMNT DT", .widthTwips = 1500, .format = F::Date, .field = "DS_DT"},
                 text("MDS SLNO", 1500, "MDS_NO"),
                 text("PARTY NAME", 2500, "BILL_PARTYNAME"),
                 text("MOBILE NO", 1200, "CUST_PHONE1"),
                 text("CUSTOMER NAME", 2500, "CUSTOMER_NAME"),
                 text("DESIGNATION", 1500, "CUST_DESIG"),
                 text("MOBILE NO", 1200, "CUST_PHONENO"),
                 text("VEHICLE BRAND", 2000, "VEH_BRAND"),
                 text("VEH REGD NO", 1500, "VEH_REGDNO"),
                 text("OWNER NAME", 2500, "VO_NAME"),
                 text("MOBILE NO", 1200, "VO_PHONE1"),
                 text("DRIVER NAME", 2500, "DRV_NAME"),
                 text("MOBILE NO", 1200, "DRV_MOBILENO"),
                 {.caption = "TOUR DT", .widthTwips = 1500, .format = F::Date, .field = "TOUR_DATE"},
                 text("DESCRIPTION", 3000, "TOUR_DESC"),
                 amount("TOUR AMOUNT /-", "TOUR_AMOUNT"),
                 text("WRK HRS", 1200, "WRK_HRS"),
                 text("HRS WRKD", 1200, "HRS_WRKD"),
                 text("O.T", 1200, "OT_HRS"),
                 amount("O.T RATE /-", "OT_RATE"),
                 amount("O.T AMOUNT /-", "OT_AMOUNT"),
                 text("FUEL TYPE", 2000, "FUL_TYPE"),
                 text("MILE", 1000, "MIL_PER_LT"),
                 whole("DIST ( KM )", 1200, "DIST_TOURED"),
                 text("D.F", 1200, "DIST_FIXED"),
                 text("D.F.R", 1200, "RATE_DIST_FIXED"),
                 whole("UPTO", 1200, "DIST_UPTO"),
                 whole("CON DIST", 1200, "CONS_DIST"),
                 amount("KM RATE /-", "KM_RATE"),
                 amount("KM CONS DIST (A) /-", "KM_CONS_DIST"),
                 text("EXCESS KM ", 1200, "EXCESS_DIST"),
                 amount("EXCESS RATE /- ", "RATE_EXCESS_DIST"),
                 amount("EX KM RATE (B) /- ", "KM_EXCESS_DIST"),
                 amount("KM AMT-1 (A+B) /-", "KM_AMOUNT_1"),
                 text("WPFD", 1200, "WPFD"),
                 amount("T. F.P", "TENDR_FULPRICE"),
                 amount("C.F.P", "CURR_FULPRICE"),
                 amount("D.F.P", "FUL_PRIC_DIFF"),
                 amount("KM AMT-2 /-", "KM_AMOUNT_2"),
                 amount("TOTL KM AMT /-", "TOTAL_KM_AMOUNT"),
                 amount("PICKUP /-", "PICK_AMOUNT"),
                 amount("DROPING /-", "DROP_AMOUNT"),
                 amount("NIGHT HOLD /-", "NH_AMOUNT"),
                 amount("PARKING FEE /-", "PARKFEE_AMOUNT"),
                 amount("DRV ALLOWANCE /-", "DRV_ALLOWANCE"),
                 text("LUBE LT", 1200, "LUBE_QTY"),
                 whole("KM CONS", 1200, "LUBE_KM_UPTO"),
                 amount("LUBE RATE", "LUBE_RATE"),
                 text("TOTL QTY", 1200, "LUBE_TOT_QTY"),
                 amount("TOTAL LUBE AMT", "LUBE_AMOUNT"),
                 amount("DS-TOTAL AMOUNT /-", "DS_TOTAL"),
                 text("STATUS", 1200, "DOC_STATUS"),
                 {.caption = "CREATE ON", .widthTwips = 3000},
                 {.caption = "CNCLD ON",  .widthTwips = 3000},
                 text("REASON FOR CANCEL", 3000, "REASON_CNCL")};
    // clang-format on
    d.cells = {ListCell::serial(1), byThenOn(58, "CREATED_BY", "CREATED_ON"),
               byThenOn(59, "CNCL_BY", "CNCL_ON")};
    d.query = InvoiceListsUi::query(&InvoiceLists::detailedLines, DateOf::Invoice);
    d.filters = {InvoiceScope::filter(CustomerPickerCode, OwnerPickerCode, kept)};
    d.totals3 = InvoiceListsUi::customerTotals(
        InvoiceListsUi::query(&InvoiceLists::detailedCustomerTotals, DateOf::Invoice));
    d.looks = FundLists::statusLooks(false);
    d.summaryLooks = FundLists::statusLooks(true);
    return d;
}

frm_LstVHS003_Details::frm_LstVHS003_Details(QWidget *parent)
    : ListWindowWith(&declaration, parent), scope(parts())
{
    txt_FrmDate->setFocus();
}
