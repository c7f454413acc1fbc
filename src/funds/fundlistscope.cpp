#include "funds/fundlistscope.h"

#include "reports/printreport.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

FundListScope::FundListScope(QWidget *window, QGridLayout *area, Shape shape, const QStringList &docCodes,
                             qint16 pickerCode)
    : QObject(window), m_shape(shape)
{
    const bool receipts = shape == Shape::AllStatusOrCustomer || shape == Shape::AllStatusOrOwner;
    auto *group = new QButtonGroup(this);
    auto option = [&](const char *name, const QString &caption) {
        auto *o = new QRadioButton(caption, window);
        o->setObjectName(name);
        group->addButton(o);
        return o;
    };
    statusList = new QComboBox(window);
    statusList->setObjectName(receipts ? "Cmb_DocStatus" : "Cmb_Status");
    statusList->setEditable(false);
    statusList->setMinimumWidth(twips(1500));
    const bool owners = shape == Shape::StatusThenOwner || shape == Shape::AllStatusOrOwner;
    customer = CustomerField::make(
        window, window, pickerCode, shape == Shape::StatusThenOwner ? "Cmd_SrcVO" : "Cmd_SrcCust",
        [this] { Show_CustomerName(); },
        owners ? CustomerField::Party::Owner : CustomerField::Party::Customer);
    customer.txt_CustCode->installEventFilter(this);

    int row = 0;
    if (receipts) {
        Option1 = option("Option1", "SHOW &ALL FUND RECEVE DEBIT ( " + docCodes.value(0) + " )");
        Option2 = option("Option2", "SHOW &FRDB FOR STATUS");
        Option3 = option("Option3", owners ? "SHOW &FRDB FOR VO CODE" : "SHOW &FRDB FOR CUST CODE");
        m_customerOption = Option3;
        statusList->installEventFilter(this);
        area->addWidget(Option1, row++, 0, 1, 3);
        area->addWidget(Option2, row, 0, 1, 2);
        area->addWidget(statusList, row++, 2);
        area->addWidget(Option3, row++, 0, 1, 3);
    } else {
        auto *caption = new QLabel("STAT&US", window);
        caption->setBuddy(statusList);
        area->addWidget(caption, row, 0);
        area->addWidget(statusList, row++, 1, 1, 2);
        Option1 = option("Option1", owners ? "FOR &ALL VEHICLE OWNERS" : "FOR &ALL CUSTOMERS");
        Option2 = option("Option2", owners ? "FOR &OWNER CODE" : "FOR &CUSTOMER CODE");
        m_customerOption = Option2;
        area->addWidget(Option1, row++, 0, 1, 3);
        area->addWidget(Option2, row++, 0, 1, 3);
    }
    Option1->setChecked(true);
    area->addWidget(customer.txt_CustCode, row, 0, 1, 2);
    area->addWidget(customer.button, row++, 2);
    area->addWidget(customer.lbl_CustName, row++, 0, 1, 3);
    area->setRowStretch(row, 1);

    // The statuses are read once, when the window opens.
    try {
        RegisterWindow::BusyCursor busy;
        statusList->addItems(CustFunds::statuses(Db::main(), docCodes));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (statusList->count() > 0)
        statusList->setCurrentIndex(0);
}

bool FundListScope::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == statusList && Option2 && m_customerOption == Option3)
            Option2->setChecked(true);
        else if (o == customer.txt_CustCode)
            m_customerOption->setChecked(true);
    }
    return QObject::eventFilter(o, e);
}

void FundListScope::Show_CustomerName()
{
    customer.lookUp();
}

void FundListScope::read(ListInputs &in) const
{
    bool nothing = false;
    if (m_customerOption != Option3 || Option2->isChecked()) {
        const QString status = statusList->currentText().trimmed();
        nothing = status.isEmpty();
        in.values.insert("status", status);
    }
    if (m_customerOption->isChecked()) {
        const auto id = customer.id();
        nothing = nothing || !id;
        if (id)
            in.values.insert("custId", *id);
    }
    if (nothing)
        in.values.insert("nothing", true);
}

