#include "funds/banklistings.h"

#include "core/fields.h"
#include "funds/bank_data.h"
#include "funds/banklisting_data.h"
#include "funds/fundlistscope.h"
#include "funds/fundwidgets.h"
#include "reports/printreport.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using F = GridColumn::Format;

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

Money paise(const QVariant &v)
{
    return Money::fromPaiseVariant(v);
}

// Debits less credits, exact to the paisa, from the two sums of the row.
ListCell exactBalance(int column)
{
    return ListCell::made(column, {"DB_PAISE", "CR_PAISE"}, [](const QVariantList &v) {
        return QVariant::fromValue(paise(v.value(0)) - paise(v.value(1)));
    });
}

ListQuery periodQuery(SqlStatement (*make)(const QSqlDatabase &, const QDate &, const QDate &))
{
    return [make](const ListInputs &in) -> std::optional<SqlStatement> {
        return make(Db::main(), in.from, in.to);
    };
}

// The period's debits, credits and balance per bank: Grid2 of the listing and of the detailed listing.
ListTotals bankTotals(const QString &objectName)
{
    // clang-format off
    return ListTotals{
        .columns =
            {{.caption = "",               .widthTwips = 120},
             {.caption = "A/C NAME",       .widthTwips = 2500, .format = F::Text,   .field = "BANK_NAME"},
             {.caption = "STATUS",         .widthTwips = 900,  .format = F::Text,   .field = "DOC_STATUS"},
             {.caption = "TOTL DB AMT /-", .widthTwips = 1500, .format = F::Amount},
             {.caption = "TOTL CR AMT /-", .widthTwips = 1500, .format = F::Amount},
             {.caption = "BALANCE AMT /-", .widthTwips = 1500, .format = F::Amount}},
        .query = periodQuery(BankListing::bankTotals),
        .placeholder = {"", "", "", "0.00", "0.00", "0.00"},
        .cells = {FundLists::paiseAmount(3, "DB_PAISE"), FundLists::paiseAmount(4, "CR_PAISE"),
                  exactBalance(5)},
        .objectName = objectName};
    // clang-format on
}

QLabel *heading(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colorFromBgr(0xC0));
    l->setPalette(p);
    return l;
}

ListFilter crdbControls(const std::shared_ptr<CrdbControls> &controls)
{
    return [controls](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        auto *bank = FundWidgets::pickList(QStringLiteral("Cmb_Bank"), window);
        bank->setMinimumWidth(twips(4095));
        auto *id = new QLabel(window);
        id->setObjectName(QStringLiteral("lbl_BankID"));
        id->setAutoFillBackground(true);
        QPalette p = id->palette();
        p.setColor(QPalette::Window, colorFromBgr(0xFFFFC0));
        id->setPalette(p);
        id->setMinimumWidth(twips(975));
        auto *all = new QPushButton(QStringLiteral("&Print CRDB"), window);
        all->setObjectName(QStringLiteral("Cmd_PrintCRDB"));
        auto *one = new QPushButton(QStringLiteral("Print CRDB By BANK"), window);
        one->setObjectName(QStringLiteral("Cmd_PrintCRDB_CASH"));
        area->addWidget(all, 0, 0);
        area->addWidget(bank, 0, 1, 1, 2);
        area->addWidget(one, 1, 1);
        area->addWidget(id, 1, 2);
        area->setRowStretch(2, 1);
        *controls = {bank, id, all, one};
        return [](ListInputs &) {};
    };
}

