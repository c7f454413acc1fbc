#include "sheetbills/invoiceprint.h"

#include "core/dberror.h"
#include "reports/printreport.h"
#include "sheetbills/invoice_data.h"
#include "shell/messages.h"

void printInvoiceVHS003(qint64 docNo, QWidget *parent)
{
    QString layout;
    try {
        layout = Invoice::printLayout(Db::main(), docNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (layout.isEmpty())
        return;
    Print_Report(layout, Invoice::ENV_VHS003_GST(Db::main()), {{"Param1", docNo}}, {}, parent);
}
