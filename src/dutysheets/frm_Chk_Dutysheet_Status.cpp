#include "dutysheets/frm_Chk_Dutysheet_Status.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "dutysheets/searchdutysheet_data.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using SheetMaint::JournalDoc;
using SheetMaint::Sheet;

frm_Chk_Dutysheet_Status::frm_Chk_Dutysheet_Status(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_Chk_Dutysheet_Status");
    setWindowTitle("CHECK DUTYSHEET STATUS");

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *g = new QGridLayout(Frame1);
    Option1 = new QRadioButton("STATUS BY DUTYSHEET &NO", Frame1);
    Option1->setObjectName("Option1");
    txt_DSNO = new QLineEdit(Frame1);
    txt_DSNO->setObjectName("txt_DSNO");
    applyInputRule(txt_DSNO, InputRule::Digits);
    Select_Text(txt_DSNO);
    Cmd_SrcNO = new QPushButton(":::", Frame1);
    Cmd_SrcNO->setObjectName("Cmd_SrcNO");
    Cmd_SrcNO->setAutoDefault(false);
    Option2 = new QRadioButton("STATUS BY MDS SERIA&L NO", Frame1);
    Option2->setObjectName("Option2");
    // MDS numbers hold letters and "-" ("M-...", "MR-..."): the box takes them as the MDS entry does.
    txt_MDSNO = new QLineEdit(Frame1);
    txt_MDSNO->setObjectName("txt_MDSNO");
    txt_MDSNO->setMaxLength(40);
    applyInputRule(txt_MDSNO, InputRule::UpperCase);
    Select_Text(txt_MDSNO);
    g->addWidget(Option1, 0, 0);
    g->addWidget(txt_DSNO, 0, 1);
    g->addWidget(Cmd_SrcNO, 0, 2);
    g->addWidget(Option2, 1, 0);
    g->addWidget(txt_MDSNO, 1, 1);

    m_sheetRows = {
        {"DUTYSHEET NO", {"lbl_DSNO"}, {" 0"}},
        {"DUTYSHEET DATE", {"lbl_DSDate"}, {""}},
        {"MDS SERIAL NO", {"lbl_MDSNO"}, {""}},
        {"RETURNED (Y/N)", {"lbl_DSReturn"}, {" N"}},
        {"RETURNED DATE", {"lbl_DSREturn_Date"}, {""}},
        {"BILL TO PARTY", {"lbl_BillParty", "lbl_BillPartyCode"}, {"", " 0"}},
        {"CUSTOMER NAME", {"lbl_CustomerName"}, {""}},
        {"DESIGNATION", {"lbl_Designation"}, {""}},
        {"PHONE NUMBER", {"lbl_PhoneNO"}, {""}},
        {"VEHICLE TYPE", {"lbl_VehType"}, {""}},
        {"VEHICLE REGD NO", {"lbl_VehRegdNO"}, {""}},
        {"DRIVER NAME", {"lbl_DrvName", "lbl_DrvCode"}, {"", " 0"}},
        {"VEHICLE OWNER", {"lbl_VOName", "lbl_VOCode"}, {"", " 0"}},
        {"CURR STATUS", {"lbl_DS_Status"}, {""}},
        {"CREATED ON - BY", {"lbl_CreatedOnBY"}, {""}},
        {"UPDATE ON - BY", {"lbl_UpateOnBY"}, {""}},
        {"CNCLD ON - BY", {"lbl_CNCLOnBy"}, {""}},
    };
    m_invoiceRows = {
        {"INVOICE NO", {"lbl_InvNO"}, {" 0"}},
        {"INVOICE DATE", {"lbl_InvDate"}, {""}},
        {"INVOICE AMOUNT /-", {"lbl_InvAmount"}, {" 0.00"}},
        {"STATUS", {"lbl_Inv_Status"}, {""}},
        {"UPDATE ON - BY", {"lbl_Inv_UpdOnBy"}, {""}},
    };
    m_adviceRows = {
        {"ADVICE TYPE", {"lbl_AdvType"}, {""}},
        {"ADVICE NO", {"lbl_AdvNO"}, {" 0"}},
        {"ADVICE DATE", {"lbl_AdvDate"}, {""}},
        {"ADVICE AMOUNT /-", {"lbl_AdvAmount"}, {" 0.00"}},
        {"EXT AMOUNT /-", {"lbl_ExtAmount"}, {" 0.00"}},
        {"TDS AMOUNT /-", {"lbl_AdvTDSAmount"}, {" 0.00"}},
        {"TOTAL DEDUCTION", {"lbl_AdvTotlDed"}, {" 0.00"}},
        {"GRAND TOTAL", {"lbl_AdvGrndTotal"}, {" 0.00"}},
        {"STATUS", {"lbl_AdvStatus"}, {""}},
        {"CREATED ON - BY", {"lbl_AdvUpdOnBy"}, {""}},
    };
    m_receiptRows = {
        {"FRDB NO", {"lbl_FRDBNO"}, {" 0"}},
        {"FRDB DATE", {"lbl_FRDBDate"}, {""}},
        {"FRDB AMOUNT /-", {"lbl_FRDBAmount"}, {" 0.00"}},
        {"STATUS", {"lbl_FRDBStatus"}, {""}},
        {"CREATED ON - BY", {"lbl_FRDBUpdOnBy"}, {""}},
    };

    auto *left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(makeFrame("Frame2", "Dutysheet &Details", m_sheetRows));
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(makeFrame("Frame3", "In&voice Details", m_invoiceRows));
    right->addWidget(makeFrame("Frame4", "&Advice Credit Posting Details", m_adviceRows));
    right->addWidget(makeFrame("Frame5", "&Fund Receive Against DNRI Dutysheet", m_receiptRows));
    right->addStretch(1);
    auto *h = new QHBoxLayout(this);
    h->addLayout(left);
    h->addLayout(right);

    setTabOrder(Option1, txt_DSNO);
    setTabOrder(txt_DSNO, Option2);
    setTabOrder(Option2, txt_MDSNO);
    for (QWidget *w : {static_cast<QWidget *>(txt_DSNO), static_cast<QWidget *>(txt_MDSNO)})
        w->installEventFilter(this);
    connect(Option1, &QRadioButton::clicked, this, [this] {
        if (Option1->isChecked())
            txt_DSNO->setFocus();
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        if (Option2->isChecked())
            txt_MDSNO->setFocus();
    });
    connect(Cmd_SrcNO, &QPushButton::clicked, this, [this] { openPicker(); });
    // A pick hands over a sheet number: the number way is chosen, so that the sheet picked is the one shown.
    Picker::registerCaller(DutySheetSearch::PickerName, 5, this, [this](const QString &no) {
        txt_DSNO->setText(no.trimmed());
        Option1->setChecked(true);
        Show_DutySheet_Details();
    });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { RegisterWindow::closeWindow(this); });

    Load_Init();
    Option2->setChecked(true);
}

