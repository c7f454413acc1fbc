#include "funds/bankposting.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/figures.h"
#include "core/loginstate.h"
#include "funds/bankwidgets.h"
#include "funds/fundwidgets.h"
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

BankPostingWindow::BankPostingWindow(BankFunds::Side side, QWidget *parent)
    : DocumentWindow(side == BankFunds::Side::Credit ? "frm_BCAP01" : "frm_BDAP01",
                     side == BankFunds::Side::Credit ? "BANK CREDIT AMOUNT POSTING ( BCAP01 )"
                                                     : "BANK DEBIT AMOUNT POSTING ( BDAP01 )",
                     false, parent),
      m_side(side), m_code(BankFunds::codeOf(side))
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    Cmb_AccCode = FundWidgets::pickList("Cmb_AccCode", f);
    lbl_AccDesc = valueLabel("lbl_AccDesc", f, 5000);
    Cmb_Bank = FundWidgets::pickList("Cmb_Bank", f);
    lbl_BankCode = valueLabel("lbl_BankCode", f, 700);
    txt_Remarks = FundWidgets::textBox("txt_Remarks", f, BankFunds::DescriptionMax, true);
    lbl_AmountInWords = BankWidgets::wordsLabel("lbl_AmountInWords", f);
    txt_Amount = BankWidgets::amountBox("txt_Amount", f, lbl_AmountInWords, m_code);
    lbl_Status = valueLabel("lbl_Status", f);
    lbl_UpdBy = valueLabel("lbl_UpdBy", f, 5000);

    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT &DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("ACCOUNT &CODE", Cmb_AccCode);
    addField("ACCOUNT DESC", lbl_AccDesc);
    addField(side == BankFunds::Side::Credit ? "CREDIT TO  &BANK" : "DEBT FRM  &BANK", Cmb_Bank);
    addField("BANK CODE", lbl_BankCode);
    addField("DESCRIPTION", txt_Remarks);
    addField("AMOUNT INR /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmountInWords);
    addField("DOCUMNT STATUS", lbl_Status);
    addField("UPDATE BY / ON", lbl_UpdBy);

    setTabOrder(txt_DocDate, Cmb_AccCode);
    setTabOrder(Cmb_AccCode, Cmb_Bank);
    setTabOrder(Cmb_Bank, txt_Remarks);
    setTabOrder(txt_Remarks, txt_Amount);
    setLockable({txt_DocDate, Cmb_AccCode, Cmb_Bank, txt_Amount, txt_Remarks});
    setClosingQuestion(" WANT TO PROCEED (Y/N) ?");

    Load_Init();
    BankWidgets::fillAccounts(Cmb_AccCode, m_code, lbl_AccDesc);
    BankWidgets::fillBanks(Cmb_Bank, lbl_BankCode);
    resize(twips(8400), twips(6600));
}

void BankPostingWindow::Load_Init()
{
    lbl_DocCode->setText(shown(m_code));
    txt_DocDate->setDate(Clock::today());
    lbl_DocNO->setText(" 0");
    txt_Remarks->clear();
    txt_Amount->setText(" 0.00");
    lbl_AmountInWords->clear();
    lbl_Status->clear();
    lbl_UpdBy->clear();
    button(3)->setEnabled(true);
}

void BankPostingWindow::Chk_DocStat()
{
    const QString status = lbl_Status->text().trimmed();
    if (status == Journal::Live || status == Journal::Cancelled)
        lockInputs(true);
    else if (status.isEmpty()) {
        lockInputs(false);
        button(3)->setEnabled(true);
    }
}

void BankPostingWindow::Save_Record()
{
    const QString amountText = txt_Amount->text().trimmed();
    BankFunds::PostingInput in;
    in.side = m_side;
    in.docDate = txt_DocDate->date();
    in.accCode = Cmb_AccCode->currentText().trimmed();
    in.accDesc = lbl_AccDesc->text().trimmed();
    in.bankId = BankWidgets::chosenId(Cmb_Bank);
    in.bankName = Cmb_Bank->currentText().trimmed();
    in.remarks = txt_Remarks->text().trimmed();
    in.amount = TypedFigures::read(TypedFigures::ofDocument(m_code), amountText).value_or(Money());
    const std::optional<Refusal> refusal = BankFunds::postingRefusal(in);
    if (refusal) {
        Msg::refused(*refusal, this);
        return;
    }
    const QStringList fields{" A/C DESC : " + in.accDesc, " BANK NAME : " + in.bankName,
                             " AMOUNT INR /- : " + amountText};
    const QString dash = " ------------------------------ ";
    const bool posted = post(
        QStringList{"YOU ARE ABOUT TO POST AMOUNT .... ", dash} + fields, m_code,
        [&](qint64 no) {
            BankFunds::postPosting(Db::main(), in, no, Login().Login_FullName, Clock::today());
        },
        [&](qint64 no) {
            return QStringList{"POSTING OF AMOUNT SUCCESSFULLY DONE .... ", dash,
                               " DOCUMNT NO : " + QString::number(no),
                               " DOCUMNT DT : " + Clock::formatDate(in.docDate)} +
                   fields;
        });
    if (posted)
        Show_Record();
}

void BankPostingWindow::Show_Record()
{
    std::optional<BankFunds::ShownBankRow> row;
    try {
        RegisterWindow::BusyCursor busy;
        row = BankFunds::findRow(Db::main(), m_code, docNo());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!row)
        return;
    lbl_DocNO->setText(RegisterWindow::idText(row->docNo));
    txt_DocDate->setDate(row->docDate);
    Cmb_AccCode->setCurrentIndex(Cmb_AccCode->findText(row->accCode));
    BankWidgets::chooseData(Cmb_Bank, row->bankId);
    txt_Amount->setText(row->amount ? row->amount->toString() : QString("0.00"));
    lbl_AmountInWords->setText(shown(row->words));
    txt_Remarks->setText(row->remarks);
    lbl_Status->setText(shown(row->status));
    lbl_UpdBy->setText(shown(row->updatedBy + " ON " + Clock::formatDate(row->updatedOn)));
    Chk_DocStat();
}
