#include "funds/frm_FRDB04.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "funds/ownerreceipt_data.h"
#include "reports/printreport.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace OwnerReceipt;
using DutySheet::shown;

frm_FRDB04::frm_FRDB04(QWidget *parent)
    : DocumentWindow("frm_FRDB04", "FUND RECEIVE DEBIT- VO ( FRDB04 )", true, parent)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    m_owner = CustomerField::make(
        this, f, PickerCode, "Cmd_SrcCust", [this] { Show_VOName(); }, CustomerField::Party::Owner);
    m_instrument = FundWidgets::InstrumentFields::make(f);
    lbl_BalanceAmt = valueLabel("lbl_BalanceAmt", f);
    txt_Amount = FundWidgets::amountBox("txt_Amount", f);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", f, 6000);
    lbl_AmtInWords->setWordWrap(true);
    // "Y" is offered; "N" is typed for an instrument still to clear.
    Cmb_InstrCl = new QComboBox(f);
    Cmb_InstrCl->setObjectName("Cmb_InstrCl");
    Cmb_InstrCl->setEditable(true);
    Cmb_InstrCl->setInsertPolicy(QComboBox::NoInsert);
    Cmb_InstrCl->lineEdit()->setMaxLength(1);
    Cmb_InstrCl->setMaximumWidth(twips(900));
    lbl_ClrDt = valueLabel("lbl_ClrDt", f);
    lbl_Status = valueLabel("lbl_Status", f);

    const FundWidgets::InstrumentFields &i = m_instrument;
    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("VEH OWNER ID", m_owner.txt_CustCode, m_owner.button);
    addField("OWNER NAME", m_owner.lbl_CustName);
    addField("PAYMENT M&ODE", i.Cmb_Mode, i.lbl_ModeID);
    addField("DB TO BAN&K ", i.Cmb_Bank, i.lbl_BankID);
    addField("INSTR FRM &BANK ", i.Cmb_InstrBank, i.lbl_InstrBankID);
    addField("&INSTRUMENT NO", i.txt_InstrNO);
    addField("&INSTRUMENT DT", i.txt_InstrDt);
    addField("BALANCE AMT /-", lbl_BalanceAmt);
    addField("&AMOUNT INR /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmtInWords);
    addField("INTR CLR (Y/N)", Cmb_InstrCl);
    addField("CLEARING DT ", lbl_ClrDt);
    addField("DOC STATUS", lbl_Status);

    QList<QWidget *> order{m_owner.txt_CustCode};
    order << i.inputs() << txt_Amount << Cmb_InstrCl << m_owner.button << txt_DocDate;
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));

    keepFirst(m_owner.txt_CustCode, m_owner.keys);
    setLockable(order);

    connect(Cmb_InstrCl, &QComboBox::currentTextChanged, this, [this] { Chk_InstrCl(); });
    connect(txt_Amount, &QLineEdit::textChanged, this,
            [this] { FundWidgets::showWords(lbl_AmtInWords, txt_Amount->text()); });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });

    Cmb_InstrCl->addItem("Y");
    Load_Init();
    resize(twips(9255), twips(7830));
}

void frm_FRDB04::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(BankCode));
    txt_DocDate->setDate(Clock::today());
    m_owner.txt_CustCode->clear();
    m_owner.lbl_CustName->clear();
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    lbl_ClrDt->clear();
    lbl_Status->clear();
    m_instrument.reset();
    Cmb_InstrCl->setCurrentIndex(0);
    Cmb_InstrCl->setEditText("Y");
    Chk_InstrCl();
    button(3)->setEnabled(true);
    m_owner.txt_CustCode->setFocus();
}

void frm_FRDB04::Chk_InstrCl()
{
    // Other text leaves the date and status as they were; the save refuses it.
    const QString t = Cmb_InstrCl->currentText().trimmed();
    if (t == QLatin1String("Y")) {
        lbl_ClrDt->setText(shown(Clock::formatDate(Clock::today())));
        lbl_Status->setText(shown(Journal::Live));
    } else if (t == QLatin1String("N")) {
        lbl_ClrDt->clear();
        lbl_Status->setText(shown("IWFC"));
    }
}

void frm_FRDB04::Show_VOName()
{
    if (m_owner.lookUp())
        Show_Balance();
}

void frm_FRDB04::Show_Balance()
{
    FundWidgets::showOwnerBalance(lbl_BalanceAmt, m_owner.id());
}

void frm_FRDB04::Save_Record()
{
    Show_VOName();
    FundWidgets::normaliseAmount(txt_Amount);
    CustFunds::ReceiptInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.custId = m_owner.id().value_or(0);
        in.custName = m_owner.name();
        if (in.custName.isEmpty())
            throw Refusal(NoOwner, "txt_VOCode");
        m_instrument.readInto(in);
        in.amount = CustFunds::amountOf(txt_Amount->text());
        in.cleared = Cmb_InstrCl->currentText().trimmed();
        in.clearDate = Clock::parseDate(lbl_ClrDt->text().trimmed());
        if (const auto refusal = CustFunds::receiptRefusal(in, kind()))
            throw *refusal;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QStringList fields{" VEH OWNER CODE : " + QString::number(in.custId),
                             " OWNER NAME : " + in.custName,
                             " PAYMENT MODE : " + in.modeName,
                             " DEBIT TO : " + in.bankName,
                             " INSTR BANK : " + in.instrBankName,
                             " INSTRUMENT NO : " + in.instrNo,
                             " INSTRUMENT DT : " + m_instrument.dateText(),
                             " AMOUNT INR / - : " + in.amount.toString()};
    const bool posted = post(
        QStringList{"YOU ARE ABOUT PERFORM FUND RECEIVE DEBIT ....."} + fields, BankCode,
        [&](qint64 no) {
            OwnerReceipt::postReceipt(Db::main(), in, no, Login().Login_FullName, Clock::today());
        },
        [&](qint64 no) {
            return QStringList{"FUND RECEIVE DEBIT SUCCESSFULLY DONE .....",
                               " DOCUMENT NO : " + QString::number(no)} +
                   fields;
        });
    if (posted)
        Show_Balance();
}

void frm_FRDB04::printDocument()
{
    repaint();
    Print_Report("REPT_FRDB04", ENV_FRDB04(), {{"Param1", docNo()}}, {}, this);
}
