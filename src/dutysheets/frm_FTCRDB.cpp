#include "dutysheets/frm_FTCRDB.h"

#include "core/db.h"
#include "core/fields.h"
#include "dutysheets/dutysheet_data.h"
#include "funds/ownerpayment_data.h"
#include "funds/ownerreceipt_data.h"
#include "shell/documentwindow.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QList<GridColumn> fundReceiptColumns()
{
    using F = GridColumn::Format;
    // clang-format off
    return {{.caption = "",                 .widthTwips = 120},
            {.caption = "SLNO",             .widthTwips = 600,  .format = F::Integer},
            {.caption = "DATE",             .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
            {.caption = "DOC NO",           .widthTwips = 1000, .format = F::Integer, .field = "DOC_NO"},
            {.caption = "AMOUNT INR /-",    .widthTwips = 1500, .format = F::Amount,  .field = "GRAND_TOTAL"},
            {.caption = "PAY MODE",         .widthTwips = 1300, .format = F::Text,    .field = "PAY_MODE"},
            {.caption = "INSTR NO",         .widthTwips = 1500, .format = F::Text,    .field = "INSTR_NO"},
            {.caption = "INSTR DT",         .widthTwips = 1200, .format = F::Date,    .field = "INSTR_DATE"},
            {.caption = "INSTR BANK",       .widthTwips = 2000, .format = F::Text,    .field = "BANK_NAME"},
            {.caption = "CREATED BY - ON ", .widthTwips = 3000}};
    // clang-format on
}

} // namespace

frm_FTCRDB::frm_FTCRDB(qint64 sheetNo, QWidget *parent) : QDialog(parent), m_sheetNo(sheetNo)
{
    setObjectName("frm_FTCRDB");
    setWindowTitle("LIST FUND TRANSFER CREDIT & FUND TRANSFER DEBIT");
    auto *root = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    lbl_DocNO = DocumentWindow::valueLabel("lbl_DocNO", this);
    lbl_DocNO->setText(" " + QString::number(sheetNo));
    Cmd_Show = new QPushButton("&Show Record", this);
    Cmd_Show->setObjectName("Cmd_Show");
    top->addWidget(new QLabel("DOCUMENT / DUTYSHEET NO", this), 0, 0);
    top->addWidget(lbl_DocNO, 0, 1);
    top->addWidget(Cmd_Show, 0, 2);
    top->setColumnStretch(3, 1);
    root->addLayout(top);

    auto frame = [this, root](const QString &caption, const char *grid, const char *totalName,
                              const QString &totalCaption, GridView *&view, QLabel *&total) {
        auto *box = new QGroupBox(caption, this);
        auto *l = new QVBoxLayout(box);
        view = new GridView(box, grid);
        ListWindows::styleGrid(view);
        view->setColumns(fundReceiptColumns());
        l->addWidget(view);
        auto *line = new QHBoxLayout;
        line->addStretch(1);
        line->addWidget(new QLabel(totalCaption, box));
        total = DocumentWindow::valueLabel(totalName, box);
        total->setText(" 0.00");
        line->addWidget(total);
        l->addLayout(line);
        root->addWidget(box);
    };
    frame("LIST OF FUND TRANSFER CREDIT ( FTCR04 )", "Grid1", "lbl_FTCR04", "TOTAL FTCR04 AMOUNT /-", Grid1,
          lbl_FTCR04);
    frame("LIST OF FUND RECEIVE DEBIT ( FRDB04 )", "Grid2", "lbl_FRDB04", "TOTAL FRDB04 AMOUNT /-", Grid2,
          lbl_FRDB04);
    connect(Cmd_Show, &QPushButton::clicked, this, &frm_FTCRDB::Load_Grids);
    resize(twips(13500), twips(7800));
}

void frm_FTCRDB::Load_Grids()
{
    // The user first, then the day: "CREATED BY - ON ".
    const QList<ListCell> cells{
        ListCell::serial(1), ListCell::made(9, {"CREATED_BY", "CREATED_ON"}, [](const QVariantList &v) {
            return QVariant(v.value(0).toString().trimmed() + " - " + FieldValues::dateCaption(v.value(1)));
        })};
    for (auto [code, grid, total] : {std::tuple{OwnerPayment::BankCode, Grid1, lbl_FTCR04},
                                     std::tuple{OwnerReceipt::BankCode, Grid2, lbl_FRDB04}}) {
        grid->setColumns(fundReceiptColumns());
        total->setText(" 0.00");
        if (ListWindows::fill(grid, OwnerReceipt::sheetDocuments(code, m_sheetNo), cells) < 0)
            continue;
        try {
            total->setText(" " + OwnerReceipt::sheetTotal(Db::main(), code, m_sheetNo).toString());
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
}
