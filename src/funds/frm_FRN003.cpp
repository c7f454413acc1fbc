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
    Cmb_Mode = FundWidgets::pickList("Cmb_Mode", f);
    lbl_ModeID = valueLabel("lbl_ModeID", f, 700);
    Cmb_Bank = FundWidgets::pickList("Cmb_Bank", f);
    lbl_BankID = valueLabel("lbl_BankID", f, 700);
    Cmb_InstrBank = FundWidgets::pickList("Cmb_InstrBank", f);
    lbl_InstrBankID = valueLabel("lbl_InstrBankID", f, 700);
    txt_InstrNO = FundWidgets::textBox("txt_InstrNO", f, 100, false);
    txt_InstrDt = new QLineEdit(f);
    txt_InstrDt->setObjectName("txt_InstrDt");
    txt_InstrDt->setInputMask("99/99/9999; ");
    txt_InstrDt->setMaximumWidth(twips(1500));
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
    addField("PAYMENT M&ODE", Cmb_Mode, lbl_ModeID);
    addField("DB TO BAN&K ", Cmb_Bank, lbl_BankID);
    addField("INSTR FRM &BANK ", Cmb_InstrBank, lbl_InstrBankID);
    addField("&INSTRUMENT NO", txt_InstrNO);
    addField("&INSTRUMENT DT", txt_InstrDt);
    addField("BALANCE AMT /-", lbl_BalanceAmt);
    addField("&AMOUNT INR /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmtInWords);
    addField("REMAR&KS", txt_Remarks);
    addField("INTR CLR (Y/N)", Cmb_InstrCl);
    addField("CLEARING DT ", lbl_ClrDt);
    addField("DOC STATUS", lbl_Status);

    setTabOrder(m_customer.txt_CustCode, Cmb_Mode);
    setTabOrder(Cmb_Mode, Cmb_Bank);
    setTabOrder(Cmb_Bank, Cmb_InstrBank);
    setTabOrder(Cmb_InstrBank, txt_InstrNO);
    setTabOrder(txt_InstrNO, txt_InstrDt);
    setTabOrder(txt_InstrDt, txt_Amount);
    setTabOrder(txt_Amount, txt_Remarks);
    setTabOrder(txt_Remarks, Cmb_InstrCl);
    setTabOrder(Cmb_InstrCl, txt_DocDate);
    setTabOrder(txt_DocDate, m_customer.button);

    keepFirst(m_customer.txt_CustCode, m_customer.keys);
    setLockable({m_customer.txt_CustCode, m_customer.button, Cmb_Mode, Cmb_Bank, Cmb_InstrBank, txt_InstrNO,
                 txt_InstrDt, txt_Amount, txt_Remarks, Cmb_InstrCl, txt_DocDate});

    // The ids beside the lists come with their entries, as item data.
    connect(Cmb_Mode, &QComboBox::currentIndexChanged, this,
            [this] { FundWidgets::showChoiceId(Cmb_Mode, lbl_ModeID); });
    connect(Cmb_Bank, &QComboBox::currentIndexChanged, this,
            [this] { FundWidgets::showChoiceId(Cmb_Bank, lbl_BankID); });
    connect(Cmb_InstrBank, &QComboBox::currentIndexChanged, this,
            [this] { FundWidgets::showChoiceId(Cmb_InstrBank, lbl_InstrBankID); });
    connect(Cmb_InstrCl, &QComboBox::currentIndexChanged, this, [this] { Chk_InstrCl(); });
    connect(txt_Amount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    connect(txt_Amount, &QLineEdit::editingFinished, this, [this] { amountLeft(); });

    Cmb_InstrCl->addItem("Y");
    Load_PaymntMode();
    Load_Bank();
    Load_Init();
    resize(twips(9255), twips(7830));
}

void frm_FRN003::Load_PaymntMode()
{
    FundWidgets::load(CustFunds::payModes, {{Cmb_Mode, false}});
}

void frm_FRN003::Load_Bank()
{
    FundWidgets::load(CustFunds::banks, {{Cmb_Bank, false}, {Cmb_InstrBank, true}});
}

void frm_FRN003::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(ReceiptCode));
    txt_DocDate->setDate(Clock::today());
    m_customer.txt_CustCode->clear();
    m_customer.lbl_CustName->clear();
    txt_InstrNO->clear();
    txt_InstrDt->clear();
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    txt_Remarks->clear();
    lbl_ClrDt->clear();
    lbl_Status->clear();
    for (QComboBox *c : {Cmb_Mode, Cmb_Bank, Cmb_InstrBank, Cmb_InstrCl})
        FundWidgets::selectFirst(c);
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
        in.modeId = Cmb_Mode->currentData().toLongLong();
        in.modeName = Cmb_Mode->currentText().trimmed();
        in.bankId = Cmb_Bank->currentData().toLongLong();
        in.bankName = Cmb_Bank->currentText().trimmed();
        in.instrBankId = Cmb_InstrBank->currentData().toLongLong();
        in.instrBankName = Cmb_InstrBank->currentText().trimmed();
        in.instrNo = txt_InstrNO->text().trimmed();
        in.instrDate = instrumentDate(txt_InstrDt->text());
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
    const QString instrDateText = txt_InstrDt->text().trimmed();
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
