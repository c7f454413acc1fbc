#include "funds/receiptwindow.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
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

using FieldValues::shown;

ReceiptWindow::ReceiptWindow(const ReceiptWindowSpec &spec, QWidget *parent)
    : DocumentWindow(spec.windowName, spec.caption, true, parent), m_spec(spec)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    m_party = CustomerField::make(
        this, f, spec.pickerCode, "Cmd_SrcCust", [this] { showParty(); }, spec.party);
    m_instrument = FundWidgets::InstrumentFields::make(f);
    lbl_BalanceAmt = valueLabel("lbl_BalanceAmt", f);
    txt_Amount = FundWidgets::amountBox("txt_Amount", f, spec.kind.bankCode);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", f, 6000);
    lbl_AmtInWords->setWordWrap(true);
    if (spec.remarks)
        txt_Remarks = FundWidgets::textBox("txt_Remarks", f, CustFunds::RemarksMax, true);
    Cmb_InstrCl = FundWidgets::pickList("Cmb_InstrCl", f);
    if (spec.typedClearing) {
        Cmb_InstrCl->setEditable(true);
        Cmb_InstrCl->setInsertPolicy(QComboBox::NoInsert);
        Cmb_InstrCl->lineEdit()->setMaxLength(1);
        Cmb_InstrCl->setMinimumWidth(0);
        Cmb_InstrCl->setMaximumWidth(twips(900));
    }
    lbl_ClrDt = valueLabel("lbl_ClrDt", f);
    lbl_Status = valueLabel("lbl_Status", f);

    const FundWidgets::InstrumentFields &i = m_instrument;
    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField(spec.codeCaption, m_party.txt_CustCode, m_party.button);
    addField(spec.nameCaption, m_party.lbl_CustName);
    addField("PAYMENT M&ODE", i.Cmb_Mode, i.lbl_ModeID);
    addField("DB TO BAN&K ", i.Cmb_Bank, i.lbl_BankID);
    addField("INSTR FRM &BANK ", i.Cmb_InstrBank, i.lbl_InstrBankID);
    addField("&INSTRUMENT NO", i.txt_InstrNO);
    addField("&INSTRUMENT DT", i.txt_InstrDt);
    addField("BALANCE AMT /-", lbl_BalanceAmt);
    addField("&AMOUNT INR /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmtInWords);
    if (txt_Remarks)
        addField("REMAR&KS", txt_Remarks);
    addField("INTR CLR (Y/N)", Cmb_InstrCl);
    addField("CLEARING DT ", lbl_ClrDt);
    addField("DOC STATUS", lbl_Status);

    QList<QWidget *> order{m_party.txt_CustCode};
    order << i.inputs() << txt_Amount;
    if (txt_Remarks)
        order << txt_Remarks;
    order << Cmb_InstrCl << txt_DocDate << m_party.button;
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));

    keepFirst(m_party.txt_CustCode, m_party.keys);
    setLockable(order);

    connect(Cmb_InstrCl, &QComboBox::currentTextChanged, this, [this] { Chk_InstrCl(); });
    connect(txt_Amount, &QLineEdit::textChanged, this,
            [this] { FundWidgets::showWords(lbl_AmtInWords, txt_Amount); });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });

    Cmb_InstrCl->addItem("Y");
    Load_Init();
    resize(twips(9255), twips(7830));
}

void ReceiptWindow::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(m_spec.kind.bankCode));
    txt_DocDate->setDate(Clock::today());
    m_party.txt_CustCode->clear();
    m_party.lbl_CustName->clear();
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    if (txt_Remarks)
        txt_Remarks->clear();
    lbl_ClrDt->clear();
    lbl_Status->clear();
    m_instrument.reset();
    FundWidgets::selectFirst(Cmb_InstrCl);
    if (Cmb_InstrCl->isEditable())
        Cmb_InstrCl->setEditText("Y");
    Chk_InstrCl();
    button(3)->setEnabled(true);
    m_party.txt_CustCode->setFocus();
}

void ReceiptWindow::Chk_InstrCl()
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

void ReceiptWindow::showParty()
{
    if (m_party.lookUp())
        Show_Balance();
}

void ReceiptWindow::Show_Balance()
{
    if (m_spec.party == CustomerField::Party::Owner)
        FundWidgets::showOwnerBalance(lbl_BalanceAmt, m_party.id());
    else
        FundWidgets::showBalance(lbl_BalanceAmt, m_party.id());
}

QStringList ReceiptWindow::instrumentLines(const CustFunds::ReceiptInput &in, const QString &instrDateText,
                                           const QString &amountText)
{
    return {" PAYMENT MODE : " + in.modeName,
            " DEBIT TO : " + in.bankName,
            " INSTR BANK : " + in.instrBankName,
            " INSTRUMENT NO : " + in.instrNo,
            " INSTRUMENT DT : " + instrDateText,
            " AMOUNT INR / - : " + (amountText.isEmpty() ? in.amount.toString() : amountText)};
}

void ReceiptWindow::Save_Record()
{
    showParty();
    CustFunds::ReceiptInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.custId = m_party.id().value_or(0);
        in.custName = m_party.name();
        if (in.custName.isEmpty())
            throw Refusal(m_spec.kind.noParty, m_spec.kind.partyBox);
        m_instrument.readInto(in);
        in.amount = CustFunds::amountOf(txt_Amount->text());
        if (txt_Remarks)
            in.remarks = txt_Remarks->text().trimmed();
        in.cleared = Cmb_InstrCl->currentText().trimmed();
        in.clearDate = Clock::parseDate(lbl_ClrDt->text().trimmed());
        if (const auto refusal = CustFunds::receiptRefusal(in, m_spec.kind))
            throw *refusal;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QStringList party{m_spec.codeLine + QString::number(in.custId), m_spec.nameLine + in.custName};
    // The question shows the amount in two decimals, the success message as the box holds it.
    const QString typed = txt_Amount->text().trimmed();
    const bool posted = post(
        QStringList{"YOU ARE ABOUT PERFORM FUND RECEIVE DEBIT ....."} + party +
            instrumentLines(in, m_instrument.dateText()),
        m_spec.kind.bankCode,
        [&](qint64 no) {
            CustFunds::postReceipt(Db::main(), in, no, Login().Login_FullName, Clock::today(), m_spec.kind);
        },
        [&](qint64 no) {
            return QStringList{"FUND RECEIVE DEBIT SUCCESSFULLY DONE .....",
                               " DOCUMENT NO : " + QString::number(no)} +
                   party + instrumentLines(in, m_instrument.dateText(), typed);
        });
    if (posted)
        Show_Balance();
}

void ReceiptWindow::printDocument()
{
    repaint();
    Print_Report(m_spec.voucher, m_spec.command(), {{"Param1", docNo()}}, {}, this);
}
