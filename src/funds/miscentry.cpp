#include "funds/miscentry.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/fundwidgets.h"
#include "reports/printreport.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using FieldValues::shown;

namespace {

const QString Cash = QStringLiteral("CASH");
const QString BlankDate = QStringLiteral("  /  /    ");

QString dayText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void fillEntries(QComboBox *list, const QList<MiscFunds::Entry> &entries)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const MiscFunds::Entry &e : entries)
        list->addItem(e.text, e.code.isNull() ? QVariant(e.id) : QVariant(e.code));
}

// Selects the entry with the text; a text that is no entry leaves the selection as it was.
void selectEntryText(QComboBox *list, const QString &text)
{
    const int i = list->findText(text.trimmed());
    if (i >= 0)
        list->setCurrentIndex(i);
}

void selectId(QComboBox *list, qint64 id)
{
    const int i = list->findData(id);
    if (i >= 0)
        list->setCurrentIndex(i);
}

void setLocked(QWidget *w, bool locked)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        setReadOnlyLook(box, locked);
    else
        w->setEnabled(!locked);
}

} // namespace

MiscEntryWindow::MiscEntryWindow(MiscFunds::Kind kind, const QString &windowName, const QString &caption,
                                 QWidget *parent)
    : DocumentWindow(windowName, caption, true, parent, true), m_kind(kind)
{
    setClosingQuestion(QStringLiteral(" DO WANT TO WANT PROCEED (Y/N) ?"));
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_DocDate = FundWidgets::dateBox("txt_DocDate", f);
    Cmb_AccCode = FundWidgets::pickList("Cmb_AccCode", f);
    lbl_AccDesc = valueLabel("lbl_AccDesc", f, 4000);
    Cmb_DepBank = FundWidgets::pickList("Cmb_DepBank", f);
    lbl_BankID = valueLabel("lbl_BankID", f, 700);
    Cmb_PayMode = FundWidgets::pickList("Cmb_PayMode", f);
    lbl_PayModeID = valueLabel("lbl_PayModeID", f, 700);
    txt_InstrNO = FundWidgets::textBox("txt_InstrNO", f, 100, true);
    txt_InstrDate = maskedDateBox("txt_InstrDate");
    Cmb_Bank = FundWidgets::pickList("Cmb_Bank", f);
    lbl_InstrBankID = valueLabel("lbl_InstrBankID", f, 700);
    txt_Amount = new QLineEdit(f);
    txt_Amount->setObjectName("txt_Amount");
    txt_Amount->setMaximumWidth(twips(1800));
    // Whole rupees are typed; a pasted amount with paise is kept as pasted.
    applyDocumentAmountRule(txt_Amount, MiscFunds::codeOf(kind));
    Select_Text(txt_Amount);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", f, 6000);
    lbl_AmtInWords->setWordWrap(true);
    lbl_AmtInWords->setMinimumHeight(twips(570));
    txt_Remarks = FundWidgets::textBox("txt_Remarks", f, 200, true);
    Cmb_Clrd = FundWidgets::pickList("Cmb_Clrd", f);
    Cmb_Clrd->setMinimumWidth(twips(900));
    txt_ClrDate = maskedDateBox("txt_ClrDate");
    lbl_CreatedBY = valueLabel("lbl_CreatedBY", f, 4000);
    lbl_UpdateBY = valueLabel("lbl_UpdateBY", f, 4000);
    lbl_DocStatus = valueLabel("lbl_DocStatus", f);

    addField("DOCUMENT CODE", lbl_DocCode);
    addField("DOCUMENT NO", lbl_DocNO);
    addField("DOCUMENT &DATE", txt_DocDate);
    addField("ACCO&UNT CODE", Cmb_AccCode);
    addField("ACCOUNT DESC", lbl_AccDesc);
    addField(payment() ? "PAID FROM  &BANK" : "DEPOSITED TO &BANK", Cmb_DepBank, lbl_BankID);
    addField("PAYMENT &MODE", Cmb_PayMode, lbl_PayModeID);
    addField("INSTR&UMENT NO", txt_InstrNO);
    addField("INSTR&UMENT DATE", txt_InstrDate);
    addField("BANK &NAME", Cmb_Bank, lbl_InstrBankID);
    addField("AM&OUNT INR /-", txt_Amount);
    addField("AMOUNT IN WORDS", lbl_AmtInWords);
    addField("REMAR&KS", txt_Remarks);
    QWidget *afterRemarks = nullptr;
    if (payment()) {
        txt_OthrInfo = FundWidgets::textBox("txt_OthrInfo", f, 100, true);
        txt_CollectedBy = FundWidgets::textBox("txt_CollectedBy", f, 200, true);
        addField("OTHER INFORMATION", txt_OthrInfo);
        addField("CO&LLECTED BY", txt_CollectedBy);
        afterRemarks = txt_CollectedBy;
        setTabOrder(txt_Remarks, txt_OthrInfo);
        setTabOrder(txt_OthrInfo, txt_CollectedBy);
    } else {
        txt_MobileNo = new QLineEdit(f);
        txt_MobileNo->setObjectName("txt_MobileNo");
        txt_MobileNo->setMaxLength(10);
        applyInputRule(txt_MobileNo, InputRule::Digits);
        Select_Text(txt_MobileNo);
        auto *hint = new QLabel("Donot Use prefix 91 or 0", f);
        hint->setStyleSheet("color: #FF0000; font-weight: bold;");
        addField("MO&BILE NUMBER", txt_MobileNo, hint);
        afterRemarks = txt_MobileNo;
        setTabOrder(txt_Remarks, txt_MobileNo);
    }
    addField("CLEARD (Y/)", Cmb_Clrd);
    addField("CLEA&RANCE DATE", txt_ClrDate);
    addField("CREATED BY", lbl_CreatedBY);
    addField("UPDATED BY", lbl_UpdateBY);
    addField("DOCUMENT STATUS", lbl_DocStatus);

    setTabOrder(Cmb_AccCode, Cmb_DepBank);
    setTabOrder(Cmb_DepBank, Cmb_PayMode);
    setTabOrder(Cmb_PayMode, txt_InstrNO);
    setTabOrder(txt_InstrNO, txt_InstrDate);
    setTabOrder(txt_InstrDate, Cmb_Bank);
    setTabOrder(Cmb_Bank, txt_Amount);
    setTabOrder(txt_Amount, txt_Remarks);
    setTabOrder(afterRemarks, Cmb_Clrd);
    setTabOrder(Cmb_Clrd, txt_ClrDate);
    setTabOrder(txt_ClrDate, txt_DocDate);
    setLockable(gatedInputs());

    if (!payment()) {
        // The wait banner over the fields while a receipt is saved.
        Frame2 = new QFrame(this);
        Frame2->setObjectName("Frame2");
        Frame2->setFrameShape(QFrame::Box);
        Frame2->setAutoFillBackground(true);
        lbl_Msg2 = new QLabel(Frame2);
        lbl_Msg2->setObjectName("lbl_Msg2");
        lbl_Msg2->setAlignment(Qt::AlignCenter);
        lbl_Msg2->setWordWrap(true);
        QFont big(QStringLiteral("Times New Roman"), 18);
        big.setBold(true);
        lbl_Msg2->setFont(big);
        (new QVBoxLayout(Frame2))->addWidget(lbl_Msg2);
        Frame2->hide();
    }

    connect(Cmb_AccCode, &QComboBox::currentIndexChanged, this, [this] {
        const QString desc = Cmb_AccCode->currentData().toString().trimmed();
        lbl_AccDesc->setText(Cmb_AccCode->currentIndex() >= 0 ? shown(desc) : QString());
    });
    connect(Cmb_DepBank, &QComboBox::currentIndexChanged, this,
            [this] { FundWidgets::showChoiceId(Cmb_DepBank, lbl_BankID); });
    connect(Cmb_Bank, &QComboBox::currentIndexChanged, this,
            [this] { FundWidgets::showChoiceId(Cmb_Bank, lbl_InstrBankID); });
    connect(Cmb_PayMode, &QComboBox::currentIndexChanged, this, [this] {
        Chk_PayMode();
        FundWidgets::showChoiceId(Cmb_PayMode, lbl_PayModeID);
    });
    if (payment())
        connect(Cmb_Clrd, &QComboBox::currentIndexChanged, this, [this] {
            if (Cmb_Clrd->currentText().trimmed() == QLatin1String("Y"))
                txt_ClrDate->setText(Clock::formatDate(Clock::today()));
        });
    connect(txt_Amount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });

    loadLists();
    Load_Init();
    Chk_DocStat();
    Chk_PayMode();
    resize(twips(10935), twips(payment() ? 9030 : 8940));
    Cmb_AccCode->setFocus();
}

