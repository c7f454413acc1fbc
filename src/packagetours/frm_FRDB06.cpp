#include "packagetours/frm_FRDB06.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/figures.h"
#include "core/loginstate.h"
#include "packagetours/ptmoney_data.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using FieldValues::shown;

frm_FRDB06::frm_FRDB06(BookingLink *link, QWidget *parent)
    : DocumentWindow("frm_FRDB06", "FUND RECEIVE DEBIT ( FRDB06 ) FROM PACKAGE TOUR CUSTOMER", false, parent),
      m_link(link)
{
    button(1)->setToolTip("Close { ESC}");
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    lbl_InDocCode = valueLabel("lbl_InDocCode", f);
    lbl_InDocNO = valueLabel("lbl_InDocNO", f);
    lbl_InDocDate = valueLabel("lbl_InDocDate", f);
    lbl_CustCode = valueLabel("lbl_CustCode", f);
    lbl_CustName = valueLabel("lbl_CustName", f, 4000);
    lbl_Desc = valueLabel("lbl_Desc", f, 4000);
    m_instrument = FundWidgets::InstrumentFields::make(f);
    txt_Amount = FundWidgets::amountBox("txt_Amount", f, PtMoney::ReceiptCode);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", f, 6000);
    lbl_AmtInWords->setWordWrap(true);
    lbl_BalanceAmt = valueLabel("lbl_BalanceAmt", f);

    const FundWidgets::InstrumentFields &i = m_instrument;
    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT &DATE", txt_DocDate);
    addField("IN-DOCUMNT CODE", lbl_InDocCode);
    addField("IN-DOCUMNT NO", lbl_InDocNO);
    addField("IN-DOCUMNT DATE", lbl_InDocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("CUSTOMER NO", lbl_CustCode);
    addField("CUSTOMER NAME", lbl_CustName);
    addField("TOUR DESCRIPTION", lbl_Desc);
    addField("PAYMENT M&ODE", i.Cmb_Mode, i.lbl_ModeID);
    addField("DB TO BAN&K ", i.Cmb_Bank, i.lbl_BankID);
    addField("INSTR FRM &BANK ", i.Cmb_InstrBank, i.lbl_InstrBankID);
    addField("&INSTRUMENT NO", i.txt_InstrNO);
    addField("&INSTRUMENT DT", i.txt_InstrDt);
    addField("&AMOUNT INR /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmtInWords);
    addField("BALANCE AMT /-", lbl_BalanceAmt);

    QList<QWidget *> order = i.inputs();
    order << txt_Amount << txt_DocDate;
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));
    setLockable(order);

    connect(txt_Amount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    connect(txt_Amount, &QLineEdit::editingFinished, this, [this] { amountLeft(); });

    Load_Init();
    resize(twips(9255), twips(8400));
}

frm_FRDB06::~frm_FRDB06()
{
    // Hiding the window as it goes takes the focus from the amount box: its handlers must not run on a
    // window that is no longer one.
    txt_Amount->disconnect(this);
}

void frm_FRDB06::Load_Init()
{
    if (m_link)
        m_booking = m_link->booking;
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(PtMoney::ReceiptCode));
    txt_DocDate->setDate(Clock::today());
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    m_instrument.reset();
    button(3)->setEnabled(true);
    lbl_InDocCode->setText(shown(PtMoney::BookingCode));
    lbl_InDocNO->setText(shown(QString::number(m_booking.docNo)));
    lbl_InDocDate->setText(shown(Clock::formatDate(m_booking.docDate)));
    lbl_CustCode->setText(shown(QString::number(m_booking.custId)));
    lbl_CustName->setText(shown(m_booking.custName));
    QString tour;
    try {
        tour = PtMoney::bookingExtras(Db::main(), m_booking.docNo, m_booking.custId).shortDesc;
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    lbl_Desc->setText(shown(tour));
    lockInputs(false);
    Show_Balance();
    m_instrument.Cmb_Mode->setFocus();
}

void frm_FRDB06::Show_Balance()
{
    // A booking without its journal row owes what the booking window shows.
    Money balance = m_booking.grandTotal;
    try {
        RegisterWindow::BusyCursor busy;
        if (const auto owed = PtMoney::bookingBalance(Db::main(), m_booking.docNo))
            balance = *owed;
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    lbl_BalanceAmt->setText(shown(balance.toString()));
}

std::optional<Money> frm_FRDB06::balanceShown() const
{
    return FieldValues::readAmount(lbl_BalanceAmt->text());
}

void frm_FRDB06::amountChanged()
{
    // The amount stands as typed, above the balance too: the save says what the booking still owes.
    FundWidgets::showWords(lbl_AmtInWords, txt_Amount);
}

void frm_FRDB06::amountLeft()
{
    if (txt_Amount->isReadOnly())
        return;
    FundWidgets::normaliseAmount(txt_Amount);
}

void frm_FRDB06::Save_Record()
{
    PtMoney::ReceiptInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.bookingNo = m_booking.docNo;
        in.bookingDate = m_booking.docDate;
        in.custName = m_booking.custName;
        m_instrument.readInto(in);
        in.amount = TypedFigures::read(TypedFigures::ofDocument(PtMoney::ReceiptCode), txt_Amount->text())
                        .value_or(Money());
        if (const auto r = PtMoney::receiptRefusal(in))
            throw *r;
        if (const auto owed = balanceShown(); owed && in.amount > *owed)
            throw PtMoney::pastBalance(*owed);
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QString instrDate = m_instrument.dateText();
    const QStringList party{" CUSTOMER CODE : " + QString::number(m_booking.custId),
                            " CUSTOMER NAME : " + m_booking.custName.trimmed()};
    const QStringList instrument{" PAYMENT MODE : " + in.modeName, " DEBIT TO : " + in.bankName,
                                 " INSTR BANK : " + in.instrBankName, " INSTRUMENT NO : " + in.instrNo,
                                 " INSTRUMENT DT : " + instrDate};
    const QString typed = txt_Amount->text().trimmed();
    PtMoney::ReceiptPosted posted;
    const bool done = post(
        QStringList{"YOU ARE ABOUT PERFORM FUND RECEIVE DEBIT ....."} + party + instrument +
            QStringList{" AMOUNT INR / - : " + in.amount.toString()},
        QString(),
        [&](qint64) {
            posted = PtMoney::postReceipt(Db::main(), in, Login().Login_FullName, Clock::today());
            lbl_DocNO->setText(RegisterWindow::idText(posted.docNo));
        },
        [&](qint64 no) {
            return QStringList{"FUND RECEIVE DEBIT SUCCESSFULLY DONE .....",
                               " DOCUMENT NO : " + QString::number(no)} +
                   party + instrument + QStringList{" AMOUNT INR / - : " + typed};
        });
    if (!done)
        return;
    if (m_link) {
        emit m_link->receiptsChanged();
        if (posted.settled) {
            m_link->booking.status = Journal::Live;
            emit m_link->bookingChanged();
        }
    }
    Show_Balance();
}
