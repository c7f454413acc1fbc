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

std::optional<Payables::TourFilter> filterOf(const ListInputs &in)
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
    d.columns = {{"", 120},
                 {"SLNO", 800, Qt::AlignLeft, F::Integer},
                 {"ANCP CODE", 1000, Qt::AlignLeft, F::Text, "DOC_CODE"},
                 {"ANCP NO", 1500, Qt::AlignLeft, F::Integer, "DOC_NO"},
                 {"VEH. BRAND", 2500, Qt::AlignLeft, F::Text, "VEH_BRAND"},
                 {"TOUR DT", 1200, Qt::AlignLeft, F::Date, "TOUR_DATE"},
                 {"DESTINATION", 2500, Qt::AlignLeft, F::Text, "TOUR_DESC"},
                 {"TOUR TYPE", 1800, Qt::AlignLeft, F::Text, "TOUR_TYPE"},
                 {"TOUR AMT", 1800, Qt::AlignLeft, F::Amount, "TOUR_AMOUNT"},
                 {"DS-NO", 1800, Qt::AlignLeft, F::Integer, "DS_NO"},
                 {"DS-DT", 1800, Qt::AlignLeft, F::Date, "DS_DT"},
                 {"MDS-NO", 1500, Qt::AlignLeft, F::Text, "MDS_NO"}};
    d.cells = {ListCell::serial(1)};
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = filterOf(in);
        return f ? std::optional(Payables::tourLines(*f)) : std::nullopt;
    };
    d.filters = {
        [owner](ListWindow *window, QGridLayout *area) { return ownerFilter(window, area, *owner); }};
    // The sum per code stands in the upper band, the summary by brand and tour type under the lines.
    d.totals = ListTotals{.columns = {{"", 120},
                                      {"ANCP", 1000, Qt::AlignLeft, F::Text, "DOC_CODE"},
                                      {"TOTL AMOUNT INR /-", 3000, Qt::AlignLeft, F::Amount}},
                          .query = [](const ListInputs &in) -> std::optional<SqlStatement> {
                              const auto f = filterOf(in);
                              return f ? std::optional(Payables::tourTotals(Db::main(), *f)) : std::nullopt;
                          },
                          .placeholder = {"", "", "0.00"},
                          .cells = {FundLists::paiseAmount(2, "TOTL_AMOUNT")},
                          .objectName = "Grid3"};
    d.totals3 = ListTotals{.columns = {{"", 120},
                                       {"SLNO", 700, Qt::AlignLeft, F::Integer},
                                       {"ANCP", 1000, Qt::AlignLeft, F::Text, "DOC_CODE"},
                                       {"VEH. BRAND", 2500, Qt::AlignLeft, F::Text, "VEH_BRAND"},
                                       {"TOUR TYPE", 2500, Qt::AlignLeft, F::Text, "TOUR_TYPE"},
                                       {"NOS", 1000, Qt::AlignLeft, F::Integer, "TOTL_NOS"},
                                       {"TOTAL AMOUNT", 2000, Qt::AlignLeft, F::Amount}},
                           .query = [](const ListInputs &in) -> std::optional<SqlStatement> {
                               const auto f = filterOf(in);
                               return f ? std::optional(Payables::tourSummary(Db::main(), *f)) : std::nullopt;
                           },
                           .placeholder = {"", "", "", "", "", "", "0.00"},
                           .cells = {ListCell::serial(1), FundLists::paiseAmount(6, "TOTL_AMOUNT")},
                           .objectName = "Grid2"};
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
