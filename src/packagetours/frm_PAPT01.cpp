#include "packagetours/frm_PAPT01.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/figures.h"
#include "core/loginstate.h"
#include "funds/fundwidgets.h"
#include "packagetours/ptmoney_data.h"
#include "packagetours/ptwidgets.h"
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

frm_PAPT01::frm_PAPT01(BookingLink *link, QWidget *parent)
    : DocumentWindow("frm_PAPT01", "PAYMENTS AGAINST PACKAGE TOUR", false, parent), m_link(link)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    lbl_CustCode = valueLabel("lbl_CustCode", f);
    lbl_CustName = valueLabel("lbl_CustName", f, 4000);
    Cmb_AccCode = FundWidgets::pickList("Cmb_AccCode", f);
    lbl_AccDesc = valueLabel("lbl_AccDesc", f, 4000);
    Cmb_DepBank = FundWidgets::pickList("Cmb_DepBank", f);
    lbl_BankID = valueLabel("lbl_BankID", f, 700);
    Cmb_PayMode = FundWidgets::pickList("Cmb_PayMode", f);
    lbl_PayModeID = valueLabel("lbl_PayModeID", f, 700);
    txt_InstrNO = FundWidgets::textBox("txt_InstrNO", f, 100, false);
    txt_InstrDate = PtWidgets::instrumentDateBox("txt_InstrDate", f);
    Cmb_Bank = FundWidgets::pickList("Cmb_Bank", f);
    lbl_InstrBankID = valueLabel("lbl_InstrBankID", f, 700);
    txt_Amount = PtWidgets::amountBox("txt_Amount", f, PtMoney::PaymentCode);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", f, 6000);
    lbl_AmtInWords->setWordWrap(true);
    lbl_AmtInWords->setMinimumHeight(lbl_AmtInWords->fontMetrics().lineSpacing() * 2 + 6);
    txt_Remarks = FundWidgets::textBox("txt_Remarks", f, 200, true);
    txt_CollectedBy = FundWidgets::textBox("txt_CollectedBy", f, 200, true);
    lbl_CreatedBY = valueLabel("lbl_CreatedBY", f, 4000);
    lbl_UpdateBY = valueLabel("lbl_UpdateBY", f, 4000);
    lbl_DocStatus = valueLabel("lbl_DocStatus", f);

    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("DOCUMENT &DATE", txt_DocDate);
    addField("CUSTOMER CODE", lbl_CustCode);
    addField("CUSTOMER NAME", lbl_CustName);
    addField("ACCO&UNT CODE", Cmb_AccCode);
    addField("ACCOUNT DESC", lbl_AccDesc);
    addField("PAID FROM  &BANK", Cmb_DepBank, lbl_BankID);
    addField("PAYMENT &MODE", Cmb_PayMode, lbl_PayModeID);
    addField("INSTR&UMENT NO", txt_InstrNO);
    addField("INSTR&UMENT DATE", txt_InstrDate);
    addField("BANK &NAME", Cmb_Bank, lbl_InstrBankID);
    addField("AM&OUNT INR /-", txt_Amount);
    addField("AMOUNT IN WORDS", lbl_AmtInWords);
    addField("REMAR&KS", txt_Remarks);
    addField("CO&LLECTED BY", txt_CollectedBy);
    addField("CREATED BY", lbl_CreatedBY);
    addField("UPDATED BY", lbl_UpdateBY);
    addField("DOCUMENT STATUS", lbl_DocStatus);

    const QList<QWidget *> order{Cmb_AccCode, Cmb_DepBank, Cmb_PayMode, txt_InstrNO,     txt_InstrDate,
                                 Cmb_Bank,    txt_Amount,  txt_Remarks, txt_CollectedBy, txt_DocDate};
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));
    setLockable(order);

    PtWidgets::accountHeads(Cmb_AccCode, lbl_AccDesc);
    PtWidgets::showIdOf(Cmb_DepBank, lbl_BankID);
    PtWidgets::showIdOf(Cmb_PayMode, lbl_PayModeID);
    PtWidgets::showIdOf(Cmb_Bank, lbl_InstrBankID);
    connect(txt_Amount, &QLineEdit::textChanged, this,
            [this] { PtWidgets::showPaymentWords(lbl_AmtInWords, txt_Amount->text()); });
    connect(txt_Amount, &QLineEdit::editingFinished, this, [this] {
        if (!txt_Amount->isReadOnly())
            FundWidgets::normaliseAmount(txt_Amount);
    });

    const QList<PtMoney::Choice> banks = PtWidgets::read(&PtMoney::banks, false);
    // The bank named "." stands for no bank: an instrument may come from it, money never leaves it.
    PtWidgets::fill(Cmb_DepBank, banks, {"."});
    PtWidgets::fill(Cmb_Bank, banks);
    PtWidgets::fill(Cmb_PayMode, PtWidgets::read(&PtMoney::payModes, true));

    Load_Init(true);
    resize(twips(9500), twips(9000));
}

void frm_PAPT01::chooseDefaults()
{
    for (QComboBox *c : {Cmb_AccCode, Cmb_DepBank, Cmb_Bank})
        FundWidgets::selectFirst(c);
    Cmb_PayMode->setCurrentIndex(-1);
    Cmb_PayMode->setCurrentIndex(Cmb_PayMode->findText("CASH"));
}

