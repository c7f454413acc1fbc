#include "funds/bankwidgets.h"

#include "core/figures.h"
#include "funds/bank_data.h"
#include "funds/fundwidgets.h"
#include "shell/documentwindow.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace BankWidgets {

QLabel *wordsLabel(const QString &name, QWidget *parent)
{
    QLabel *l = DocumentWindow::valueLabel(name, parent, 6000);
    l->setWordWrap(true);
    l->setMinimumHeight(l->fontMetrics().lineSpacing() * 3 + 6);
    return l;
}

QLineEdit *amountBox(const QString &name, QWidget *parent, QLabel *words, const QString &docCode)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(20);
    box->setMaximumWidth(twips(1800));
    applyDocumentAmountRule(box, docCode);
    Select_Text(box);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, words, docCode] {
        if (box->text().trimmed().isEmpty()) {
            box->setText(QStringLiteral("0.00"));
            box->selectAll();
            return;
        }
        const std::optional<Money> amount =
            TypedFigures::read(TypedFigures::ofDocument(docCode), box->text());
        if (!amount)
            return;
        // An amount the words cannot spell shows none, never the words of the amount before it.
        words->setText(BankFunds::wordsOf(*amount).value_or(QString()));
    });
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] { FundWidgets::normaliseAmount(box); });
    return box;
}

void fillAccounts(QComboBox *list, const QString &docCode, QLabel *description)
{
    QObject::connect(list, &QComboBox::currentIndexChanged, description, [list, description] {
        const QString d = list->currentIndex() >= 0 ? list->currentData().toString() : QString();
        description->setText(d.isEmpty() ? QString() : QStringLiteral(" ") + d);
    });
    list->clear();
    try {
        RegisterWindow::BusyCursor busy;
        for (const BankFunds::AccountHead &h : BankFunds::accountHeads(Db::main(), docCode))
            list->addItem(h.code, h.description);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    FundWidgets::selectFirst(list);
}

void fillBanks(QComboBox *list, QLabel *idLabel)
{
    QObject::connect(list, &QComboBox::currentIndexChanged, idLabel,
                     [list, idLabel] { FundWidgets::showChoiceId(list, idLabel); });
    list->clear();
    FundWidgets::load(CustFunds::banks, {{list, false}});
    FundWidgets::selectFirst(list);
    FundWidgets::showChoiceId(list, idLabel);
}

qint64 chosenId(const QComboBox *list)
{
    return list->currentIndex() >= 0 ? list->currentData().toLongLong() : 0;
}

void chooseData(QComboBox *list, const QVariant &value)
{
    list->setCurrentIndex(list->findData(value));
}

} // namespace BankWidgets
