#include "funds/frm_FRDB05.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/receiptwindow.h"
#include "reports/printreport.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using FieldValues::shown;

namespace {

/// Enter looks the sheet up; F1 opens the duty-sheet picker.
class SheetKeys : public QObject
{
public:
    SheetKeys(frm_FRDB05 *window, QPushButton *picker) : QObject(window), m_window(window), m_picker(picker)
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_F1) {
            if (m_picker->isEnabled())
                m_picker->click();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_window->Show_DNRI_DutySheet();
        return false;
    }

private:
    frm_FRDB05 *m_window;
    QPushButton *m_picker;
};

} // namespace

frm_FRDB05::frm_FRDB05(QWidget *parent)
    : DocumentWindow("frm_FRDB05", "FUND RECEIVE DEBIT - DNRI CUSTOMERS", true, parent)
{
    QWidget *f = Frame1;
    auto label = [f](const char *name, int width = 1500) { return valueLabel(name, f, width); };
    lbl_DocCode = label("lbl_DocCode");
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    txt_InDocNO = new QLineEdit(f);
    txt_InDocNO->setObjectName("txt_InDocNO");
    txt_InDocNO->setMaxLength(18);
    txt_InDocNO->setMaximumWidth(twips(1800));
    applyInputRule(txt_InDocNO, InputRule::Digits);
    Select_Text(txt_InDocNO);
    Cmd_SrcDocNO = new QPushButton(":::", f);
    Cmd_SrcDocNO->setObjectName("Cmd_SrcDocNO");
    Cmd_SrcDocNO->setFixedWidth(twips(500));
    Cmd_SrcDocNO->setAutoDefault(false);
    lbl_DSDate = label("lbl_DSDate");
    lbl_MDS = label("lbl_MDS");
    lbl_DSStatus = label("lbl_DSStatus", 900);
    lbl_CustID = label("lbl_CustID", 900);
    lbl_BillParty = label("lbl_BillParty", 4000);
    lbl_VOName = label("lbl_VOName", 4000);
    lbl_Vehicle = label("lbl_Vehicle", 4000);
    lbl_DrvName = label("lbl_DrvName", 4000);
    lbl_Received = label("lbl_Received");
    m_instrument = FundWidgets::InstrumentFields::make(f);
    txt_Amount = FundWidgets::amountBox("txt_Amount", f, DnriReceipt::Code);
    lbl_AmtInWords = label("lbl_AmtInWords", 6000);
    lbl_AmtInWords->setWordWrap(true);
    txt_Remarks = FundWidgets::textBox("txt_Remarks", f, CustFunds::RemarksMax, true);
    Cmb_InstrCl = new QComboBox(f);
    Cmb_InstrCl->setObjectName("Cmb_InstrCl");
    Cmb_InstrCl->addItems({"Y", "N"});
    lbl_ClrDt = label("lbl_ClrDt");
    lbl_Status = label("lbl_Status");

    const FundWidgets::InstrumentFields &i = m_instrument;
    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("DUTYSHEET NO", txt_InDocNO, Cmd_SrcDocNO);
    addField("DUTYSHEET DT", lbl_DSDate, lbl_DSStatus);
    addField("MDS NO", lbl_MDS);
    addField("BILL TO PARTY", lbl_CustID, lbl_BillParty);
    addField("VEH OWNER", lbl_VOName);
    addField("VEHICLE", lbl_Vehicle);
    addField("DRIVER", lbl_DrvName);
    addField("RECEIVED SO FAR /-", lbl_Received);
    addField("PAYMENT M&ODE", i.Cmb_Mode, i.lbl_ModeID);
    addField("DB TO BAN&K ", i.Cmb_Bank, i.lbl_BankID);
    addField("INSTR FRM &BANK ", i.Cmb_InstrBank, i.lbl_InstrBankID);
    addField("&INSTRUMENT NO", i.txt_InstrNO);
    addField("&INSTRUMENT DT", i.txt_InstrDt);
    addField("&AMOUNT INR /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmtInWords);
    addField("REMAR&KS", txt_Remarks);
    addField("INTR CLR (Y/N)", Cmb_InstrCl);
    addField("CLEARING DT ", lbl_ClrDt);
    addField("DOC STATUS", lbl_Status);

    QList<QWidget *> order{txt_InDocNO};
    order << i.inputs() << txt_Amount << txt_Remarks << Cmb_InstrCl << txt_DocDate << Cmd_SrcDocNO;
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));
    auto *keys = new SheetKeys(this, Cmd_SrcDocNO);
    keepFirst(txt_InDocNO, keys);
    setLockable(order);

    connect(Cmd_SrcDocNO, &QPushButton::clicked, this, [this] {
        Login().SrcDutySheet_Caller = SheetPickerCode;
        ListWindows::openPicker("frm_SearchDutySheet", this);
    });
    Picker::registerCaller("frm_SearchDutySheet", SheetPickerCode, this, [this](const QString &no) {
        txt_InDocNO->setText(no);
        Show_DNRI_DutySheet();
    });
    connect(Cmb_InstrCl, &QComboBox::currentIndexChanged, this, [this] { Chk_InstrCl(); });
    connect(txt_Amount, &QLineEdit::textChanged, this,
            [this] { FundWidgets::showWords(lbl_AmtInWords, txt_Amount); });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });

    Load_Init();
    resize(twips(9255), twips(9000));
}

