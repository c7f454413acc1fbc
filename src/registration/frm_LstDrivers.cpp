#include "registration/frm_LstDrivers.h"

#include "core/clock.h"
#include "registration/lists_data.h"
#include "shell/registerwindow.h"

#include <QLabel>

frm_LstDrivers::frm_LstDrivers(QWidget *parent)
    : ListWindowWith(&declaration, parent), scope(parts()), Option1(scope->Option1), Option2(scope->Option2),
      txt_VOID(scope->txt_VOID), Cmd_Src(scope->Cmd_Src), lbl_VOName(scope->lbl_VOName)
{
}

static std::optional<QString> driversOwnerOf(const ListInputs &in)
{
    if (!in.values.contains(QStringLiteral("VO_ID")))
        return std::nullopt;
    return in.value(QStringLiteral("VO_ID")).toString();
}

ListDeclaration frm_LstDrivers::declaration(const std::shared_ptr<OwnerScope *> &kept)
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstDrivers";
    d.caption = "LIST OF DRIVERS REGISTERED BETWEEN DATES";
    // clang-format off
    d.columns = {
        {.caption = "",                .widthTwips = 120},
        {.caption = "REGD DT",         .widthTwips = 1200, .format = F::Date, .field = "CREATED_ON"},
        {.caption = "OWNER ID",        .widthTwips = 1200, .format = F::Text, .field = "VO_ID"},
        {.caption = "OWNER NAME",      .widthTwips = 2500, .format = F::Text, .field = "VO_NAME"},
        {.caption = "DRV ID",          .widthTwips = 1200, .format = F::Text, .field = "DRV_ID"},
        {.caption = "DRIVER NAME",     .widthTwips = 2500, .format = F::Text, .field = "DRV_NAME"},
        {.caption = "LICENSE NO",      .widthTwips = 1500, .format = F::Text, .field = "DRV_LICENSE_NO"},
        {.caption = "MOBILE NO",       .widthTwips = 1500, .format = F::Text, .field = "DRV_MOBILENO"},
        {.caption = "CREATED ON - BY", .widthTwips = 3500},
        {.caption = "UPDATE ON - BY",  .widthTwips = 3500},
    };
    // clang-format on
    d.cells = {ListCell::stamp(8, "CREATED_ON", "CREATED_BY", " - "),
               ListCell::stamp(9, "UPDATE_ON", "UPDATE_BY", " - ")};
    d.filters = {OwnerScope::filter(OwnerPickerCode, kept)};
    d.query = [](const ListInputs &in) { return RegLists::driverList({in.from, in.to}, driversOwnerOf(in)); };
    // clang-format off
    d.totals = ListTotals{.columns = {{.caption = "",           .widthTwips = 120},
                                      {.caption = "OWNER NAME", .widthTwips = 3000, .format = F::Text,    .field = "VO_NAME"},
                                      {.caption = "TOTL NOS",   .widthTwips = 1500, .format = F::Integer, .field = "TOTL_NOS"}},
                          .query =
                              [](const ListInputs &in) {
                                  return RegLists::driverSummary({in.from, in.to}, driversOwnerOf(in));
                              },
                          .placeholder = {"", "", "0"},
                          .countColumn = 2};
    // clang-format on
    // Before a total is known the line ends " : 0 ".
    d.countLine = [](const ListInputs &in, const QString &figure) {
        return " TOTAL NOS OF DRIVERS REGISTERED BETWEEN " + Clock::formatDate(in.from) + " - " +
               Clock::formatDate(in.to) + " : " + (figure == "0" ? QStringLiteral("0 ") : figure);
    };
    return d;
}

void frm_LstDrivers::Show_VOName()
{
    scope->Show_VOName();
}
