#include "packagetours/ptwidgets.h"

#include "core/figures.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

namespace PtWidgets {

void fill(QComboBox *list, const QList<PtMoney::Choice> &choices, const QStringList &without)
{
    list->clear();
    for (const PtMoney::Choice &c : choices)
        if (!without.contains(c.name))
            list->addItem(c.name, c.key);
}

QList<PtMoney::Choice> read(QList<PtMoney::Choice> (*reader)(const QSqlDatabase &, bool), bool flag)
{
    try {
        RegisterWindow::BusyCursor busy;
        return reader(Db::main(), flag);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return {};
    }
}

void showIdOf(QComboBox *list, QLabel *label)
{
    QObject::connect(list, &QComboBox::currentIndexChanged, label, [list, label] {
        label->setText(
            RegisterWindow::idText(list->currentIndex() >= 0 ? list->currentData().toLongLong() : 0));
    });
    label->setText(RegisterWindow::idText(0));
}

QLineEdit *amountBox(const QString &name, QWidget *parent, const QString &docCode)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(15);
    e->setMaximumWidth(twips(1800));
    applyDocumentAmountRule(e, docCode);
    Select_Text(e);
    return e;
}

QLineEdit *instrumentDateBox(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setInputMask("99/99/9999; ");
    e->setMaximumWidth(twips(1500));
    return e;
}

void accountHeads(QComboBox *list, QLabel *desc)
{
    QObject::connect(list, &QComboBox::currentIndexChanged, desc, [list, desc] {
        desc->clear();
        if (list->currentIndex() < 0)
            return;
        try {
            if (const auto d = PtMoney::accountDesc(Db::main(), list->currentData().toString()))
                desc->setText(" " + *d);
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    });
    QList<PtMoney::Choice> heads;
    try {
        RegisterWindow::BusyCursor busy;
        heads = PtMoney::accountHeads(Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    fill(list, heads);
}

void showPaymentWords(QLabel *label, const QString &typed)
{
    const std::optional<Money> m = TypedFigures::read(TypedFigures::Rule::WholeAmount, typed);
    if (!m)
        return;
    if (!m->isWholeRupees()) {
        label->clear(); // paise the box refuses: whole rupees' words would name another amount
        return;
    }
    try {
        label->setText(PtMoney::paymentWords(*m));
    } catch (const std::exception &) {
        // An amount the words cannot spell leaves the words as they were.
    }
}

} // namespace PtWidgets