QGroupBox *frm_Chk_Dutysheet_Status::makeFrame(const QString &name, const QString &caption,
                                               const QList<Value> &rows)
{
    auto *frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    auto *g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    int r = 0;
    for (const Value &v : rows) {
        g->addWidget(new QLabel(v.caption, frame), r, 0);
        for (int i = 0; i < v.names.size(); ++i) {
            QLabel *l = RegisterWindow::makeReadOnlyLabel(v.names[i], frame);
            l->setMinimumWidth(twips(i == 0 ? 3000 : 800));
            m_labels.insert(v.names[i], l);
            g->addWidget(l, r, 1 + i, 1, v.names.size() == 1 ? 2 : 1);
        }
        ++r;
    }
    return frame;
}

void frm_Chk_Dutysheet_Status::clearFrame(const QList<Value> &rows)
{
    for (const Value &v : rows)
        for (int i = 0; i < v.names.size(); ++i)
            m_labels.value(v.names[i])->setText(v.empties.value(i));
}

void frm_Chk_Dutysheet_Status::Load_Init()
{
    clearFrame(m_sheetRows);
    clearFrame(m_invoiceRows);
    clearFrame(m_adviceRows);
    clearFrame(m_receiptRows);
}

QString frm_Chk_Dutysheet_Status::shown(const QString &objectName) const
{
    const QLabel *l = m_labels.value(objectName);
    return l ? l->text().trimmed() : QString();
}

void frm_Chk_Dutysheet_Status::set(const QString &name, const QString &value)
{
    m_labels.value(name)->setText(" " + value);
}

void frm_Chk_Dutysheet_Status::setAmount(const QString &name, const Money &amount)
{
    set(name, amount.toString());
}