ListFilter dayByDayControls(const std::shared_ptr<DayByDayControls> &controls)
{
    return [controls](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        auto *label = new QLabel(QStringLiteral("BAN&K NAME"), window);
        label->setObjectName(QStringLiteral("Label3"));
        auto *bank = FundWidgets::pickList(QStringLiteral("Cmb_Bank"), window);
        bank->setMinimumWidth(twips(2055));
        label->setBuddy(bank);
        auto *all = new QRadioButton(QStringLiteral("&ALL RECORDS "), window);
        all->setObjectName(QStringLiteral("Option1"));
        auto *unmatched = new QRadioButton(QStringLiteral("&UNMATCHED BALANCE AMOUNT"), window);
        unmatched->setObjectName(QStringLiteral("Option2"));
        auto *group = new QButtonGroup(window);
        group->addButton(all);
        group->addButton(unmatched);
        all->setChecked(true);
        area->addWidget(label, 0, 0);
        area->addWidget(bank, 0, 1);
        area->addWidget(all, 1, 1);
        area->addWidget(unmatched, 2, 1);
        area->setRowStretch(3, 1);
        // The real banks only; the first is chosen.
        FundWidgets::load(CustFunds::banks, {{bank, false}});
        FundWidgets::selectFirst(bank);
        *controls = {bank, all, unmatched};
        return [bank, unmatched](ListInputs &in) {
            if (bank->currentIndex() < 0)
                in.values.insert("nothing", true);
            in.values.insert("bankName", bank->currentText());
            in.values.insert("unmatched", unmatched->isChecked());
        };
    };
}

} // namespace

