#include "funds/frm_LstFAAN04.h"

#include "funds/fundlistscope.h"
#include "funds/ownerfunds_data.h"

using namespace OwnerFunds;

frm_LstFAAN04::frm_LstFAAN04(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstFAAN04::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstFAAN04";
    d.caption = "LIST OF FUND ADJUSTMENT ADVICE NOTE - VO ( FAAN04 )";
    d.columns = {
        {"", 120},
        {"SLNO", 800, Qt::AlignLeft, F::Integer},
        {"DOCUMNT DT", 1200, Qt::AlignLeft, F::Date, "DOC_DATE"},
        {"DOCUMNT NO", 1500, Qt::AlignLeft, F::Integer, "DOC_NO"},
        {"CUSTOMER NO", 1500, Qt::AlignLeft, F::Integer, "TO_CUSTID"},
        {"VEH OWNER NAME", 3000, Qt::AlignLeft, F::Text, "PARTY_NAME"},
        {"DESCRIPTION", 3500, Qt::AlignLeft | Qt::AlignTop, F::Text, "DOC_DESC"},
        {"AMOUNT INR /-", 1800, Qt::AlignLeft, F::Amount, "GRAND_TOTAL"},
        {"CR/DR", 800, Qt::AlignLeft, F::Text, "CRDR"},
        {"STATUS", 1000, Qt::AlignLeft, F::Text, "DOC_STATUS"},
        {"CREATED ON -BY", 3000},
        {"CNCLD ON -BY", 3000},
        {"REASON FOR CANCEL", 3000, Qt::AlignLeft, F::Text, "REASON_CNCL"},
    };
    d.cells = {ListCell::serial(1), FundLists::stamp(10, "CREATED_ON", "CREATED_BY"),
               FundLists::stamp(11, "CNCL_ON", "CNCL_BY")};
    d.placeholder = QStringList(13, QString());
    d.placeholder[7] = "0.00";
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = FundLists::filterOf(in);
        return f ? std::optional(OwnerFunds::adjustmentList(*f)) : std::nullopt;
    };
    d.filters = {FundLists::scopeFilter(FundListScope::Shape::StatusThenOwner, {AdjustmentCode}, PickerCode)};
    d.totals = ListTotals{.columns = {{"", 120},
                                      {"STATUS", 1000, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                                      {"CR/DR", 1000, Qt::AlignLeft, F::Text, "CRDR"},
                                      {"AMOUNT INR /-", 2000, Qt::AlignLeft, F::Amount}},
                          .query = [](const ListInputs &in) -> std::optional<SqlStatement> {
                              const auto f = FundLists::filterOf(in);
                              return f ? std::optional(OwnerFunds::adjustmentTotals(*f)) : std::nullopt;
                          },
                          .placeholder = {"", "", "", "0.00"},
                          .cells = {FundLists::paiseAmount(3, "GRAND_TOTAL")}};
    d.looks = FundLists::statusLooks(false);
    d.wrapColumn = 6;
    return d;
}
