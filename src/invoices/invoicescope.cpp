#include "invoices/invoicescope.h"

#include "advice/advicelists_data.h"
#include "core/fields.h"
#include "funds/fundlistscope.h"
#include "shell/inputrules.h"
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

namespace {

const QString InvoiceScopeName = QStringLiteral("InvoiceScope");

} // namespace

InvoiceScope::InvoiceScope(QWidget *window, QGridLayout *area, qint16 customerPickerCode,
                           qint16 ownerPickerCode)
    : QObject(window), m_window(window)
{
    setObjectName(InvoiceScopeName);
    Label3 = new QLabel("STATUS", window);
    Label3->setObjectName("Label3");
    Cmb_Status = new QComboBox(window);
    Cmb_Status->setObjectName("Cmb_Status");
    Cmb_Status->setMinimumWidth(twips(1500));
    Label3->setBuddy(Cmb_Status);

    auto *group = new QButtonGroup(this);
    auto option = [&](const char *name, const QString &caption) {
        auto *o = new QRadioButton(caption, window);
        o->setObjectName(name);
        group->addButton(o);
        return o;
    };
    Option1 = option("Option1", "FOR &ALL CUSTOMERS");
    Option2 = option("Option2", "FOR CUSTOMER CODE");
    Option3 = option("Option3", " VEH OWNER CODE");
    Option4 = option("Option4", " FOR INVOICE NO");
    Option1->setChecked(true);
    customer = CustomerField::make(window, window, customerPickerCode, "Cmd_SrcCust",
                                   [this] { Show_CustDetails(); });
    owner = CustomerField::make(
        window, window, ownerPickerCode, "Cmd_SrcVO", [this] { Show_VOName(); }, CustomerField::Party::Owner);
    txt_InvoiceNO = new QLineEdit(window);
    txt_InvoiceNO->setObjectName("txt_InvoiceNO");
    txt_InvoiceNO->setMaximumWidth(twips(1800));
    applyInputRule(txt_InvoiceNO, InputRule::Digits);
    Select_Text(txt_InvoiceNO);
    for (QLineEdit *box : {customer.txt_CustCode, owner.txt_CustCode, txt_InvoiceNO})
        box->installEventFilter(this);
    // A picker's choice fills the lists at once, so its option is selected before the picker opens: the
    // owner's name shown then always goes with the owner's invoices. (pressed comes before the click that
    // opens the picker, from the mouse and from F1 alike.)
    connect(customer.button, &QPushButton::pressed, Option2, [this] { Option2->setChecked(true); });
    connect(owner.button, &QPushButton::pressed, Option3, [this] { Option3->setChecked(true); });
    connect(Option4, &QRadioButton::clicked, txt_InvoiceNO, [this] {
        if (Option4->isChecked())
            txt_InvoiceNO->setFocus();
    });

    int row = 0;
    area->addWidget(Label3, row, 0);
    area->addWidget(Cmb_Status, row++, 1, 1, 2);
    area->addWidget(Option1, row++, 0, 1, 3);
    area->addWidget(Option2, row, 0);
    area->addWidget(customer.txt_CustCode, row, 1);
    area->addWidget(customer.button, row++, 2);
    area->addWidget(customer.lbl_CustName, row++, 1, 1, 2);
    area->addWidget(Option3, row, 0);
    area->addWidget(owner.txt_CustCode, row, 1);
    area->addWidget(owner.button, row++, 2);
    area->addWidget(owner.lbl_CustName, row++, 1, 1, 2);
    area->addWidget(Option4, row, 0);
    area->addWidget(txt_InvoiceNO, row++, 1);
    area->setRowStretch(row, 1);

    // The statuses are read once, when the window opens; the first is chosen.
    try {
        RegisterWindow::BusyCursor busy;
        Cmb_Status->addItems(AdviceLists::statuses(Db::main(), std::nullopt));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (Cmb_Status->count() > 0)
        Cmb_Status->setCurrentIndex(0);
}

ListFilter InvoiceScope::filter(qint16 customerPickerCode, qint16 ownerPickerCode,
                                std::shared_ptr<InvoiceScope *> kept)
{
    return ListFilters::scope<InvoiceScope>(
        [customerPickerCode, ownerPickerCode](QWidget *window, QGridLayout *area) {
            return new InvoiceScope(window, area, customerPickerCode, ownerPickerCode);
        },
        std::move(kept));
}

bool InvoiceScope::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == customer.txt_CustCode)
            Option2->setChecked(true);
        else if (o == owner.txt_CustCode)
            Option3->setChecked(true);
        else if (o == txt_InvoiceNO)
            Option4->setChecked(true);
    }
    return QObject::eventFilter(o, e);
}

void InvoiceScope::show()
{
    if (auto *list = qobject_cast<ListWindow *>(m_window))
        list->showRecords();
}

void InvoiceScope::Show_CustDetails()
{
    if (customer.lookUp())
        show();
}

void InvoiceScope::Show_VOName()
{
    if (owner.lookUp())
        show();
}

void InvoiceScope::read(ListInputs &in) const
{
    const QString status = Cmb_Status->currentText().trimmed();
    bool nothing = status.isEmpty();
    in.values.insert("status", status);
    auto code = [&](const char *key, const std::optional<qint64> &id) {
        if (id)
            in.values.insert(key, *id);
        else
            nothing = true;
    };
    if (Option2->isChecked())
        code("custId", customer.id());
    else if (Option3->isChecked())
        code("voId", owner.id());
    else if (Option4->isChecked())
        code("docNo", FieldValues::readId(txt_InvoiceNO->text()));
    if (nothing)
        in.values.insert("nothing", true);
}

namespace InvoiceListsUi {

std::optional<InvoiceLists::Filter> filterOf(const ListInputs &in, InvoiceLists::DateOf dateOf)
{
    if (in.value("nothing").toBool())
        return std::nullopt;
    InvoiceLists::Filter f;
    f.dateOf = dateOf;
    f.from = in.from;
    f.to = in.to;
    f.status = in.value("status").toString();
    auto whole = [&](const char *key) -> std::optional<qint64> {
        if (!in.values.contains(key))
            return std::nullopt;
        return in.value(key).toLongLong();
    };
    f.custId = whole("custId");
    f.voId = whole("voId");
    f.docNo = whole("docNo");
    return f;
}

ListQuery query(SqlStatement (*build)(const InvoiceLists::Filter &), InvoiceLists::DateOf dateOf)
{
    return [build, dateOf](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = filterOf(in, dateOf);
        return f ? std::optional(build(*f)) : std::nullopt;
    };
}

ListTotals customerTotals(ListQuery query)
{
    using F = GridColumn::Format;
    ListTotals t;
    // clang-format off
    t.columns = {
        {.caption = "",               .widthTwips = 120},
        {.caption = "STATUS",         .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "CUST CODE",      .widthTwips = 1500, .format = F::Integer, .field = "TO_CUSTID"},
        {.caption = "CUSTOMER NAME",  .widthTwips = 3000, .format = F::Text,    .field = "CUSTOMER_NAME"},
        {.caption = "GRAND TOTAL /-", .widthTwips = 2000, .format = F::Amount}};
    // clang-format on
    t.query = std::move(query);
    t.placeholder = {"", "", "", "", "0.00"};
    t.cells = {FundLists::paiseAmount(4, "GRAND_TOTAL")};
    t.objectName = QStringLiteral("Grid3");
    return t;
}

} // namespace InvoiceListsUi
