#include "funds/frm_FTCB01.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/figures.h"
#include "core/loginstate.h"
#include "funds/bank_data.h"
#include "funds/bankwidgets.h"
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

using FieldValues::shown;

frm_FTCB01::frm_FTCB01(QWidget *parent)
    : DocumentWindow("frm_FTCB01", "FUND TRANSFER CREDIT FROM BANK ( FTCB01 )", true, parent)
{
    button(4)->setToolTip("Print ( F4 }");
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    Cmb_FrmAccCode = FundWidgets::pickList("Cmb_FrmAccCode", f);
    lbl_FrmAccDesc = valueLabel("lbl_FrmAccDesc", f, 5000);
    Cmb_FrmBank = FundWidgets::pickList("Cmb_FrmBank", f);
    lbl_FrmBankCode = valueLabel("lbl_FrmBankCode", f, 700);
    Cmb_ToAccCode = FundWidgets::pickList("Cmb_ToAccCode", f);
    lbl_ToAccDesc = valueLabel("lbl_ToAccDesc", f, 5000);
    Cmb_ToBank = FundWidgets::pickList("Cmb_ToBank", f);
    lbl_ToBankCode = valueLabel("lbl_ToBankCode", f, 700);
    lbl_AmtInWords = BankWidgets::wordsLabel("lbl_AmtInWords", f);
    txt_Amount = BankWidgets::amountBox("txt_Amount", f, lbl_AmtInWords, BankFunds::TransferCode);
    txt_Remarks = FundWidgets::textBox("txt_Remarks", f, 32767, true);
    lbl_UpdateBY = valueLabel("lbl_UpdateBY", f, 5000);
    lbl_DocStatus = valueLabel("lbl_DocStatus", f);

    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT &DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("FROM ACCOUNT CODE", Cmb_FrmAccCode);
    addField("A/C DESCRIPTION", lbl_FrmAccDesc);
    addField("CREDIT FROM BANK", Cmb_FrmBank, lbl_FrmBankCode);
    addField("TO ACCOUNT CODE", Cmb_ToAccCode);
    addField("A/C DESCRIPTION", lbl_ToAccDesc);
    addField("DEBIT TO BANK", Cmb_ToBank, lbl_ToBankCode);
    addField("AM&OUNT INR /-", txt_Amount);
    addField("AMOUNT IN WORDS", lbl_AmtInWords);
    addField("REMAR&KS", txt_Remarks);
    addField("UPDATED BY", lbl_UpdateBY);
    addField("DOCUMENT STATUS", lbl_DocStatus);

    setTabOrder(txt_DocDate, Cmb_FrmAccCode);
    setTabOrder(Cmb_FrmAccCode, Cmb_FrmBank);
    setTabOrder(Cmb_FrmBank, Cmb_ToAccCode);
    setTabOrder(Cmb_ToAccCode, Cmb_ToBank);
    setTabOrder(Cmb_ToBank, txt_Amount);
    setTabOrder(txt_Amount, txt_Remarks);
    setLockable(
        {txt_DocDate, Cmb_FrmAccCode, Cmb_FrmBank, Cmb_ToAccCode, Cmb_ToBank, txt_Amount, txt_Remarks});
    setClosingQuestion(" DO YOU WANT TO PROCEED (Y/N) ?");

    BankWidgets::fillAccounts(Cmb_FrmAccCode, BankFunds::TransferCode, lbl_FrmAccDesc);
    BankWidgets::fillAccounts(Cmb_ToAccCode, BankFunds::TransferTwinCode, lbl_ToAccDesc);
    BankWidgets::fillBanks(Cmb_FrmBank, lbl_FrmBankCode);
    BankWidgets::fillBanks(Cmb_ToBank, lbl_ToBankCode);
    Load_Init();
    Chk_DocStat();
    resize(twips(8400), twips(7400));
}

void frm_FTCB01::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(BankFunds::TransferCode));
    txt_DocDate->setDate(Clock::today());
    for (QComboBox *c : {Cmb_FrmAccCode, Cmb_FrmBank, Cmb_ToAccCode, Cmb_ToBank})
        FundWidgets::selectFirst(c);
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    lbl_UpdateBY->clear();
    lbl_DocStatus->clear();
}

void frm_FTCB01::Chk_DocStat()
{
    const QString status = lbl_DocStatus->text().trimmed();
    if (status == Journal::Live) {
        lockInputs(true);
        button(4)->setEnabled(true);
    } else if (status.isEmpty()) {
        lockInputs(false);
        button(3)->setEnabled(true);
        button(4)->setEnabled(false);
    }
}

void frm_FTCB01::Save_Record()
{
    const QString amountText = txt_Amount->text().trimmed();
    BankFunds::TransferInput in;
    in.docDate = txt_DocDate->date();
    in.fromAcc = Cmb_FrmAccCode->currentText().trimmed();
    in.fromAccDesc = lbl_FrmAccDesc->text().trimmed();
    in.fromBankId = BankWidgets::chosenId(Cmb_FrmBank);
    in.fromBankName = Cmb_FrmBank->currentText().trimmed();
    in.toAcc = Cmb_ToAccCode->currentText().trimmed();
    in.toAccDesc = lbl_ToAccDesc->text().trimmed();
    in.toBankId = BankWidgets::chosenId(Cmb_ToBank);
    in.toBankName = Cmb_ToBank->currentText().trimmed();
    in.amount =
        TypedFigures::read(TypedFigures::ofDocument(BankFunds::TransferCode), amountText).value_or(Money());
    in.remarks = txt_Remarks->text().trimmed();
    const std::optional<Refusal> refusal = BankFunds::transferRefusal(in);
    if (refusal) {
        Msg::refused(*refusal, this);
        return;
    }
    const QString date = Clock::formatDate(in.docDate);
    const bool posted = post(
        QStringList{" YOU ARE ABOUT TO TRANSFER FUND ....", "---------------------------------",
                    " DOCUMNT DT : " + date, " FROM BANK :" + in.fromBankName, " TO BANK :" + in.toBankName,
                    " AMOUNT INR /- :" + amountText},
        BankFunds::TransferCode,
        [&](qint64 no) {
            BankFunds::postTransfer(Db::main(), in, no, Login().Login_FullName, Clock::today());
        },
        [&](qint64 no) {
            return QStringList{"FUND TRANSFER SUCCESSFULLY DONE .... ", " ------------------------------ ",
                               " DOCUMNT NO : " + QString::number(no),  " DOCUMNT DT : " + date,
                               " A/C DESC : " + in.fromAccDesc,         " BANK NAME : " + in.fromBankName,
                               " AMOUNT INR /- : " + amountText};
        });
    if (!posted)
        return;
    lbl_DocStatus->setText(shown(Journal::Live));
    lbl_UpdateBY->setText(shown(Login().Login_FullName + " ON DATE : " + Clock::formatDate(Clock::today())));
    Chk_DocStat();
}

void frm_FTCB01::Print_FTCB01()
{
    const qint64 no = docNo();
    if (no <= 0)
        return;
    repaint();
    Print_Report("REPT_FTCB01", BankFunds::ENV_FTCB01(), {{"Param1", no}}, {}, this);
}
