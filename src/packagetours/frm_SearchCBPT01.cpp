#include "packagetours/frm_SearchCBPT01.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/fundlistscope.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/searchpanel.h"
#include "shell/windowroutines.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using BookingSearch::Option;

namespace {

QList<GridColumn> bookingColumns()
{
    using F = GridColumn::Format;
    const Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
    auto c = [a](const char *caption, int width, F format, const char *field = "") {
        return GridColumn{
            .caption = caption, .widthTwips = width, .align = a, .format = format, .field = field};
    };
    return {{.caption = "", .widthTwips = 120},
            c("SLNO", 700, F::Integer),
            c("DOCUMNT DT", 1200, F::Date, "DOC_DATE"),
            c("DOCUMNT NO", 1300, F::Integer, "DOC_NO"),
            c("TOUR DT", 1200, F::Date, "TOUR_STRT_DT"),
            c("CUSTOMER CD", 1300, F::Integer, "TO_CUSTID"),
            c("CUSTOMER NAME", 2500, F::Text, "CUSTOMER_NAME"),
            c("MOBILE-1", 1300, F::Text, "CUST_PHONE1"),
            c("TOUR SHORT DESC", 2500, F::Text, "TOUR_SHORTDESC"),
            c("PASSENGER", 1000, F::Integer, "NOOF_CUST"),
            c("TOUR AMOUNT", 1500, F::Amount, "TOTAL_AMOUNT"),
            c("GRAND TOTAL", 1500, F::Amount, "GRAND_TOTAL"),
            c("STATUS", 900, F::Text, "DOC_STATUS"),
            c("CREATED ON - BY", 3000, F::Text),
            c("UPDATE ON - BY", 3000, F::Text),
            c("CNCL ON - BY", 3000, F::Text)};
}

// "date - user" as stored; a missing side leaves only its side of " - ".
ListCell stampCell(int column, const QString &on, const QString &by)
{
    return ListCell::made(column, {on, by}, [](const QVariantList &v) {
        return QVariant(FieldValues::dateCaption(v.value(0)) + " - " + v.value(1).toString().trimmed());
    });
}

} // namespace

frm_SearchCBPT01::frm_SearchCBPT01(QWidget *parent) : QDialog(parent)
{
    setObjectName(BookingSearch::PickerName);
    setWindowTitle("SEARCH CUSTOMER BOOKED FOR PACKAGE TOUR ");
    SearchPanel panel(this);
    txt_FrmDate = panel.txt_FrmDate;
    txt_ToDate = panel.txt_ToDate;
    Cmd_Show = panel.Cmd_Show;
    txt_StrtDate = panel.dateBox("txt_StrtDate");
    setTabOrder(txt_ToDate, txt_StrtDate);
    Option7 = panel.option("Option7", "&ALL RECORDS");
    Option1 = panel.option("Option1", "DOCUMNT &NO");
    Option2 = panel.option("Option2", "CUSTOMER &NAME LIKE");
    Option3 = panel.option("Option3", "CUSTOMER &CODE");
    Option4 = panel.option("Option4", "CUSTOMER MO&BILE-1");
    Option5 = panel.option("Option5", "&TOUR DESC LIKE");
    Option6 = panel.option("Option6", "TOUR START DATE");
    txt_DocNO = panel.box("txt_DocNO", this);
    txt_CustName = panel.box("txt_CustName", this);
    txt_CustCode = panel.box("txt_CustCode", this);
    txt_Mob1 = panel.box("txt_Mob1", this);
    txt_TourDesc = panel.box("txt_TourDesc", this);
    txt_StrtDate->installEventFilter(this);
    applyInputRule(txt_DocNO, InputRule::Digits);
    applyInputRule(txt_CustCode, InputRule::Digits);
    applyInputRule(txt_CustName, InputRule::UpperCase);
    applyInputRule(txt_TourDesc, InputRule::UpperCase);

    const QList<std::pair<QRadioButton *, QWidget *>> rows = {
        {Option7, nullptr},  {Option1, txt_DocNO},    {Option2, txt_CustName}, {Option3, txt_CustCode},
        {Option4, txt_Mob1}, {Option5, txt_TourDesc}, {Option6, txt_StrtDate}};
    for (int r = 0; r < rows.size(); ++r) {
        panel.fields->addWidget(rows.at(r).first, r, 1);
        if (QWidget *field = rows.at(r).second) {
            panel.fields->addWidget(field, r, 2);
            // Choosing an option puts the cursor in its box.
            connect(rows.at(r).first, &QRadioButton::clicked, field, [field](bool on) {
                if (on)
                    field->setFocus();
            });
        }
    }
    panel.addList(FundLists::statusLooks(false));
    Grid1 = panel.Grid1;

    connect(Cmd_Show, &QPushButton::clicked, this, &frm_SearchCBPT01::Load_Grid1);
    connect(Grid1, &GridView::picked, this, &frm_SearchCBPT01::pick);
    txt_StrtDate->setDate(Clock::today());
    Option7->setChecked(true);
    Load_EmptyGrid1();
}

bool frm_SearchCBPT01::eventFilter(QObject *watched, QEvent *event)
{
    const QList<std::pair<QObject *, QRadioButton *>> boxes = {
        {txt_DocNO, Option1}, {txt_CustName, Option2}, {txt_CustCode, Option3},
        {txt_Mob1, Option4},  {txt_TourDesc, Option5}, {txt_StrtDate, Option6}};
    for (const auto &[box, option] : boxes) {
        if (watched != box)
            continue;
        if (event->type() == QEvent::FocusIn)
            option->setChecked(true);
        else if (event->type() == QEvent::KeyPress && box != txt_StrtDate) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Load_Grid1();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_SearchCBPT01::Load_EmptyGrid1()
{
    Grid1->setColumns(bookingColumns());
}

BookingSearch::Criteria frm_SearchCBPT01::criteria() const
{
    BookingSearch::Criteria c;
    c.from = txt_FrmDate->date();
    c.to = txt_ToDate->date();
    c.startDate = txt_StrtDate->date();
    const QList<std::tuple<QRadioButton *, Option, QLineEdit *>> options = {
        {Option1, Option::DocNo, txt_DocNO},           {Option2, Option::CustomerName, txt_CustName},
        {Option3, Option::CustomerCode, txt_CustCode}, {Option4, Option::Mobile, txt_Mob1},
        {Option5, Option::TourDesc, txt_TourDesc},     {Option6, Option::StartDate, nullptr}};
    for (const auto &[button, option, box] : options)
        if (button->isChecked()) {
            c.option = option;
            if (box)
                c.text = box->text();
        }
    return c;
}

void frm_SearchCBPT01::Load_Grid1()
{
    Load_EmptyGrid1();
    const auto st = BookingSearch::statement(criteria());
    if (!st)
        return;
    SearchPanel::fill(Grid1, *st,
                      {ListCell::serial(1), stampCell(13, "CREATED_ON", "CREATED_BY"),
                       stampCell(14, "UPDATE_ON", "UPDATE_BY"), stampCell(15, "CNCL_ON", "CNCL_BY")});
}

void frm_SearchCBPT01::pick(int row)
{
    const QString no = SearchPanel::pickedNo(Grid1, row);
    if (no.isEmpty())
        return;
    const qint16 code = Login().SrcCBPT01_Caller;
    if (code == 0)
        return;
    if (const auto text = BookingSearch::handOverText(code, no, Grid1->text(row, 5)))
        Picker::handBack(BookingSearch::PickerName, code, *text);
    accept();
}