void frm_FRDB05::clearSheet()
{
    m_sheet.reset();
    for (QLabel *l :
         {lbl_DSDate, lbl_MDS, lbl_DSStatus, lbl_CustID, lbl_BillParty, lbl_VOName, lbl_Vehicle, lbl_DrvName})
        l->clear();
    lbl_Received->setText(" 0.00");
}

void frm_FRDB05::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(DnriReceipt::Code));
    txt_DocDate->setDate(Clock::today());
    txt_InDocNO->clear();
    clearSheet();
    m_instrument.reset();
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    txt_Remarks->clear();
    Cmb_InstrCl->setCurrentIndex(0);
    Chk_InstrCl();
    button(3)->setEnabled(true);
    txt_InDocNO->setFocus();
}

void frm_FRDB05::Chk_InstrCl()
{
    const bool cleared = Cmb_InstrCl->currentText() == QLatin1String("Y");
    lbl_ClrDt->setText(cleared ? shown(Clock::formatDate(Clock::today())) : QString());
    lbl_Status->setText(shown(cleared ? Journal::Live : QStringLiteral("IWFC")));
}

void frm_FRDB05::Show_DNRI_DutySheet()
{
    clearSheet();
    const std::optional<qint64> no = FieldValues::readId(txt_InDocNO->text());
    if (!no)
        return;
    try {
        RegisterWindow::BusyCursor busy;
        m_sheet = DnriReceipt::findSheet(Db::main(), *no);
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!m_sheet)
        return;
    lbl_DSDate->setText(shown(Clock::formatDate(m_sheet->sheetDate)));
    lbl_DSStatus->setText(shown(m_sheet->status));
    lbl_MDS->setText(shown(m_sheet->mds));
    lbl_CustID->setText(shown(QString::number(m_sheet->custId)));
    lbl_BillParty->setText(shown(m_sheet->billParty));
    lbl_VOName->setText(shown(m_sheet->voName));
    lbl_Vehicle->setText(shown(m_sheet->brand + " " + m_sheet->regdNo));
    lbl_DrvName->setText(shown(m_sheet->drvName));
    lbl_Received->setText(shown(m_sheet->received.toString()));
}

void frm_FRDB05::Save_Record()
{
    Show_DNRI_DutySheet();
    FundWidgets::normaliseAmount(txt_Amount);
    CustFunds::ReceiptInput in;
    try {
        if (!m_sheet)
            throw Refusal(DnriReceipt::NoSheet, "txt_InDocNO");
        in.docDate = txt_DocDate->date();
        in.custId = m_sheet->custId;
        in.custName = m_sheet->billParty;
        in.sheetNo = m_sheet->sheetNo;
        m_instrument.readInto(in);
        in.amount = CustFunds::amountOf(txt_Amount->text());
        in.remarks = txt_Remarks->text().trimmed();
        in.cleared = Cmb_InstrCl->currentText();
        in.clearDate = Clock::parseDate(lbl_ClrDt->text().trimmed());
        if (const auto refusal = CustFunds::receiptRefusal(in))
            throw *refusal;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QStringList fields = QStringList{" DUTYSHEET NO : " + QString::number(m_sheet->sheetNo),
                                           " MDS NO : " + m_sheet->mds, " CUSTOMER NAME : " + in.custName} +
                               ReceiptWindow::instrumentLines(in, m_instrument.dateText());
    const bool posted = post(
        QStringList{"YOU ARE ABOUT PERFORM FUND RECEIVE DEBIT - DNRI ( FRDB05 ) ....."} + fields,
        DnriReceipt::Code,
        [&](qint64 no) {
            DnriReceipt::postReceipt(Db::main(), in, no, Login().Login_FullName, Clock::today());
        },
        [&](qint64 no) {
            return QStringList{"FUND RECEIVE DEBIT - DNRI ( FRDB05 ) SUCCESSFULLY DONE .....",
                               " DOCUMENT NO : " + QString::number(no)} +
                   fields;
        });
    if (posted)
        Show_DNRI_DutySheet();
}

void frm_FRDB05::printDocument()
{
    repaint();
    Print_Report("REPT_FRDB05", DnriReceipt::ENV_FRDB05(), {{"Param1", docNo()}}, {}, this);
}
