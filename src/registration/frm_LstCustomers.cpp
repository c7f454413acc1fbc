#include "registration/frm_LstCustomers.h"

#include "core/clock.h"
#include "registration/lists_data.h"

frm_LstCustomers::frm_LstCustomers(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstCustomers::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstCustomers";
    d.caption = "LIST OF CUSTOMERS REGISTERED BETWEEN DATES";
    // clang-format off
    d.columns = {
        {.caption = "",                   .widthTwips = 120},
        {.caption = "REGD DT",            .widthTwips = 1200, .format = F::Date, .field = "CREATED_ON"},
        {.caption = "CUSTOMER NO",        .widthTwips = 1500, .format = F::Text, .field = "CUST_ID"},
        {.caption = "CUSTOMER NAME",      .widthTwips = 3000, .format = F::Text, .field = "CUSTOMER_NAME"},
        {.caption = "CATEGORY",           .widthTwips = 2000, .format = F::Text, .field = "PARTY_CATEGORY"},
        {.caption = "PHONE - 1",          .widthTwips = 1800, .format = F::Text, .field = "CUST_PHONE1"},
        {.caption = "PHONE - 2",          .widthTwips = 1800, .format = F::Text, .field = "CUST_PHONE2"},
        {.caption = "CONT PERSON",        .widthTwips = 2500, .format = F::Text, .field = "CONT_PERSON"},
        {.caption = "PHONE - 1",          .widthTwips = 1800, .format = F::Text, .field = "CONT_PERSON_PHONE1"},
        {.caption = "PHONE - 2",          .widthTwips = 1800, .format = F::Text, .field = "CONT_PERSON_PHONE2"},
        {.caption = "EMAIL ADDRESS",      .widthTwips = 3000, .format = F::Text, .field = "CUST_EMAIL"},
        {.caption = "CREATED ON - BY",    .widthTwips = 3500},
        {.caption = "LST UPDATE ON - BY", .widthTwips = 3500},
    };
    // clang-format on
    d.cells = {ListCell::stamp(11, "CREATED_ON", "CREATED_BY", " - "),
               ListCell::stamp(12, "UPDATE_ON", "UPDATE_BY", " - ")};
    d.query = [](const ListInputs &in) { return std::optional(RegLists::customerList({in.from, in.to})); };
    // Every customer of the period falls in one category row (those without one in the blank category).
    // clang-format off
    d.totals = ListTotals{.columns = {{.caption = "",          .widthTwips = 120},
                                      {.caption = "CATEGORY",  .widthTwips = 3000, .format = F::Text,    .field = "CATEGORY"},
                                      {.caption = "TOTAL NOS", .widthTwips = 1800, .format = F::Integer, .field = "TOTL_NOS"}},
                          .query =
                              [](const ListInputs &in) {
                                  return std::optional(RegLists::customerSummary({in.from, in.to}));
                              },
                          .placeholder = {"", "", "0"},
                          .countColumn = 2};
    // clang-format on
    d.countLine = [](const ListInputs &in, const QString &figure) {
        return " TOTAL NOS OF CUSTOMER BETWEEN " + Clock::formatDate(in.from) + " - " +
               Clock::formatDate(in.to) + " : " + figure;
    };
    return d;
}
