#include "packagetours/frm_SearchCBPT01.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "funds/fundlistscope.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using BookingSearch::Option;

namespace {

QList<GridColumn> bookingColumns()
{
    using F = GridColumn::Format;
    const Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
    auto c = [a](const char *caption, int width, F format, const char *field = "") {
        return GridColumn{caption, width, a, format, field};
    };
    return {{"", 120},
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
        return QVariant(DutySheet::dateCaption(v.value(0)) + " - " + v.value(1).toString().trimmed());
    });
}

} // namespace

frm_SearchCBPT01::frm_SearchCBPT01(QWidget *parent) : QDialog(parent)
{
    setObjectName(BookingSearch::PickerName);
    setWindowTitle("SEARCH CUSTOMER BOOKED FOR PACKAGE TOUR ");
    auto *root = new QVBoxLayout(this);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *g = new QGridLayout(Frame1);
    auto dateBox = [Frame1](const char *name) {
        auto *d = new QDateEdit(Frame1);
        d->setObjectName(name);
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
        return d;
    };
    txt_FrmDate = dateBox("txt_FrmDate");
    txt_ToDate = dateBox("txt_ToDate");
    txt_StrtDate = dateBox("txt_StrtDate");
    auto *Label1 = new QLabel("&FROM DATE", Frame1);
    Label1->setObjectName("Label1");
    Label1->setBuddy(txt_FrmDate);
    auto *Label2 = new QLabel("&TO DATE", Frame1);
    Label2->setObjectName("Label2");
    Label2->setBuddy(txt_ToDate);
    Cmd_Show = new QPushButton("&Show Record", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_Show->setAutoDefault(false);
    auto option = [Frame1](const char *name, const char *caption) {
        auto *o = new QRadioButton(caption, Frame1);
        o->setObjectName(name);
        return o;
    };
    Option7 = option("Option7", "&ALL RECORDS");
    Option1 = option("Option1", "DOCUMNT &NO");
    Option2 = option("Option2", "CUSTOMER &NAME LIKE");
    Option3 = option("Option3", "CUSTOMER &CODE");
    Option4 = option("Option4", "CUSTOMER MO&BILE-1");
    Option5 = option("Option5", "&TOUR DESC LIKE");
    Option6 = option("Option6", "TOUR START DATE");
    auto box = [this, Frame1](const char *name) {
        auto *b = new QLineEdit(Frame1);
        b->setObjectName(name);
        Select_Text(b);
        b->installEventFilter(this);
        return b;
    };
    txt_DocNO = box("txt_DocNO");
    txt_CustName = box("txt_CustName");
    txt_CustCode = box("txt_CustCode");
    txt_Mob1 = box("txt_Mob1");
    txt_TourDesc = box("txt_TourDesc");
    txt_StrtDate->installEventFilter(this);
    applyInputRule(txt_DocNO, InputRule::Digits);
    applyInputRule(txt_CustCode, InputRule::Digits);
    applyInputRule(txt_CustName, InputRule::UpperCase);
    applyInputRule(txt_TourDesc, InputRule::UpperCase);

    g->addWidget(Label1, 0, 0);
    g->addWidget(txt_FrmDate, 1, 0);
    g->addWidget(Label2, 2, 0);
    g->addWidget(txt_ToDate, 3, 0);
    g->addWidget(Cmd_Show, 5, 0);
    const QList<std::pair<QRadioButton *, QWidget *>> rows = {
        {Option7, nullptr},  {Option1, txt_DocNO},    {Option2, txt_CustName}, {Option3, txt_CustCode},
        {Option4, txt_Mob1}, {Option5, txt_TourDesc}, {Option6, txt_StrtDate}};
    for (int r = 0; r < rows.size(); ++r) {
        g->addWidget(rows.at(r).first, r, 1);
        if (QWidget *field = rows.at(r).second) {
            g->addWidget(field, r, 2);
            // Choosing an option puts the cursor in its box.
            connect(rows.at(r).first, &QRadioButton::clicked, field, [field](bool on) {
                if (on)
                    field->setFocus();
            });
        }
    }
    g->setColumnStretch(2, 1);
    root->addWidget(Frame1);

    auto *Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    auto *fl = new QVBoxLayout(Frame2);
    Grid1 = new GridView(Frame2);
    ListWindows::styleGrid(Grid1);
    Grid1->rows()->setFillLooks(FundLists::statusLooks(false));
    fl->addWidget(Grid1);
    root->addWidget(Frame2, 1);
    resize(1000, 620);

    connect(Cmd_Show, &QPushButton::clicked, this, &frm_SearchCBPT01::Load_Grid1);
    connect(Grid1, &GridView::picked, this, &frm_SearchCBPT01::pick);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { RegisterWindow::closeWindow(this); });

    Center_Form(this, ListWindows::mainWindow());
    for (QDateEdit *d : {txt_FrmDate, txt_ToDate, txt_StrtDate})
        d->setDate(Clock::today());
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
    RegisterWindow::BusyCursor busy;
    if (ListWindows::fill(Grid1, *st,
                          {ListCell::serial(1), stampCell(13, "CREATED_ON", "CREATED_BY"),
                           stampCell(14, "UPDATE_ON", "UPDATE_BY"), stampCell(15, "CNCL_ON", "CNCL_BY")}) > 0)
        Grid1->setCurrentIndex(Grid1->rows()->index(Grid1->dataRowCount() - 1, 1));
}

void frm_SearchCBPT01::pick(int row)
{
    if (row < 0 || row >= Grid1->dataRowCount())
        return;
    const QString no = Grid1->text(row, 3).trimmed();
    if (no.isEmpty())
        return;
    const qint16 code = Login().SrcCBPT01_Caller;
    if (code == 0)
        return;
    if (const auto text = BookingSearch::handOverText(code, no, Grid1->text(row, 5)))
        Picker::handBack(BookingSearch::PickerName, code, *text);
    accept();
}
