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
    d.columns = {
        {"", 120},
        {"REGD DT", 1200, Qt::AlignLeft, F::Date, "CREATED_ON"},
        {"CUSTOMER NO", 1500, Qt::AlignLeft, F::Text, "CUST_ID"},
        {"CUSTOMER NAME", 3000, Qt::AlignLeft, F::Text, "CUSTOMER_NAME"},
        {"CATEGORY", 2000, Qt::AlignLeft, F::Text, "PARTY_CATEGORY"},
        {"PHONE - 1", 1800, Qt::AlignLeft, F::Text, "CUST_PHONE1"},
        {"PHONE - 2", 1800, Qt::AlignLeft, F::Text, "CUST_PHONE2"},
        {"CONT PERSON", 2500, Qt::AlignLeft, F::Text, "CONT_PERSON"},
        {"PHONE - 1", 1800, Qt::AlignLeft, F::Text, "CONT_PERSON_PHONE1"},
        {"PHONE - 2", 1800, Qt::AlignLeft, F::Text, "CONT_PERSON_PHONE2"},
        {"EMAIL ADDRESS", 3000, Qt::AlignLeft, F::Text, "CUST_EMAIL"},
        {"CREATED ON - BY", 3500},
        {"LST UPDATE ON - BY", 3500},
    };
    d.cells = {ListCell::stamp(11, "CREATED_ON", "CREATED_BY", " - "),
               ListCell::stamp(12, "UPDATE_ON", "UPDATE_BY", " - ")};
    d.query = [](const ListInputs &in) { return std::optional(RegLists::customerList({in.from, in.to})); };
    // Every customer of the period falls in one category row (those without one in the blank category).
    d.totals = ListTotals{.columns = {{"", 120},
                                      {"CATEGORY", 3000, Qt::AlignLeft, F::Text, "CATEGORY"},
                                      {"TOTAL NOS", 1800, Qt::AlignLeft, F::Integer, "TOTL_NOS"}},
                          .query =
                              [](const ListInputs &in) {
                                  return std::optional(RegLists::customerSummary({in.from, in.to}));
                              },
                          .placeholder = {"", "", "0"},
                          .countColumn = 2};
    d.countLine = [](const ListInputs &in, const QString &figure) {
        return " TOTAL NOS OF CUSTOMER BETWEEN " + Clock::formatDate(in.from) + " - " +
               Clock::formatDate(in.to) + " : " + figure;
    };
    return d;
}
