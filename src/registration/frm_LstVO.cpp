#include "registration/frm_LstVO.h"

#include "registration/lists_data.h"

frm_LstVO::frm_LstVO(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstVO::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstVO";
    d.caption = "LIST OF VEHICLE OWNER REGISTERED BETWEEN DATE";
    d.columns = {
        {"", 120},
        {"SLNO", 700},
        {"OWNER CODE", 1500, Qt::AlignLeft, F::Text, "VO_ID"},
        {"OWNER NAME", 3500, Qt::AlignLeft, F::Text, "VO_NAME"},
        {"PANCARD NO", 1500, Qt::AlignLeft, F::Text, "VO_PANNO"},
        {"CATEGORY", 2000, Qt::AlignLeft, F::Text, "PARTY_CATEGORY"},
        {"NOOF VEHICLE", 1500, Qt::AlignLeft, F::Integer, "NOOF_VEHICLE"},
        {"NOOF DRIVERS", 1500, Qt::AlignLeft, F::Integer, "NOOF_DRIVERS"},
        {"PHONE - 1", 1800, Qt::AlignLeft, F::Text, "VO_PHONE1"},
        {"PHONE - 2", 1800, Qt::AlignLeft, F::Text, "VO_PHONE2"},
        {"CONT PERSON", 2500, Qt::AlignLeft, F::Text, "CONT_PERSON"},
        {"PHONE - 1", 1800, Qt::AlignLeft, F::Text, "CONT_PERSON_PHONE1"},
        {"PHONE - 2", 1800, Qt::AlignLeft, F::Text, "CONT_PERSON_PHONE2"},
        {"CREATED ON - BY", 3500},
        {"LST UPDATE ON - BY", 3500},
    };
    d.cells = {ListCell::serial(1), ListCell::stamp(13, "CREATED_ON", "CREATED_BY", " - "),
               ListCell::stamp(14, "UPDATE_ON", "UPDATE_BY", " - ")};
    d.query = [](const ListInputs &in) { return std::optional(RegLists::ownerList({in.from, in.to})); };
    d.totals = ListTotals{.columns = {{"", 120},
                                      {"CATEGORY", 2500, Qt::AlignLeft, F::Text, "CATEGORY"},
                                      {"TOTL NOS", 1800, Qt::AlignLeft, F::Integer, "TOTL_NOS"}},
                          .query =
                              [](const ListInputs &in) {
                                  return std::optional(RegLists::ownerSummary({in.from, in.to}));
                              },
                          .placeholder = {"", "", "0"},
                          .countColumn = 2};
    return d;
}
