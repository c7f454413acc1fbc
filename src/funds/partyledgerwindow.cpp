#include "funds/partyledgerwindow.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "core/refusal.h"
#include "funds/ledger_data.h"
#include "registration/lists_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listgrid.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

enum LedgerColumn
{
    Blank,
    SlNo,
    Code,
    DocDate,
    DocNo,
    Description,
    Opening,
    Debit,
    Credit,
    Closing,
    UpdateOnBy,
    ColumnCount
};

QList<GridColumn> ledgerColumns(const PartyLedgerShape &shape)
{
    using F = GridColumn::Format;
    const Qt::Alignment middle = Qt::AlignLeft | Qt::AlignVCenter;
    // clang-format off
    return {
        {.caption = "",                   .widthTwips = 120},
        {.caption = "SLNO",               .widthTwips = 800,               .align = middle,                       .format = F::Integer},
        {.caption = "CODE",               .widthTwips = 1000,              .align = middle,                       .format = F::Text,    .field = "DOC_CODE"},
        {.caption = "DOCUMNT DT",         .widthTwips = 1200,              .align = middle,                       .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DOCUMNT NO",         .widthTwips = 1500,              .align = middle,                       .format = F::Integer, .field = "DOC_NO"},
        {.caption = "DESCRIPTION",        .widthTwips = 5000,              .align = Qt::AlignLeft | Qt::AlignTop, .format = F::Text,    .field = "DOC_DESC"},
        {.caption = shape.openingCaption, .widthTwips = 1500,              .align = middle,                       .format = F::Amount},
        {.caption = "DB AMT /-",          .widthTwips = 1500,              .align = middle,                       .format = F::Amount},
        {.caption = "CR AMT /-",          .widthTwips = shape.amountWidth, .align = middle,                       .format = F::Amount},
        {.caption = "CL BALANCE /-",      .widthTwips = shape.amountWidth, .align = middle,                       .format = F::Amount},
        {.caption = "UPDATE ON - BY",     .widthTwips = shape.stampWidth,  .align = middle,                       .format = F::Text},
    };
    // clang-format on
}

QList<GridColumn> ledgerTotalsColumns()
{
    const Qt::Alignment bottom = Qt::AlignLeft | Qt::AlignBottom;
    // clang-format off
    return {
        {.caption = "",               .widthTwips = 120},
        {.caption = "TOTL DB AMT /-", .widthTwips = 2000, .align = bottom, .format = GridColumn::Format::Amount},
        {.caption = "TOTL CR AMT /-", .widthTwips = 2000, .align = bottom, .format = GridColumn::Format::Amount},
        {.caption = "BALANCE AMT /-", .widthTwips = 2000, .align = bottom, .format = GridColumn::Format::Amount},
    };
    // clang-format on
}

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

const QStringList Placeholder{"", "", "", "", "", "", "0.00", "0.00", "0.00", "0.00", ""};

// The columns made as the rows arrive, newest first: a NULL amount shows and counts as nothing, and the
// balances walk back in time from the balance after the newest row.
QList<ListCell> ledgerCells(Money newestClosing)
{
    auto balance = std::make_shared<Ledger::NewestFirstBalance>(newestClosing);
    const QStringList amounts{"DB_AMT", "CR_AMT"};
    const auto amountOf = [](const QVariantList &v) { return money(Money::fromVariant(v.at(0))); };
    return {
        ListCell::serial(SlNo),
        ListCell::made(Debit, {"DB_AMT"}, amountOf),
        ListCell::made(Credit, {"CR_AMT"}, amountOf),
        // A row's closing is made before its opening, which moves the balance on to the next older row.
        ListCell::made(Closing, amounts,
                       [balance](const QVariantList &) { return money(balance->closing()); }),
        ListCell::made(Opening, amounts,
                       [balance](const QVariantList &v) {
                           return money(
                               balance->open(Money::fromVariant(v.at(0)), Money::fromVariant(v.at(1))));
                       }),
        ListCell::made(UpdateOnBy, {"CREATED_ON", "CREATED_BY"},
                       [](const QVariantList &v) { return QVariant(Ledger::updateOnBy(v.at(0), v.at(1))); }),
    };
}

} // namespace

