#include "advice/frm_LstNHOT_ANCP.h"

#include "advice/payables_data.h"
#include "advice/payablesui.h"
#include "core/fields.h"
#include "core/figures.h"
#include "core/textbounds.h"
#include "shell/inputrules.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

namespace {

using F = GridColumn::Format;

// The options with their comparison lists and value boxes, built into `c`; read as the amount, the
// comparison's text and the value's text.
std::function<void(ListInputs &)> amountFilter(QWidget *window, QGridLayout *area, NhotControls &c)
{
    auto *group = new QButtonGroup(window);
    auto option = [&](const char *name, const QString &caption, int row) {
        auto *o = new QRadioButton(caption, window);
        o->setObjectName(name);
        group->addButton(o, row);
        area->addWidget(o, row, 0);
        return o;
    };
    // Each value box is named, in its refusals too, by the option it stands beside.
    auto comparison = [&](const char *list, const char *box, int row, const QRadioButton *option) {
        auto *c = new QComboBox(window);
        c->setObjectName(list);
        c->setEditable(false);
        auto *b = new QLineEdit(QStringLiteral("0.00"), window);
        b->setObjectName(box);
        b->setAccessibleName(TextBounds::labelText(option->text()).trimmed());
        b->setFixedWidth(twips(1500));
        applyFigureRule(b);
        QObject::connect(b, &QLineEdit::editingFinished, b, [b] {
            if (const auto form = FieldValues::amountBoxForm(b->text()); form && *form != b->text())
                b->setText(*form);
        });
        area->addWidget(c, row, 1);
        area->addWidget(b, row, 2);
        return std::pair(c, b);
    };
    c.Option1 = option("Option1", "NI&GHT HOLDING ", 0);
    std::tie(c.Cmb_NHOpt, c.txt_NH) = comparison("Cmb_NHOpt", "txt_NH", 0, c.Option1);
    c.Option2 = option("Option2", "O&VER TIME", 1);
    std::tie(c.Cmb_OTOpt, c.txt_OT) = comparison("Cmb_OTOpt", "txt_OT", 1, c.Option2);
    c.Option3 = option("Option3", "&ALL RECORDS", 2);
    area->setRowStretch(3, 1);
    c.Option1->setChecked(true);
    return [group, nhList = c.Cmb_NHOpt, nhBox = c.txt_NH, otList = c.Cmb_OTOpt,
            otBox = c.txt_OT](ListInputs &in) {
        const int chosen = group->checkedId();
        in.values.insert("amount", chosen);
        if (chosen == 0 || chosen == 1) {
            in.values.insert("compare", (chosen == 0 ? nhList : otList)->currentText());
            in.values.insert("value", (chosen == 0 ? nhBox : otBox)->text());
        }
    };
}

std::optional<SqlStatement> lines(const ListInputs &in)
{
    Payables::NhotFilter f;
    f.from = in.from;
    f.to = in.to;
    const int chosen = in.value("amount").toInt();
    if (chosen == 0 || chosen == 1) {
        const auto compare = Payables::compareOf(in.value("compare").toString());
        const auto value =
            TypedFigures::readOrZero(TypedFigures::Rule::WholeAmount, in.value("value").toString());
        // Only one of the listed comparisons and a number can be asked for; anything else matches nothing.
        if (!compare || !value)
            return std::nullopt;
        f.amount =
            chosen == 0 ? Payables::NhotFilter::Amount::NightHold : Payables::NhotFilter::Amount::Overtime;
        f.compare = *compare;
        f.value = *value;
    }
    return Payables::nightHoldOvertime(Db::main(), f);
}

} // namespace

frm_LstNHOT_ANCP::frm_LstNHOT_ANCP(QWidget *parent)
    : ListWindowWith(&declaration, parent), Option1(parts().Option1), Option2(parts().Option2),
      Option3(parts().Option3), Cmb_NHOpt(parts().Cmb_NHOpt), Cmb_OTOpt(parts().Cmb_OTOpt),
      txt_NH(parts().txt_NH), txt_OT(parts().txt_OT)
{
    // The list is only read here: nothing to export.
    Cmd_ExpXls->hide();
    for (QWidget *w : {static_cast<QWidget *>(Cmb_NHOpt), static_cast<QWidget *>(txt_NH),
                       static_cast<QWidget *>(Cmb_OTOpt), static_cast<QWidget *>(txt_OT)})
        w->installEventFilter(this);
    connect(Option1, &QRadioButton::clicked, txt_NH, [this] {
        if (Option1->isChecked())
            txt_NH->setFocus();
    });
    connect(Option2, &QRadioButton::clicked, txt_OT, [this] {
        if (Option2->isChecked())
            txt_OT->setFocus();
    });
    setTabOrder(txt_ToDate, Option1);
    setTabOrder(Option1, Cmb_NHOpt);
    setTabOrder(Cmb_NHOpt, txt_NH);
    setTabOrder(txt_NH, Option2);
    setTabOrder(Option2, Cmb_OTOpt);
    setTabOrder(Cmb_OTOpt, txt_OT);
    setTabOrder(txt_OT, Option3);
    setTabOrder(Option3, Grid1);
    setTabOrder(Grid1, Cmd_Show);
    Load_Operator();
    PayablesUi::holdInputsWhileFilling(this);
    txt_FrmDate->setFocus();
}

