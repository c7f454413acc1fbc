#include "advice/advicewindow.h"

#include "dutysheets/dutysheet_data.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QHash<QString, AdviceWindow::FundListFactory> &fundLists()
{
    static QHash<QString, AdviceWindow::FundListFactory> makers;
    return makers;
}

} // namespace

QList<GridColumn> adviceTourColumns(const QList<QPair<QString, int>> &columns,
                                    const std::function<bool(int)> &whole,
                                    const std::function<bool(int)> &amount, Qt::Alignment align)
{
    using F = GridColumn::Format;
    QList<GridColumn> out;
    for (int c = 0; c < columns.size(); ++c) {
        const F format = whole(c) ? F::Integer : amount(c) ? F::Amount : c == 3 ? F::Date : F::Text;
        out << GridColumn{columns.at(c).first, columns.at(c).second, align, format};
    }
    return out;
}

AdviceWindow::AdviceWindow(QWidget *parent) : QWidget(parent) {}

QAction *AdviceWindow::button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons.at(index - 1) : nullptr;
}

QLabel *AdviceWindow::valueLabel(const char *name, QWidget *parent, int widthTwips, bool amount)
{
    QLabel *l = RegisterWindow::makeReadOnlyLabel(QString::fromLatin1(name), parent);
    l->setMinimumWidth(twips(widthTwips));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (amount)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit *AdviceWindow::amountBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(15);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(twips(1500));
    applyInputRule(e, InputRule::Decimal);
    Select_Text(e);
    return e;
}

void AdviceWindow::amountBoxLeft(QLineEdit *box)
{
    if (const auto form = DutySheet::amountBoxForm(box->text()); form && *form != box->text())
        box->setText(*form);
}

void AdviceWindow::addToolbar(QVBoxLayout *root, const QList<RegisterWindow::ToolbarButton> &buttons)
{
    Toolbar1 = RegisterWindow::makePictureToolbar(this, buttons);
    m_buttons = Toolbar1->actions();
    RegisterWindow::onToolbarClick(Toolbar1, [this](int i) { ButtonClick(i); });
    root->addWidget(Toolbar1);
}

void AdviceWindow::wireAmountBoxes(const QList<QLineEdit *> &boxes)
{
    for (QLineEdit *box : boxes) {
        connect(box, &QLineEdit::textChanged, this, [this] { Calc_GrandTotal(); });
        connect(box, &QLineEdit::editingFinished, this, [box] { amountBoxLeft(box); });
    }
}

void AdviceWindow::installKeys()
{
    installWindowKeys(this, m_buttons);
}

void AdviceWindow::openModal(const QString &windowName)
{
    if (!WindowRegistry::has(windowName))
        return;
    QPointer<QWidget> w = WindowRegistry::create(windowName, this);
    if (!w)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(w.data())) {
        Center_Form(dialog, window());
        dialog->exec();
        delete w.data();
        return;
    }
    w->setWindowModality(Qt::ApplicationModal);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setParent(window(), w->windowFlags() | Qt::Window);
    w->show();
}

void AdviceWindow::setFundList(const QString &windowName, FundListFactory make)
{
    fundLists()[windowName] = std::move(make);
}

bool AdviceWindow::hasFundList(const QString &windowName)
{
    return bool(fundLists().value(windowName));
}

void AdviceWindow::openFundList(const QString &windowName, qint64 sheetNo)
{
    const FundListFactory make = fundLists().value(windowName);
    if (!make)
        return;
    QPointer<QDialog> dialog = make(sheetNo, this);
    if (!dialog)
        return;
    Center_Form(dialog, window());
    dialog->exec();
    delete dialog.data();
}

void AdviceWindow::closeWindow()
{
    RegisterWindow::closeWindow(this);
}
