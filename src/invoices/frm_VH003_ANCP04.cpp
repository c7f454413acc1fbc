#include "invoices/frm_VH003_ANCP04.h"

#include "core/clock.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using InvoiceLists::Charges;

namespace {

struct Row
{
    const char *caption;
    const char *name; // lbl_<name>_Inv, _Adv, _Bal
};

const Row Rows[] = {{"TOUR AMOUNT", "TourAmt"},     {"KILOMETER AMOUNT", "KMAmt"},
                    {"OVERTIME AMOUNT", "OTAmt"},   {"PICKUP AMOUNT", "PickAmt"},
                    {"DROPPING AMOUNT", "DropAmt"}, {"NIGHTHOLD AMOUNT", "NHAmt"},
                    {"PARKING AMOUNT", "ParkAmt"},  {"TOTAL AMOUNT", "TotlAmt"}};

QList<Money> classes(const Charges &c)
{
    return {c.tour, c.km, c.ot, c.pick, c.drop, c.nightHold, c.parking};
}

QString spacedAmount(Money m)
{
    return u' ' + m.toString();
}

} // namespace

frm_VH003_ANCP04::frm_VH003_ANCP04(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_VH003_ANCP04");
    setWindowTitle("COMPARE INVOICE ( VHS003 ) AND ADVICE NOTE ( ANCP04 )");

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *top = new QGridLayout(Frame1);
    auto *from = new QLabel("&FROM DATE", Frame1);
    auto *to = new QLabel("&TO DATE", Frame1);
    txt_FrmDate = new QDateEdit(Clock::today(), Frame1);
    txt_FrmDate->setObjectName("txt_FrmDate");
    txt_ToDate = new QDateEdit(Clock::today(), Frame1);
    txt_ToDate->setObjectName("txt_ToDate");
    for (QDateEdit *d : {txt_FrmDate, txt_ToDate}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
        d->setFixedWidth(twips(1335));
    }
    from->setBuddy(txt_FrmDate);
    to->setBuddy(txt_ToDate);
    Cmd_Show = new QPushButton("&Show Record", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_Show->setAutoDefault(false);
    QFont bold(QStringLiteral("Arial"), 9);
    bold.setBold(true);
    Cmd_Show->setFont(bold);
    top->addWidget(from, 0, 0);
    top->addWidget(txt_FrmDate, 0, 1);
    top->addWidget(to, 1, 0);
    top->addWidget(txt_ToDate, 1, 1);
    top->addWidget(Cmd_Show, 0, 2, 2, 1);
    top->setColumnStretch(3, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto *table = new QGridLayout(Frame2);
    QFont heading(QStringLiteral("Bookman Old Style"), 8);
    heading.setWeight(QFont::DemiBold);
    const char *headers[] = {"INVOICE ( VHS003 )", "ADVICE CR POST ( ANCP04 )", "INVOICE - ADVICE NOTE"};
    for (int c = 0; c < 3; ++c) {
        auto *h = new QLabel(headers[c], Frame2);
        h->setFont(heading);
        h->setAlignment(Qt::AlignCenter);
        table->addWidget(h, 0, c + 1);
    }
    const char *suffixes[] = {"_Inv", "_Adv", "_Bal"};
    int r = 1;
    for (const Row &row : Rows) {
        table->addWidget(new QLabel(row.caption, Frame2), r, 0);
        for (int c = 0; c < 3; ++c) {
            QLabel *cell = RegisterWindow::makeReadOnlyLabel(
                QStringLiteral("lbl_%1%2").arg(row.name, suffixes[c]), Frame2);
            cell->setMinimumWidth(twips(2655));
            table->addWidget(cell, r, c + 1);
            m_cells << cell;
        }
        ++r;
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);

    connect(Cmd_Show, &QPushButton::clicked, this, [this] { Show_Record(); });
    RegisterWindow::centreOnFirstShow(this, ListWindows::mainWindow());
    Load_Init();
    txt_FrmDate->setFocus();
}

void frm_VH003_ANCP04::Load_Init()
{
    for (QLabel *cell : m_cells)
        cell->setText(spacedAmount(Money()));
}

void frm_VH003_ANCP04::showSide(int column, const Charges &c)
{
    const QList<Money> amounts = classes(c);
    for (int r = 0; r < amounts.size(); ++r)
        cell(r, column)->setText(spacedAmount(amounts.at(r)));
    cell(7, column)->setText(u' ' + InvoiceLists::regionalAmount(c.total()));
}

void frm_VH003_ANCP04::Show_Record()
{
    Load_Init();
    const QDate from = txt_FrmDate->date(), to = txt_ToDate->date();
    // A failure says so and leaves every cell at zero: no comparison is shown with one side missing.
    Charges invoiced, credited;
    try {
        RegisterWindow::BusyCursor busy;
        invoiced = InvoiceLists::invoicedCharges(Db::main(), from, to);
        credited = InvoiceLists::creditedCharges(Db::main(), from, to);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    showSide(0, invoiced);
    showSide(1, credited);
    const Charges difference = invoiced - credited;
    const QList<Money> amounts = classes(difference);
    for (int r = 0; r < amounts.size(); ++r)
        cell(r, 2)->setText(spacedAmount(amounts.at(r)));
    cell(7, 2)->setText(spacedAmount(difference.total()));
}