ListDeclaration frm_LstNHOT_ANCP::declaration(const std::shared_ptr<NhotControls> &controls)
{
    ListDeclaration d;
    d.windowName = "frm_LstNHOT_ANCP";
    d.caption = "UN-MATCHED NIGHT HOLDING, OT IN ADVICE NOTE CREDIT POSTING";
    // clang-format off
    d.columns = {
        {.caption = "",                .widthTwips = 120},
        {.caption = "SLNO",            .widthTwips = 600,  .format = F::Integer},
        {.caption = "TOUR DT",         .widthTwips = 1200, .format = F::Date,    .field = "TOUR_DATE"},
        {.caption = "TYPE",            .widthTwips = 800,  .format = F::Text,    .field = "SHORT_CODE"},
        {.caption = "TOUR DESC",       .widthTwips = 3000, .format = F::Text,    .field = "TOUR_DESC"},
        {.caption = "N.HOLD",          .widthTwips = 1500, .format = F::Amount,  .field = "NH_AMOUNT"},
        {.caption = "OT",              .widthTwips = 1500, .format = F::Amount,  .field = "OT_AMOUNT"},
        {.caption = "ANCP CD",         .widthTwips = 1200, .format = F::Text,    .field = "DOC_CODE"},
        {.caption = "ANCP NO",         .widthTwips = 1500, .format = F::Integer, .field = "ADV_NO"},
        {.caption = "ANCP DT",         .widthTwips = 1200, .format = F::Date,    .field = "ADV_DATE"},
        {.caption = "MDS NO",          .widthTwips = 1200, .format = F::Text,    .field = "MDS_NO"},
        {.caption = "DOCUMNT NO",      .widthTwips = 1500, .format = F::Integer, .field = "DS_NO"},
        {.caption = "VEHICLE TYPE",    .widthTwips = 1500, .format = F::Text,    .field = "VEH_BRAND"},
        {.caption = "REGD NO",         .widthTwips = 1500, .format = F::Text,    .field = "VEH_REGDNO"},
        {.caption = "DRIVER NAME",     .widthTwips = 2500, .format = F::Text,    .field = "DRV_NAME"},
        {.caption = "MOBILE NO",       .widthTwips = 1200, .format = F::Text,    .field = "DRV_MOBILENO"},
        {.caption = "VEH OWNER",       .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"},
        {.caption = "CUSTOMER NAME",   .widthTwips = 2500, .format = F::Text,    .field = "CUSTOMER_NAME"},
        {.caption = "BILL TO PARTY",   .widthTwips = 2500, .format = F::Text,    .field = "BILL_PARTY"},
        {.caption = "CREATED BY - ON", .widthTwips = 4500, .format = F::Text}};
    // clang-format on
    d.cells = {ListCell::serial(1), PayablesUi::byOn(19, "CREATED_BY", "CREATED_ON", false)};
    d.query = &lines;
    d.filters = {
        [controls](ListWindow *window, QGridLayout *area) { return amountFilter(window, area, *controls); }};
    return d;
}

void frm_LstNHOT_ANCP::Load_Operator()
{
    for (QComboBox *c : {Cmb_NHOpt, Cmb_OTOpt}) {
        c->clear();
        c->addItems(Payables::compareTexts());
        c->setCurrentIndex(0);
    }
}

bool frm_LstNHOT_ANCP::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == Cmb_NHOpt || o == txt_NH)
            Option1->setChecked(true);
        else if (o == Cmb_OTOpt || o == txt_OT)
            Option2->setChecked(true);
    } else if (e->type() == QEvent::FocusOut && (o == txt_NH || o == txt_OT)) {
        // Left as an amount with two decimals; text that is no number (only pasting puts it there) stays.
        auto *box = static_cast<QLineEdit *>(o);
        if (const auto value = takenFigure(box))
            box->setText(value->toString());
    }
    return ListWindow::eventFilter(o, e);
}
