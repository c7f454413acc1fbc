#include "funds/frm_LstFTCR04.h"

#include "funds/customerfield.h"
#include "funds/fundlistscope.h"
#include "funds/fundwidgets.h"
#include "funds/ownerpayment_data.h"
#include "reports/printreport.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

/// The list's filters: the status, always applied, and one of every owner, one owner, the paying bank or
/// the duty sheet the payment was made from.
class PaymentScope : public QObject
{
public:
    PaymentScope(ListWindow *window, QGridLayout *area) : QObject(window), m_show(window->Cmd_Show)
    {
        auto *group = new QButtonGroup(this);
        auto option = [&](const char *name, const QString &caption) {
            auto *o = new QRadioButton(caption, window);
            o->setObjectName(name);
            group->addButton(o);
            return o;
        };
        Cmb_Status = FundWidgets::pickList("Cmb_Status", window);
        Cmb_Status->setMinimumWidth(twips(1500));
        auto *caption = new QLabel("STAT&US", window);
        caption->setObjectName("Label3");
        caption->setBuddy(Cmb_Status);
        Option1 = option("Option1", "SHOW FOR &ALL VEHICLE OWNERS");
        Option2 = option("Option2", "SHOW FOR VO &CODE");
        Option3 = option("Option3", "SHOW FOR BAN&K");
        Option4 = option("Option4", "SHOW FOR DS &NO");
        owner = CustomerField::make(
            window, window, frm_LstFTCR04::PickerCode, "Cmd_SrcVO", [this] { owner.lookUp(); },
            CustomerField::Party::Owner);
        Cmb_Bank = FundWidgets::pickList("Cmb_Bank", window);
        Cmb_Bank->setMinimumWidth(twips(2500));
        txt_DSNO = new QLineEdit(window);
        txt_DSNO->setObjectName("txt_DSNO");
        txt_DSNO->setMaxLength(18);
        applyInputRule(txt_DSNO, InputRule::Digits);
        Select_Text(txt_DSNO);

        int row = 0;
        area->addWidget(caption, row, 0);
        area->addWidget(Cmb_Status, row++, 1, 1, 2);
        area->addWidget(Option1, row++, 0, 1, 3);
        area->addWidget(Option2, row, 0);
        area->addWidget(owner.txt_CustCode, row, 1);
        area->addWidget(owner.button, row++, 2);
        area->addWidget(owner.lbl_CustName, row++, 0, 1, 3);
        area->addWidget(Option3, row, 0);
        area->addWidget(Cmb_Bank, row++, 1, 1, 2);
        area->addWidget(Option4, row, 0);
        area->addWidget(txt_DSNO, row++, 1, 1, 2);
        area->setRowStretch(row, 1);
        Option1->setChecked(true);

        owner.txt_CustCode->installEventFilter(this);
        Cmb_Bank->installEventFilter(this);
        txt_DSNO->installEventFilter(this);
        connect(Option3, &QRadioButton::clicked, Cmb_Bank, [this] { Cmb_Bank->setFocus(); });
        connect(Option4, &QRadioButton::clicked, txt_DSNO, [this] { txt_DSNO->setFocus(); });

        // The banks and statuses are read once, when the window opens.
        try {
            RegisterWindow::BusyCursor busy;
            FundWidgets::fill(Cmb_Bank, CustFunds::banks(Db::main()), false);
            Cmb_Status->addItems(CustFunds::statuses(Db::main(), {OwnerPayment::BankCode}));
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
        if (Cmb_Bank->count() > 0)
            Cmb_Bank->setCurrentIndex(0);
        if (Cmb_Status->count() > 0)
            Cmb_Status->setCurrentIndex(0);
    }

    void read(ListInputs &in) const
    {
        const QString status = Cmb_Status->currentText().trimmed();
        bool nothing = status.isEmpty();
        in.values.insert("status", status);
        if (Option2->isChecked()) {
            const auto id = owner.id();
            nothing = nothing || !id;
            in.values.insert("custId", id.value_or(0));
        } else if (Option3->isChecked()) {
            const qint64 bankId = Cmb_Bank->currentData().toLongLong();
            nothing = nothing || bankId <= 0;
            in.values.insert("bankId", bankId);
        } else if (Option4->isChecked()) {
            bool ok = false;
            const qint64 dsNo = txt_DSNO->text().trimmed().toLongLong(&ok);
            nothing = nothing || !ok;
            in.values.insert("dsNo", dsNo);
        }
        if (nothing)
            in.values.insert("nothing", true);
    }

    QComboBox *Cmb_Status = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    CustomerField owner;
    QComboBox *Cmb_Bank = nullptr;
    QLineEdit *txt_DSNO = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (o == owner.txt_CustCode)
                Option2->setChecked(true);
            else if (o == Cmb_Bank)
                Option3->setChecked(true);
            else if (o == txt_DSNO)
                Option4->setChecked(true);
        } else if (e->type() == QEvent::KeyPress && o == txt_DSNO) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_show->click();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPushButton *m_show;
};

std::optional<OwnerPayment::PaymentFilter> paymentFilterOf(const ListInputs &in)
{
    if (in.value("nothing").toBool())
        return std::nullopt;
    OwnerPayment::PaymentFilter f{{in.from, in.to, in.value("status").toString(), std::nullopt}, {}, {}};
    if (in.values.contains("custId"))
        f.base.custId = in.value("custId").toLongLong();
    if (in.values.contains("bankId"))
        f.bankId = in.value("bankId").toLongLong();
    if (in.values.contains("dsNo"))
        f.dsNo = in.value("dsNo").toLongLong();
    return f;
}

