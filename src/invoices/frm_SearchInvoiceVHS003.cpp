#include "invoices/frm_SearchInvoiceVHS003.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "invoices/invoicewidgets.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/searchpanel.h"
#include "shell/windowroutines.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char *const CustomerPicker = "frm_SearchCustomer";
const char *const OwnerPicker = "frm_Search_VehicleOwner";
constexpr qint16 CustomerPickerCode = 6;
constexpr qint16 OwnerPickerCode = 12;

QList<GridColumn> invoiceSearchColumns()
{
    using F = GridColumn::Format;
    auto amount = [](const char *caption, int width, const char *field) {
        return GridColumn{.caption = caption,
                          .widthTwips = width,
                          .align = Qt::AlignLeft | Qt::AlignBottom,
                          .format = F::Amount,
                          .field = field};
    };
    auto text = [](const char *caption, int width, const char *field = "") {
        return GridColumn{.caption = caption,
                          .widthTwips = width,
                          .align = Qt::AlignLeft | Qt::AlignBottom,
                          .format = F::Text,
                          .field = field};
    };
    // clang-format off
    return {{.caption = "",           .widthTwips = 120},
            {.caption = "SLNO",       .widthTwips = 700,  .align = Qt::AlignLeft | Qt::AlignBottom, .format = F::Integer},
            {.caption = "INVOICE DT", .widthTwips = 1200, .align = Qt::AlignLeft | Qt::AlignBottom, .format = F::Date,    .field = "DOC_DATE"},
            {.caption = "INVOICE NO", .widthTwips = 1500, .align = Qt::AlignLeft | Qt::AlignBottom, .format = F::Integer, .field = "DOC_NO"},
            text("PARTY NAME", 2500, "PARTY_NAME"),
            text("MOBILE NO", 1200, "CUST_PHONE1"),
            text("CUSTOMER NAME", 2500, "CUSTOMER_NAME"),
            text("DESIGNATION", 1500, "CUST_DESIG"),
            text("MOBILE NO", 1200, "CUST_PHONENO"),
            text("VEHICLE BRAND", 2000, "VEH_BRAND"),
            text("VEH REGD NO", 1500, "VEH_REGDNO"),
            text("OWNER NAME", 2500, "VO_NAME"),
            text("MOBILE NO", 1200, "VO_PHONE1"),
            text("DRIVER NAME", 2500, "DRV_NAME"),
            text("MOBILE NO", 1200, "DRV_MOBILENO"),
            amount("TOTAL AMOUNT /-", 1500, "TOTAL_AMOUNT"),
            amount("EXT CHRG /-", 1200, "EXT_AMOUNT"),
            amount("WCT /-", 1200, "WCT_AMOUNT"),
            amount("SERV TAX /-", 1200, "ST_AMOUNT"),
            amount("SERV CHRG /-", 1200, "SC_AMOUNT"),
            amount("DISCOUNT /-", 1200, "DISC_AMOUNT"),
            amount("GRAND TOTAL /-", 2000, "GRAND_TOTAL"),
            text("STATUS", 1000, "DOC_STATUS"),
            text("CREATE ON", 3000),
            text("CNCLD ON", 3000)};
    // clang-format on
}

// A stamp as the grid shows it: the date with its time, "-", the user; a missing part drops out.
ListCell invoiceStampCell(int column, const QString &on, const QString &by)
{
    return ListCell::made(column, {on, by}, [](const QVariantList &v) {
        return QVariant(FieldValues::dateCaption(v.value(0)) + '-' + v.value(1).toString().trimmed());
    });
}

FillLooks invoiceStatusLooks()
{
    FillLooks f;
    f.fields = {"DOC_STATUS"};
    f.fromColumn = 1;
    GridLook live, cancelled;
    live.back = colorFromBgr(0xFFFFC0);
    cancelled.back = colorFromBgr(0x80C0FF);
    f.looks = {live, cancelled};
    f.choose = [](const QVariantList &v) {
        const QString s = v.value(0).toString().trimmed();
        return s == QLatin1String("APPRV") ? 0 : s == QLatin1String("CNCL") ? 1 : -1;
    };
    return f;
}

} // namespace

