#include "funds/frm_FTCR04.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "core/words.h"
#include "funds/customerfunds_data.h"
#include "funds/fundwidgets.h"
#include "funds/ownerpayment_data.h"
#include "reports/printreport.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using CustFunds::Choice;
using FieldValues::shown;

frm_FTCR04::frm_FTCR04(QWidget *parent)
    : DocumentWindow("frm_FTCR04", "FUND TRANSFER CREDIT - VEHICLE OWNER ( FTCR04 )", true, parent)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    m_owner = CustomerField::make(
        this, f, PickerCode, "Cmd_SrcVO", [this] { Show_VOName(); }, CustomerField::Party::Owner);
    m_instrument = FundWidgets::InstrumentFields::make(f);
    lbl_BalanceAmt = valueLabel("lbl_BalanceAmt", f);
    // The gross takes paise, as the duty sheet's payments to the owner do; the percent takes a point.
    txt_Amount = FundWidgets::amountBox("txt_Amount", f, OwnerPayment::BankCode);
    txt_TDSPer = FundWidgets::percentBox("txt_TDSPer", f);
    txt_TDSPer->setMaxLength(6);
    lbl_TDSAmt = valueLabel("lbl_TDSAmt", f);
    lbl_PayableAmt = valueLabel("lbl_PayableAmt", f);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", f, 6000);
    lbl_AmtInWords->setWordWrap(true);
    txt_CollBy = FundWidgets::textBox("txt_CollBy", f, 70, true);
    txt_Remarks = FundWidgets::textBox("txt_Remarks", f, 500, true);
    lbl_Status = valueLabel("lbl_Status", f);

    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("OWNER CODE", m_owner.txt_CustCode, m_owner.button);
    addField("OWNER NAME", m_owner.lbl_CustName);
    const FundWidgets::InstrumentFields &i = m_instrument;
    addField("PAYMENT M&ODE", i.Cmb_Mode, i.lbl_ModeID);
    addField("CR FROM  BAN&K ", i.Cmb_Bank, i.lbl_BankID);
    addField("INSTR FRM &BANK ", i.Cmb_InstrBank, i.lbl_InstrBankID);
    addField("&INSTRUMENT NO", i.txt_InstrNO);
    addField("&INSTRUMENT DT", i.txt_InstrDt);
    addField("BALANCE AMT /-", lbl_BalanceAmt);
    addField("&AMOUNT INR /-", txt_Amount);
    addField("TDS (%)", txt_TDSPer, lbl_TDSAmt);
    addField("PAYABLE AMT /-", lbl_PayableAmt);
    addField("AMT IN WORDS", lbl_AmtInWords);
    addField("C&OLLECTED BY", txt_CollBy);
    addField("REMAR&KS", txt_Remarks);
    addField("DOC STATUS", lbl_Status);

    QList<QWidget *> order{m_owner.txt_CustCode};
    order << i.inputs() << txt_Amount << txt_TDSPer << txt_CollBy << txt_Remarks << m_owner.button
          << txt_DocDate;
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));

    keepFirst(m_owner.txt_CustCode, m_owner.keys);
    setLockable(order);

    connect(txt_Amount, &QLineEdit::textChanged, this, [this] { Calc_TDSAmt(); });
    connect(txt_TDSPer, &QLineEdit::textChanged, this, [this] { Calc_TDSAmt(); });
    connect(txt_Amount, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
    connect(txt_TDSPer, &QLineEdit::editingFinished, this, [this] { percentLeft(); });

    Load_Init();
    resize(twips(9255), twips(8400));
}

frm_FTCR04::~frm_FTCR04()
{
    // Hiding the window as it goes takes the focus from the amount boxes: their handlers must not run on a
    // window that is no longer one.
    txt_Amount->disconnect(this);
    txt_TDSPer->disconnect(this);
}

void frm_FTCR04::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(OwnerPayment::BankCode));
    txt_DocDate->setDate(Clock::today());
    m_owner.txt_CustCode->clear();
    m_owner.lbl_CustName->clear();
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    txt_TDSPer->setText("0");
    lbl_TDSAmt->setText(" 0.00");
    lbl_PayableAmt->setText(" 0.00");
    lbl_AmtInWords->clear();
    lbl_Status->setText(Journal::Live);
    txt_CollBy->clear();
    txt_Remarks->clear();
    m_instrument.reset();
    button(3)->setEnabled(true);
    // Nothing to print until a payment is saved.
    button(4)->setEnabled(false);
    m_owner.txt_CustCode->setFocus();
}

