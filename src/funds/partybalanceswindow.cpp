#include "funds/partybalanceswindow.h"

#include "core/clock.h"
#include "funds/ledger_data.h"
#include "shell/gridview.h"
#include "shell/listgrid.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int SlNoColumn = 1;
constexpr int Balance = 5; // the last column

QList<GridColumn> balanceColumns(const QList<GridColumn> &party)
{
    using F = GridColumn::Format;
    const Qt::Alignment bottom = Qt::AlignLeft | Qt::AlignBottom;
    // clang-format off
    QList<GridColumn> columns{{.caption = "",     .widthTwips = 120,  .align = bottom},
                              {.caption = "SLNO", .widthTwips = 1200, .align = bottom, .format = F::Integer}};
    // clang-format on
    for (GridColumn c : party) {
        c.align = bottom;
        columns << c;
    }
    columns << GridColumn{.caption = "BALANCE AS ON " + Clock::formatDate(Clock::today()),
                          .widthTwips = 3000,
                          .align = bottom,
                          .format = F::Amount};
    return columns;
}

} // namespace

PartyBalancesWindow::PartyBalancesWindow(const PartyBalancesShape &shape, QWidget *parent)
    : QWidget(parent), m_shape(shape)
{
    setObjectName(shape.windowName);
    setWindowTitle(shape.caption);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = new QLabel("SELECT DR / CR", Frame1);
    Label1->setObjectName("Label1");
    Cmb_DrCr = new QComboBox(Frame1);
    Cmb_DrCr->setObjectName("Cmb_DrCr");
    Cmb_DrCr->setFixedWidth(twips(1200));
    Label1->setBuddy(Cmb_DrCr);
    Cmd_Show = new QPushButton("&Show Balance", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_ExpXls = new QPushButton("E&xport to Excel", Frame1);
    Cmd_ExpXls->setObjectName("Cmd_ExpXls");
    auto *band = new QHBoxLayout(Frame1);
    band->addWidget(Label1);
    band->addWidget(Cmb_DrCr);
    band->addWidget(Cmd_Show);
    band->addWidget(Cmd_ExpXls);
    band->addStretch(1);

    Frame2 = ListWindows::makeListFrame(this, "&Detailed List", Grid1);
    lbl_TotalBalance = ListWindows::makeCountLine(Frame2, "lbl_TotalBalance");
    Frame2->layout()->addWidget(lbl_TotalBalance);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    resize(twips(11000), twips(8000));

    connect(Cmd_Show, &QPushButton::clicked, this, &PartyBalancesWindow::Load_Grid1);
    connect(Cmd_ExpXls, &QPushButton::clicked, this, &PartyBalancesWindow::Exp_Xls);
    auto *close = new QAction(this);
    connect(close, &QAction::triggered, this, [this] { RegisterWindow::closeWindow(this); });
    installWindowKeys(this, QList<QAction *>{close}, WindowKeyOptions{false});

    // The total is of every balance listed: written once the last row is in. The grid says why when reading
    // fails later; no total then stands as if there were no balances.
    connect(Grid1->rows(), &GridModel::filled, this, [this](int rows) {
        if (rows == 0)
            Grid1->rows()->setPlaceholder({"", "", "", "", "", "0.00"});
        else
            setTotal(Grid1->rows()->total(Balance).toString());
    });
    connect(Grid1->rows(), &GridModel::fillFailed, this, [this] { setTotal(QString()); });

    setTotal("0");
    Load_EmptyGrid1();
    Load_DRCR();
}

void PartyBalancesWindow::setTotal(const QString &figure)
{
    lbl_TotalBalance->setText(" AS ON DATE : " + Clock::formatDate(Clock::today()) +
                              " TOTAL BALANCE : " + figure);
}

void PartyBalancesWindow::Load_DRCR()
{
    Cmb_DrCr->clear();
    Cmb_DrCr->addItems({"%", "DB", "CR"});
    Cmb_DrCr->setCurrentIndex(0);
}

void PartyBalancesWindow::Load_EmptyGrid1()
{
    Grid1->setColumns(balanceColumns(m_shape.partyColumns));
    Grid1->rows()->setPlaceholder({"", "", "", "", "", "0.00"});
}

void PartyBalancesWindow::Load_Grid1()
{
    setTotal("0");
    Load_EmptyGrid1();
    const std::optional<CustLedger::Side> side = CustLedger::sideOf(Cmb_DrCr->currentText());
    if (!side)
        return;
    RegisterWindow::BusyCursor busy;
    // The balance arrives in whole paise, exact on every engine.
    const ListCell balance = ListCell::made(Balance, {"BALANCE_PAISE"}, [](const QVariantList &v) {
        return QVariant::fromValue(Money::fromPaiseVariant(v.at(0)));
    });
    // Largest first: the first screen shows at once and the rest follows from the event loop.
    std::optional<Ledger::Balances> balances;
    try {
        balances = m_shape.statement(Db::main(), *side, Clock::today());
    } catch (const DbError &e) {
        setTotal(QString());
        Msg::info(e.text());
        return;
    }
    if (ListWindows::fillIncrementally(Grid1, balances->statement, {ListCell::serial(SlNoColumn), balance},
                                       balances->plan) < 0)
        setTotal(QString()); // the failure was shown
}

void PartyBalancesWindow::Exp_Xls()
{
    ::Exp_Xls(Grid1, this);
}

void PartyBalancesWindow::closeEvent(QCloseEvent *event)
{
    Grid1->rows()->stopFill();
    QWidget::closeEvent(event);
}