namespace BankListings {

ListDeclaration creditDebit(const std::shared_ptr<CrdbControls> &controls)
{
    ListDeclaration d;
    d.windowName = "frm_CRDBList";
    d.caption = "CRDIT - DEBIT LISTING";
    // clang-format off
    d.columns = {{.caption = "",             .widthTwips = 120},
                 {.caption = "SL NO",        .widthTwips = 900,  .format = F::Integer},
                 {.caption = "DOC CODE",     .widthTwips = 1200, .format = F::Text,    .field = "DOC_CODE"},
                 {.caption = "DESCRIPTION",  .widthTwips = 5000, .format = F::Text,    .field = "ACCOUNT_DESC"},
                 {.caption = "DB AMOUNT /-", .widthTwips = 2000, .format = F::Amount},
                 {.caption = "CR AMOUNT",    .widthTwips = 2000, .format = F::Amount}};
    // clang-format on
    d.cells = {ListCell::serial(1), FundLists::paiseAmount(4, "DB_PAISE"),
               FundLists::paiseAmount(5, "CR_PAISE")};
    d.placeholder = {"", "", "", "", "0.00", "0.00"};
    d.query = periodQuery(BankListing::accountTotals);
    d.filters = {crdbControls(controls)};
    // All banks' balance in the upper band; per bank for the period and over all dates under the list.
    // clang-format off
    d.totals = ListTotals{
        .columns = {{.caption = "",                                 .widthTwips = 120},
                    {.caption = " TOTAL ACCOUNT BALANCE AMOUNT /-", .widthTwips = 4000, .format = F::Amount}},
        .query = [](const ListInputs &) { return std::optional(BankListing::allBanksBalance(Db::main())); },
        .placeholder = {"", " 0.00"},
        .cells = {FundLists::paiseAmount(1, "BAL_PAISE")},
        .objectName = "Grid3"};
    d.totals3 = bankTotals("Grid2");
    d.totals4 = ListTotals{
        .columns = {{.caption = "",                 .widthTwips = 120},
                    {.caption = "A/C NAME",         .widthTwips = 2500, .format = F::Text,   .field = "BANK_NAME"},
                    {.caption = "TOTAL BALANCE /-", .widthTwips = 2000, .format = F::Amount}},
        .query = [](const ListInputs &) { return std::optional(BankListing::bankBalances(Db::main())); },
        .placeholder = {"", "", "0.00"},
        .cells = {FundLists::paiseAmount(2, "BAL_PAISE")}};
    // clang-format on
    return d;
}

ListDeclaration detailed()
{
    ListDeclaration d;
    d.windowName = "frm_LstDetailed_CRDB";
    d.caption = "DETAILED CREDIT - DEBIT LISTING";
    // clang-format off
    d.columns = {{.caption = "",                .widthTwips = 120},
                 {.caption = "SLNO",            .widthTwips = 800,  .format = F::Integer},
                 {.caption = "DOCUMNT CODE",    .widthTwips = 1200, .format = F::Text,    .field = "DOC_CODE"},
                 {.caption = "DOCUMNT DT",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                 {.caption = "DOCUMNT NO",      .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "A/C DESC",        .widthTwips = 3000, .format = F::Text,    .field = "ACCOUNT_DESC"},
                 {.caption = "DOC DESCRIPTION", .widthTwips = 5000, .format = F::Text,    .field = "DOC_DESC"},
                 {.caption = "AMOUNT",          .widthTwips = 2000, .format = F::Amount,  .field = "GRAND_TOTAL"},
                 {.caption = "DB AMOUNT /-",    .widthTwips = 2000, .format = F::Amount,  .field = "DB_AMT"},
                 {.caption = "CR AMOUNT /-",    .widthTwips = 2000, .format = F::Amount,  .field = "CR_AMT"},
                 {.caption = "CREATED BY - ON", .widthTwips = 4500}};
    // clang-format on
    d.cells = {ListCell::serial(1),
               ListCell::made(10, {"CREATED_BY", "CREATED_ON"}, [](const QVariantList &v) {
                   return QVariant(v.value(0).toString().trimmed() + QStringLiteral(" - ") +
                                   FieldValues::dateCaption(v.value(1)));
               })};
    d.placeholder = QStringList(11, QString());
    for (int c : {7, 8, 9})
        d.placeholder[c] = "0.00";
    d.wrapColumn = 6;
    d.query = [](const ListInputs &in) { return std::optional(BankListing::detailedRows(in.from, in.to)); };
    d.totals = bankTotals("Grid2");
    return d;
}

ListDeclaration dayByDay(const std::shared_ptr<DayByDayControls> &controls)
{
    ListDeclaration d;
    d.windowName = "frm_LstBankwise_BalAmount";
    d.caption = "DAY - BANK WISE BALANCE AMOUNT";
    // clang-format off
    d.columns = {
        {.caption = "",                  .widthTwips = 120},
        {.caption = "SLNO",              .widthTwips = 800,  .format = F::Integer},
        {.caption = "BANK NAME",         .widthTwips = 2500, .format = F::Text,    .field = "BANK_NAME"},
        {.caption = "DOCUMNT DATE",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DB AMOUNT /-",      .widthTwips = 1800, .format = F::Amount},
        {.caption = "CR AMOUNT /-",      .widthTwips = 1800, .format = F::Amount},
        {.caption = "BALANCE AMOUNT /-", .widthTwips = 1800, .format = F::Amount}};
    // clang-format on
    d.cells = {ListCell::serial(1), FundLists::paiseAmount(4, "DB_PAISE"),
               FundLists::paiseAmount(5, "CR_PAISE"), exactBalance(6)};
    d.placeholder = {"", "", "", "", "0.00", "0.00", "0.00"};
    d.filters = {dayByDayControls(controls)};
    d.plan = RowCursor::Plan::AllRows;
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        if (in.value("nothing").toBool())
            return std::nullopt;
        return BankListing::dayByDay(Db::main(), in.from, in.to, in.value("bankName").toString(),
                                     in.value("unmatched").toBool());
    };
    // A settled day keeps the grid's colour; a day whose money in and out differ stands out.
    FillLooks looks;
    looks.fields = {"DB_PAISE", "CR_PAISE"};
    looks.looks = {GridLook{colorFromBgr(0xFFFFC0), {}, {}, {}},
                   GridLook{colorFromBgr(0x80C0FF), {}, {}, {}}};
    looks.choose = [](const QVariantList &v) { return paise(v.value(0)) == paise(v.value(1)) ? 0 : 1; };
    looks.fromColumn = 1;
    d.looks = looks;
    return d;
}

} // namespace BankListings

frm_CRDBList::frm_CRDBList(QWidget *parent)
    : ListWindowWith(&BankListings::creditDebit, parent), Cmb_Bank(parts().Cmb_Bank),
      lbl_BankID(parts().lbl_BankID), Cmd_PrintCRDB(parts().Cmd_PrintCRDB),
      Cmd_PrintCRDB_CASH(parts().Cmd_PrintCRDB_CASH)
{
    // The headings over the two bank grids under the list.
    lbl_Msg1 = heading(QStringLiteral("lbl_Msg1"), QString(), Frame2);
    lbl_Msg2 =
        heading(QStringLiteral("lbl_Msg2"), QStringLiteral("TOTAL ACCOUNT WISE BALANCE AMOUNT /-"), Frame2);
    auto *headings = new QHBoxLayout;
    headings->addWidget(lbl_Msg1, 1);
    headings->addWidget(lbl_Msg2, 1);
    static_cast<QVBoxLayout *>(Frame2->layout())->insertLayout(1, headings);

    connect(Cmb_Bank, &QComboBox::currentIndexChanged, this, [this] { Show_BankID(); });
    connect(Cmd_PrintCRDB, &QPushButton::clicked, this, [this] { printAllBanks(); });
    connect(Cmd_PrintCRDB_CASH, &QPushButton::clicked, this, [this] { printBank(); });
    // After the grids: the heading names the period Grid2 was filled for.
    connect(Cmd_Show, &QPushButton::clicked, this, [this] { showPeriodHeading(); });
    Load_Bank();
    showPeriodHeading();
}

void frm_CRDBList::showPeriodHeading()
{
    lbl_Msg1->setText(QStringLiteral("ACCOUNT WISE TOTAL CREDIT-DEBIT BETWEEN ") +
                      fromDate().toString(DateFormat) + QStringLiteral(" AND ") +
                      toDate().toString(DateFormat));
}

void frm_CRDBList::Load_Bank()
{
    Cmb_Bank->clear();
    FundWidgets::load(BankListing::everyBank, {{Cmb_Bank, false}});
    // The first real bank: row 0 stands for no bank and prints nothing.
    for (int i = 0; i < Cmb_Bank->count(); ++i)
        if (Cmb_Bank->itemData(i).toLongLong() > 0) {
            Cmb_Bank->setCurrentIndex(i);
            break;
        }
    Show_BankID();
}

void frm_CRDBList::Show_BankID()
{
    FundWidgets::showChoiceId(Cmb_Bank, lbl_BankID);
}

void frm_CRDBList::printAllBanks()
{
    repaint();
    Reports::ReportOptions o;
    o.title = BankListing::listingTitle(fromDate(), toDate());
    Print_Report(QStringLiteral("REPT_CRDB"), BankListing::ENV_CRDB(),
                 {{"Param1", fromDate()}, {"Param2", toDate()}}, o, this);
}

void frm_CRDBList::printBank()
{
    const qint64 bankId = Cmb_Bank->currentIndex() >= 0 ? Cmb_Bank->currentData().toLongLong() : 0;
    if (bankId <= 0) {
        Msg::info(BankFunds::NoBank);
        Cmb_Bank->setFocus();
        return;
    }
    repaint();
    Reports::ReportOptions o;
    o.title = BankListing::bankListingTitle(Cmb_Bank->currentText(), fromDate(), toDate());
    Print_Report(QStringLiteral("REPT_CRDB_BANK"), BankListing::ENV_CRDB_BANK(),
                 {{"Param1", fromDate()}, {"Param2", toDate()}, {"Param3", bankId}}, o, this);
}

frm_LstDetailed_CRDB::frm_LstDetailed_CRDB(QWidget *parent) : ListWindow(BankListings::detailed(), parent)
{
    Cmd_Show->setText(QStringLiteral("&Show_Record"));
}

frm_LstBankwise_BalAmount::frm_LstBankwise_BalAmount(QWidget *parent)
    : ListWindowWith(&BankListings::dayByDay, parent), Cmb_Bank(parts().Cmb_Bank), Option1(parts().Option1),
      Option2(parts().Option2)
{
    // The day-by-day balance is looked at, not exported.
    Cmd_ExpXls->hide();
}
