#include "funds/frm_FRN003.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "core/words.h"
#include "dutysheets/dutysheet_data.h"
#include "funds/customerfunds_data.h"
#include "funds/fundwidgets.h"
#include "reports/printreport.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace CustFunds;
using DutySheet::shown;

frm_FRN003::frm_FRN003(QWidget *parent)
    : DocumentWindow("frm_FRN003", "FUND RECEIVE DEBIT NOTE (FRDB03)", true, parent)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    m_customer = CustomerField::make(this, f, PickerCode, "Cmd_SrcCust", [this] { Show_CustomerName(); });
    m_instrument = FundWidgets::InstrumentFields::make(f);
    lbl_BalanceAmt = valueLabel("lbl_BalanceAmt", f);
    txt_Amount = FundWidgets::amountBox("txt_Amount", f);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", f, 6000);
    lbl_AmtInWords->setWordWrap(true);
    txt_Remarks = FundWidgets::textBox("txt_Remarks", f, RemarksMax, true);
    Cmb_InstrCl = FundWidgets::pickList("Cmb_InstrCl", f);
    lbl_ClrDt = valueLabel("lbl_ClrDt", f);
    lbl_Status = valueLabel("lbl_Status", f);

    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("CUSTOMER CODE", m_customer.txt_CustCode, m_customer.button);
    addField("CUSTOMER NAME", m_customer.lbl_CustName);
    const FundWidgets::InstrumentFields &i = m_instrument;
    addField("PAYMENT M&ODE", i.Cmb_Mode, i.lbl_ModeID);
    addField("DB TO BAN&K ", i.Cmb_Bank, i.lbl_BankID);
    addField("INSTR FRM &BANK ", i.Cmb_InstrBank, i.lbl_InstrBankID);
    addField("&INSTRUMENT NO", i.txt_InstrNO);
    addField("&INSTRUMENT DT", i.txt_InstrDt);
    addField("BALANCE AMT /-", lbl_BalanceAmt);
    addField("&AMOUNT INR /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmtInWords);
    addField("REMAR&KS", txt_Remarks);
    addField("INTR CLR (Y/N)", Cmb_InstrCl);
    addField("CLEARING DT ", lbl_ClrDt);
    addField("DOC STATUS", lbl_Status);

    QList<QWidget *> order{m_customer.txt_CustCode};
    order << i.inputs() << txt_Amount << txt_Remarks << Cmb_InstrCl << txt_DocDate << m_customer.button;
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));

    keepFirst(m_customer.txt_CustCode, m_customer.keys);
    setLockable(order);

    connect(Cmb_InstrCl, &QComboBox::currentIndexChanged, this, [this] { Chk_InstrCl(); });
    connect(txt_Amount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    connect(txt_Amount, &QLineEdit::editingFinished, this, [this] { amountLeft(); });

    Cmb_InstrCl->addItem("Y");
    Load_Init();
    resize(twips(9255), twips(7830));
}

void frm_FRN003::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(ReceiptCode));
    txt_DocDate->setDate(Clock::today());
    m_customer.txt_CustCode->clear();
    m_customer.lbl_CustName->clear();
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    txt_Remarks->clear();
    lbl_ClrDt->clear();
    lbl_Status->clear();
    m_instrument.reset();
    FundWidgets::selectFirst(Cmb_InstrCl);
    Chk_InstrCl();
    button(3)->setEnabled(true);
    m_customer.txt_CustCode->setFocus();
}

void frm_FRN003::Chk_InstrCl()
{
    if (Cmb_InstrCl->currentText().trimmed() == QLatin1String("Y")) {
        lbl_ClrDt->setText(shown(Clock::formatDate(Clock::today())));
        lbl_Status->setText(shown(Journal::Live));
    }
}

void frm_FRN003::Show_CustomerName()
{
    if (m_customer.lookUp())
        Show_Balance();
}

void frm_FRN003::Show_Balance()
{
    FundWidgets::showBalance(lbl_BalanceAmt, m_customer.id());
}

void frm_FRN003::amountChanged()
{
    FundWidgets::showWords(lbl_AmtInWords, txt_Amount->text());
}

void frm_FRN003::amountLeft()
{
    FundWidgets::normaliseAmount(txt_Amount);
}

void frm_FRN003::Save_Record()
{
    Show_CustomerName();
    // What the box holds as saved: the two-decimal form it gets on leaving, also when F3 comes first.
    amountLeft();
    ReceiptInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.custId = m_customer.id().value_or(0);
        in.custName = m_customer.name();
        if (in.custName.isEmpty())
            throw Refusal(NoCustomer, "txt_CustCode");
        m_instrument.readInto(in);
        in.amount = amountOf(txt_Amount->text());
        in.remarks = txt_Remarks->text().trimmed();
        in.cleared = Cmb_InstrCl->currentText().trimmed();
        in.clearDate = Clock::parseDate(lbl_ClrDt->text().trimmed());
        if (const auto refusal = receiptRefusal(in))
            throw *refusal;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QString instrDateText = m_instrument.dateText();
    const QStringList fields{" CUSTOMER CODE : " + QString::number(in.custId),
                             " CUSTOMER NAME : " + in.custName,
                             " PAYMENT MODE : " + in.modeName,
                             " DEBIT TO : " + in.bankName,
                             " INSTR BANK : " + in.instrBankName,
                             " INSTRUMENT NO : " + in.instrNo,
                             " INSTRUMENT DT : " + instrDateText,
                             " AMOUNT INR / - : " + in.amount.toString()};
    const bool posted = post(
        QStringList{"YOU ARE ABOUT PERFORM FUND RECEIVE DEBIT ....."} + fields, ReceiptCode,
        [&](qint64 no) { postReceipt(Db::main(), in, no, Login().Login_FullName, Clock::today()); },
        [&](qint64 no) {
            return QStringList{"FUND RECEIVE DEBIT SUCCESSFULLY DONE .....",
                               " DOCUMENT NO : " + QString::number(no)} +
                   fields;
        });
    if (posted)
        Show_Balance();
}

void frm_FRN003::Print_FRDB03()
{
    repaint();
    Print_Report("REPT_FRDB03", ENV_FRDB03(), {{"Param1", docNo()}}, {}, this);
}