frm_SearchInvoiceVHS003::frm_SearchInvoiceVHS003(QWidget *parent) : QDialog(parent)
{
    setObjectName(InvoiceMaint::PickerName);
    setWindowTitle("SEARCH INVOICE ( VHS003 )");
    SearchPanel panel(this, 2);
    QGroupBox *Frame1 = panel.Frame1;
    txt_FrmDate = panel.txt_FrmDate;
    txt_ToDate = panel.txt_ToDate;
    Cmd_Show = panel.Cmd_Show;
    Option1 = panel.option("Option1", "SHOW &ALL INVOICE");
    Option2 = panel.option("Option2", "SHOW FOR INVOICE &NO");
    Option3 = panel.option("Option3", "SHOW FOR CUST CODE");
    Option4 = panel.option("Option4", "SHOW FOR V.O CODE");
    txt_InvoiceNO = panel.box("txt_InvoiceNO", this);
    txt_CustCode = panel.box("txt_CustCode", this);
    txt_VOCode = panel.box("txt_VOCode", this);
    applyInputRule(txt_VOCode, InputRule::Digits);
    lbl_CustName = RegisterWindow::makeReadOnlyLabel("lbl_CustName", Frame1);
    lbl_VOName = RegisterWindow::makeReadOnlyLabel("lbl_VOName", Frame1);
    Cmd_SrcCustomer = new QPushButton(":::", Frame1);
    Cmd_SrcCustomer->setObjectName("Cmd_SrcCustomer");
    Cmd_SrcVO = new QPushButton(":::", Frame1);
    Cmd_SrcVO->setObjectName("Cmd_SrcVO");
    for (QPushButton *b : {Cmd_SrcCustomer, Cmd_SrcVO}) {
        // Enter in the boxes runs their own actions, never a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    Cmd_SrcCustomer->setFixedWidth(twips(450));
    Cmd_SrcVO->setFixedWidth(twips(450));

    QGridLayout *g = panel.fields;
    g->addWidget(Option1, 0, 1);
    g->addWidget(Option2, 1, 1);
    g->addWidget(txt_InvoiceNO, 1, 2);
    g->addWidget(Option3, 2, 1);
    auto *cust = new QHBoxLayout;
    cust->addWidget(txt_CustCode, 1);
    cust->addWidget(Cmd_SrcCustomer);
    g->addLayout(cust, 2, 2);
    g->addWidget(lbl_CustName, 3, 2);
    g->addWidget(Option4, 4, 1);
    auto *vo = new QHBoxLayout;
    vo->addWidget(txt_VOCode, 1);
    vo->addWidget(Cmd_SrcVO);
    g->addLayout(vo, 4, 2);
    g->addWidget(lbl_VOName, 5, 2);
    panel.addList(invoiceStatusLooks());
    Grid1 = panel.Grid1;

    setTabOrder(txt_FrmDate, txt_ToDate);
    setTabOrder(txt_ToDate, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, txt_InvoiceNO);
    setTabOrder(txt_InvoiceNO, Option3);
    setTabOrder(Option3, txt_CustCode);
    setTabOrder(txt_CustCode, Cmd_SrcCustomer);
    setTabOrder(Cmd_SrcCustomer, Grid1);
    setTabOrder(Grid1, Cmd_Show);
    setTabOrder(Cmd_Show, Cmd_SrcVO);
    setTabOrder(Cmd_SrcVO, txt_VOCode);
    setTabOrder(txt_VOCode, Option4);

    connect(Cmd_Show, &QPushButton::clicked, this, &frm_SearchInvoiceVHS003::Load_Grid1);
    connect(Cmd_SrcCustomer, &QPushButton::clicked, this, &frm_SearchInvoiceVHS003::searchCustomer);
    connect(Cmd_SrcVO, &QPushButton::clicked, this, &frm_SearchInvoiceVHS003::searchOwner);
    connect(Grid1, &GridView::picked, this, &frm_SearchInvoiceVHS003::pick);
    Picker::registerCaller(CustomerPicker, CustomerPickerCode, this, [this](const QString &id) {
        txt_CustCode->setText(id);
        Show_CustomerName();
    });
    Picker::registerCaller(OwnerPicker, OwnerPickerCode, this, [this](const QString &id) {
        txt_VOCode->setText(id);
        Show_VOName();
    });
    Option1->setChecked(true);
    Load_EmptyGrid1();
    txt_FrmDate->setFocus();
}

bool frm_SearchInvoiceVHS003::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txt_InvoiceNO)
            Option2->setChecked(true);
        else if (watched == txt_CustCode)
            Option3->setChecked(true);
        else if (watched == txt_VOCode)
            Option4->setChecked(true);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1) {
            if (watched == txt_CustCode)
                searchCustomer();
            else if (watched == txt_VOCode)
                searchOwner();
            return watched == txt_CustCode || watched == txt_VOCode;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txt_InvoiceNO)
                Load_Grid1();
            else if (watched == txt_CustCode)
                Show_CustomerName();
            else if (watched == txt_VOCode)
                Show_VOName();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_SearchInvoiceVHS003::Load_EmptyGrid1()
{
    Grid1->setColumns(invoiceSearchColumns());
    QStringList placeholder(25);
    for (int c = 15; c <= 21; ++c)
        placeholder[c] = QStringLiteral("0.00");
    Grid1->rows()->setPlaceholder(placeholder);
}

