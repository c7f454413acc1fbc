#include "packagetours/ptlists.h"

#include "core/loginstate.h"
#include "funds/fundlistscope.h"
#include "packagetours/ptmoney_data.h"
#include "reports/printreport.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/picker.h"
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

using F = GridColumn::Format;

namespace {

const QString BookingPicker = QStringLiteral("frm_SearchCBPT01");

/// Enter in the code box looks the customer up, then moves on as from every field.
class EnterLooksUp : public QObject
{
public:
    EnterLooksUp(const PtListScope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                m_scope->showCustomer();
        }
        return false;
    }

private:
    const PtListScope *m_scope;
};

// The code box with its ":::" that opens the booking picker: the booking's customer comes back.
CustomerField bookingCustomerField(QWidget *window, const PtListScope *scope, qint16 pickerCode,
                                   const QString &buttonName)
{
    CustomerField f;
    f.txt_CustCode = new QLineEdit(window);
    f.txt_CustCode->setObjectName("txt_CustCode");
    f.txt_CustCode->setMaxLength(18);
    f.txt_CustCode->setMaximumWidth(twips(1800));
    applyInputRule(f.txt_CustCode, InputRule::Digits);
    Select_Text(f.txt_CustCode);
    f.button = new QPushButton(":::", window);
    f.button->setObjectName(buttonName);
    f.button->setFixedWidth(twips(500));
    f.button->setAutoDefault(false);
    f.lbl_CustName = RegisterWindow::makeReadOnlyLabel("lbl_CustName", window);
    f.lbl_CustName->setMinimumWidth(twips(4000));
    QObject::connect(f.button, &QPushButton::clicked, window, [window, pickerCode] {
        Login().SrcCBPT01_Caller = pickerCode;
        ListWindows::openPicker(BookingPicker, window);
    });
    QLineEdit *box = f.txt_CustCode;
    Picker::registerCaller(BookingPicker, pickerCode, window, [box, scope](const QString &id) {
        box->setText(id.trimmed());
        scope->showCustomer();
    });
    f.keys = new EnterLooksUp(scope, box);
    box->installEventFilter(f.keys);
    return f;
}

std::optional<PtMoney::ListFilter> moneyFilterOf(const ListInputs &in)
{
    if (in.value("nothing").toBool())
        return std::nullopt;
    PtMoney::ListFilter f;
    f.from = in.from;
    f.to = in.to;
    f.status = in.value("status").toString();
    if (in.values.contains("custId"))
        f.custId = in.value("custId").toLongLong();
    if (in.values.contains("account"))
        f.accountDesc = in.value("account").toString();
    return f;
}

ListQuery moneyQuery(SqlStatement (*statement)(const PtMoney::ListFilter &))
{
    return [statement](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = moneyFilterOf(in);
        return f ? std::optional(statement(*f)) : std::nullopt;
    };
}

ListCell byOnCell(int column, const QString &by, const QString &on)
{
    return ListCell::made(column, {by, on}, [](const QVariantList &v) {
        return QVariant(PtMoney::byOn(v.value(0).toString(), v.value(1)));
    });
}

ListFilter scopeFilter(const PtListScope::Spec &spec, std::shared_ptr<PtListScope *> kept)
{
    return ListFilters::scope<PtListScope>(
        [spec](QWidget *window, QGridLayout *area) { return new PtListScope(window, area, spec); },
        std::move(kept));
}

// A double-click (or Enter) on a listed document prints its voucher, a cancelled one too.
std::function<void(QWidget *, const GridModel &, int)> voucherOnPick(const QString &layout,
                                                                     ReportCommand (*command)())
{
    return [layout, command](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 3);
        if (no <= 0)
            return;
        window->repaint();
        Print_Report(layout, command(), {{"Param1", no}}, {}, window);
    };
}

// A summary grid whose last column is the total in paise: its columns, statement and grid name, and any
// cells of its own before that total.
struct Summary
{
    QList<GridColumn> columns;
    SqlStatement (*statement)(const PtMoney::ListFilter &);
    QString objectName;
    QList<ListCell> cells = {};
};

ListTotals summary(const Summary &s)
{
    QStringList blank(s.columns.size(), QString());
    blank.last() = "0.00";
    QList<ListCell> cells = s.cells;
    cells << FundLists::paiseAmount(int(s.columns.size()) - 1, "GRAND_TOTAL");
    return ListTotals{.columns = s.columns,
                      .query = moneyQuery(s.statement),
                      .placeholder = blank,
                      .cells = cells,
                      .objectName = s.objectName};
}