QLineEdit *MiscEntryWindow::maskedDateBox(const char *name)
{
    auto *box = new QLineEdit(Frame1);
    box->setObjectName(name);
    box->setInputMask("99/99/9999; ");
    box->setMaximumWidth(twips(1500));
    return box;
}

QList<QWidget *> MiscEntryWindow::gatedInputs() const
{
    return {txt_DocDate, Cmb_AccCode,   Cmb_DepBank, Cmb_PayMode,
            txt_InstrNO, txt_InstrDate, Cmb_Bank,    txt_Amount,
            Cmb_Clrd,    txt_ClrDate,   txt_Remarks, payment() ? txt_CollectedBy : txt_MobileNo};
}

void MiscEntryWindow::loadLists()
{
    // The lists are read once, when the window opens; a failure is said and leaves the list empty.
    try {
        RegisterWindow::BusyCursor busy;
        const QSqlDatabase db = Db::main();
        fillEntries(Cmb_DepBank, MiscFunds::ownBanks(db, m_kind));
        fillEntries(Cmb_Bank, MiscFunds::allBanks(db));
        fillEntries(Cmb_PayMode, MiscFunds::payModes(db));
        fillEntries(Cmb_AccCode, MiscFunds::accounts(db, m_kind));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    const QSignalBlocker quiet(Cmb_Clrd);
    Cmb_Clrd->clear();
    // Only a cleared instrument is posted from here.
    Cmb_Clrd->addItem(QStringLiteral("Y"));
}

void MiscEntryWindow::Load_Init()
{
    lbl_DocNO->setText(" 0");
    lbl_DocCode->setText(shown(MiscFunds::codeOf(m_kind)));
    txt_DocDate->setDate(Clock::today());
    for (QComboBox *c : {Cmb_AccCode, Cmb_DepBank, Cmb_Bank, Cmb_Clrd})
        FundWidgets::selectFirst(c);
    // The mode's reaction runs even when CASH was chosen already: the instrument fields follow it.
    const int cash = Cmb_PayMode->findText(Cash);
    if (cash >= 0 && Cmb_PayMode->currentIndex() != cash)
        Cmb_PayMode->setCurrentIndex(cash);
    FundWidgets::showChoiceId(Cmb_PayMode, lbl_PayModeID);
    txt_InstrNO->clear();
    txt_InstrDate->clear();
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    txt_Remarks->clear();
    if (txt_CollectedBy)
        txt_CollectedBy->clear();
    if (txt_MobileNo)
        txt_MobileNo->clear();
    txt_ClrDate->clear();
    lbl_CreatedBY->clear();
    lbl_UpdateBY->clear();
    lbl_DocStatus->clear();
    if (Frame2)
        Frame2->hide();
}

void MiscEntryWindow::newDocument()
{
    Load_Init();
    Chk_DocStat();
    Chk_PayMode();
    Cmb_AccCode->setFocus();
}

void MiscEntryWindow::Chk_DocStat()
{
    const QString status = lbl_DocStatus->text().trimmed();
    QAction *print = button(5);
    if (status.isEmpty()) {
        lockInputs(false);
        button(3)->setEnabled(true);
        print->setEnabled(false);
    } else if (status == MiscFunds::NotCleared || status == Journal::Live || status == Journal::Cancelled) {
        // A saved document is never saved again from here (locking disables Save): the posting only ever
        // adds a document, so a second save of the one shown would post it twice.
        lockInputs(true);
        print->setEnabled(status == Journal::Live);
    }
}

void MiscEntryWindow::Chk_PayMode()
{
    const bool cash = Cmb_PayMode->currentText().trimmed() == Cash;
    if (cash) {
        txt_InstrNO->clear();
        txt_InstrDate->clear();
        FundWidgets::selectFirst(Cmb_Bank);
        selectEntryText(Cmb_Clrd, QStringLiteral("Y"));
        txt_ClrDate->setText(Clock::formatDate(Clock::today()));
    } else {
        txt_ClrDate->clear();
    }
    // A saved document stays as its status locked it.
    if (inputsLocked())
        return;
    for (QWidget *w : QList<QWidget *>{txt_InstrNO, txt_InstrDate, Cmb_Bank, Cmb_Clrd, txt_ClrDate})
        setLocked(w, cash);
}

void MiscEntryWindow::amountChanged()
{
    if (txt_Amount->text().trimmed().isEmpty()) {
        txt_Amount->setText("0.00");
        txt_Amount->selectAll();
        return;
    }
    const std::optional<Money> m = FieldValues::readAmount(txt_Amount->text());
    if (!m)
        return;
    if (!m->isWholeRupees()) {
        lbl_AmtInWords->clear(); // paise the box refuses: whole rupees' words would name another amount
        return;
    }
    try {
        lbl_AmtInWords->setText(MiscFunds::wordsCaption(*m));
    } catch (const std::exception &) {
        // An amount the words cannot spell (below 0, past the largest) leaves the words as they were.
    }
}

MiscFunds::MiscInput MiscEntryWindow::gathered()
{
    MiscFunds::MiscInput in;
    in.kind = m_kind;
    if (txt_MobileNo) {
        in.mobile = txt_MobileNo->text().trimmed();
        if (!in.mobile.isEmpty() && in.mobile.size() < 10)
            throw Refusal(MiscFunds::MobileRefused, "txt_MobileNo");
    }
    in.amount = MiscFunds::amountOf(txt_Amount->text());
    in.docDate = txt_DocDate->date();
    in.accCode = Cmb_AccCode->currentText().trimmed();
    in.accDesc = lbl_AccDesc->text().trimmed();
    in.bankId = Cmb_DepBank->currentIndex() >= 0 ? Cmb_DepBank->currentData().toLongLong() : 0;
    in.bankName = Cmb_DepBank->currentText().trimmed();
    in.modeId = Cmb_PayMode->currentIndex() >= 0 ? Cmb_PayMode->currentData().toLongLong() : 0;
    in.modeName = Cmb_PayMode->currentText().trimmed();
    in.instrNo = txt_InstrNO->text().trimmed();
    in.instrBankId = Cmb_Bank->currentIndex() >= 0 ? Cmb_Bank->currentData().toLongLong() : 0;
    in.instrBankName = Cmb_Bank->currentText().trimmed();
    in.cleared = Cmb_Clrd->currentText().trimmed();
    in.clearDate =
        MiscFunds::maskedDate(txt_ClrDate->displayText(), MiscFunds::ClearDateRefused, "txt_ClrDate");
    in.instrDate =
        MiscFunds::maskedDate(txt_InstrDate->displayText(), MiscFunds::InstrDateRefused, "txt_InstrDate");
    in.remarks = txt_Remarks->text().trimmed();
    if (txt_OthrInfo)
        in.othrInfo = txt_OthrInfo->text().trimmed();
    if (txt_CollectedBy)
        in.collBy = txt_CollectedBy->text().trimmed();
    if (const auto refusal = MiscFunds::refusalOf(in))
        throw *refusal;
    return in;
}

QStringList MiscEntryWindow::fieldLines() const
{
    return {" DOCUMENT DATE : " + txt_DocDate->date().toString("dd/MM/yyyy"),
            " A/C CODE : " + Cmb_AccCode->currentText().trimmed(),
            " DEPOSITED TO : " + Cmb_DepBank->currentText().trimmed(),
            " PAYMENT MODE : " + Cmb_PayMode->currentText().trimmed(),
            " INSTRUMENT NO : " + txt_InstrNO->text().trimmed(),
            " INSTRUMENT DT : " + txt_InstrDate->displayText().trimmed(),
            " BANK NAME : " + Cmb_Bank->currentText().trimmed(),
            " AMOUNT : " + txt_Amount->text().trimmed(),
            " IN WORDS : " + lbl_AmtInWords->text().trimmed(),
            " CLEARD(Y/N) : " + Cmb_Clrd->currentText().trimmed(),
            " CLEARANCE DT : " + txt_ClrDate->displayText().trimmed()};
}

void MiscEntryWindow::Save_Record()
{
    // What the box holds as saved: the two-decimal form it gets on leaving, also when F3 comes first.
    FundWidgets::normaliseAmount(txt_Amount);
    MiscFunds::MiscInput in;
    try {
        in = gathered();
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    }
    const QStringList fields = fieldLines();
    const bool posted = post(
        QStringList{"YOU ARE ABOUT TO UPDATE RECORDS .... "} + fields, MiscFunds::codeOf(m_kind),
        [&](qint64 no) {
            if (Frame2) {
                lbl_Msg2->setText("SAVING RECORD FRDM01 PLEASE WAIT .....");
                Frame2->setGeometry(
                    Frame1->geometry().adjusted(twips(240), twips(240), -twips(240), -twips(240)));
                Frame2->raise();
                Frame2->show();
                Frame2->repaint();
            }
            MiscFunds::post(Db::main(), in, no, Login().Login_FullName, Clock::today());
            if (Frame2) {
                Frame2->hide();
                lbl_Msg2->clear();
            }
        },
        [&](qint64 no) {
            return QStringList{"UPDATE SUCCESSFULLY COMPLETED  .... ",
                               " DOCUMENT NO : " + QString::number(no)} +
                   fields;
        });
    if (Frame2) {
        Frame2->hide();
        lbl_Msg2->clear();
    }
    if (posted) {
        Show_Record();
        Chk_DocStat();
    }
}

void MiscEntryWindow::Show_Record()
{
    std::optional<MiscFunds::Shown> s;
    try {
        RegisterWindow::BusyCursor busy;
        s = MiscFunds::find(Db::main(), m_kind, docNo());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!s)
        return;
    // The stored values stand: the lists' reactions do not run over them.
    const QSignalBlocker quiet1(Cmb_AccCode), quiet2(Cmb_DepBank), quiet3(Cmb_PayMode), quiet4(Cmb_Bank),
        quiet5(Cmb_Clrd);
    lbl_DocNO->setText(shown(QString::number(s->docNo)));
    txt_DocDate->setDate(s->docDate);
    selectEntryText(Cmb_AccCode, s->accCode);
    lbl_AccDesc->setText(shown(s->accDesc));
    selectId(Cmb_DepBank, s->bankId);
    lbl_BankID->setText(shown(QString::number(s->bankId)));
    selectId(Cmb_PayMode, s->modeId);
    lbl_PayModeID->setText(shown(QString::number(s->modeId)));
    selectId(Cmb_Bank, s->instrBankId);
    lbl_InstrBankID->setText(shown(QString::number(s->instrBankId)));
    txt_InstrDate->setText(dayText(s->instrDate));
    txt_InstrNO->setText(s->instrNo);
    if (s->amount)
        txt_Amount->setText(s->amount->toString());
    lbl_AmtInWords->setText(shown(s->words));
    txt_Remarks->setText(s->remarks);
    if (txt_OthrInfo)
        txt_OthrInfo->setText(s->othrInfo);
    if (txt_CollectedBy)
        txt_CollectedBy->setText(s->collBy);
    if (txt_MobileNo)
        txt_MobileNo->setText(s->mobile);
    selectEntryText(Cmb_Clrd, s->cleared);
    txt_ClrDate->setText(dayText(s->clearDate));
    lbl_DocStatus->setText(shown(s->status));
    lbl_CreatedBY->setText(
        shown(s->createdBy + " ON " + FieldValues::readDateTime(s->createdOn).date().toString("dd/MM/yyyy")));
    lbl_UpdateBY->setText(
        shown(s->updateBy + " ON " + FieldValues::readDateTime(s->updateOn).date().toString("dd/MM/yyyy")));
}

void MiscEntryWindow::Print_Voucher()
{
    repaint();
    Print_Report(MiscFunds::voucherLayout(m_kind), MiscFunds::voucherCommand(m_kind), {{"Param1", docNo()}},
                 {}, this);
}

frm_APCM01::frm_APCM01(QWidget *parent)
    : MiscEntryWindow(MiscFunds::Kind::Payment, "frm_APCM01", "AMOUNT PAYMENT CREDIT MISCELLANEOUS", parent)
{
}

frm_FRDM01::frm_FRDM01(QWidget *parent)
    : MiscEntryWindow(MiscFunds::Kind::Receipt, "frm_FRDM01", "FUND RECV DEBIT MISCELLANEOUS ( FRDM01 )",
                      parent)
{
}
