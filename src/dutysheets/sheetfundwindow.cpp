#include "dutysheets/sheetfundwindow.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "funds/ownerreceipt_data.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using FieldValues::shown;

SheetFundWindow::SheetFundWindow(const QString &windowName, const QString &caption, const QString &docCode,
                                 const DutySheetContext &sheet, QWidget *parent)
    : DocumentWindow(windowName, caption, true, parent), m_sheet(sheet), m_docCode(docCode)
{
    QWidget *f = Frame1;
    auto label = [f](const char *name, int width = 1500) { return valueLabel(name, f, width); };
    lbl_DocCode = label("lbl_DocCode");
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    lbl_DSNO = label("lbl_DSNO");
    lbl_DSDate = label("lbl_DSDate");
    lbl_MDS = label("lbl_MDS");
    lbl_VOID = label("lbl_VOID", 900);
    lbl_OwnerName = label("lbl_OwnerName", 4000);
    lbl_DrvID = label("lbl_DrvID", 900);
    lbl_DrvName = label("lbl_DrvName", 4000);
    lbl_VehBrand = label("lbl_VehBrand", 2500);
    lbl_VehRegdNO = label("lbl_VehRegdNO", 2000);
    m_instrument = FundWidgets::InstrumentFields::make(f);
    lbl_BalanceAmt = label("lbl_BalanceAmt");
    txt_Amount = FundWidgets::amountBox("txt_Amount", f, docCode);
    lbl_AmtInWords = label("lbl_AmtInWords", 6000);
    lbl_AmtInWords->setWordWrap(true);

    const FundWidgets::InstrumentFields &i = m_instrument;
    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("DUTYSHEET NO", lbl_DSNO, lbl_DSDate);
    addField("MDS NO", lbl_MDS);
    addField("VEH OWNER", lbl_VOID, lbl_OwnerName);
    addField("DRIVER", lbl_DrvID, lbl_DrvName);
    addField("VEHICLE", lbl_VehBrand, lbl_VehRegdNO);
    addField("PAYMENT M&ODE", i.Cmb_Mode, i.lbl_ModeID);
    addField("BAN&K ", i.Cmb_Bank, i.lbl_BankID);
    addField("INSTR FRM &BANK ", i.Cmb_InstrBank, i.lbl_InstrBankID);
    addField("&INSTRUMENT NO", i.txt_InstrNO);
    addField("&INSTRUMENT DT", i.txt_InstrDt);
    addField("BALANCE AMT /-", lbl_BalanceAmt);
    addField("&AMOUNT INR /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmtInWords);

    QList<QWidget *> order = i.inputs();
    order << txt_Amount << txt_DocDate;
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));
    setLockable(order);

    connect(txt_Amount, &QLineEdit::textChanged, this, [this] {
        if (const auto m = FieldValues::readAmount(txt_Amount->text());
            m && *m >= Money() && *m <= Money::maxStored())
            lbl_AmtInWords->setText(shown(CustFunds::storedWords(*m)));
    });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });
    resize(twips(9255), twips(7830));
}

void SheetFundWindow::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(m_docCode));
    txt_DocDate->setDate(Clock::today());
    lbl_DSNO->setText(shown(QString::number(m_sheet.docNo)));
    lbl_DSDate->setText(shown(Clock::formatDate(m_sheet.docDate)));
    lbl_MDS->setText(shown(m_sheet.mds));
    lbl_VOID->setText(shown(QString::number(m_sheet.voId)));
    lbl_OwnerName->setText(shown(m_sheet.ownerName));
    lbl_DrvID->setText(shown(QString::number(m_sheet.drvId)));
    lbl_DrvName->setText(shown(m_sheet.drvName));
    lbl_VehBrand->setText(shown(m_sheet.vehBrand));
    lbl_VehRegdNO->setText(shown(m_sheet.vehRegdNo));
    m_instrument.reset();
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    Show_Balance();
    button(3)->setEnabled(true);
    m_instrument.Cmb_Mode->setFocus();
}

void SheetFundWindow::Show_Balance()
{
    FundWidgets::showOwnerBalance(lbl_BalanceAmt,
                                  m_sheet.voId > 0 ? std::optional(m_sheet.voId) : std::nullopt);
}

void SheetFundWindow::saveDocument()
{
    Money amount;
    try {
        if (m_sheet.docNo <= 0)
            throw Refusal(QStringLiteral("PLEASE ENTER DUTYSHEET NO PROPERLY ...."));
        if (m_sheet.voId <= 0 || m_sheet.ownerName.isEmpty())
            throw Refusal(OwnerReceipt::NoOwner);
        CustFunds::ReceiptInput check;
        m_instrument.readInto(check);
        amount = CustFunds::amountOf(txt_Amount->text());
        if (check.modeId <= 0)
            throw Refusal(CustFunds::NoPayMode, QStringLiteral("Cmb_Mode"));
        if (check.bankId <= 0)
            throw Refusal(CustFunds::NoBank, QStringLiteral("Cmb_Bank"));
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const FundWidgets::InstrumentFields &i = m_instrument;
    const QStringList fields{" DUTYSHEET NO : " + QString::number(m_sheet.docNo),
                             " MDS NO : " + m_sheet.mds,
                             " VEH OWNER CODE : " + QString::number(m_sheet.voId),
                             " OWNER NAME : " + m_sheet.ownerName,
                             " PAYMENT MODE : " + i.Cmb_Mode->currentText().trimmed(),
                             " BANK : " + i.Cmb_Bank->currentText().trimmed(),
                             " INSTR BANK : " + i.Cmb_InstrBank->currentText().trimmed(),
                             " INSTRUMENT NO : " + i.txt_InstrNO->text().trimmed(),
                             " INSTRUMENT DT : " + i.dateText()};
    // As the document's own window says it: the question in two decimals, the success as the box holds it.
    const QString typed = txt_Amount->text().trimmed();
    const bool posted = post(
        QStringList{confirmHead()} + fields + QStringList{" AMOUNT INR / - : " + amount.toString()},
        m_docCode, [&](qint64 no) { write(no, m_instrument, amount); },
        [&](qint64 no) {
            return QStringList{successHead(), " DOCUMENT NO : " + QString::number(no)} + fields +
                   QStringList{" AMOUNT INR / - : " + typed};
        });
    if (posted) {
        Show_Balance();
        emit saved();
    }
}