void frm_PAPT01::Load_Init(bool newPayment)
{
    lbl_DocCode->setText(shown(PtMoney::PaymentCode));
    if (newPayment)
        lbl_DocNO->setText(" 0");
    const BookingContext booking = m_link ? m_link->booking : BookingContext{};
    lbl_CustCode->setText(shown(QString::number(booking.custId)));
    lbl_CustName->setText(shown(booking.custName));
    txt_InstrNO->clear();
    txt_InstrDate->clear();
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    txt_Remarks->clear();
    txt_CollectedBy->clear();
    txt_DocDate->setDate(Clock::today());
    lbl_CreatedBY->clear();
    lbl_UpdateBY->clear();
    lbl_DocStatus->clear();
    chooseDefaults();
    Chk_DocStat();
    Cmb_AccCode->setFocus();
}

void frm_PAPT01::Chk_DocStat()
{
    const QString status = lbl_DocStatus->text().trimmed();
    if (status == Journal::Live || status == Journal::Cancelled) {
        lockInputs(true);
    } else if (status.isEmpty()) {
        lockInputs(false);
        button(3)->setEnabled(true);
    }
}

void frm_PAPT01::Show_Record()
{
    Load_Init(false);
    std::optional<PtMoney::ShownPayment> p;
    try {
        RegisterWindow::BusyCursor busy;
        p = PtMoney::findPayment(Db::main(), docNo());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (!p)
        return;
    lbl_DocNO->setText(RegisterWindow::idText(p->docNo));
    txt_DocDate->setDate(p->docDate);
    auto choose = [](QComboBox *c, const QString &text) {
        if (const int i = c->findText(text); i >= 0)
            c->setCurrentIndex(i);
    };
    if (const int i = Cmb_AccCode->findData(p->accCode); i >= 0)
        Cmb_AccCode->setCurrentIndex(i);
    choose(Cmb_DepBank, p->depBank);
    choose(Cmb_PayMode, p->payMode);
    choose(Cmb_Bank, p->instrBank);
    if (p->instrDate.isValid())
        txt_InstrDate->setText(p->instrDate.toString("dd/MM/yyyy"));
    txt_InstrNO->setText(p->instrNo);
    txt_Amount->setText(p->amount.toString());
    txt_Remarks->setText(p->remarks);
    txt_CollectedBy->setText(p->collectedBy);
    lbl_DocStatus->setText(shown(p->status));
    lbl_CreatedBY->setText(shown(PtMoney::byOn(p->createdBy, p->createdOn, " ON ")));
    lbl_UpdateBY->setText(shown(PtMoney::byOn(p->updateBy, p->updateOn, " ON ")));
    Chk_DocStat();
}

void frm_PAPT01::Save_Record()
{
    const BookingContext booking = m_link ? m_link->booking : BookingContext{};
    PtMoney::PaymentInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.custId = booking.custId;
        in.custName = lbl_CustName->text().trimmed();
        in.accCode = Cmb_AccCode->currentIndex() >= 0 ? Cmb_AccCode->currentData().toString() : QString();
        in.bankId = RegisterWindow::idOf(lbl_BankID);
        in.bankName = Cmb_DepBank->currentText().trimmed();
        in.modeId = RegisterWindow::idOf(lbl_PayModeID);
        in.modeName = Cmb_PayMode->currentText().trimmed();
        in.instrBankId = RegisterWindow::idOf(lbl_InstrBankID);
        in.instrBankName = Cmb_Bank->currentText().trimmed();
        in.instrNo = txt_InstrNO->text().trimmed();
        in.instrDate = PtMoney::instrumentDate(txt_InstrDate->text(), "txt_InstrDate");
        in.amount = TypedFigures::read(TypedFigures::ofDocument(PtMoney::PaymentCode), txt_Amount->text())
                        .value_or(Money());
        in.remarks = txt_Remarks->text().trimmed();
        in.collectedBy = txt_CollectedBy->text().trimmed();
        if (const auto r = PtMoney::paymentRefusal(in))
            throw *r;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QString day = Clock::formatDate(in.docDate);
    const QString instrDate = txt_InstrDate->text().trimmed();
    const QString typed = txt_Amount->text().trimmed();
    setClosingQuestion(" ARE YOU SURE WANT TO PROCEED (Y/N) ?");
    const bool done = post(
        {" YOU ARE ABOUT TO MAKE PAYMENTS FOR CBPT CUSTOMER ... DOCUMNT DATE : " + day,
         " CUSTOMER CODE : " + QString::number(in.custId), " CUSTOMER NAME : " + in.custName,
         " A/C CODE : " + in.accCode + " PAYMENT MODE : " + in.modeName, " AMOUNT : " + in.amount.toString()},
        QString(),
        [&](qint64) {
            const qint64 no = PtMoney::postPayment(Db::main(), in, Login().Login_FullName, Clock::today());
            lbl_DocNO->setText(RegisterWindow::idText(no));
        },
        [&](qint64 no) {
            return QStringList{"UPDATE SUCCESSFULLY COMPLETED  .... ",
                               " DOCUMENT NO : " + QString::number(no),
                               " DOCUMENT DATE : " + day,
                               " A/C CODE : " + in.accCode,
                               " DEPOSITED TO : " + in.bankName,
                               " PAYMENT MODE : " + in.modeName,
                               " INSTRUMENT NO : " + in.instrNo,
                               " INSTRUMENT DT : " + instrDate,
                               " BANK NAME : " + in.instrBankName,
                               " AMOUNT : " + typed,
                               " IN WORDS : " + lbl_AmtInWords->text().trimmed()};
        });
    if (!done)
        return;
    Show_Record();
    if (m_link)
        emit m_link->paymentsChanged();
}