ListQuery paymentQuery(SqlStatement (*statement)(const OwnerPayment::PaymentFilter &))
{
    return [statement](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = paymentFilterOf(in);
        return f ? std::optional(statement(*f)) : std::nullopt;
    };
}

} // namespace

frm_LstFTCR04::frm_LstFTCR04(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstFTCR04::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstFTCR04";
    d.caption = "LIST OF FUND TRANSFER CREDIT - VO ( FTCR04 )";
    // clang-format off
    d.columns = {
        {.caption = "",                  .widthTwips = 120},
        {.caption = "SLNO",              .widthTwips = 800,                                         .format = F::Integer},
        {.caption = "DOCUMNT DT",        .widthTwips = 1200,                                        .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DOCUMNT NO",        .widthTwips = 1500,                                        .format = F::Integer, .field = "DOC_NO"},
        {.caption = "DS- NO",            .widthTwips = 1500,                                        .format = F::Integer, .field = "IN_DOCNO"},
        {.caption = "MDS NO",            .widthTwips = 1500,                                        .format = F::Text,    .field = "MDS_NO"},
        {.caption = "OWNER NAME",        .widthTwips = 3000,                                        .format = F::Text,    .field = "PARTY_NAME"},
        {.caption = "DESCRIPTION",       .widthTwips = 4000, .align = Qt::AlignLeft | Qt::AlignTop, .format = F::Text,    .field = "DOC_DESC"},
        {.caption = "TO BANK",           .widthTwips = 2000,                                        .format = F::Text,    .field = "CR_FROM_BANK"},
        {.caption = "PAID MODE",         .widthTwips = 1600,                                        .format = F::Text,    .field = "PAY_MODE"},
        {.caption = "INSTRUMNT NO",      .widthTwips = 1400,                                        .format = F::Text,    .field = "INSTR_NO"},
        {.caption = "INSTRUMNT DT",      .widthTwips = 1200,                                        .format = F::Date,    .field = "INSTR_DATE"},
        {.caption = "BANK NAME",         .widthTwips = 1800,                                        .format = F::Text,    .field = "INSTR_BANK"},
        {.caption = "AMOUNT INR /-",     .widthTwips = 1800,                                        .format = F::Amount,  .field = "GRAND_TOTAL"},
        {.caption = "TDS AMT /-",        .widthTwips = 1800,                                        .format = F::Amount,  .field = "TDS_AMOUNT"},
        {.caption = "COLLECTED BY",      .widthTwips = 2500,                                        .format = F::Text,    .field = "COLL_BY"},
        {.caption = "STATUS",            .widthTwips = 1000,                                        .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "CREATED ON - BY",   .widthTwips = 3000},
        {.caption = "CNCLD ON - BY",     .widthTwips = 3000},
        {.caption = "REASON FOR CANCEL", .widthTwips = 3000,                                        .format = F::Text,    .field = "REASON_CNCL"},
    };
    // clang-format on
    d.cells = {ListCell::serial(1), FundLists::stamp(17, "CREATED_ON", "CREATED_BY"),
               FundLists::stamp(18, "CNCL_ON", "CNCL_BY")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL", "TDS_AMOUNT"});
    d.query = paymentQuery(&OwnerPayment::paymentList);
    d.filters = {ListFilters::scope<PaymentScope>(
        [](ListWindow *window, QGridLayout *area) { return new PaymentScope(window, area); })};
    // clang-format off
    d.totals = ListTotals{
        .columns =
            {{.caption = "",              .widthTwips = 120},
             {.caption = "STATUS",        .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
             {.caption = "TOTL NOS",      .widthTwips = 1000, .format = F::Integer, .field = "TOTL_NOS"},
             {.caption = "AMOUNT INR /-", .widthTwips = 2000, .format = F::Amount},
             {.caption = "TDS INR /-",    .widthTwips = 2000, .format = F::Amount}},
        .query = paymentQuery(&OwnerPayment::paymentTotalsByStatus),
        .placeholder = {"", "", "0", "0.00", "0.00"},
        .cells = {FundLists::paiseAmount(3, "GRAND_TOTAL"), FundLists::paiseAmount(4, "TDS_TOTAL")}};
    // clang-format on
    // Per owner by the owner's id: two owners of one name keep a line each.
    // clang-format off
    d.totals3 = ListTotals{.columns = {{.caption = "",                   .widthTwips = 120},
                                       {.caption = "STATUS",             .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
                                       {.caption = "VO CODE",            .widthTwips = 1000, .format = F::Integer, .field = "TO_CUSTID"},
                                       {.caption = "VEHICLE OWNER NAME", .widthTwips = 3000, .format = F::Text,    .field = "VO_NAME"},
                                       {.caption = "GRAND TOTAL INR /-", .widthTwips = 2000, .format = F::Amount}},
                           .query = paymentQuery(&OwnerPayment::paymentTotalsByOwner),
                           .placeholder = {"", "", "", "", "0.00"},
                           .cells = {FundLists::paiseAmount(4, "GRAND_TOTAL")}};
    // clang-format on
    d.looks = FundLists::statusLooks(false);
    d.wrapColumn = 7;
    d.onPick = [](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 3);
        if (no <= 0)
            return;
        window->repaint();
        Print_Report("REPT_FTCR04", OwnerPayment::ENV_FTCR04(), {{"Param1", no}}, {}, window);
    };
    return d;
}
