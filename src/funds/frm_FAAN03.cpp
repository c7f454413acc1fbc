#include "funds/frm_FAAN03.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "funds/customerfunds_data.h"
#include "funds/fundwidgets.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace CustFunds;
using DutySheet::shown;

namespace {

/// Capitals as they are typed, and no more than the description holds.
class DescriptionRule : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *box = qobject_cast<QPlainTextEdit *>(o);
        if (!box || e->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(e);
        const QString text = ke->text();
        if (text.size() != 1 || !text.at(0).isPrint())
            return false;
        if (box->toPlainText().size() >= DescriptionMax && !box->textCursor().hasSelection())
            return true;
        box->insertPlainText(text.toUpper());
        return true;
    }
};

} // namespace

frm_FAAN03::frm_FAAN03(QWidget *parent)
    : DocumentWindow("frm_FAAN03", "FUND ADJUSTMENT ADVICE NOTE ( FAAN03 )", false, parent)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    Cmb_AdjType = FundWidgets::pickList("Cmb_AdjType", f);
    Cmb_AdjType->addItems({DebitTo, CreditFrom});
    m_customer = CustomerField::make(this, f, PickerCode, "Cmd_SrcCustomer", [this] { Show_CustomerName(); });
    txt_Desc = new QPlainTextEdit(f);
    txt_Desc->setObjectName("txt_Desc");
    txt_Desc->setTabChangesFocus(true);
    txt_Desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_Desc->setMaximumHeight(twips(1200));
    txt_Desc->installEventFilter(new DescriptionRule(txt_Desc));
    lbl_BalanceAmt = valueLabel("lbl_BalanceAmt", f);
    txt_Amount = FundWidgets::amountBox("txt_Amount", f);
    lbl_InWords = valueLabel("lbl_InWords", f, 6000);
    lbl_InWords->setWordWrap(true);
    lbl_InWords->setMinimumHeight(lbl_InWords->fontMetrics().lineSpacing() * 2 + 6);

    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT &DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("ADJUSTMENT T&YPE", Cmb_AdjType);
    addField("CUSTOMER &CODE", m_customer.txt_CustCode, m_customer.button);
    addField("CUSTOMER NAME", m_customer.lbl_CustName);
    addField("DESCRIPTI&ON", txt_Desc);
    addField("BALANCE AMOUNT", lbl_BalanceAmt);
    addField("ADJUSTED &AMOUNT ", txt_Amount);
    addField("AMOUNT IN WORDS", lbl_InWords);

    setTabOrder(Cmb_AdjType, m_customer.txt_CustCode);
    setTabOrder(m_customer.txt_CustCode, txt_Desc);
    setTabOrder(txt_Desc, txt_Amount);
    setTabOrder(txt_Amount, txt_DocDate);
    setTabOrder(txt_DocDate, m_customer.button);
    keepFirst(m_customer.txt_CustCode, m_customer.keys);
    setLockable({txt_DocDate, Cmb_AdjType, m_customer.txt_CustCode, txt_Desc, txt_Amount, m_customer.button});

    connect(txt_Amount, &QLineEdit::textChanged, this,
            [this] { FundWidgets::showWords(lbl_InWords, txt_Amount->text()); });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });

    Load_Init(true);
    Cmb_AdjType->setFocus();
}

void frm_FAAN03::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(AdjustmentCode));
    txt_DocDate->setDate(Clock::today());
    m_customer.txt_CustCode->clear();
    m_customer.lbl_CustName->clear();
    txt_Desc->clear();
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    Cmb_AdjType->setCurrentIndex(0);
    button(3)->setEnabled(true);
}

void frm_FAAN03::Show_CustomerName()
{
    if (m_customer.lookUp())
        Show_Balance();
}

void frm_FAAN03::Show_Balance()
{
    FundWidgets::showBalance(lbl_BalanceAmt, m_customer.id());
}

void frm_FAAN03::Save_Record()
{
    Show_CustomerName();
    // The amount as it will be stored, also when F3 comes while the focus is still in the box.
    FundWidgets::normaliseAmount(txt_Amount);
    AdjustmentInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.type = Cmb_AdjType->currentText().trimmed();
        in.custId = m_customer.id().value_or(0);
        in.custName = m_customer.name();
        if (in.custName.isEmpty())
            throw Refusal(NoAdjustmentCustomer, "txt_CustCode");
        const auto amount = DutySheet::readAmount(txt_Amount->text());
        if (!amount)
            throw Refusal(AmountNotNumber, "txt_Amount");
        in.amount = *amount;
        in.description = txt_Desc->toPlainText().trimmed();
        if (const auto refusal = adjustmentRefusal(in))
            throw *refusal;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QString date = Clock::formatDate(in.docDate);
    const QStringList fields{" ADJUSTMENT TYPE : " + in.type,
                             " CUSTOMER CODE : " + QString::number(in.custId),
                             " CUSTOMER NAME : " + in.custName, " AMOUNT INR /- : " + in.amount.toString()};
    const bool posted = post(
        QStringList{"YOU ARE ABOUT TO PERFORM FUND ADJUSTMENT ADVICE NOTE ...", " DOCUMNT DATE : " + date} +
            fields,
        AdjustmentCode,
        [&](qint64 no) { postAdjustment(Db::main(), in, no, Login().Login_FullName, Clock::today()); },
        [&](qint64 no) {
            return QStringList{"FUND ADJUSTMENT ADVICE NOTE SUCCESSFULLY DONE ...",
                               " DOCUMENT NO : " + QString::number(no), " DOCUMNT DATE : " + date} +
                   fields;
        });
    if (posted)
        Show_Balance();
}
