#include "invoices/frm_LstVHS003.h"

#include "advice/advicescope.h"
#include "funds/fundlistscope.h"
#include "invoices/frm_Dutysheet_GSTVHS003.h"
#include "invoices/frm_LstVHS003_DSDate.h"

#include <QDateEdit>
#include <QLabel>
#include <algorithm>

using InvoiceLists::DateOf;

namespace {

using F = GridColumn::Format;

QList<GridColumn> invoiceListColumns(DateOf dateOf)
{
    const bool bySheet = dateOf == DateOf::Sheet;
    // clang-format off
    QList<GridColumn> c = {
        {.caption = "",                                   .widthTwips = 120},
        {.caption = "SLNO",                               .widthTwips = 700,                   .format = F::Integer},
        {.caption = "INVOICE DT",                         .widthTwips = 1200,                  .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "INVOICE NO",                         .widthTwips = 1500,                  .format = F::Integer, .field = "DOC_NO"},
        {.caption = "INVOICE NO-2",                       .widthTwips = 3500,                  .format = F::Text,    .field = "INVOICE_NO"},
        {.caption = "DOCUMNT NO",                         .widthTwips = 1200,                  .format = F::Integer, .field = "DS_NO"},
        {.caption = "DOCUMNT DT",                         .widthTwips = 1500,                  .format = F::Date,    .field = "DS_DT"},
        {.caption = "MDS SLNO",                           .widthTwips = 1500,                  .format = F::Text,    .field = "MDS_NO"},
        {.caption = "PARTY NAME",                         .widthTwips = 2500,                  .format = F::Text,    .field = "BILL_PARTYNAME"},
        {.caption = "GSTIN",                              .widthTwips = 1200,                  .format = F::Text,    .field = "GSTIN_NO"},
        {.caption = "MOBILE NO",                          .widthTwips = 1200,                  .format = F::Text,    .field = "CUST_PHONE1"},
        {.caption = "CUSTOMER NAME",                      .widthTwips = 2500,                  .format = F::Text,    .field = "PAX_NAME"},
        {.caption = "DESIGNATION",                        .widthTwips = 1500,                  .format = F::Text,    .field = "PAX_DESIG"},
        {.caption = "MOBILE NO",                          .widthTwips = 1200,                  .format = F::Text,    .field = "PAX_PHONE"},
        {.caption = "VEHICLE BRAND",                      .widthTwips = 2000,                  .format = F::Text,    .field = "VEH_BRAND"},
        {.caption = "VEH REGD NO",                        .widthTwips = 1500,                  .format = F::Text,    .field = "VEH_REGDNO"},
        {.caption = "OWNER NAME",                         .widthTwips = 2500,                  .format = F::Text,    .field = "VO_NAME"},
        {.caption = "MOBILE NO",                          .widthTwips = 1200,                  .format = F::Text,    .field = "VO_PHONE1"},
        {.caption = "DRIVER NAME",                        .widthTwips = 2500,                  .format = F::Text,    .field = "DRV_NAME"},
        {.caption = "MOBILE NO",                          .widthTwips = 1200,                  .format = F::Text,    .field = "DRV_MOBILENO"},
        {.caption = "TOTAL AMOUNT /-",                    .widthTwips = 1500,                  .format = F::Amount,  .field = "TOTAL_AMOUNT"},
        {.caption = "CGST AMOUNT /-",                     .widthTwips = 1200,                  .format = F::Amount,  .field = "CGST_AMOUNT"},
        {.caption = "SGST AMOUNT /-",                     .widthTwips = 1200,                  .format = F::Amount,  .field = "SGST_AMOUNT"},
        {.caption = "IGST AMOUNT /-",                     .widthTwips = 1200,                  .format = F::Amount,  .field = "IGST_AMOUNT"},
        {.caption = "GST AMOUNT /-",                      .widthTwips = 1200,                  .format = F::Amount,  .field = "ST_AMOUNT"},
        {.caption = "GRAND TOTAL /-",                     .widthTwips = 1200,                  .format = F::Amount,  .field = "GRAND_TOTAL"},
        {.caption = "REV CHRG",                           .widthTwips = bySheet ? 2000 : 1200, .format = F::Text,    .field = "REVERSE_CHRG"},
        {.caption = "DAYS TOURED",                        .widthTwips = bySheet ? 1200 : 2000, .format = F::Integer, .field = "DAYS_TOURED"},
        {.caption = "METER-START",                        .widthTwips = 1000,                  .format = F::Integer, .field = "METER_START"},
        {.caption = "METER-END",                          .widthTwips = 1200,                  .format = F::Integer, .field = "METER_END"},
        {.caption = "TOTAL KM",                           .widthTwips = 1200,                  .format = F::Integer, .field = "TOTL_METER_KM"},
        {.caption = "BOOKING MODE",                       .widthTwips = 1200,                  .format = F::Text,    .field = "BOOKING_MODE"},
        {.caption = "STATUS",                             .widthTwips = 1200,                  .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = bySheet ? "CREATE ON" : "CREATED ON", .widthTwips = 3000},
        {.caption = "CNCLD ON",                           .widthTwips = 3000},
        {.caption = "REASON FOR CANCEL",                  .widthTwips = 3000,                  .format = F::Text,    .field = "REASON_CNCL"}};
    // clang-format on
    if (bySheet)
        c.erase(std::remove_if(
                    c.begin(), c.end(),
                    [](const GridColumn &g) { return g.field == "INVOICE_NO" || g.field == "GSTIN_NO"; }),
                c.end());
    return c;
}

} // namespace

