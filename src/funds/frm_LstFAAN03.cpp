#include "funds/frm_LstFAAN03.h"

#include "funds/customerfunds_data.h"
#include "funds/fundlistscope.h"

frm_LstFAAN03::frm_LstFAAN03(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstFAAN03::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstFAAN03";
    d.caption = "LIST OF FUND ADJUSTMENT ADVICE NOTE ( FAAN03 )";
    // clang-format off
    d.columns = {
        {.caption = "",                  .widthTwips = 120},
        {.caption = "SLNO",              .widthTwips = 800,                                         .format = F::Integer},
        {.caption = "DOCUMNT DT",        .widthTwips = 1200,                                        .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DOCUMNT NO",        .widthTwips = 1500,                                        .format = F::Integer, .field = "DOC_NO"},
        {.caption = "CUSTOMER NO",       .widthTwips = 1500,                                        .format = F::Integer, .field = "TO_CUSTID"},
        {.caption = "CUSTOMER NAME",     .widthTwips = 3000,                                        .format = F::Text,    .field = "PARTY_NAME"},
        {.caption = "DESCRIPTION",       .widthTwips = 3500, .align = Qt::AlignLeft | Qt::AlignTop, .format = F::Text,    .field = "DOC_DESC"},
        {.caption = "AMOUNT INR /-",     .widthTwips = 1800,                                        .format = F::Amount,  .field = "GRAND_TOTAL"},
        {.caption = "CR/DR",             .widthTwips = 800,                                         .format = F::Text,    .field = "CRDR"},
        {.caption = "STATUS",            .widthTwips = 1000,                                        .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "CREATED ON -BY",    .widthTwips = 3000},
        {.caption = "CNCLD ON -BY",      .widthTwips = 3000},
        {.caption = "REASON FOR CANCEL", .widthTwips = 3000,                                        .format = F::Text,    .field = "REASON_CNCL"},
    };
    // clang-format on
    d.cells = {ListCell::serial(1), FundLists::stamp(10, "CREATED_ON", "CREATED_BY"),
               FundLists::stamp(11, "CNCL_ON", "CNCL_BY")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL"});
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = FundLists::filterOf(in);
        return f ? std::optional(CustFunds::adjustmentList(*f)) : std::nullopt;
    };
    d.filters = {FundLists::scopeFilter(FundListScope::Shape::StatusThenCustomer, {CustFunds::AdjustmentCode},
                                        PickerCode)};
    // clang-format off
    d.totals = ListTotals{.columns = {{.caption = "",              .widthTwips = 120},
                                      {.caption = "STATUS",        .widthTwips = 1000, .format = F::Text,   .field = "DOC_STATUS"},
                                      {.caption = "CR/DR",         .widthTwips = 1000, .format = F::Text,   .field = "CRDR"},
                                      {.caption = "AMOUNT INR /-", .widthTwips = 2000, .format = F::Amount}},
                          .query = [](const ListInputs &in) -> std::optional<SqlStatement> {
                              const auto f = FundLists::filterOf(in);
                              return f ? std::optional(CustFunds::adjustmentTotals(*f)) : std::nullopt;
                          },
                          .placeholder = {"", "", "", "0.00"},
                          .cells = {FundLists::paiseAmount(3, "GRAND_TOTAL")}};
    // clang-format on
    d.looks = FundLists::statusLooks(false);
    d.wrapColumn = 6;
    return d;
}