InvoiceMaint::Option frm_SearchInvoiceVHS003::chosenOption() const
{
    if (Option1->isChecked())
        return InvoiceMaint::Option::All;
    if (Option2->isChecked())
        return InvoiceMaint::Option::InvoiceNo;
    if (Option3->isChecked())
        return InvoiceMaint::Option::Customer;
    return InvoiceMaint::Option::Owner;
}

void frm_SearchInvoiceVHS003::Load_Grid1()
{
    Load_EmptyGrid1();
    InvoiceMaint::Criteria c;
    c.from = txt_FrmDate->date();
    c.to = txt_ToDate->date();
    c.option = chosenOption();
    c.value = c.option == InvoiceMaint::Option::InvoiceNo  ? txt_InvoiceNO->text()
              : c.option == InvoiceMaint::Option::Customer ? txt_CustCode->text()
                                                           : txt_VOCode->text();
    const auto st = InvoiceMaint::pickerStatement(c);
    if (!st)
        return;
    SearchPanel::fill(Grid1, *st,
                      {ListCell::serial(1), invoiceStampCell(23, "CREATED_ON", "CREATED_BY"),
                       invoiceStampCell(24, "CNCL_ON", "CNCL_BY")});
}

void frm_SearchInvoiceVHS003::Show_CustomerName()
{
    lookUp(lbl_CustName, [this] { return InvoiceMaint::customerName(Db::main(), txt_CustCode->text()); });
}

void frm_SearchInvoiceVHS003::Show_VOName()
{
    lookUp(lbl_VOName, [this] { return InvoiceMaint::ownerName(Db::main(), txt_VOCode->text()); });
}

void frm_SearchInvoiceVHS003::lookUp(QLabel *label, const std::function<std::optional<QString>()> &find)
{
    label->clear();
    std::optional<QString> name;
    if (!InvoiceWidgets::read([&name, &find] { name = find(); }) || !name)
        return;
    label->setText(' ' + *name);
    Load_Grid1();
}

void frm_SearchInvoiceVHS003::searchCustomer()
{
    Login().SrcCust_Caller = CustomerPickerCode;
    ListWindows::openPicker(CustomerPicker, this);
}

void frm_SearchInvoiceVHS003::searchOwner()
{
    Login().SrcVO_Caller = OwnerPickerCode;
    ListWindows::openPicker(OwnerPicker, this);
}

void frm_SearchInvoiceVHS003::pick(int row)
{
    const QString no = SearchPanel::pickedNo(Grid1, row);
    if (no.isEmpty())
        return;
    const qint16 code = Login().SrcVHS003_Caller;
    const auto text = InvoiceMaint::handOverText(code, no);
    if (code == 0 ||
        (text && Picker::handBack(InvoiceMaint::PickerName, code, *text) == Picker::Outcome::Browse))
        return;
    accept();
}