ListDeclaration frm_LstVHS003::declaration(DateOf dateOf, const std::shared_ptr<InvoiceScope *> &kept)
{
    const bool bySheet = dateOf == DateOf::Sheet;
    ListDeclaration d;
    d.windowName = bySheet ? "frm_LstVHS003_DSDate" : "frm_LstVHS003";
    d.caption =
        bySheet ? "LIST OF INVOICES AS PER BETWEEN DS DATE" : "LIST OF INVOICES OF CUSTOMER FOR VEHICLE HIRE";
    // Planned for its first rows the cursor reads a year's rest in one worker, where the statement alone uses
    // the server's parallel workers: the rest comes from the statement itself.
    d.plan = RowCursor::Plan::FirstPageThenAll;
    d.columns = invoiceListColumns(dateOf);
    const int created = columnCaptioned(d.columns, bySheet ? "CREATE ON" : "CREATED ON");
    d.cells = {ListCell::serial(1), AdviceListsUi::stamp(created, "CREATED_ON", "CREATED_BY", "-"),
               AdviceListsUi::stamp(created + 1, "CNCL_ON", "CNCL_BY", "-")};
    d.placeholder = QStringList(d.columns.size(), QString());
    for (int c = 0; c < d.columns.size(); ++c) {
        const GridColumn &g = d.columns.at(c);
        if (g.format == F::Amount)
            d.placeholder[c] = "0.00";
        else if (g.caption.startsWith("METER") || (g.caption == "DAYS TOURED" && !bySheet) ||
                 (g.caption == "REV CHRG" && bySheet))
            d.placeholder[c] = "0";
    }
    d.query = InvoiceListsUi::query(&InvoiceLists::invoiceList, dateOf);
    d.filters = {bySheet ? InvoiceScope::filter(frm_LstVHS003_DSDate::CustomerPickerCode,
                                                frm_LstVHS003_DSDate::OwnerPickerCode, kept)
                         : InvoiceScope::filter(CustomerPickerCode, OwnerPickerCode, kept)};

    // Upper right: the count and total per status; under the list the totals per status and reverse charge,
    // then per customer.
    ListTotals byStatus;
    // clang-format off
    byStatus.columns = {
        {.caption = "",                .widthTwips = 120},
        {.caption = "STATUS",          .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "TOTL NOS",        .widthTwips = 1200, .format = F::Integer, .field = "TOTL_NOS"},
        {.caption = "TOTAL AMOUNT /-", .widthTwips = 2500, .format = F::Amount}};
    // clang-format on
    byStatus.query = InvoiceListsUi::query(&InvoiceLists::statusTotals, dateOf);
    byStatus.placeholder = {"", "", "0", "0.00"};
    byStatus.cells = {FundLists::paiseAmount(3, "GRAND_TOTAL")};
    byStatus.objectName = "Grid4";
    d.totals = byStatus;

    ListTotals byCharge;
    // clang-format off
    byCharge.columns = {{.caption = "",         .widthTwips = 120},
                        {.caption = "STATUS",   .widthTwips = 1000, .format = F::Text, .field = "DOC_STATUS"},
                        {.caption = "REV CHRG", .widthTwips = 1200, .format = F::Text, .field = "REVERSE_CHRG"}};
    // clang-format on
    byCharge.placeholder = {"", "", ""};
    const QList<QPair<const char *, const char *>> sums{
        {"TOTAL AMOUNT /-", "TOTAL_AMOUNT"}, {"TOTAL CGST /-", "CGST_AMOUNT"},
        {"TOTAL SGST /-", "SGST_AMOUNT"},    {"TOTAL IGST /-", "IGST_AMOUNT"},
        {"TOTAL GST /-", "ST_AMOUNT"},       {"GRAND TOTAL INR /-", "GRAND_TOTAL"}};
    for (const auto &[caption, field] : sums) {
        byCharge.cells << FundLists::paiseAmount(int(byCharge.columns.size()), field);
        byCharge.columns << GridColumn{
            .caption = caption, .widthTwips = 2000, .align = Qt::AlignLeft, .format = F::Amount};
        byCharge.placeholder << "0.00";
    }
    byCharge.query = InvoiceListsUi::query(&InvoiceLists::chargeTotals, dateOf);
    byCharge.objectName = "Grid2";
    d.totals3 = byCharge;
    d.totals4 = InvoiceListsUi::customerTotals(InvoiceListsUi::query(&InvoiceLists::customerTotals, dateOf));

    d.looks = FundLists::statusLooks(false);
    d.summaryLooks = FundLists::statusLooks(true);
    d.onPick = [](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 3);
        if (no > 0) {
            window->repaint();
            printInvoiceVHS003(no, window);
        }
    };
    return d;
}

frm_LstVHS003::frm_LstVHS003(DateOf dateOf, QWidget *parent)
    : ListWindowWith(
          [dateOf](const std::shared_ptr<InvoiceScope *> &kept) { return declaration(dateOf, kept); },
          parent),
      scope(parts())
{
    txt_FrmDate->setFocus();
}

frm_LstVHS003::frm_LstVHS003(QWidget *parent) : frm_LstVHS003(DateOf::Invoice, parent) {}

frm_LstVHS003_DSDate::frm_LstVHS003_DSDate(QWidget *parent) : frm_LstVHS003(DateOf::Sheet, parent)
{
    Label1->setText("&FROM DS-DATE");
    Label2->setText("&TO DS-DATE");
}
