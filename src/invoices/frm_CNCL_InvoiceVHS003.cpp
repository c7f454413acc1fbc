#include "invoices/frm_CNCL_InvoiceVHS003.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "invoices/invoicewidgets.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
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

constexpr int CancelReasonMax = 100;

struct Field
{
    const char *caption;
    const char *name;
};
// Captions and labels in the order the frame shows them, two to a row.
const Field Fields[] = {{"INVOICE NO-2", "lbl_InvoiceNO2"},    {"INVOICE DATE", "lbl_InvoiceDate"},
                        {"DOCUMENT NO", "lbl_DocNO"},          {"DOCUMENT DATE", "lbl_DocDate"},
                        {"CUSTOMER NAME", "lbl_CustomerName"}, {"BILL TO PARTY", "lbl_BillToParty"},
                        {"VEHICLE BRAND", "lbl_VehBrand"},     {"REGD NO", "lbl_VehRegdNO"},
                        {"TOTAL AMOUNT /-", "lbl_TotlAmt"},    {"EXT CHARGE /-", "lbl_ExtChrg"},
                        {"WCT AMOUNT /-", "lbl_WCTChrg"},      {"SERVICE TAX / -", "lbl_STAmt"},
                        {"SERVICE CHRG / -", "lbl_SCAmt"},     {"DISCOUNT AMT /-", "lbl_DiscAmt"},
                        {"GRAND AMOUNT /-", "lbl_GrndTotl"},   {"DOCUMNT STATUS", "lbl_Status"},
                        {"CREATED ON - BY", "lbl_CreatedBy"},  {"CNCLD ON - BY", "lbl_CNCLOnBy"},
                        {"ADVICE NO", "lbl_AdviceNO"},         {"ADVICE DATE", "lbl_AdviceDate"}};

const char *const AmountLabels[] = {"lbl_TotlAmt", "lbl_ExtChrg", "lbl_WCTChrg", "lbl_STAmt",
                                    "lbl_SCAmt",   "lbl_DiscAmt", "lbl_GrndTotl"};

} // namespace

frm_CNCL_InvoiceVHS003::frm_CNCL_InvoiceVHS003(QWidget *parent) : QDialog(parent)
{
    QGridLayout *g = InvoiceWidgets::dialogFrame(this, "frm_CNCL_InvoiceVHS003", "CANCEL INVOICE ( VHS003 )");
    QWidget *Frame1 = g->parentWidget();

    txt_InvoiceNO = new QLineEdit(Frame1);
    txt_InvoiceNO->setObjectName("txt_InvoiceNO");
    applyInputRule(txt_InvoiceNO, InputRule::Digits);
    Select_Text(txt_InvoiceNO);
    txt_InvoiceNO->installEventFilter(this);
    RegisterWindow::onEnter(txt_InvoiceNO, [this] { Show_Record(); });
    auto *noCaption = new QLabel("INVOICE &NO", Frame1);
    noCaption->setBuddy(txt_InvoiceNO);
    Cmd_SrcInvoice = new QPushButton(":::", Frame1);
    Cmd_SrcInvoice->setObjectName("Cmd_SrcInvoice");
    Cmd_SrcInvoice->setVisible(false);
    g->addWidget(noCaption, 0, 0);
    g->addWidget(txt_InvoiceNO, 0, 1);
    g->addWidget(Cmd_SrcInvoice, 0, 2);
    int i = 0;
    for (const Field &f : Fields) {
        QLabel *l = m_labels.add(f.name, Frame1, 2800);
        const int row = 1 + i / 2, col = (i % 2) * 3;
        g->addWidget(new QLabel(f.caption, Frame1), row, col);
        g->addWidget(l, row, col + 1, 1, 2 - (i % 2));
        ++i;
    }
    const int reasonRow = 2 + i / 2;
    txt_Reason = new QLineEdit(Frame1);
    txt_Reason->setObjectName("txt_Reason");
    txt_Reason->setMaxLength(CancelReasonMax);
    applyInputRule(txt_Reason, InputRule::UpperCase);
    Select_Text(txt_Reason);
    auto *reasonCaption = new QLabel("&REASONS", Frame1);
    reasonCaption->setBuddy(txt_Reason);
    g->addWidget(reasonCaption, reasonRow, 0);
    g->addWidget(txt_Reason, reasonRow, 1, 1, 4);
    Cmd_CNCL = new QPushButton("&Cancel Invoice", Frame1);
    Cmd_CNCL->setObjectName("Cmd_CNCL");
    Cmd_CNCL->setAutoDefault(false);
    g->addWidget(Cmd_CNCL, reasonRow + 1, 4, Qt::AlignRight);

    connect(Cmd_CNCL, &QPushButton::clicked, this, &frm_CNCL_InvoiceVHS003::CNCL_Invoice);
    connect(Cmd_SrcInvoice, &QPushButton::clicked, this, &frm_CNCL_InvoiceVHS003::searchInvoice);
    Picker::registerCaller(InvoiceMaint::PickerName, 1, this, [this](const QString &no) {
        txt_InvoiceNO->setText(no.trimmed());
        Show_Record();
    });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { RegisterWindow::closeWindow(this); });
    RegisterWindow::centreOnFirstShow(this, ListWindows::mainWindow());
    Load_Init();
    txt_InvoiceNO->setFocus();
}

