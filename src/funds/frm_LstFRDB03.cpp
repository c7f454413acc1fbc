#include "funds/frm_LstFRDB03.h"

#include "funds/customerfunds_data.h"
#include "funds/fundlistscope.h"
#include "reports/printreport.h"

using namespace CustFunds;

frm_LstFRDB03::frm_LstFRDB03(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstFRDB03::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstFRDB03";
    d.caption = "LIST OF FUND RECEIVE DEBIT ( FRDB03 )";
    d.columns = {
        {"", 120},
        {"SLNO", 800, Qt::AlignLeft, F::Integer},
        {"DOCUMNT DT", 1200, Qt::AlignLeft, F::Date, "DOC_DATE"},
        {"DOCUMNT NO", 1800, Qt::AlignLeft, F::Integer, "DOC_NO"},
        {"CUSTOMER NAME", 2500, Qt::AlignLeft, F::Text, "PARTY_NAME"},
        {"BANK-DB", 1500, Qt::AlignLeft, F::Text, "DB_TO_BANK"},
        {"PAYMENT MODE", 1500, Qt::AlignLeft, F::Text, "PAY_MODE"},
        {"INSTRUMNT NO", 1800, Qt::AlignLeft, F::Text, "INSTR_NO"},
        {"INSTRUMNT DT", 1200, Qt::AlignLeft, F::Date, "INSTR_DATE"},
        {"INSTRUMNT BANK", 1800, Qt::AlignLeft, F::Text, "INSTR_BANK"},
        {"AMOUNT INR /-", 1800, Qt::AlignLeft, F::Amount, "GRAND_TOTAL"},
        {"REMARKS /-", 4000, Qt::AlignLeft, F::Text, "REMARKS"},
        {"CL(Y/N)", 1000, Qt::AlignLeft, F::Text, "INSTR_CLEARD"},
        {"CLR DT", 1200, Qt::AlignLeft, F::Date, "INSTR_CLRDT"},
        {"STATUS", 1000, Qt::AlignLeft, F::Text, "DOC_STATUS"},
        {"CREATED ON -BY ", 3000},
        {"CNCLD ON -BY ", 3000},
        {"REASON FOR CANCEL", 3000, Qt::AlignLeft, F::Text, "REASON_CNCL"},
    };
    d.cells = {ListCell::serial(1), FundLists::stamp(15, "CREATED_ON", "CREATED_BY"),
               FundLists::stamp(16, "CNCL_ON", "CNCL_BY")};
    d.placeholder = QStringList(18, QString());
    d.placeholder[10] = "0.00";
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = FundLists::filterOf(in);
        return f ? std::optional(receiptList(*f)) : std::nullopt;
    };
    d.filters = {FundLists::scopeFilter(FundListScope::Shape::AllStatusOrCustomer,
                                        {ReceiptCode, ReceiptCustomerCode}, PickerCode)};
    d.totals = ListTotals{{{"", 120},
                           {"STATUS", 1000, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                           {"TOTAL AMOUNT /-", 2500, Qt::AlignLeft, F::Amount}},
                          [](const ListInputs &in) -> std::optional<SqlStatement> {
                              const auto f = FundLists::filterOf(in);
                              return f ? std::optional(receiptTotalsByStatus(*f)) : std::nullopt;
                          },
                          {"", "", "0.00"},
                          -1,
                          {FundLists::paiseAmount(2, "GRAND_TOTAL")}};
    // Per customer by the customer's id: two customers of one name keep a line each.
    d.totals3 = ListTotals{{{"", 120},
                            {"STATUS", 1000, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                            {"CUSTOMER NO", 1300, Qt::AlignLeft, F::Integer, "TO_CUSTID"},
                            {"CUSTOMER NAME", 3000, Qt::AlignLeft, F::Text, "CUSTOMER_NAME"},
                            {"AMOUNT INR /-", 2000, Qt::AlignLeft, F::Amount}},
                           [](const ListInputs &in) -> std::optional<SqlStatement> {
                               const auto f = FundLists::filterOf(in);
                               return f ? std::optional(receiptTotalsByCustomer(*f)) : std::nullopt;
                           },
                           {"", "", "", "", "0.00"},
                           -1,
                           {FundLists::paiseAmount(4, "GRAND_TOTAL")}};
    d.looks = FundLists::statusLooks(true);
    d.onPick = [](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 3);
        if (no <= 0)
            return;
        window->repaint();
        Print_Report("REPT_FRDB03", ENV_FRDB03(), {{"Param1", no}}, {}, window);
    };
    return d;
}
