#include "funds/fundwidgets.h"

#include "core/fields.h"
#include "core/journal.h"
#include "core/words.h"
#include "shell/documentwindow.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

namespace FundWidgets {

QDateEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    d->setDateRange(CustFunds::earliestDate(), CustFunds::latestDate());
    d->setMaximumWidth(twips(1600));
    return d;
}

QComboBox *pickList(const QString &name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumWidth(twips(3000));
    return c;
}

QLineEdit *textBox(const QString &name, QWidget *parent, int maxLength, bool upper)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (upper)
        applyInputRule(e, InputRule::UpperCase);
    Select_Text(e);
    return e;
}

static QLineEdit *figureBox(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(15);
    e->setMaximumWidth(twips(1800));
    e->setAlignment(Qt::AlignRight);
    Select_Text(e);
    return e;
}

QLineEdit *amountBox(const QString &name, QWidget *parent, const QString &docCode)
{
    QLineEdit *e = figureBox(name, parent);
    applyDocumentAmountRule(e, docCode);
    return e;
}

QLineEdit *percentBox(const QString &name, QWidget *parent)
{
    QLineEdit *e = figureBox(name, parent);
    applyFigureRule(e);
    return e;
}

void fill(QComboBox *list, const QList<CustFunds::Choice> &choices, bool blankFirst)
{
    list->clear();
    if (choices.isEmpty())
        return;
    if (blankFirst)
        list->addItem(" ", qint64(0));
    for (const CustFunds::Choice &c : choices)
        list->addItem(c.name, c.id);
}

void selectFirst(QComboBox *list)
{
    list->setCurrentIndex(-1);
    if (list->count() > 0)
        list->setCurrentIndex(0);
}

void showChoiceId(const QComboBox *list, QLabel *label)
{
    const qint64 id = list->currentIndex() >= 0 ? list->currentData().toLongLong() : 0;
    label->setText(RegisterWindow::idText(id));
}

void load(QList<CustFunds::Choice> (*read)(const QSqlDatabase &),
          const QList<std::pair<QComboBox *, bool>> &lists)
{
    try {
        RegisterWindow::BusyCursor busy;
        const QList<CustFunds::Choice> choices = read(Db::main());
        for (const auto &[list, blankFirst] : lists)
            fill(list, choices, blankFirst);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

static void showPartyBalance(QLabel *label, std::optional<qint64> party,
                             Money (*balance)(qint64, const QSqlDatabase &))
{
    label->setText(" 0.00");
    if (!party)
        return;
    try {
        RegisterWindow::BusyCursor busy;
        label->setText(" " + balance(*party, Db::main()).toString());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void showBalance(QLabel *label, std::optional<qint64> custId)
{
    showPartyBalance(label, custId, &Cust_Balance);
}

void showOwnerBalance(QLabel *label, std::optional<qint64> ownerId)
{
    showPartyBalance(label, ownerId, &VO_Balance);
}

void showWords(QLabel *label, const QString &typed)
{
    const std::optional<Money> m = FieldValues::readAmount(typed);
    if (!m)
        return;
    try {
        label->setText(rupeesThenWordsAsTyped(*m));
    } catch (const std::exception &) {
        // An amount the words cannot spell (below 0, past the largest) leaves the words as they were.
    }
}

void showWords(QLabel *label, const QLineEdit *box)
{
    if (holdsRefusedFigure({box}))
        label->clear();
    else
        showWords(label, box->text());
}

void normaliseAmount(QLineEdit *box)
{
    // More decimals than paise are left as typed for the save to refuse, never rounded unseen.
    if (CustFunds::pastPaise(box->text()))
        return;
    if (const auto form = FieldValues::amountBoxForm(box->text()); form && *form != box->text())
        box->setText(*form);
}

InstrumentFields InstrumentFields::make(QWidget *parent)
{
    InstrumentFields f;
    f.Cmb_Mode = pickList("Cmb_Mode", parent);
    f.lbl_ModeID = DocumentWindow::valueLabel("lbl_ModeID", parent, 700);
    f.Cmb_Bank = pickList("Cmb_Bank", parent);
    f.lbl_BankID = DocumentWindow::valueLabel("lbl_BankID", parent, 700);
    f.Cmb_InstrBank = pickList("Cmb_InstrBank", parent);
    f.lbl_InstrBankID = DocumentWindow::valueLabel("lbl_InstrBankID", parent, 700);
    f.txt_InstrNO = textBox("txt_InstrNO", parent, 100, false);
    f.txt_InstrDt = new QLineEdit(parent);
    f.txt_InstrDt->setObjectName("txt_InstrDt");
    f.txt_InstrDt->setInputMask("99/99/9999; ");
    f.txt_InstrDt->setMaximumWidth(twips(1500));
    // The ids beside the lists come with their entries, as item data.
    for (auto [list, label] : {std::pair{f.Cmb_Mode, f.lbl_ModeID}, std::pair{f.Cmb_Bank, f.lbl_BankID},
                               std::pair{f.Cmb_InstrBank, f.lbl_InstrBankID}})
        QObject::connect(list, &QComboBox::currentIndexChanged, parent,
                         [list, label] { showChoiceId(list, label); });
    load(CustFunds::payModes, {{f.Cmb_Mode, false}});
    load(CustFunds::banks, {{f.Cmb_Bank, false}, {f.Cmb_InstrBank, true}});
    return f;
}

void InstrumentFields::reset() const
{
    txt_InstrNO->clear();
    txt_InstrDt->clear();
    for (QComboBox *c : {Cmb_Mode, Cmb_Bank, Cmb_InstrBank})
        selectFirst(c);
}

QList<QWidget *> InstrumentFields::inputs() const
{
    return {Cmb_Mode, Cmb_Bank, Cmb_InstrBank, txt_InstrNO, txt_InstrDt};
}

} // namespace FundWidgets