// Show Record with a customer asked for and none typed says so and lists nothing.
void checkCodeFirst(ListWindow *w, PtListScope *scope, const QString &message)
{
    QObject::disconnect(w->Cmd_Show, SIGNAL(clicked(bool)), w, nullptr);
    QObject::connect(w->Cmd_Show, &QPushButton::clicked, w, [w, scope, message] {
        if (scope->customerCodeMissing()) {
            Msg::info(message);
            scope->customer.txt_CustCode->setFocus();
            return;
        }
        w->showRecords();
    });
}

} // namespace

PtListScope::PtListScope(QWidget *window, QGridLayout *area, const Spec &spec) : QObject(window)
{
    auto *group = new QButtonGroup(this);
    Option1 = new QRadioButton(spec.allCaption, window);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton(spec.oneCaption, window);
    Option2->setObjectName("Option2");
    group->addButton(Option1);
    group->addButton(Option2);
    Option1->setChecked(true);
    if (spec.picker == Picker::Booking) {
        customer = bookingCustomerField(window, this, spec.pickerCode, spec.buttonName);
    } else {
        customer =
            CustomerField::make(window, window, spec.pickerCode, spec.buttonName, [this] { showCustomer(); });
    }
    customer.txt_CustCode->installEventFilter(this);
    connect(Option2, &QRadioButton::clicked, this, [this] { customer.txt_CustCode->setFocus(); });

    Cmb_Status = new QComboBox(window);
    Cmb_Status->setObjectName("Cmb_Status");
    Cmb_Status->setEditable(false);
    Cmb_Status->setMinimumWidth(twips(1500));
    int row = 0;
    if (spec.accountHeads) {
        Cmb_AccCode = new QComboBox(window);
        Cmb_AccCode->setObjectName("Cmb_AccCode");
        Cmb_AccCode->setEditable(false);
        Cmb_AccCode->setMinimumWidth(twips(3000));
        auto *l = new QLabel("A/C CODE", window);
        l->setBuddy(Cmb_AccCode);
        area->addWidget(l, row, 0);
        area->addWidget(Cmb_AccCode, row++, 1, 1, 2);
    }
    auto *statusLabel = new QLabel(spec.statusCaption, window);
    statusLabel->setBuddy(Cmb_Status);
    area->addWidget(statusLabel, row, 0);
    area->addWidget(Cmb_Status, row++, 1, 1, 2);
    area->addWidget(Option1, row++, 0, 1, 3);
    area->addWidget(Option2, row, 0);
    area->addWidget(customer.txt_CustCode, row, 1);
    area->addWidget(customer.button, row++, 2);
    auto *nameLabel = new QLabel("CUSTOMER NAME", window);
    area->addWidget(nameLabel, row, 0);
    area->addWidget(customer.lbl_CustName, row++, 1, 1, 2);
    area->setRowStretch(row, 1);

    // The lists are read once, when the window opens.
    try {
        RegisterWindow::BusyCursor busy;
        Cmb_Status->addItems(PtMoney::statuses(Db::main(), spec.statusCodes));
        if (Cmb_AccCode) {
            const QStringList descs = PtMoney::accountDescs(Db::main());
            if (!descs.isEmpty())
                Cmb_AccCode->addItems(QStringList{"%"} + descs);
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (Cmb_Status->count() > 0)
        Cmb_Status->setCurrentIndex(0);
    if (Cmb_AccCode && Cmb_AccCode->count() > 0)
        Cmb_AccCode->setCurrentIndex(0);
}

bool PtListScope::eventFilter(QObject *o, QEvent *e)
{
    if (o == customer.txt_CustCode && e->type() == QEvent::FocusIn)
        Option2->setChecked(true);
    return QObject::eventFilter(o, e);
}

bool PtListScope::customerCodeMissing() const
{
    return Option2->isChecked() && customer.txt_CustCode->text().trimmed().isEmpty();
}

void PtListScope::read(ListInputs &in) const
{
    const QString status = Cmb_Status->currentText().trimmed();
    bool nothing = status.isEmpty();
    in.values.insert("status", status);
    if (Cmb_AccCode) {
        const QString account = Cmb_AccCode->currentText().trimmed();
        nothing = nothing || account.isEmpty();
        in.values.insert("account", account);
    }
    if (Option2->isChecked()) {
        const auto id = customer.id();
        nothing = nothing || !id;
        if (id)
            in.values.insert("custId", *id);
    }
    if (nothing)
        in.values.insert("nothing", true);
}

// ---------------------------------------------------------------- receipts

frm_LstFRDB06::frm_LstFRDB06(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    checkCodeFirst(this, scope, "PLEASE CUSTOMER CODE PROPERLY .....");
}

void frm_LstFRDB06::Show_CustName()
{
    scope->showCustomer();
}

ListDeclaration frm_LstFRDB06::declaration(const std::shared_ptr<PtListScope *> &kept)
{
    ListDeclaration d;
    d.windowName = "frm_LstFRDB06";
    d.caption = "LIST OF FUND RECV DEBIT - CBPT ( FRDB06 )";
    // clang-format off
    d.columns = {
        {.caption = "",                  .widthTwips = 120},
        {.caption = "SLNO",              .widthTwips = 800,  .format = F::Integer},
        {.caption = "DOCUMNT DT",        .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DOCUMNT NO",        .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
        {.caption = "CUSTOMER CD",       .widthTwips = 1600, .format = F::Integer, .field = "TO_CUSTID"},
        {.caption = "CUSTOMER NAME",     .widthTwips = 3000, .format = F::Text,    .field = "PARTY_NAME"},
        {.caption = "AMOUNT INR",        .widthTwips = 1800, .format = F::Amount,  .field = "GRAND_TOTAL"},
        {.caption = "TOUR DT",           .widthTwips = 1200, .format = F::Date,    .field = "TOUR_STRT_DT"},
        {.caption = "PACKAGE DESC",      .widthTwips = 4500, .format = F::Text,    .field = "TOUR_SHORTDESC"},
        {.caption = "TOTAL COST /-",     .widthTwips = 1800, .format = F::Amount},
        {.caption = "DB TO BANK",        .widthTwips = 2000, .format = F::Text,    .field = "DB_TO_BANK"},
        {.caption = "PAY MODE",          .widthTwips = 1500, .format = F::Text,    .field = "PAY_MODE"},
        {.caption = "INSTR NO",          .widthTwips = 1500, .format = F::Text,    .field = "INSTR_NO"},
        {.caption = "INSTR BANK",        .widthTwips = 2000, .format = F::Text,    .field = "INSTR_BANK"},
        {.caption = "INSTR DT",          .widthTwips = 1200, .format = F::Date,    .field = "INSTR_DATE"},
        {.caption = "STATUS",            .widthTwips = 1200, .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "CREATED BY - ON",   .widthTwips = 4500},
        {.caption = "CNCL BY - ON",      .widthTwips = 4500},
        {.caption = "REASON FOR CANCEL", .widthTwips = 3000, .format = F::Text,    .field = "REASON_CNCL"}};
    // clang-format on
    // A booking without its journal row costs 0.00, in the list and in its empty row.
    const int cost = columnCaptioned(d.columns, "TOTAL COST /-");
    d.cells = {ListCell::serial(1),
               ListCell::made(
                   cost, {"TOUR_COST"},
                   [](const QVariantList &v) { return QVariant::fromValue(Money::fromVariant(v.value(0))); }),
               byOnCell(16, "CREATED_BY", "CREATED_ON"), byOnCell(17, "CNCL_BY", "CNCL_ON")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL"});
    d.placeholder[cost] = "0.00";
    d.query = moneyQuery(&PtMoney::receiptList);
    PtListScope::Spec s;
    s.allCaption = "&ALL RECORDS";
    s.oneCaption = "&CUSTOMER CODE";
    s.statusCaption = "STAT&US";
    s.pickerCode = PickerCode;
    d.filters = {scopeFilter(s, kept)};
    // clang-format off
    d.totals = summary(
        {.columns =
             {{.caption = "",              .widthTwips = 120},
              {.caption = "STATUS",        .widthTwips = 1000, .format = F::Text,   .field = "DOC_STATUS"},
              {.caption = "AMOUNT INR /-", .widthTwips = 2500, .format = F::Amount}},
         .statement = &PtMoney::receiptTotals,
         .objectName = "Grid2"});
    // clang-format on
    d.looks = FundLists::statusLooks(false);
    d.onPick = voucherOnPick("REPT_FRDB06", &PtMoney::ENV_FRDB06);
    return d;
}

// ---------------------------------------------------------------- payments

frm_LstPAPT01::frm_LstPAPT01(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    Cmd_Show->setText("&Show Records");
}

void frm_LstPAPT01::Show_Customer()
{
    scope->showCustomer();
}

ListDeclaration frm_LstPAPT01::declaration(const std::shared_ptr<PtListScope *> &kept)
{
    ListDeclaration d;
    d.windowName = "frm_LstPAPT01";
    d.caption = "LIST OF PAYMENT AGAINST PACKAGE TOUR ( PAPT01 )";
    // clang-format off
    d.columns = {{.caption = "",                  .widthTwips = 120},
                 {.caption = "SLNO",              .widthTwips = 800,                                         .format = F::Integer},
                 {.caption = "DOCUMNT DT",        .widthTwips = 1200,                                        .format = F::Date,    .field = "DOC_DATE"},
                 {.caption = "DOCUMNT NO",        .widthTwips = 1500,                                        .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "A/C DESC",          .widthTwips = 2500,                                        .format = F::Text,    .field = "ACCOUNT_DESC"},
                 {.caption = "REMARKS",           .widthTwips = 3500, .align = Qt::AlignLeft | Qt::AlignTop, .format = F::Text,    .field = "REMARKS"},
                 {.caption = "AMOUNT",            .widthTwips = 1800,                                        .format = F::Amount,  .field = "GRAND_TOTAL"},
                 {.caption = "CUST CODE",         .widthTwips = 1500,                                        .format = F::Integer, .field = "TO_CUSTID"},
                 {.caption = "CUSTOMER NAME",     .widthTwips = 3000,                                        .format = F::Text,    .field = "PARTY_NAME"},
                 {.caption = "CR FRM BANK",       .widthTwips = 1500,                                        .format = F::Text,    .field = "DEP_BANK"},
                 {.caption = "MODE",              .widthTwips = 1200,                                        .format = F::Text,    .field = "PAY_MODE"},
                 {.caption = "INSTR BANK",        .widthTwips = 1500,                                        .format = F::Text,    .field = "INSTR_BANK"},
                 {.caption = "INSTR NO",          .widthTwips = 1200,                                        .format = F::Text,    .field = "INSTR_NO"},
                 {.caption = "INSTR DT",          .widthTwips = 1200,                                        .format = F::Date,    .field = "INSTR_DATE"},
                 {.caption = "CREATED BY - ON",   .widthTwips = 4500},
                 {.caption = "CNCL BY - ON",      .widthTwips = 4500},
                 {.caption = "REASON FOR CANCEL", .widthTwips = 3000,                                        .format = F::Text,    .field = "REASON_CNCL"}};
    // clang-format on
    d.cells = {ListCell::serial(1), byOnCell(14, "CREATED_BY", "CREATED_ON"),
               byOnCell(15, "CNCL_BY", "CNCL_ON")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL"});
    d.wrapColumn = 5;
    d.query = moneyQuery(&PtMoney::paymentList);
    PtListScope::Spec s;
    s.allCaption = "&ALL RECORDS BETWEEN DATES";
    s.oneCaption = "FOR &CUSTOMER CODE";
    s.statusCaption = "STAT&US";
    s.statusCodes = {PtMoney::PaymentCode};
    s.picker = PtListScope::Picker::Booking;
    s.pickerCode = PickerCode;
    s.buttonName = "Cmd_Src";
    d.filters = {scopeFilter(s, kept)};
    // clang-format off
    d.totals = summary({.columns = {{.caption = "",                .widthTwips = 120},
                                    {.caption = "STATUS",          .widthTwips = 1200, .format = F::Text,   .field = "DOC_STATUS"},
                                    {.caption = "TOTAL AMOUNT /-", .widthTwips = 2500, .format = F::Amount}},
                        .statement = &PtMoney::paymentTotalsByStatus,
                        .objectName = "Grid4"});
    d.totals3 = summary(
        {.columns =
             {{.caption = "",                .widthTwips = 120},
              {.caption = "STATUS",          .widthTwips = 1200, .format = F::Text,   .field = "DOC_STATUS"},
              {.caption = "A/C DESCRIPTION", .widthTwips = 3000, .format = F::Text,   .field = "ACCOUNT_DESC"},
              {.caption = "AMOUNT /-",       .widthTwips = 2500, .format = F::Amount}},
         .statement = &PtMoney::paymentTotalsByHead,
         .objectName = "Grid2"});
    d.totals4 = summary(
        {.columns =
             {{.caption = "",               .widthTwips = 120},
              {.caption = "STATUS",         .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
              {.caption = "CUST CODE",      .widthTwips = 1500, .format = F::Integer, .field = "TO_CUSTID"},
              {.caption = "CUSTOMER NAME",  .widthTwips = 2500, .format = F::Text,    .field = "CUSTOMER_NAME"},
              {.caption = "TOTAL AMOUNT/-", .widthTwips = 1800, .format = F::Amount}},
         .statement = &PtMoney::paymentTotalsByCustomer,
         .objectName = "Grid3"});
    // clang-format on
    d.looks = FundLists::statusLooks(false);
    d.onPick = voucherOnPick("REPT_PAPT01", &PtMoney::ENV_PAPT01);
    return d;
}

// ---------------------------------------------------------------- charges

frm_LstCFPT01::frm_LstCFPT01(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    Label1->setText("FROM TOUR DT");
    Label2->setText("TO TOUR DT");
}

void frm_LstCFPT01::Show_CustName()
{
    scope->showCustomer();
}

ListDeclaration frm_LstCFPT01::declaration(const std::shared_ptr<PtListScope *> &kept)
{
    ListDeclaration d;
    d.windowName = "frm_LstCFPT01";
    d.caption = "LIST OF COST/CHARGES FOR PACKAGE TOUR BETWEEN DATES ( CFPT01 )";
    // clang-format off
    d.columns = {{.caption = "",                  .widthTwips = 120},
                 {.caption = "SLNO",              .widthTwips = 600,  .format = F::Integer},
                 {.caption = "TOUR DT",           .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                 {.caption = "DOCUMNT NO",        .widthTwips = 1300, .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "A/C DESCRIPTION",   .widthTwips = 2000, .format = F::Text,    .field = "ACCOUNT_DESC"},
                 {.caption = "DESC-1",            .widthTwips = 2000, .format = F::Text,    .field = "DESC_1"},
                 {.caption = "DESC-2",            .widthTwips = 2000, .format = F::Text,    .field = "DESC_2"},
                 {.caption = "AMOUNT /-",         .widthTwips = 1800, .format = F::Amount,  .field = "GRAND_TOTAL"},
                 {.caption = "CUSTOMER NAME",     .widthTwips = 2500, .format = F::Text,    .field = "PARTY_NAME"},
                 {.caption = "MOBILE NO",         .widthTwips = 1200, .format = F::Text,    .field = "CUST_PHONE1"},
                 {.caption = "TOUR DESCRIPTION",  .widthTwips = 3000, .format = F::Text,    .field = "TOUR_SHORTDESC"},
                 {.caption = "MEAL",              .widthTwips = 1200, .format = F::Text,    .field = "MEAL_PLAN"},
                 {.caption = "REMARKS",           .widthTwips = 3000, .format = F::Text,    .field = "REMARKS"},
                 {.caption = "STATUS",            .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
                 {.caption = "CREATED BY - ON",   .widthTwips = 3000},
                 {.caption = "UPDATE BY - ON",    .widthTwips = 3000},
                 {.caption = "CNCL BY - ON",      .widthTwips = 3000},
                 {.caption = "REASON FOR CANCEL", .widthTwips = 3000, .format = F::Text,    .field = "REASON_CNCL"}};
    // clang-format on
    d.cells = {ListCell::serial(1), byOnCell(14, "CREATED_BY", "CREATED_ON"),
               byOnCell(15, "UPDATE_BY", "UPDATE_ON"), byOnCell(16, "CNCL_BY", "CNCL_ON")};
    d.placeholder = FundLists::zeroAmounts(d.columns, {"GRAND_TOTAL"});
    d.query = moneyQuery(&PtMoney::chargeList);
    PtListScope::Spec s;
    s.allCaption = "FOR &ALL CUSTOMERS";
    s.oneCaption = "FOR CUSTOMER CODE";
    s.statusCaption = "DOC - STATUS";
    s.statusCodes = {PtMoney::ChargeCode};
    s.accountHeads = true;
    s.pickerCode = PickerCode;
    d.filters = {scopeFilter(s, kept)};
    // clang-format off
    d.totals3 = summary(
        {.columns =
             {{.caption = "",             .widthTwips = 120},
              {.caption = "SLNO",         .widthTwips = 600,  .format = F::Integer},
              {.caption = "STATUS",       .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
              {.caption = "ACCOUNT DESC", .widthTwips = 2000, .format = F::Text,    .field = "ACCOUNT_DESC"},
              {.caption = "AMOUNT /-",    .widthTwips = 2000, .format = F::Amount}},
         .statement = &PtMoney::chargeTotals,
         .objectName = "Grid2",
         .cells = {ListCell::serial(1)}});
    // clang-format on
    d.looks = FundLists::statusLooks(false);
    return d;
}