void frm_FTCR04::Show_VOName()
{
    if (m_owner.lookUp())
        Show_Balance();
}

void frm_FTCR04::Show_Balance()
{
    FundWidgets::showOwnerBalance(lbl_BalanceAmt, m_owner.id());
}

void frm_FTCR04::Calc_TDSAmt()
{
    // An amount or percent that is not one yet leaves the figures as they were.
    const std::optional<Money> gross = FieldValues::readAmount(txt_Amount->text());
    if (!gross || *gross > Money::maxStored())
        return;
    // Run while a box is typed into: nothing may leave it, whatever the figures.
    try {
        const OwnerPayment::Amounts a =
            OwnerPayment::amountsOf(*gross, OwnerPayment::tdsPercentOf(txt_TDSPer->text()));
        const QString words = " " + CustFunds::storedWords(a.payable);
        lbl_TDSAmt->setText(" " + a.tds.toString());
        lbl_PayableAmt->setText(" " + a.payable.toString());
        lbl_AmtInWords->setText(words);
    } catch (const std::exception &) {
    }
}

void frm_FTCR04::amountLeft()
{
    FundWidgets::normaliseAmount(txt_Amount);
}

void frm_FTCR04::percentLeft()
{
    try {
        txt_TDSPer->setText(OwnerPayment::percentText(OwnerPayment::tdsPercentOf(txt_TDSPer->text())));
    } catch (const Refusal &) {
        // Left as typed: the save says what is wrong with it.
    }
}

void frm_FTCR04::Save_Record()
{
    Show_VOName();
    OwnerPayment::PaymentInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.voId = m_owner.id().value_or(0);
        in.voName = m_owner.name();
        if (in.voName.isEmpty())
            throw Refusal(OwnerPayment::NoOwner, "txt_VOCode");
        m_instrument.readInto(in);
        in.gross = CustFunds::amountOf(txt_Amount->text());
        in.tdsPercent = OwnerPayment::tdsPercentOf(txt_TDSPer->text());
        // The texts write the figures as the user left them: typed, or in the form leaving gave them.
        in.grossTyped = txt_Amount->text().trimmed();
        in.percentTyped = txt_TDSPer->text().trimmed();
        in.collBy = txt_CollBy->text().trimmed();
        in.remarks = txt_Remarks->text().trimmed();
        if (const auto refusal = OwnerPayment::paymentRefusal(in))
            throw *refusal;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QString instrDateText = m_instrument.dateText();
    const QStringList fields{" VO CODE : " + QString::number(in.voId), " VO NAME : " + in.voName,
                             " PAYMENT MODE : " + in.modeName,         " CREDIT FROM : " + in.bankName,
                             " INSTR BANK : " + in.instrBankName,      " INSTRUMENT NO : " + in.instrNo,
                             " INSTRUMENT DT : " + instrDateText};
    // The question shows the amount in two decimals, the success message as the box holds it.
    const bool posted = post(
        QStringList{"YOU ARE ABOUT PERFORM FUND TRANSFER CREDIT ( FTCR04 ) ....."} + fields +
            QStringList{" AMOUNT INR / - : " + in.gross.toString(), " COLLECTED : " + in.collBy},
        OwnerPayment::BankCode,
        [&](qint64 no) {
            OwnerPayment::postPayment(Db::main(), in, no, Login().Login_FullName, Clock::today());
        },
        [&](qint64 no) {
            return QStringList{"FUND TRANSFER CREDIT ( FTCR04 ) SUCCESSFULLY DONE .....",
                               " DOCUMENT NO : " + QString::number(no)} +
                   fields + QStringList{" AMOUNT INR / - : " + in.grossTyped};
        });
    if (posted) {
        button(4)->setEnabled(true);
        Show_Balance();
    }
}

void frm_FTCR04::printDocument()
{
    repaint();
    Print_Report("REPT_FTCR04", OwnerPayment::ENV_FTCR04(), {{"Param1", docNo()}}, {}, this);
}
