#include "funds/frm_FAAN04.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "funds/fundwidgets.h"
#include "funds/ownerfunds_data.h"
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

frm_FAAN04::frm_FAAN04(QWidget *parent)
    : DocumentWindow("frm_FAAN04", "FUND ADJUSTMENT ADVICE NOTE - VO ( FAAN04 )", false, parent)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    Cmb_AdjType = FundWidgets::pickList("Cmb_AdjType", f);
    Cmb_AdjType->addItems({DebitTo, CreditFrom});
    m_owner = CustomerField::make(
        this, f, PickerCode, "Cmd_SrcVO", [this] { Show_VOName(); }, CustomerField::Party::Owner);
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
    addField("VEHICLE OWNER &CODE", m_owner.txt_CustCode, m_owner.button);
    addField("VEHICLE OWNER NAME", m_owner.lbl_CustName);
    addField("DESCRIPTI&ON", txt_Desc);
    addField("BALANCE AMOUNT", lbl_BalanceAmt);
    addField("ADJUSTED &AMOUNT ", txt_Amount);
    addField("AMOUNT IN WORDS", lbl_InWords);

    setTabOrder(Cmb_AdjType, m_owner.txt_CustCode);
    setTabOrder(m_owner.txt_CustCode, txt_Desc);
    setTabOrder(txt_Desc, txt_Amount);
    setTabOrder(txt_Amount, txt_DocDate);
    setTabOrder(txt_DocDate, m_owner.button);
    keepFirst(m_owner.txt_CustCode, m_owner.keys);
    setLockable({txt_DocDate, Cmb_AdjType, m_owner.txt_CustCode, txt_Desc, txt_Amount, m_owner.button});

    connect(txt_Amount, &QLineEdit::textChanged, this,
            [this] { FundWidgets::showWords(lbl_InWords, txt_Amount->text()); });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });

    Load_Init(true);
    Cmb_AdjType->setFocus();
}

void frm_FAAN04::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(OwnerFunds::AdjustmentCode));
    txt_DocDate->setDate(Clock::today());
    m_owner.txt_CustCode->clear();
    m_owner.lbl_CustName->clear();
    txt_Desc->clear();
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    Cmb_AdjType->setCurrentIndex(0);
    button(3)->setEnabled(true);
}

void frm_FAAN04::Show_VOName()
{
    if (m_owner.lookUp())
        Show_Balance();
}

void frm_FAAN04::Show_Balance()
{
    FundWidgets::showOwnerBalance(lbl_BalanceAmt, m_owner.id());
}

void frm_FAAN04::Save_Record()
{
    Show_VOName();
    // The amount as it will be stored, also when F3 comes while the focus is still in the box.
    FundWidgets::normaliseAmount(txt_Amount);
    AdjustmentInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.type = Cmb_AdjType->currentText().trimmed();
        in.custId = m_owner.id().value_or(0);
        in.custName = m_owner.name();
        if (in.custName.isEmpty())
            throw Refusal(OwnerFunds::NoOwner, "txt_VOCode");
        const auto amount = DutySheet::readAmount(txt_Amount->text());
        if (!amount)
            throw Refusal(AmountNotNumber, "txt_Amount");
        in.amount = *amount;
        in.description = txt_Desc->toPlainText().trimmed();
        if (const auto refusal = OwnerFunds::adjustmentRefusal(in))
            throw *refusal;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QString date = Clock::formatDate(in.docDate);
    const QStringList fields{
        " ADJUSTMENT TYPE : " + in.type, " VEHICLE OWNER CODE : " + QString::number(in.custId),
        " VEHICLE OWNER NAME : " + in.custName, " AMOUNT INR /- : " + in.amount.toString()};
    const bool posted = post(
        QStringList{"YOU ARE ABOUT TO PERFORM FUND ADJUSTMENT ADVICE NOTE ...", " DOCUMNT DATE : " + date} +
            fields,
        OwnerFunds::AdjustmentCode,
        [&](qint64 no) {
            OwnerFunds::postAdjustment(Db::main(), in, no, Login().Login_FullName, Clock::today());
        },
        [&](qint64 no) {
            return QStringList{"FUND ADJUSTMENT ADVICE NOTE SUCCESSFULLY DONE ...",
                               " DOCUMENT NO : " + QString::number(no), " DOCUMNT DATE : " + date} +
                   fields;
        });
    if (posted)
        Show_Balance();
}
