#include "funds/banklists.h"

#include "funds/bank_data.h"
#include "funds/fundlistscope.h"
#include "reports/printreport.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using F = GridColumn::Format;

QComboBox *captionedList(QWidget *window, QGridLayout *area, const QString &caption, const char *name)
{
    const int row = area->rowCount();
    auto *label = new QLabel(caption, window);
    auto *list = new QComboBox(window);
    list->setObjectName(name);
    list->setEditable(false);
    list->setMinimumWidth(twips(2500));
    label->setBuddy(list);
    area->addWidget(label, row, 0);
    area->addWidget(list, row, 1);
    return list;
}

// The statuses are read once, when the window opens; the first is chosen.
QComboBox *statusList(QWidget *window, QGridLayout *area, const QStringList &docCodes)
{
    QComboBox *list = captionedList(window, area, "STATUS", "Cmb_Status");
    try {
        RegisterWindow::BusyCursor busy;
        list->addItems(CustFunds::statuses(Db::main(), docCodes));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (list->count() > 0)
        list->setCurrentIndex(0);
    return list;
}

void readStatus(const QComboBox *list, ListInputs &in)
{
    const QString status = list->currentText().trimmed();
    if (status.isEmpty())
        in.values.insert("nothing", true);
    in.values.insert("status", status);
}

// "%" stands for every bank; a bank is filtered by its id, never by its name as a pattern.
ListFilter postingFilter(const QString &docCode)
{
    return [docCode](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        QComboBox *bank = captionedList(window, area, "SELECT &BANK ", "Cmb_Bank");
        try {
            const QList<CustFunds::Choice> banks = CustFunds::banks(Db::main());
            if (!banks.isEmpty())
                bank->addItem("%");
            for (const CustFunds::Choice &c : banks)
                bank->addItem(c.name, c.id);
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
        if (bank->count() > 0)
            bank->setCurrentIndex(0);
        QComboBox *status = statusList(window, area, {docCode});
        area->setRowStretch(area->rowCount(), 1);
        return [docCode, bank, status](ListInputs &in) {
            in.values.insert("docCode", docCode);
            if (bank->currentIndex() < 0)
                in.values.insert("nothing", true);
            else if (bank->currentData().isValid())
                in.values.insert("bankId", bank->currentData().toLongLong());
            readStatus(status, in);
        };
    };
}

ListFilter transferFilter()
{
    return [](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        QComboBox *code = captionedList(window, area, "DOC &CODE", "Cmb_DocCode");
        code->addItems({BankFunds::TransferCode, BankFunds::TransferTwinCode});
        code->setCurrentIndex(0);
        QComboBox *status = statusList(window, area, {BankFunds::TransferCode, BankFunds::TransferTwinCode});
        area->setRowStretch(area->rowCount(), 1);
        return [code, status](ListInputs &in) {
            in.values.insert("docCode", code->currentText());
            readStatus(status, in);
        };
    };
}

std::optional<BankFunds::BankListFilter> bankFilterOf(const ListInputs &in)
{
    if (in.value("nothing").toBool())
        return std::nullopt;
    BankFunds::BankListFilter f{in.from, in.to, in.value("docCode").toString(), in.value("status").toString(),
                                std::nullopt};
    if (in.values.contains("bankId"))
        f.bankId = in.value("bankId").toLongLong();
    return f;
}

ListQuery queryOf(SqlStatement (*make)(const BankFunds::BankListFilter &))
{
    return [make](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = bankFilterOf(in);
        return f ? std::optional(make(*f)) : std::nullopt;
    };
}

ListTotals byBank(const QString &objectName)
{
    // clang-format off
    return ListTotals{.columns = {{.caption = "",              .widthTwips = 120},
                                  {.caption = "STATUS",        .widthTwips = 1000, .format = F::Text,   .field = "DOC_STATUS"},
                                  {.caption = "BANK NAME",     .widthTwips = 3000, .format = F::Text,   .field = "BANK_NAME"},
                                  {.caption = "AMOUNT INR /-", .widthTwips = 1800, .format = F::Amount}},
                      .query = queryOf(BankFunds::totalsByBank),
                      .placeholder = {"", "", "", "0.00"},
                      .cells = {FundLists::paiseAmount(3, "GRAND_TOTAL")},
                      .objectName = objectName};
    // clang-format on
}

ListTotals byStatus(const QString &objectName)
{
    // clang-format off
    return ListTotals{.columns = {{.caption = "",              .widthTwips = 120},
                                  {.caption = "STATUS",        .widthTwips = 1000, .format = F::Text,   .field = "DOC_STATUS"},
                                  {.caption = "AMOUNT INR /-", .widthTwips = 1800, .format = F::Amount}},
                      .query = queryOf(BankFunds::totalsByStatus),
                      .placeholder = {"", "", "0.00"},
                      .cells = {FundLists::paiseAmount(2, "GRAND_TOTAL")},
                      .objectName = objectName};
    // clang-format on
}

} // namespace

namespace BankLists {

ListDeclaration postings(const QString &docCode)
{
    const bool credit = docCode == BankFunds::CreditCode;
    ListDeclaration d;
    d.windowName = "frm_Lst" + docCode;
    d.caption =
        credit ? "LIST OF BANK CREDIT AMOUNT POSTINGS" : "LIST OF BANK DEBITED AMOUNT POSTINGS ( BDAP01 )";
    // clang-format off
    d.columns = {
        {.caption = "",                  .widthTwips = 120},
        {.caption = "DOCUMNT DATE",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DOCUMNT NO",        .widthTwips = 1200, .format = F::Integer, .field = "DOC_NO"},
        {.caption = "BANK NAME",         .widthTwips = 2500, .format = F::Text,    .field = "BANK_NAME"},
        {.caption = "ACCOUNT DESC",      .widthTwips = 2500, .format = F::Text,    .field = "ACCOUNT_DESC"},
        {.caption = "REMARKS",           .widthTwips = 3000, .format = F::Text,    .field = "REMARKS"},
        {.caption = "AMOUNT INR /-",     .widthTwips = 1500, .format = F::Amount,  .field = "GRAND_TOTAL"},
        {.caption = "STATUS",            .widthTwips = 900,  .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "UPDATE ON - BY",    .widthTwips = 2500},
        {.caption = "CNCLD ON - BY",     .widthTwips = 3000},
        {.caption = "REASON FOR CANCEL", .widthTwips = 3000, .format = F::Text,    .field = "REASON_CNCL"},
    };
    // clang-format on
    d.cells = {FundLists::stamp(8, "UPDATE_ON", "UPDATE_BY"), FundLists::stamp(9, "CNCL_ON", "CNCL_BY")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL"});
    d.wrapColumn = 5;
    d.query = queryOf(BankFunds::postingList);
    d.filters = {postingFilter(docCode)};
    // Per status in the upper band, per status and bank under the detailed list.
    d.totals = byStatus("Grid3");
    d.totals3 = byBank("Grid2");
    d.looks = FundLists::statusLooks(false);
    return d;
}

ListDeclaration transfers()
{
    ListDeclaration d;
    d.windowName = "frm_LstFTCB01";
    d.caption = "LIST FUND TRANSFER CREDIT FROM BANK";
    // clang-format off
    d.columns = {
        {.caption = "",                  .widthTwips = 120},
        {.caption = "SLNO NO",           .widthTwips = 800,  .format = F::Integer},
        {.caption = "DOCUMNT NO",        .widthTwips = 1200, .format = F::Integer, .field = "DOC_NO"},
        {.caption = "DOCUMNT DT",        .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DESCRIPTION",       .widthTwips = 4000, .format = F::Text,    .field = "DOC_DESC1"},
        {.caption = "AMOUNT INR /-",     .widthTwips = 1500, .format = F::Amount,  .field = "GRAND_TOTAL"},
        {.caption = "FRM BANK",          .widthTwips = 2200, .format = F::Text,    .field = "FRM_BANK"},
        {.caption = "TO BANK",           .widthTwips = 2200, .format = F::Text,    .field = "TO_BANK"},
        {.caption = "STATUS",            .widthTwips = 900,  .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "UPDATE ON - BY",    .widthTwips = 2500},
        {.caption = "CNCLD ON - BY",     .widthTwips = 3000},
        {.caption = "REASON FOR CANCEL", .widthTwips = 3000, .format = F::Text,    .field = "REASON_CNCL"},
    };
    // clang-format on
    d.cells = {ListCell::serial(1), FundLists::stamp(9, "UPDATE_ON", "UPDATE_BY"),
               FundLists::stamp(10, "CNCL_ON", "CNCL_BY")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL"});
    d.wrapColumn = 4;
    d.query = queryOf(BankFunds::transferList);
    d.filters = {transferFilter()};
    d.totals = byStatus("Grid3");
    d.totals3 = byBank("Grid2");
    d.looks = FundLists::statusLooks(false);
    // Either row of a transfer prints the voucher of its number; a cancelled one too.
    d.onPick = [](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 2);
        if (no <= 0)
            return;
        window->repaint();
        Print_Report("REPT_FTCB01", BankFunds::ENV_FTCB01(), {{"Param1", no}}, {}, window);
    };
    return d;
}

} // namespace BankLists

frm_LstBCAP01::frm_LstBCAP01(QWidget *parent) : ListWindow(BankLists::postings(BankFunds::CreditCode), parent)
{
    Cmd_ExpXls->setObjectName("Cmd_Expxls");
}

frm_LstBDAP01::frm_LstBDAP01(QWidget *parent) : ListWindow(BankLists::postings(BankFunds::DebitCode), parent)
{
    Cmd_ExpXls->setObjectName("Cmd_Expxls");
}

frm_LstFTCB01::frm_LstFTCB01(QWidget *parent) : ListWindow(BankLists::transfers(), parent) {}
