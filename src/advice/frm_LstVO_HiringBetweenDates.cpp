#include "advice/frm_LstVO_HiringBetweenDates.h"

#include "advice/payables_data.h"
#include "advice/payablesui.h"
#include "funds/fundlistscope.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using F = GridColumn::Format;

// "V.O &CODE" with its picker and the owner's name beneath, built into `field`; read as the owner's id (none:
// nothing matches).
std::function<void(ListInputs &)> ownerFilter(QWidget *window, QGridLayout *area, CustomerField &field)
{
    const CustomerField owner = field = CustomerField::make(
        window, window, frm_LstVO_HiringBetweenDates::OwnerPickerCode, "Cmd_Src",
        [window] {
            if (auto *w = qobject_cast<frm_LstVO_HiringBetweenDates *>(window))
                w->Show_VOName();
        },
        CustomerField::Party::Owner);
    auto *code = new QLabel("V.O &CODE", window);
    code->setBuddy(owner.txt_CustCode);
    auto *name = new QLabel("V.O &NAME", window);
    area->addWidget(code, 0, 0);
    area->addWidget(owner.txt_CustCode, 0, 1);
    area->addWidget(owner.button, 0, 2);
    area->addWidget(name, 1, 0);
    area->addWidget(owner.lbl_CustName, 1, 1, 1, 2);
    area->setRowStretch(2, 1);
    return [owner](ListInputs &in) {
        if (const auto id = owner.id())
            in.values.insert("owner", *id);
    };
}

std::optional<Payables::TourFilter> tourFilterOf(const ListInputs &in)
{
    if (!in.values.contains("owner"))
        return std::nullopt;
    return Payables::TourFilter{in.from, in.to, in.value("owner").toLongLong()};
}

} // namespace

frm_LstVO_HiringBetweenDates::frm_LstVO_HiringBetweenDates(QWidget *parent)
    : ListWindowWith(&declaration, parent), txt_VOCode(parts().txt_CustCode), Cmd_Src(parts().button),
      lbl_VOName(parts().lbl_CustName)
{
    Frame3 = new QFrame(Frame2);
    Frame3->setObjectName("Frame3");
    Frame3->setFrameShape(QFrame::Box);
    lbl_Msg = new QLabel(" PLEASE WAIT IT MAY TAKE SOME TIME ......", Frame3);
    lbl_Msg->setObjectName("lbl_Msg");
    (new QVBoxLayout(Frame3))->addWidget(lbl_Msg);
    static_cast<QVBoxLayout *>(Frame2->layout())->insertWidget(0, Frame3, 0, Qt::AlignHCenter);
    Frame3->hide();
    Cmd_ExpXls->setText("E&xport To Excel");
    PayablesUi::holdInputsWhileFilling(this, Frame3);
    txt_FrmDate->setFocus();
}

ListDeclaration frm_LstVO_HiringBetweenDates::declaration(const std::shared_ptr<CustomerField> &owner)
{
    ListDeclaration d;
    d.windowName = "frm_LstVO_HiringBetweenDates";
    d.caption = "LIST V.O HIRING BETWEEN DATES";
    // clang-format off
    d.columns = {
        {.caption = "",            .widthTwips = 120},
        {.caption = "SLNO",        .widthTwips = 800,  .format = F::Integer},
        {.caption = "ANCP CODE",   .widthTwips = 1000, .format = F::Text,    .field = "DOC_CODE"},
        {.caption = "ANCP NO",     .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
        {.caption = "VEH. BRAND",  .widthTwips = 2500, .format = F::Text,    .field = "VEH_BRAND"},
        {.caption = "TOUR DT",     .widthTwips = 1200, .format = F::Date,    .field = "TOUR_DATE"},
        {.caption = "DESTINATION", .widthTwips = 2500, .format = F::Text,    .field = "TOUR_DESC"},
        {.caption = "TOUR TYPE",   .widthTwips = 1800, .format = F::Text,    .field = "TOUR_TYPE"},
        {.caption = "TOUR AMT",    .widthTwips = 1800, .format = F::Amount,  .field = "TOUR_AMOUNT"},
        {.caption = "DS-NO",       .widthTwips = 1800, .format = F::Integer, .field = "DS_NO"},
        {.caption = "DS-DT",       .widthTwips = 1800, .format = F::Date,    .field = "DS_DT"},
        {.caption = "MDS-NO",      .widthTwips = 1500, .format = F::Text,    .field = "MDS_NO"}};
    // clang-format on
    d.cells = {ListCell::serial(1)};
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = tourFilterOf(in);
        return f ? std::optional(Payables::tourLines(*f)) : std::nullopt;
    };
    d.filters = {
        [owner](ListWindow *window, QGridLayout *area) { return ownerFilter(window, area, *owner); }};
    // The sum per code stands in the upper band, the summary by brand and tour type under the lines.
    // clang-format off
    d.totals = ListTotals{.columns = {{.caption = "",                   .widthTwips = 120},
                                      {.caption = "ANCP",               .widthTwips = 1000, .format = F::Text,   .field = "DOC_CODE"},
                                      {.caption = "TOTL AMOUNT INR /-", .widthTwips = 3000, .format = F::Amount}},
                          .query = [](const ListInputs &in) -> std::optional<SqlStatement> {
                              const auto f = tourFilterOf(in);
                              return f ? std::optional(Payables::tourTotals(Db::main(), *f)) : std::nullopt;
                          },
                          .placeholder = {"", "", "0.00"},
                          .cells = {FundLists::paiseAmount(2, "TOTL_AMOUNT")},
                          .objectName = "Grid3"};
    d.totals3 = ListTotals{
        .columns =
            {{.caption = "",             .widthTwips = 120},
             {.caption = "SLNO",         .widthTwips = 700,  .format = F::Integer},
             {.caption = "ANCP",         .widthTwips = 1000, .format = F::Text,    .field = "DOC_CODE"},
             {.caption = "VEH. BRAND",   .widthTwips = 2500, .format = F::Text,    .field = "VEH_BRAND"},
             {.caption = "TOUR TYPE",    .widthTwips = 2500, .format = F::Text,    .field = "TOUR_TYPE"},
             {.caption = "NOS",          .widthTwips = 1000, .format = F::Integer, .field = "TOTL_NOS"},
             {.caption = "TOTAL AMOUNT", .widthTwips = 2000, .format = F::Amount}},
        .query = [](const ListInputs &in) -> std::optional<SqlStatement> {
            const auto f = tourFilterOf(in);
            return f ? std::optional(Payables::tourSummary(Db::main(), *f)) : std::nullopt;
        },
        .placeholder = {"", "", "", "", "", "", "0.00"},
        .cells = {ListCell::serial(1), FundLists::paiseAmount(6, "TOTL_AMOUNT")},
        .objectName = "Grid2"};
    // clang-format on
    return d;
}

void frm_LstVO_HiringBetweenDates::Show_VOName()
{
    lbl_VOName->clear();
    Load_EmptyGrid1();
    CustomerField field;
    field.party = CustomerField::Party::Owner;
    field.txt_CustCode = txt_VOCode;
    field.lbl_CustName = lbl_VOName;
    field.lookUp();
}
