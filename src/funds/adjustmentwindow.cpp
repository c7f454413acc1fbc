#include "funds/adjustmentwindow.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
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

using FieldValues::shown;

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
        if (box->toPlainText().size() >= CustFunds::DescriptionMax && !box->textCursor().hasSelection())
            return true;
        box->insertPlainText(text.toUpper());
        return true;
    }
};

} // namespace

AdjustmentWindow::AdjustmentWindow(const AdjustmentShape &shape, QWidget *parent)
    : DocumentWindow(shape.windowName, shape.caption, false, parent), m_shape(shape)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    Cmb_AdjType = FundWidgets::pickList("Cmb_AdjType", f);
    Cmb_AdjType->addItems({CustFunds::DebitTo, CustFunds::CreditFrom});
    m_party = CustomerField::make(
        this, f, shape.pickerCode, shape.pickerButtonName, [this] { showParty(); }, shape.party);
    txt_Desc = new QPlainTextEdit(f);
    txt_Desc->setObjectName("txt_Desc");
    txt_Desc->setTabChangesFocus(true);
    txt_Desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_Desc->setMaximumHeight(twips(1200));
    txt_Desc->installEventFilter(new DescriptionRule(txt_Desc));
    lbl_BalanceAmt = valueLabel("lbl_BalanceAmt", f);
    txt_Amount = FundWidgets::amountBox("txt_Amount", f, shape.docCode);
    lbl_InWords = valueLabel("lbl_InWords", f, 6000);
    lbl_InWords->setWordWrap(true);
    lbl_InWords->setMinimumHeight(lbl_InWords->fontMetrics().lineSpacing() * 2 + 6);

    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT &DATE", txt_DocDate);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("ADJUSTMENT T&YPE", Cmb_AdjType);
    addField(shape.codeCaption, m_party.txt_CustCode, m_party.button);
    addField(shape.nameCaption, m_party.lbl_CustName);
    addField("DESCRIPTI&ON", txt_Desc);
    addField("BALANCE AMOUNT", lbl_BalanceAmt);
    addField("ADJUSTED &AMOUNT ", txt_Amount);
    addField("AMOUNT IN WORDS", lbl_InWords);

    setTabOrder(Cmb_AdjType, m_party.txt_CustCode);
    setTabOrder(m_party.txt_CustCode, txt_Desc);
    setTabOrder(txt_Desc, txt_Amount);
    setTabOrder(txt_Amount, txt_DocDate);
    setTabOrder(txt_DocDate, m_party.button);
    keepFirst(m_party.txt_CustCode, m_party.keys);
    setLockable({txt_DocDate, Cmb_AdjType, m_party.txt_CustCode, txt_Desc, txt_Amount, m_party.button});

    connect(txt_Amount, &QLineEdit::textChanged, this,
            [this] { FundWidgets::showWords(lbl_InWords, txt_Amount); });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });

    Load_Init(true);
    Cmb_AdjType->setFocus();
}

void AdjustmentWindow::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(m_shape.docCode));
    txt_DocDate->setDate(Clock::today());
    m_party.txt_CustCode->clear();
    m_party.lbl_CustName->clear();
    txt_Desc->clear();
    lbl_BalanceAmt->setText(" 0.00");
    txt_Amount->setText("0.00");
    Cmb_AdjType->setCurrentIndex(0);
    button(3)->setEnabled(true);
}

void AdjustmentWindow::showParty()
{
    if (m_party.lookUp())
        Show_Balance();
}

void AdjustmentWindow::Show_Balance()
{
    if (m_shape.party == CustomerField::Party::Owner)
        FundWidgets::showOwnerBalance(lbl_BalanceAmt, m_party.id());
    else
        FundWidgets::showBalance(lbl_BalanceAmt, m_party.id());
}

void AdjustmentWindow::Save_Record()
{
    showParty();
    CustFunds::AdjustmentInput in;
    try {
        in.docDate = txt_DocDate->date();
        in.type = Cmb_AdjType->currentText().trimmed();
        in.custId = m_party.id().value_or(0);
        in.custName = m_party.name();
        if (in.custName.isEmpty())
            throw Refusal(m_shape.noPartyText, m_party.txt_CustCode->objectName());
        const auto amount = FieldValues::readAmount(txt_Amount->text());
        if (!amount)
            throw Refusal(CustFunds::AmountNotNumber, "txt_Amount");
        in.amount = *amount;
        in.description = txt_Desc->toPlainText().trimmed();
        if (const auto refusal = m_shape.refusal(in))
            throw *refusal;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QString date = Clock::formatDate(in.docDate);
    const QStringList fields{" ADJUSTMENT TYPE : " + in.type, m_shape.codeLine + QString::number(in.custId),
                             m_shape.nameLine + in.custName,
                             // Both messages show the amount as the box holds it, typed or left.
                             " AMOUNT INR /- : " + txt_Amount->text().trimmed()};
    const bool posted = post(
        QStringList{"YOU ARE ABOUT TO PERFORM FUND ADJUSTMENT ADVICE NOTE ...", " DOCUMNT DATE : " + date} +
            fields,
        m_shape.docCode,
        [&](qint64 no) { m_shape.post(Db::main(), in, no, Login().Login_FullName, Clock::today()); },
        [&](qint64 no) {
            return QStringList{"FUND ADJUSTMENT ADVICE NOTE SUCCESSFULLY DONE ...",
                               " DOCUMENT NO : " + QString::number(no), " DOCUMNT DATE : " + date} +
                   fields;
        });
    if (posted)
        Show_Balance();
}
