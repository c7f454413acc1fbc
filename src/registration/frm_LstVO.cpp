#include "registration/frm_LstVO.h"

#include "registration/lists_data.h"

frm_LstVO::frm_LstVO(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstVO::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstVO";
    d.caption = "LIST OF VEHICLE OWNER REGISTERED BETWEEN DATE";
    // clang-format off
    d.columns = {
        {.caption = "",                   .widthTwips = 120},
        {.caption = "SLNO",               .widthTwips = 700},
        {.caption = "OWNER CODE",         .widthTwips = 1500, .format = F::Text,    .field = "VO_ID"},
        {.caption = "OWNER NAME",         .widthTwips = 3500, .format = F::Text,    .field = "VO_NAME"},
        {.caption = "PANCARD NO",         .widthTwips = 1500, .format = F::Text,    .field = "VO_PANNO"},
        {.caption = "CATEGORY",           .widthTwips = 2000, .format = F::Text,    .field = "PARTY_CATEGORY"},
        {.caption = "NOOF VEHICLE",       .widthTwips = 1500, .format = F::Integer, .field = "NOOF_VEHICLE"},
        {.caption = "NOOF DRIVERS",       .widthTwips = 1500, .format = F::Integer, .field = "NOOF_DRIVERS"},
        {.caption = "PHONE - 1",          .widthTwips = 1800, .format = F::Text,    .field = "VO_PHONE1"},
        {.caption = "PHONE - 2",          .widthTwips = 1800, .format = F::Text,    .field = "VO_PHONE2"},
        {.caption = "CONT PERSON",        .widthTwips = 2500, .format = F::Text,    .field = "CONT_PERSON"},
        {.caption = "PHONE - 1",          .widthTwips = 1800, .format = F::Text,    .field = "CONT_PERSON_PHONE1"},
        {.caption = "PHONE - 2",          .widthTwips = 1800, .format = F::Text,    .field = "CONT_PERSON_PHONE2"},
        {.caption = "CREATED ON - BY",    .widthTwips = 3500},
        {.caption = "LST UPDATE ON - BY", .widthTwips = 3500},
    };
    // clang-format on
    d.cells = {ListCell::serial(1), ListCell::stamp(13, "CREATED_ON", "CREATED_BY", " - "),
               ListCell::stamp(14, "UPDATE_ON", "UPDATE_BY", " - ")};
    d.query = [](const ListInputs &in) { return std::optional(RegLists::ownerList({in.from, in.to})); };
    // clang-format off
    d.totals = ListTotals{.columns = {{.caption = "",         .widthTwips = 120},
                                      {.caption = "CATEGORY", .widthTwips = 2500, .format = F::Text,    .field = "CATEGORY"},
                                      {.caption = "TOTL NOS", .widthTwips = 1800, .format = F::Integer, .field = "TOTL_NOS"}},
                          .query =
                              [](const ListInputs &in) {
                                  return std::optional(RegLists::ownerSummary({in.from, in.to}));
                              },
                          .placeholder = {"", "", "0"},
                          .countColumn = 2};
    // clang-format on
    return d;
}
