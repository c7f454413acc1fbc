#include "invoices/frm_ModCustomerNameInvoice.h"

#include "invoices/invoicewidgets.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int NameMax = 70;

const char *const ShownLabels[] = {"lbl_DSNO",      "lbl_DSDate",     "lbl_DocDate", "lbl_BillToParty",
                                   "lbl_VehRegdNO", "lbl_VehType",    "lbl_DrvName", "lbl_InvAmount",
                                   "lbl_Status",    "lbl_CreatedByOn"};

} // namespace

frm_ModCustomerNameInvoice::frm_ModCustomerNameInvoice(QWidget *parent) : QDialog(parent)
{
    QGridLayout *g =
        InvoiceWidgets::dialogFrame(this, "frm_ModCustomerNameInvoice", "MODIFY CUSTOMER NAME IN INVOICE");
    QWidget *Frame1 = g->parentWidget();
    int row = 0;
    auto put = [&](const QString &caption, QWidget *field) {
        auto *l = new QLabel(caption, Frame1);
        l->setBuddy(field);
        g->addWidget(l, row, 0);
        g->addWidget(field, row, 1);
        ++row;
    };
    auto label = [&](const char *name) { return m_labels.add(name, Frame1, 4500); };
    put("DOCUMENT CODE", label("lbl_DocCode"));
    txt_DocNO = new QLineEdit(Frame1);
    txt_DocNO->setObjectName("txt_DocNO");
    applyInputRule(txt_DocNO, InputRule::Digits);
    Select_Text(txt_DocNO);
    RegisterWindow::onEnter(txt_DocNO, [this] { Show_Record(); });
    put("DOCUMENT &NO", txt_DocNO);
    put("DUTYSHT NO", label("lbl_DSNO"));
    put("DUTYSHT DATE", label("lbl_DSDate"));
    put("DOCUMENT DATE", label("lbl_DocDate"));
    put("BILL TO PARTY", label("lbl_BillToParty"));
    txt_CustomerName = new QLineEdit(Frame1);
    txt_CustomerName->setObjectName("txt_CustomerName");
    txt_CustomerName->setMaxLength(NameMax);
    applyInputRule(txt_CustomerName, InputRule::UpperCase);
    Select_Text(txt_CustomerName);
    put("CUSTOMER &NAME", txt_CustomerName);
    put("VEH. REGD NO", label("lbl_VehRegdNO"));
    put("VEHICLE TYPE", label("lbl_VehType"));
    put("DRIVER NAME", label("lbl_DrvName"));
    put("INVOICE AMOUNT", label("lbl_InvAmount"));
    put("DOCMNT STATUS", label("lbl_Status"));
    put("CREATED BY-ON", label("lbl_CreatedByOn"));
    Cmd_Update = new QPushButton("&Update Customer", Frame1);
    Cmd_Update->setObjectName("Cmd_Update");
    Cmd_Update->setAutoDefault(false);
    g->addWidget(Cmd_Update, row, 1, Qt::AlignRight);

    connect(Cmd_Update, &QPushButton::clicked, this, &frm_ModCustomerNameInvoice::Update_Record);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { RegisterWindow::closeWindow(this); });
    RegisterWindow::centreOnFirstShow(this, ListWindows::mainWindow());
    Load_Init();
    txt_DocNO->setFocus();
}

void frm_ModCustomerNameInvoice::Load_Init()
{
    m_labels.set("lbl_DocCode", Invoice::DocCode);
    for (const char *l : ShownLabels)
        m_labels.clear(l);
    txt_CustomerName->clear();
    m_labels.set("lbl_InvAmount", QStringLiteral("0.00"));
    Cmd_Update->setEnabled(false);
    m_shownNo.reset();
}

void frm_ModCustomerNameInvoice::Show_Record()
{
    Load_Init();
    const auto no = InvoiceMaint::readNumber(txt_DocNO->text());
    if (!no)
        return;
    std::optional<InvoiceMaint::Shown> s;
    if (!InvoiceWidgets::read([&s, no] { s = InvoiceMaint::findInvoice(Db::main(), *no); }) || !s)
        return;
    m_labels.set("lbl_DSNO", QString::number(s->sheetNo));
    m_labels.set("lbl_DSDate", s->sheetDate);
    m_labels.set("lbl_DocDate", s->docDate);
    m_labels.set("lbl_BillToParty", s->billParty);
    txt_CustomerName->setText(s->customerName);
    m_labels.set("lbl_VehRegdNO", s->regdNo);
    m_labels.set("lbl_VehType", s->brand);
    m_labels.set("lbl_DrvName", s->driver);
    m_labels.set("lbl_InvAmount", s->grand.toString());
    m_labels.set("lbl_Status", s->status);
    m_labels.set("lbl_CreatedByOn", s->createdByOn);
    m_shownNo = s->docNo;
    Cmd_Update->setEnabled(s->status == QLatin1String("APPRV"));
}

void frm_ModCustomerNameInvoice::Update_Record()
{
    if (!m_shownNo)
        return;
    if (txt_CustomerName->text().trimmed().isEmpty()) {
        Msg::info(InvoiceMaint::NameCompulsory);
        txt_CustomerName->setFocus();
        return;
    }
    const QStringList lines{"YOU ARE ABOUT TO UPDATE CUSTOMER NAME FOR ....",
                            "DOCUMNT NO : " + QString::number(*m_shownNo),
                            "DOCUMNT DT : " + m_labels.text("lbl_DocDate"),
                            "DUTYDSHT NO : " + m_labels.text("lbl_DSNO"),
                            "DUTYSHT DT :" + m_labels.text("lbl_DSDate"),
                            "BILL PARTY : " + m_labels.text("lbl_BillToParty"),
                            "ARE YOU SURE WANT TO PROCEED (Y/N) ?"};
    if (!Msg::ask(lines.join(QStringLiteral("\r\n"))))
        return;
    if (!InvoiceWidgets::act(
            this, [this] { InvoiceMaint::correctName(Db::main(), *m_shownNo, txt_CustomerName->text()); },
            *m_shownNo))
        return;
    Msg::info(QStringLiteral("UPDATION SUCCESSFULLY DONE ....."));
    // The invoice written is the one shown, whatever the number box holds by now.
    txt_DocNO->setText(QString::number(*m_shownNo));
    Show_Record();
}