bool frm_CNCL_InvoiceVHS003::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_InvoiceNO && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1) {
            searchInvoice();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_CNCL_InvoiceVHS003::searchInvoice()
{
    Login().SrcVHS003_Caller = 1;
    ListWindows::openPicker(InvoiceMaint::PickerName, this);
}

void frm_CNCL_InvoiceVHS003::Load_Init()
{
    for (const Field &f : Fields)
        m_labels.clear(f.name);
    for (const char *a : AmountLabels)
        m_labels.set(a, QStringLiteral("0.00"));
    m_labels.set("lbl_AdviceNO", QStringLiteral("0"));
    m_shown.reset();
}

void frm_CNCL_InvoiceVHS003::Show_Record()
{
    Load_Init();
    const auto no = InvoiceMaint::readNumber(txt_InvoiceNO->text());
    if (!no)
        return;
    std::optional<InvoiceMaint::Advice> advice;
    const bool read = InvoiceWidgets::read([this, &advice, no] {
        m_shown = InvoiceMaint::findInvoice(Db::main(), *no);
        if (m_shown && m_shown->status == QLatin1String("APPRV"))
            advice = InvoiceMaint::liveAdvice(Db::main(), *no);
    });
    if (!read)
        m_shown.reset();
    if (!m_shown)
        return;
    const InvoiceMaint::Shown &s = *m_shown;
    m_labels.set("lbl_InvoiceDate", s.docDate);
    m_labels.set("lbl_DocNO", QString::number(s.sheetNo));
    m_labels.set("lbl_InvoiceNO2", s.invoiceNo);
    m_labels.set("lbl_DocDate", s.sheetDate);
    m_labels.set("lbl_CustomerName", s.customerName);
    m_labels.set("lbl_BillToParty", s.billParty);
    m_labels.set("lbl_VehBrand", s.brand);
    m_labels.set("lbl_VehRegdNO", s.regdNo);
    const Money amounts[] = {s.total, s.ext, s.wct, s.st, s.sc, s.disc, s.grand};
    for (int i = 0; i < 7; ++i)
        m_labels.set(AmountLabels[i], amounts[i].toString());
    m_labels.set("lbl_Status", s.status);
    m_labels.set("lbl_CreatedBy", s.createdOnBy);
    m_labels.set("lbl_CNCLOnBy", s.cancelledByOn);
    if (!s.reason.isEmpty()) {
        txt_Reason->setText(s.reason);
        m_reasonIsStored = true;
    } else if (m_reasonIsStored) {
        // Another invoice's stored reason is not a reason for this one.
        txt_Reason->clear();
        m_reasonIsStored = false;
    }
    Chk_DocStatus();
    if (advice) {
        m_labels.set("lbl_AdviceNO", QString::number(advice->docNo));
        m_labels.set("lbl_AdviceDate", advice->docDate);
        Cmd_CNCL->setEnabled(false);
        Msg::tell(Msg::Kind::Plain, InvoiceMaint::adviceStandsText(s.docNo, s.docDate, *advice),
                  Msg::AppTitle);
        txt_InvoiceNO->setFocus();
    }
}

void frm_CNCL_InvoiceVHS003::Chk_DocStatus()
{
    const bool cancelled = m_labels.text("lbl_Status") == QLatin1String("CNCL");
    setReadOnlyLook(txt_Reason, cancelled);
    Cmd_CNCL->setEnabled(!cancelled);
}

void frm_CNCL_InvoiceVHS003::CNCL_Invoice()
{
    Show_Record();
    if (!m_shown || m_labels.text("lbl_CustomerName").isEmpty()) {
        Msg::info(InvoiceMaint::NoInvoice);
        txt_InvoiceNO->setFocus();
        return;
    }
    if (!Cmd_CNCL->isEnabled())
        return;
    const QString reason = txt_Reason->text().trimmed();
    if (reason.isEmpty()) {
        Msg::info(QStringLiteral("PLEASE ENTER REASON FOR CANCELLATION ...."));
        txt_Reason->setFocus();
        return;
    }
    const QStringList lines{" YOU ARE ABOUT TO CANCEL INVOICE, PLEASE READ INFORMATION CAREFULLY ....",
                            " CANCELLATION OF INVOICE WILL EFFECT CUSTOMER'S LEDGER BALANCE .....",
                            " AND WILL MAKE DUTY-SHEET STATUS AS 'DOFE' ",
                            " PROCESS IS IR-REVERSIBLE ...",
                            " INVOICE NO : " + txt_InvoiceNO->text().trimmed(),
                            " INVOICE DT : " + m_labels.text("lbl_InvoiceDate"),
                            " DOCUMNT NO : " + m_labels.text("lbl_DocNO"),
                            " DOCUMNT DT : " + m_labels.text("lbl_DocDate"),
                            " CUSTOMER NAME : " + m_labels.text("lbl_CustomerName"),
                            " BILL TO PARTY : " + m_labels.text("lbl_BillToParty"),
                            " TOTAL INVOICE AMOUNT : " + m_shown->grand.toString(),
                            " ARE YOU STILL WANT TO PROCEED (Y/N) ?"};
    if (!Msg::ask(lines.join(QStringLiteral("\r\n"))))
        return;
    try {
        const qint64 docNo = m_shown->docNo;
        const auto cancel = [&] {
            RegisterWindow::BusyCursor busy;
            InvoiceMaint::cancelInvoice(Db::main(), docNo, reason, Login().Login_FullName, Clock::now());
        };
        if (!RegisterWindow::committing(this, cancel, [docNo] {
                return RegisterWindow::SaveNaming::cancellation(Invoice::DocCode, docNo);
            }))
            return;
    } catch (const InvoiceMaint::AdviceStands &) {
        // An advice note made meanwhile: the reload shows it and says why.
        Show_Record();
        return;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        Show_Record();
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Msg::info(QStringLiteral("INVOICE CANCELLATION SUCCESSFULLY DONE ...."));
    Show_Record();
}