namespace FundLists {

std::optional<CustFunds::ListFilter> filterOf(const ListInputs &in)
{
    if (in.value("nothing").toBool())
        return std::nullopt;
    CustFunds::ListFilter f{in.from, in.to, std::nullopt, std::nullopt};
    if (in.values.contains("status"))
        f.status = in.value("status").toString();
    if (in.values.contains("custId"))
        f.custId = in.value("custId").toLongLong();
    return f;
}

FillLooks statusLooks(bool withIwfc)
{
    QStringList statuses{"APPRV", "CNCL"};
    QList<GridLook> looks{GridLook{colorFromBgr(0xFFFFC0), {}, {}, {}},
                          GridLook{colorFromBgr(0x80C0FF), {}, {}, {}}};
    if (withIwfc) {
        statuses << "IWFC";
        looks << GridLook{colorFromBgr(0xC0FFC0), {}, {}, {}};
    }
    FillLooks l;
    l.fields = {"DOC_STATUS"};
    l.looks = looks;
    l.choose = [statuses](const QVariantList &v) {
        return int(statuses.indexOf(v.value(0).toString().trimmed()));
    };
    l.fromColumn = 1;
    return l;
}

ListCell paiseAmount(int column, const QString &field)
{
    return ListCell::made(column, {field}, [](const QVariantList &v) {
        return QVariant::fromValue(Money::fromPaiseVariant(v.value(0)));
    });
}

ListCell stamp(int column, const QString &onField, const QString &byField)
{
    return ListCell::made(column, {onField, byField}, [](const QVariantList &v) {
        return QVariant(CustFunds::stampText(v.value(0), v.value(1).toString()));
    });
}

QStringList zeroAmounts(const QList<GridColumn> &columns, const QStringList &amountFields)
{
    QStringList row(columns.size(), QString());
    for (const QString &field : amountFields) {
        const auto at = std::find_if(columns.cbegin(), columns.cend(),
                                     [&field](const GridColumn &c) { return c.field == field; });
        if (at == columns.cend())
            qFatal("No column of the list reads %s", qPrintable(field));
        row[at - columns.cbegin()] = QStringLiteral("0.00");
    }
    return row;
}

ListFilter scopeFilter(FundListScope::Shape shape, const QStringList &docCodes, qint16 pickerCode)
{
    return [shape, docCodes, pickerCode](QWidget *window,
                                         QGridLayout *area) -> std::function<void(ListInputs &)> {
        auto *scope = new FundListScope(window, area, shape, docCodes, pickerCode);
        return [scope](ListInputs &in) { scope->read(in); };
    };
}

ListDeclaration receiptList(const ReceiptListSpec &spec)
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = spec.windowName;
    d.caption = spec.caption;
    // clang-format off
    d.columns = {
        {.caption = "",                .widthTwips = 120},
        {.caption = "SLNO",            .widthTwips = 800,  .format = F::Integer},
        {.caption = "DOCUMNT DT",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DOCUMNT NO",      .widthTwips = 1800, .format = F::Integer, .field = "DOC_NO"},
        {.caption = spec.partyCaption, .widthTwips = 2500, .format = F::Text,    .field = "PARTY_NAME"},
        {.caption = "BANK-DB",         .widthTwips = 1500, .format = F::Text,    .field = "DB_TO_BANK"},
        {.caption = "PAYMENT MODE",    .widthTwips = 1500, .format = F::Text,    .field = "PAY_MODE"},
        {.caption = "INSTRUMNT NO",    .widthTwips = 1800, .format = F::Text,    .field = "INSTR_NO"},
        {.caption = "INSTRUMNT DT",    .widthTwips = 1200, .format = F::Date,    .field = "INSTR_DATE"},
        {.caption = "INSTRUMNT BANK",  .widthTwips = 1800, .format = F::Text,    .field = "INSTR_BANK"},
        {.caption = "AMOUNT INR /-",   .widthTwips = 1800, .format = F::Amount,  .field = "GRAND_TOTAL"},
    };
    if (spec.remarks)
        d.columns << GridColumn{.caption = "REMARKS /-", .widthTwips = 4000, .format = F::Text, .field = "REMARKS"};
    d.columns << GridColumn{.caption = "CL(Y/N)",           .widthTwips = 1000, .format = F::Text, .field = "INSTR_CLEARD"}
              << GridColumn{.caption = "CLR DT",            .widthTwips = 1200, .format = F::Date, .field = "INSTR_CLRDT"}
              << GridColumn{.caption = "STATUS",            .widthTwips = 1000, .format = F::Text, .field = "DOC_STATUS"}
              << GridColumn{.caption = "CREATED ON -BY ",   .widthTwips = 3000}
              << GridColumn{.caption = "CNCLD ON -BY ",     .widthTwips = 3000}
              << GridColumn{.caption = "REASON FOR CANCEL", .widthTwips = 3000, .format = F::Text, .field = "REASON_CNCL"};
    // clang-format on
    const int created = int(d.columns.size()) - 3;
    d.cells = {ListCell::serial(1), stamp(created, "CREATED_ON", "CREATED_BY"),
               stamp(created + 1, "CNCL_ON", "CNCL_BY")};
    d.placeholder = zeroAmounts(d.columns, {"GRAND_TOTAL"});
    const auto list = spec.list, byStatus = spec.byStatus, byParty = spec.byParty;
    d.query = [list](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = filterOf(in);
        return f ? std::optional(list(*f)) : std::nullopt;
    };
    d.filters = {scopeFilter(spec.shape, spec.docCodes, spec.pickerCode)};
    // clang-format off
    d.totals = ListTotals{.columns = {{.caption = "",                .widthTwips = 120},
                                      {.caption = "STATUS",          .widthTwips = 1000, .format = F::Text,   .field = "DOC_STATUS"},
                                      {.caption = "TOTAL AMOUNT /-", .widthTwips = 2500, .format = F::Amount}},
                          .query = [byStatus](const ListInputs &in) -> std::optional<SqlStatement> {
                              const auto f = filterOf(in);
                              return f ? std::optional(byStatus(*f)) : std::nullopt;
                          },
                          .placeholder = {"", "", "0.00"},
                          .cells = {paiseAmount(2, "GRAND_TOTAL")}};
    // clang-format on
    // Per party by the party's id: two parties of one name keep a line each.
    // clang-format off
    d.totals3 = ListTotals{.columns = {{.caption = "",                      .widthTwips = 120},
                                       {.caption = "STATUS",                .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
                                       {.caption = spec.partyNoCaption,     .widthTwips = 1300, .format = F::Integer, .field = "TO_CUSTID"},
                                       {.caption = spec.totalsPartyCaption, .widthTwips = 3000, .format = F::Text,    .field = spec.partyNameField},
                                       {.caption = "AMOUNT INR /-",         .widthTwips = 2000, .format = F::Amount}},
                           .query = [byParty](const ListInputs &in) -> std::optional<SqlStatement> {
                               const auto f = filterOf(in);
                               return f ? std::optional(byParty(*f)) : std::nullopt;
                           },
                           .placeholder = {"", "", "", "", "0.00"},
                           .cells = {paiseAmount(4, "GRAND_TOTAL")}};
    // clang-format on
    d.looks = statusLooks(true);
    const QString voucher = spec.voucher;
    const auto command = spec.command;
    d.onPick = [voucher, command](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 3);
        if (no <= 0)
            return;
        window->repaint();
        Print_Report(voucher, command(), {{"Param1", no}}, {}, window);
    };
    return d;
}

} // namespace FundLists
