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

QList<GridColumn> invoiceColumns(DateOf dateOf)
{
    const bool bySheet = dateOf == DateOf::Sheet;
    QList<GridColumn> c = {{"", 120},
                           {"SLNO", 700, Qt::AlignLeft, F::Integer},
                           {"INVOICE DT", 1200, Qt::AlignLeft, F::Date, "DOC_DATE"},
                           {"INVOICE NO", 1500, Qt::AlignLeft, F::Integer, "DOC_NO"},
                           {"INVOICE NO-2", 3500, Qt::AlignLeft, F::Text, "INVOICE_NO"},
                           {"DOCUMNT NO", 1200, Qt::AlignLeft, F::Integer, "DS_NO"},
                           {"DOCUMNT DT", 1500, Qt::AlignLeft, F::Date, "DS_DT"},
                           {"MDS SLNO", 1500, Qt::AlignLeft, F::Text, "MDS_NO"},
                           {"PARTY NAME", 2500, Qt::AlignLeft, F::Text, "BILL_PARTYNAME"},
                           {"GSTIN", 1200, Qt::AlignLeft, F::Text, "GSTIN_NO"},
                           {"MOBILE NO", 1200, Qt::AlignLeft, F::Text, "CUST_PHONE1"},
                           {"CUSTOMER NAME", 2500, Qt::AlignLeft, F::Text, "PAX_NAME"},
                           {"DESIGNATION", 1500, Qt::AlignLeft, F::Text, "PAX_DESIG"},
                           {"MOBILE NO", 1200, Qt::AlignLeft, F::Text, "PAX_PHONE"},
                           {"VEHICLE BRAND", 2000, Qt::AlignLeft, F::Text, "VEH_BRAND"},
                           {"VEH REGD NO", 1500, Qt::AlignLeft, F::Text, "VEH_REGDNO"},
                           {"OWNER NAME", 2500, Qt::AlignLeft, F::Text, "VO_NAME"},
                           {"MOBILE NO", 1200, Qt::AlignLeft, F::Text, "VO_PHONE1"},
                           {"DRIVER NAME", 2500, Qt::AlignLeft, F::Text, "DRV_NAME"},
                           {"MOBILE NO", 1200, Qt::AlignLeft, F::Text, "DRV_MOBILENO"},
                           {"TOTAL AMOUNT /-", 1500, Qt::AlignLeft, F::Amount, "TOTAL_AMOUNT"},
                           {"CGST AMOUNT /-", 1200, Qt::AlignLeft, F::Amount, "CGST_AMOUNT"},
                           {"SGST AMOUNT /-", 1200, Qt::AlignLeft, F::Amount, "SGST_AMOUNT"},
                           {"IGST AMOUNT /-", 1200, Qt::AlignLeft, F::Amount, "IGST_AMOUNT"},
                           {"GST AMOUNT /-", 1200, Qt::AlignLeft, F::Amount, "ST_AMOUNT"},
                           {"GRAND TOTAL /-", 1200, Qt::AlignLeft, F::Amount, "GRAND_TOTAL"},
                           {"REV CHRG", bySheet ? 2000 : 1200, Qt::AlignLeft, F::Text, "REVERSE_CHRG"},
                           {"DAYS TOURED", bySheet ? 1200 : 2000, Qt::AlignLeft, F::Integer, "DAYS_TOURED"},
                           {"METER-START", 1000, Qt::AlignLeft, F::Integer, "METER_START"},
                           {"METER-END", 1200, Qt::AlignLeft, F::Integer, "METER_END"},
                           {"TOTAL KM", 1200, Qt::AlignLeft, F::Integer, "TOTL_METER_KM"},
                           {"BOOKING MODE", 1200, Qt::AlignLeft, F::Text, "BOOKING_MODE"},
                           {"STATUS", 1200, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                           {bySheet ? "CREATE ON" : "CREATED ON", 3000},
                           {"CNCLD ON", 3000},
                           {"REASON FOR CANCEL", 3000, Qt::AlignLeft, F::Text, "REASON_CNCL"}};
    if (bySheet)
        c.erase(std::remove_if(
                    c.begin(), c.end(),
                    [](const GridColumn &g) { return g.field == "INVOICE_NO" || g.field == "GSTIN_NO"; }),
                c.end());
    return c;
}

int columnOf(const QList<GridColumn> &columns, const QString &caption)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).caption == caption)
            return i;
    return -1;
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
    d.columns = invoiceColumns(dateOf);
    const int created = columnOf(d.columns, bySheet ? "CREATE ON" : "CREATED ON");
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
    byStatus.columns = {{"", 120},
                        {"STATUS", 1000, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                        {"TOTL NOS", 1200, Qt::AlignLeft, F::Integer, "TOTL_NOS"},
                        {"TOTAL AMOUNT /-", 2500, Qt::AlignLeft, F::Amount}};
    byStatus.query = InvoiceListsUi::query(&InvoiceLists::statusTotals, dateOf);
    byStatus.placeholder = {"", "", "0", "0.00"};
    byStatus.cells = {FundLists::paiseAmount(3, "GRAND_TOTAL")};
    byStatus.objectName = "Grid4";
    d.totals = byStatus;

    ListTotals byCharge;
    byCharge.columns = {{"", 120},
                        {"STATUS", 1000, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                        {"REV CHRG", 1200, Qt::AlignLeft, F::Text, "REVERSE_CHRG"}};
    byCharge.placeholder = {"", "", ""};
    const QList<QPair<const char *, const char *>> sums{
        {"TOTAL AMOUNT /-", "TOTAL_AMOUNT"}, {"TOTAL CGST /-", "CGST_AMOUNT"},
        {"TOTAL SGST /-", "SGST_AMOUNT"},    {"TOTAL IGST /-", "IGST_AMOUNT"},
        {"TOTAL GST /-", "ST_AMOUNT"},       {"GRAND TOTAL INR /-", "GRAND_TOTAL"}};
    for (const auto &[caption, field] : sums) {
        byCharge.cells << FundLists::paiseAmount(int(byCharge.columns.size()), field);
        byCharge.columns << GridColumn{caption, 2000, Qt::AlignLeft, F::Amount};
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
