#include "funds/misclists.h"

#include "funds/fundlistscope.h"
#include "reports/printreport.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using Option = MiscFunds::ListFilter::Option;

namespace {

/// The search controls of a list: the payment list's status, the option group and each option's box; the
/// focus follows the option chosen and the option follows the box entered.
class MiscSearch : public QObject
{
public:
    MiscSearch(ListWindow *window, QGridLayout *area, MiscFunds::Kind kind) : QObject(window)
    {
        const bool payment = kind == MiscFunds::Kind::Payment;
        auto *group = new QButtonGroup(this);
        auto option = [&](const char *name, const QString &caption) {
            auto *o = new QRadioButton(caption, window);
            o->setObjectName(name);
            group->addButton(o);
            return o;
        };
        int row = 0;
        if (payment) {
            auto *label = new QLabel("STATUS", window);
            label->setObjectName("Label3");
            Cmb_Status = new QComboBox(window);
            Cmb_Status->setObjectName("Cmb_Status");
            Cmb_Status->setMinimumWidth(twips(1695));
            area->addWidget(label, row, 0);
            area->addWidget(Cmb_Status, row++, 1);
        }
        Option1 = option("Option1", "SEARCH FOR &ALL DOCUMENTS");
        Option2 = option("Option2", "SEARCH FOR  REMAR&KS LIKE");
        Option3 = option("Option3", payment ? "SEARCH FOR BAN&K NAME" : "SEARCH FOR  BAN&K NAME");
        Option4 = option("Option4", "SEARCH FOR A/C &CODE");
        txt_Remarks = new QLineEdit(window);
        txt_Remarks->setObjectName("txt_Remarks");
        applyInputRule(txt_Remarks, InputRule::UpperCase);
        Select_Text(txt_Remarks);
        Cmb_Bank = new QComboBox(window);
        Cmb_Bank->setObjectName("Cmb_Bank");
        Cmb_Bank->setMinimumWidth(twips(2895));
        Cmb_AccCode = new QComboBox(window);
        Cmb_AccCode->setObjectName("Cmb_AccCode");
        Cmb_AccCode->setMinimumWidth(twips(1935));
        lbl_AccDesc = RegisterWindow::makeReadOnlyLabel("lbl_AccDesc", window);
        lbl_AccDesc->setMinimumWidth(twips(4000));
        area->addWidget(Option1, row++, 0, 1, 3);
        area->addWidget(Option2, row, 0);
        area->addWidget(txt_Remarks, row++, 1, 1, 2);
        area->addWidget(Option3, row, 0);
        area->addWidget(Cmb_Bank, row++, 1);
        area->addWidget(Option4, row, 0);
        area->addWidget(Cmb_AccCode, row, 1);
        area->addWidget(lbl_AccDesc, row++, 2);
        if (payment) {
            Option5 = option("Option5", "SEARCH FOR  OTHER IN&FO");
            txt_OthrInfo = new QLineEdit(window);
            txt_OthrInfo->setObjectName("txt_OthrInfo");
            applyInputRule(txt_OthrInfo, InputRule::UpperCase);
            Select_Text(txt_OthrInfo);
            area->addWidget(Option5, row, 0);
            area->addWidget(txt_OthrInfo, row++, 1, 1, 2);
        }
        area->setRowStretch(row, 1);
        Option1->setChecked(true);

        for (QWidget *w : QList<QWidget *>{txt_Remarks, Cmb_Bank, Cmb_AccCode, txt_OthrInfo})
            if (w)
                w->installEventFilter(this);
        connect(Option3, &QRadioButton::clicked, this, [this] { Cmb_Bank->setFocus(); });
        connect(Option4, &QRadioButton::clicked, this, [this] { Cmb_AccCode->setFocus(); });
        if (Option5)
            connect(Option5, &QRadioButton::clicked, this, [this] { txt_OthrInfo->setFocus(); });
        connect(Cmb_AccCode, &QComboBox::currentIndexChanged, this, [this] {
            const QString desc = Cmb_AccCode->currentData().toString().trimmed();
            lbl_AccDesc->setText(desc.isEmpty() ? QString() : " " + desc);
        });
        m_show = window->Cmd_Show;

        // The lists are read once, when the window opens.
        try {
            RegisterWindow::BusyCursor busy;
            const QSqlDatabase db = Db::main();
            for (const MiscFunds::Entry &b : MiscFunds::allBanks(db))
                Cmb_Bank->addItem(b.text, b.id);
            // The second bank comes first: the first is the cash documents' blank bank.
            if (Cmb_Bank->count() > 1)
                Cmb_Bank->setCurrentIndex(1);
            for (const MiscFunds::Entry &a : MiscFunds::accounts(db, kind))
                Cmb_AccCode->addItem(a.text, a.code);
            if (Cmb_Status)
                Cmb_Status->addItems(MiscFunds::statuses(db, kind));
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }

    void read(ListInputs &in) const
    {
        if (Cmb_Status)
            in.values.insert("status", Cmb_Status->currentText().trimmed());
        Option o = Option::All;
        if (Option2->isChecked())
            o = Option::Remarks;
        else if (Option3->isChecked())
            o = Option::Bank;
        else if (Option4->isChecked())
            o = Option::Account;
        else if (Option5 && Option5->isChecked())
            o = Option::OtherInfo;
        in.values.insert("option", int(o));
        in.values.insert("text", o == Option::OtherInfo ? txt_OthrInfo->text() : txt_Remarks->text());
        in.values.insert("bankId", Cmb_Bank->currentIndex() >= 0 ? Cmb_Bank->currentData().toLongLong() : -1);
        in.values.insert("accCode", Cmb_AccCode->currentText());
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (o == txt_Remarks)
                Option2->setChecked(true);
            else if (o == Cmb_Bank)
                Option3->setChecked(true);
            else if (o == Cmb_AccCode)
                Option4->setChecked(true);
            else if (o == txt_OthrInfo)
                Option5->setChecked(true);
        } else if (e->type() == QEvent::KeyPress && o == txt_Remarks && m_show) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_show->click();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QComboBox *Cmb_Status = nullptr, *Cmb_Bank = nullptr, *Cmb_AccCode = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr,
                 *Option5 = nullptr;
    QLineEdit *txt_Remarks = nullptr, *txt_OthrInfo = nullptr;
    QLabel *lbl_AccDesc = nullptr;
    QPushButton *m_show = nullptr;
};

FillLooks miscStatusLooks()
{
    const QStringList statuses{"APPRV", "NC", "CNCL"};
    FillLooks l;
    l.fields = {"DOC_STATUS"};
    for (quint32 bgr : {0xFFFFC0u, 0xFFC0FFu, 0x80C0FFu})
        l.looks << GridLook{colorFromBgr(bgr), {}, {}, {}};
    l.choose = [statuses](const QVariantList &v) {
        return int(statuses.indexOf(v.value(0).toString().trimmed()));
    };
    l.fromColumn = 1;
    return l;
}

} // namespace

namespace MiscLists {

MiscFunds::ListFilter filterOf(MiscFunds::Kind kind, const ListInputs &in)
{
    MiscFunds::ListFilter f;
    f.kind = kind;
    f.from = in.from;
    f.to = in.to;
    if (in.values.contains("status"))
        f.status = in.value("status").toString();
    f.option = Option(in.value("option").toInt());
    f.text = in.value("text").toString();
    f.bankId = in.value("bankId").toLongLong();
    f.accCode = in.value("accCode").toString();
    return f;
}

ListDeclaration declaration(MiscFunds::Kind kind)
{
    using F = GridColumn::Format;
    const bool payment = kind == MiscFunds::Kind::Payment;
    ListDeclaration d;
    d.windowName = payment ? "frm_LstAPCM01" : "frm_LstFRDM01";
    d.caption =
        payment ? "LIST AMOUNT PAYMENT CREDIT BY MISC EXPENSES" : "LIST OF FUND RECEIVE DEBIT FROM MISC A/C";
    // clang-format off
    d.columns = {{.caption = "",            .widthTwips = 120},
                 {.caption = "DOCUMENT DT", .widthTwips = 1300, .format = F::Date,    .field = "DOC_DATE"},
                 {.caption = "DOCUMENT NO", .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "REMARKS",     .widthTwips = 3500, .format = F::Text,    .field = "REMARKS"}};
    if (payment)
        d.columns << GridColumn{.caption = "OTHR INFO", .widthTwips = 3500, .format = F::Text, .field = "OTHR_INFO"};
    else
        d.columns << GridColumn{.caption = "MOBILE NUM", .widthTwips = 1200, .format = F::Text, .field = "CUST_PHONENO"};
    d.columns << GridColumn{.caption = "A/C CODE",      .widthTwips = payment ? 2000 : 1500, .format = F::Text,   .field = "ACCOUNT_DESC"}
              << GridColumn{.caption = "TO BANK",       .widthTwips = 1500,                  .format = F::Text,   .field = "DEP_BANK"}
              << GridColumn{.caption = "PAY MODE",      .widthTwips = 1500,                  .format = F::Text,   .field = "PAY_MODE"}
              << GridColumn{.caption = "INSTRUMNT NO",  .widthTwips = 1800,                  .format = F::Text,   .field = "INSTR_NO"}
              << GridColumn{.caption = "INSTR DT",      .widthTwips = 1300,                  .format = F::Date,   .field = "INSTR_DATE"}
              << GridColumn{.caption = "BANK NAME",     .widthTwips = 1500,                  .format = F::Text,   .field = "INSTR_BANKNAME"}
              << GridColumn{.caption = "AMOUNT INR /-", .widthTwips = 1800,                  .format = F::Amount, .field = "GRAND_TOTAL"};
    if (payment)
        d.columns << GridColumn{.caption = "COLLECTED BY", .widthTwips = 2500, .format = F::Text, .field = "COLL_BY"};
    d.columns << GridColumn{.caption = "CL(Y/N)", .widthTwips = 900,  .format = F::Text, .field = "INSTR_CLEARD"}
              << GridColumn{.caption = "CLR DT",  .widthTwips = 1300, .format = F::Date, .field = "INSTR_CLRDT"}
              << GridColumn{.caption = "STATUS",  .widthTwips = 1000, .format = F::Text, .field = "DOC_STATUS"};
    const int stamps = int(d.columns.size());
    d.columns << GridColumn{.caption = payment ? "CREATED ON-BY" : "CREATED ON - BY", .widthTwips = 3000}
              << GridColumn{.caption = payment ? "UPDATE ON-BY" : "UPDATED ON - BY",  .widthTwips = 3000}
              << GridColumn{.caption = payment ? "CNCLD ON-BY" : "CNCLD ON - BY",     .widthTwips = 3000}
              << GridColumn{.caption = "REASON FOR CANCEL",                           .widthTwips = 3000, .format = F::Text, .field = "REASON_CNCL"};
    // clang-format on
    d.cells = {FundLists::stamp(stamps, "CREATED_ON", "CREATED_BY"),
               FundLists::stamp(stamps + 1, "UPDATE_ON", "UPDATE_BY"),
               FundLists::stamp(stamps + 2, "CNCL_ON", "CNCL_BY")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL"});
    d.wrapColumn = 3;
    d.query = [kind](const ListInputs &in) -> std::optional<SqlStatement> {
        return MiscFunds::list(filterOf(kind, in));
    };
    d.filters = {ListFilters::scope<MiscSearch>(
        [kind](ListWindow *window, QGridLayout *area) { return new MiscSearch(window, area, kind); })};
    // The totals by status and one more text column: the account head, or the bank.
    struct TotalsBy
    {
        QString caption;
        int width;
        QString field;
        int amountWidth;
        SqlStatement (*query)(const MiscFunds::ListFilter &);
    };
    const auto totalsGrid = [kind](const TotalsBy &by) {
        const auto query = by.query;
        // clang-format off
        return ListTotals{.columns = {{.caption = "",              .widthTwips = 120},
                                      {.caption = "STATUS",        .widthTwips = 1200,           .format = F::Text,   .field = "DOC_STATUS"},
                                      {.caption = by.caption,      .widthTwips = by.width,       .format = F::Text,   .field = by.field},
                                      {.caption = "AMOUNT INR /-", .widthTwips = by.amountWidth, .format = F::Amount}},
                          .query = [kind, query](const ListInputs &in) -> std::optional<SqlStatement> {
                              return query(filterOf(kind, in));
                          },
                          .placeholder = {"", "", "", "0.00"},
                          .cells = {FundLists::paiseAmount(3, "GRAND_TOTAL")}};
        // clang-format on
    };
    d.totals = totalsGrid({.caption = "DESCRIPTION",
                           .width = 2500,
                           .field = "ACCOUNT_DESC",
                           .amountWidth = 2000,
                           .query = &MiscFunds::totalsByAccount});
    d.totals3 = totalsGrid({.caption = "BANK NAME",
                            .width = 2000,
                            .field = "BANK_NAME",
                            .amountWidth = payment ? 2000 : 2500,
                            .query = &MiscFunds::totalsByBank});
    d.looks = miscStatusLooks();
    d.onPick = [kind](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 2);
        if (no <= 0)
            return;
        window->repaint();
        Print_Report(MiscFunds::voucherLayout(kind), MiscFunds::voucherCommand(kind), {{"Param1", no}}, {},
                     window);
    };
    return d;
}

} // namespace MiscLists

namespace {

// Both totals grids stand side by side under the detailed list.
void placeTotals(ListWindow *w)
{
    w->Cmd_Show->setText("&Show Records");
    auto *row = new QHBoxLayout;
    w->Grid2->setParent(w->Frame2);
    w->Grid2->setMinimumSize(twips(8000), twips(1500));
    w->Grid2->setMaximumHeight(twips(2415));
    w->Grid3->setMaximumHeight(twips(2415));
    row->addWidget(w->Grid2, 1);
    row->addWidget(w->Grid3, 1);
    if (auto *detail = qobject_cast<QBoxLayout *>(w->Frame2->layout()))
        detail->addLayout(row);
    w->Grid2->show();
}

} // namespace

frm_LstAPCM01::frm_LstAPCM01(QWidget *parent)
    : ListWindow(MiscLists::declaration(MiscFunds::Kind::Payment), parent)
{
    placeTotals(this);
}

frm_LstFRDM01::frm_LstFRDM01(QWidget *parent)
    : ListWindow(MiscLists::declaration(MiscFunds::Kind::Receipt), parent)
{
    placeTotals(this);
}