bool frm_Chk_Dutysheet_Status::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        (watched == txt_DSNO ? Option1 : Option2)->setChecked(true);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Show_DutySheet_Details();
            return true;
        }
        if (key == Qt::Key_F1 && watched == txt_DSNO) {
            openPicker();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm_Chk_Dutysheet_Status::openPicker()
{
    Login().SrcDutySheet_Caller = 5;
    ListWindows::openPicker(DutySheetSearch::PickerName, this);
}

void frm_Chk_Dutysheet_Status::Show_DutySheet_Details()
{
    Load_Init();
    std::optional<Sheet> found;
    try {
        RegisterWindow::BusyCursor busy;
        if (Option1->isChecked()) {
            if (const auto no = SheetMaint::numberOf(txt_DSNO->text()))
                found = SheetMaint::findLiveSheet(Db::main(), *no);
        } else {
            found = SheetMaint::findLiveSheetByMds(Db::main(), txt_MDSNO->text());
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!found)
        return;
    const Sheet &s = *found;
    set("lbl_DSNO", QString::number(s.docNo));
    set("lbl_DSDate", SheetMaint::dateText(s.docDate));
    set("lbl_MDSNO", s.mds);
    set("lbl_DSReturn", s.sheetReturn);
    set("lbl_DSREturn_Date", SheetMaint::dateText(s.returnDate));
    set("lbl_BillParty", s.billPartyName);
    set("lbl_BillPartyCode", QString::number(s.billCustId));
    set("lbl_CustomerName", s.customerName);
    set("lbl_Designation", s.desig);
    set("lbl_PhoneNO", s.phone);
    set("lbl_VehType", s.brand);
    set("lbl_VehRegdNO", s.regdNo);
    set("lbl_DrvName", s.drvName);
    set("lbl_DrvCode", QString::number(s.drvId));
    set("lbl_VOName", s.voName);
    set("lbl_VOCode", QString::number(s.voId));
    set("lbl_DS_Status", s.status);
    set("lbl_CreatedOnBY", SheetMaint::stampText(SheetMaint::dateText(s.createdOn), s.createdBy));
    set("lbl_UpateOnBY", SheetMaint::stampText(SheetMaint::dateText(s.updateOn), s.updateBy));
    set("lbl_CNCLOnBy", SheetMaint::stampText(SheetMaint::dateText(s.cnclOn), s.cnclBy));
    try {
        RegisterWindow::BusyCursor busy;
        if (s.status == "DSPC") {
            Show_FRDB05_Details(s.docNo);
            Show_SheetAdvice_Details("ANCP05", s.docNo);
        } else if (s.status == "DNRI") {
            Show_SheetAdvice_Details("ANCP05", s.docNo);
        } else if (s.status == "CBPT") {
            Show_SheetAdvice_Details("ANCP06", s.docNo);
        } else if (s.status == "APPRV") {
            Show_Invoice_Details(s.docNo);
            Show_ANCP04_Details();
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_Chk_Dutysheet_Status::Show_Invoice_Details(qint64 sheetNo)
{
    clearFrame(m_invoiceRows);
    const auto d = SheetMaint::sheetInvoice(Db::main(), sheetNo);
    if (!d)
        return;
    set("lbl_InvNO", QString::number(d->docNo));
    set("lbl_InvDate", SheetMaint::dateText(d->docDate));
    setAmount("lbl_InvAmount", d->grandTotal);
    set("lbl_Inv_Status", d->status);
    set("lbl_Inv_UpdOnBy", SheetMaint::stampText(SheetMaint::dateText(d->createdOn), d->createdBy));
}

void frm_Chk_Dutysheet_Status::showAdvice(const JournalDoc &d, bool ownerAdvice)
{
    set("lbl_AdvType", d.docCode);
    set("lbl_AdvNO", QString::number(d.docNo));
    set("lbl_AdvDate", SheetMaint::dateText(d.docDate));
    setAmount("lbl_AdvAmount", ownerAdvice ? d.totalAmount : d.grandTotal);
    setAmount("lbl_ExtAmount", ownerAdvice ? d.extAmount : Money());
    setAmount("lbl_AdvTDSAmount", ownerAdvice ? d.tdsAmount : Money());
    setAmount("lbl_AdvTotlDed", ownerAdvice ? d.discAmount : Money());
    setAmount("lbl_AdvGrndTotal", d.grandTotal);
    set("lbl_AdvStatus", d.status);
    set("lbl_AdvUpdOnBy", SheetMaint::stampText(SheetMaint::dateText(d.createdOn), d.createdBy));
}

void frm_Chk_Dutysheet_Status::Show_ANCP04_Details()
{
    clearFrame(m_adviceRows);
    const auto invoiceNo = SheetMaint::numberOf(shown("lbl_InvNO"));
    if (!invoiceNo || *invoiceNo == 0)
        return;
    if (const auto d = SheetMaint::invoiceAdvice(Db::main(), *invoiceNo))
        showAdvice(*d, true);
}

void frm_Chk_Dutysheet_Status::Show_SheetAdvice_Details(const QString &code, qint64 sheetNo)
{
    clearFrame(m_adviceRows);
    if (const auto d = SheetMaint::sheetAdvice(Db::main(), code, sheetNo))
        showAdvice(*d, false);
}

void frm_Chk_Dutysheet_Status::Show_FRDB05_Details(qint64 sheetNo)
{
    clearFrame(m_receiptRows);
    const auto d = SheetMaint::sheetReceipt(Db::main(), sheetNo);
    if (!d)
        return;
    set("lbl_FRDBNO", QString::number(d->docNo));
    set("lbl_FRDBDate", SheetMaint::dateText(d->docDate));
    setAmount("lbl_FRDBAmount", d->dbAmount);
    set("lbl_FRDBStatus", d->status);
    set("lbl_FRDBUpdOnBy", SheetMaint::stampText(SheetMaint::dateText(d->createdOn), d->createdBy));
}