PartyLedgerWindow::PartyLedgerWindow(const PartyLedgerShape &shape, QWidget *parent)
    : QWidget(parent), m_shape(shape), m_toDate(Clock::today())
{
    setObjectName(shape.windowName);
    setWindowTitle(shape.caption);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = new QLabel(shape.codeCaption, Frame1);
    Label1->setObjectName("Label1");
    codeBox = new QLineEdit(Frame1);
    codeBox->setObjectName(shape.codeBoxName);
    Label1->setBuddy(codeBox);
    pickerButton = new QPushButton(":::", Frame1);
    pickerButton->setObjectName(shape.pickerButtonName);
    pickerButton->setFixedWidth(twips(495));
    Label2 = new QLabel(shape.nameCaption, Frame1);
    Label2->setObjectName("Label2");
    nameLabel = RegisterWindow::makeReadOnlyLabel(shape.nameLabelName, Frame1);
    Label3 = new QLabel("&FROM DATE", Frame1);
    Label3->setObjectName("Label3");
    txt_FrmDate = new QDateEdit(Clock::today(), Frame1);
    txt_FrmDate->setObjectName("txt_FrmDate");
    txt_FrmDate->setDisplayFormat("dd/MM/yyyy");
    txt_FrmDate->setCalendarPopup(true);
    txt_FrmDate->setFixedWidth(twips(1455));
    Label3->setBuddy(txt_FrmDate);
    Label4 = new QLabel("&TO DATE", Frame1);
    Label4->setObjectName("Label4");
    lbl_ToDate = RegisterWindow::makeReadOnlyLabel("lbl_ToDate", Frame1);
    lbl_ToDate->setText(" " + Clock::formatDate(m_toDate));
    lbl_ToDate->setFixedWidth(twips(1455));
    Label4->setBuddy(lbl_ToDate); // shows its mnemonic; the day it names cannot be changed
    Cmd_Show = new QPushButton("&Show Record", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_ExpXls = new QPushButton("E&xport to Excel", Frame1);
    Cmd_ExpXls->setObjectName("Cmd_ExpXls");
    Grid2 = new GridView(Frame1, QStringLiteral("Grid2"));
    Grid2->styleAsList();
    Grid2->rows()->setBlankRow(false);
    Grid2->setFixedSize(twips(6500), twips(640));

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(codeBox, 0, 1);
    fields->addWidget(pickerButton, 0, 2);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(nameLabel, 1, 1, 1, 4);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(txt_FrmDate, 2, 1);
    fields->addWidget(Label4, 2, 3);
    fields->addWidget(lbl_ToDate, 2, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Cmd_Show);
    buttons->addWidget(Cmd_ExpXls);
    buttons->addStretch(1);
    fields->addLayout(buttons, 3, 0, 1, 5);
    fields->setColumnMinimumWidth(1, twips(1455));
    auto *band = new QHBoxLayout(Frame1);
    band->addLayout(fields);
    band->addStretch(1);
    band->addWidget(Grid2, 0, Qt::AlignBottom);

    Frame2 = ListWindows::makeListFrame(this, "&Detailed List", Grid1);
    Grid1->setWordWrap(true); // a long description wraps inside its taller row
    m_rowHeight = Grid1->verticalHeader()->defaultSectionSize();
    // Rows arriving after the first screen are sized as they come.
    connect(Grid1->rows(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                if (first > 0)
                    ListWindows::fitWrappedRows(Grid1, Description, first, last, 50, m_rowHeight);
            });
    // The sums and the rows are two statements: a row posted between them would leave every balance off by
    // its amount. The balances then walk again from the rows listed, as the ledger has always counted them.
    connect(Grid1->rows(), &GridModel::filled, this, [this] {
        GridModel *rows = Grid1->rows();
        const Money listed = rows->total(Debit) - rows->total(Credit);
        if (listed == m_listed)
            return;
        Ledger::NewestFirstBalance balance(m_beforeFrom + listed);
        for (int r = 0; r < rows->dataRowCount(); ++r) {
            rows->setValue(r, Closing, money(balance.closing()));
            rows->setValue(r, Opening, money(balance.open(rows->amount(r, Debit), rows->amount(r, Credit))));
        }
    });
    // The grid has said why; no total may stand beside a ledger that could not be read.
    connect(Grid1->rows(), &GridModel::fillFailed, this, [this] { Grid2->rows()->clearRows(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    resize(twips(15600), twips(9000));

    applyInputRule(codeBox, InputRule::Digits);
    Select_Text(codeBox);
    Select_Text(txt_FrmDate);
    connect(pickerButton, &QPushButton::clicked, this, &PartyLedgerWindow::openPicker);
    connect(Cmd_Show, &QPushButton::clicked, this, &PartyLedgerWindow::Load_Grid1);
    connect(Cmd_ExpXls, &QPushButton::clicked, this, &PartyLedgerWindow::Exp_Xls);

    // Esc closes; Enter moves to the next field. Installed before the code box's own filter, which so sees
    // Enter first and looks the code up before the focus moves on.
    auto *close = new QAction(this);
    connect(close, &QAction::triggered, this, [this] { RegisterWindow::closeWindow(this); });
    installWindowKeys(this, QList<QAction *>{close});
    codeBox->installEventFilter(this);

    Picker::registerCaller(shape.pickerName, shape.pickerCode, this, [this](const QString &id) {
        codeBox->setText(id);
        showParty();
    });

    Load_EmptyGrid1();
}

bool PartyLedgerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == codeBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1) {
            openPicker();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showParty();
            // A code that found nobody keeps the focus, to be put right.
            return nameLabel->text().isEmpty();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PartyLedgerWindow::openPicker()
{
    (m_shape.owner ? Login().SrcVO_Caller : Login().SrcCust_Caller) = m_shape.pickerCode;
    ListWindows::openPicker(m_shape.pickerName, this);
}

void PartyLedgerWindow::Load_EmptyGrid1()
{
    Grid1->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    Grid1->setColumns(ledgerColumns(m_shape));
    Grid1->rows()->setPlaceholder(Placeholder);
    Grid2->setColumns(ledgerTotalsColumns());
    Grid2->rows()->appendRow({QString(), money({}), money({}), money({})});
}

std::optional<qint64> PartyLedgerWindow::partyInBox()
{
    nameLabel->clear();
    const std::optional<qint64> id = RegLists::wholeNumber(codeBox->text());
    std::optional<QString> name;
    if (id) {
        try {
            RegisterWindow::BusyCursor busy;
            name = m_shape.name(Db::main(), *id);
        } catch (const DbError &e) {
            Load_EmptyGrid1();
            Msg::info(e.text());
            return std::nullopt;
        }
    }
    if (!name) {
        // Nothing of the party listed before may stay under a code that names nobody.
        Load_EmptyGrid1();
        Msg::info(m_shape.codeText);
        codeBox->setFocus();
        return std::nullopt;
    }
    nameLabel->setText(" " + *name);
    return id;
}

void PartyLedgerWindow::showParty()
{
    if (partyInBox())
        Load_Grid1();
}

void PartyLedgerWindow::Load_Grid1()
{
    const std::optional<qint64> id = partyInBox();
    if (!id)
        return;
    Load_EmptyGrid1();
    RegisterWindow::BusyCursor busy;
    // The listing follows the day the box shows.
    const QDate from = Clock::parseDate(txt_FrmDate->text());
    Ledger::Head head;
    try {
        head = Ledger::head(Db::main(), m_shape.docCodes, *id, from, m_toDate);
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    } catch (const DbError &e) {
        // No figure may stand as if the party had none.
        Grid1->rows()->setPlaceholder({});
        Grid2->rows()->clearRows();
        Msg::info(e.text());
        return;
    }
    Grid2->rows()->setValue(0, 1, money(head.allTime.debit));
    Grid2->rows()->setValue(0, 2, money(head.allTime.credit));
    Grid2->rows()->setValue(0, 3, money(head.allTime.balance()));
    m_beforeFrom = head.beforeFrom;
    m_listed = head.listed.balance();
    // A busy party's ten years shows its newest rows at once and reads the older ones from the event loop.
    const int rows = ListWindows::fillIncrementally(
        Grid1, Ledger::rowsStatement(Db::main(), m_shape.docCodes, *id, from, m_toDate),
        ledgerCells(head.newestClosing()));
    if (rows < 0) {
        Grid2->rows()->clearRows();
        return;
    }
    // A description wraps at the width of its column; its row grows to show all of it.
    ListWindows::fitWrappedRows(Grid1, Description, 0, rows - 1, 50, m_rowHeight);
    if (rows == 0)
        Grid1->rows()->setPlaceholder(Placeholder);
}

void PartyLedgerWindow::Exp_Xls()
{
    ::Exp_Xls(Grid1, this);
}

void PartyLedgerWindow::closeEvent(QCloseEvent *event)
{
    Grid1->rows()->stopFill();
    QWidget::closeEvent(event);
}
