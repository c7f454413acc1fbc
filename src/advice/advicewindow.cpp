#include "advice/advicewindow.h"

#include "advice/advice_data.h"
#include "core/dberror.h"
#include "core/fields.h"
#include "core/refusal.h"
#include "shell/gridview.h"
#include "shell/messages.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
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
    if (const auto form = FieldValues::amountBoxForm(box->text()); form && *form != box->text())
        box->setText(*form);
}

QLabel *AdviceWindow::caption(const QString &text, QWidget *parent, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit *AdviceWindow::numberBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(twips(1600));
    applyInputRule(e, InputRule::Digits);
    Select_Text(e);
    return e;
}

QDateEdit *AdviceWindow::dateBox(const char *name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    return d;
}

void AdviceWindow::addToolbar(QVBoxLayout *root, const QList<RegisterWindow::ToolbarButton> &buttons)
{
    Toolbar1 = RegisterWindow::makePictureToolbar(this, buttons);
    m_buttons = Toolbar1->actions();
    RegisterWindow::onToolbarClick(Toolbar1, [this](int i) { ButtonClick(i); });
    root->addWidget(Toolbar1);
}

AdviceWindow::DetailFrame AdviceWindow::addDetailFrame(QVBoxLayout *root)
{
    DetailFrame d;
    d.frame = new QGroupBox("&Detailed List", this);
    d.frame->setObjectName("Frame2");
    auto *column = new QVBoxLayout(d.frame);
    d.tours = new GridView(d.frame, "Grid1");
    d.tours->styleAsList();
    d.totals = new GridView(d.frame, "Grid2");
    d.totals->styleAsList();
    d.totals->setMaximumHeight(twips(900));
    column->addWidget(d.tours, 1);
    column->addWidget(d.totals);
    d.figures = new QGridLayout;
    d.figures->setHorizontalSpacing(6);
    d.figures->setVerticalSpacing(3);
    column->addLayout(d.figures);
    root->addWidget(d.frame, 1);
    return d;
}

void AdviceWindow::makeAmountBoxes(QWidget *parent)
{
    txt_ExtChrg = amountBox("txt_ExtChrg", parent);
    txt_Disc_Per = amountBox("txt_Disc_Per", parent);
    txt_Disc_OnAmt = amountBox("txt_Disc_OnAmt", parent);
    for (QLineEdit *box : {txt_ExtChrg, txt_Disc_Per, txt_Disc_OnAmt}) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_fillingAmounts)
                Calc_GrandTotal();
        });
        connect(box, &QLineEdit::editingFinished, this, [box] { amountBoxLeft(box); });
    }
}

void AdviceWindow::showAmounts(Money extCharge, Money discPercent, Money discOnAmount)
{
    const QScopedValueRollback<bool> filling(m_fillingAmounts, true);
    txt_ExtChrg->setText(extCharge.toString());
    txt_Disc_Per->setText(discPercent.toString());
    txt_Disc_OnAmt->setText(discOnAmount.toString());
}

void AdviceWindow::lockAmounts(bool locked)
{
    for (QLineEdit *box : {txt_ExtChrg, txt_Disc_Per, txt_Disc_OnAmt})
        setReadOnlyLook(box, locked);
}

AdviceWindow::AmountTexts AdviceWindow::savedAmounts()
{
    for (QLineEdit *box : {txt_ExtChrg, txt_Disc_Per, txt_Disc_OnAmt})
        amountBoxLeft(box);
    return {txt_Disc_Per->text().trimmed(), txt_Disc_OnAmt->text().trimmed(), txt_ExtChrg->text().trimmed()};
}

void AdviceWindow::showDeduction(QLabel *label) const
{
    if (const auto cut = Advice::deduction(txt_Disc_Per->text(), txt_Disc_OnAmt->text()))
        label->setText(FieldValues::shown(cut->toString()));
}

void AdviceWindow::installKeys()
{
    installWindowKeys(this, m_buttons);
}

void AdviceWindow::watchNumberBox(QLineEdit *box, std::function<void()> lookUp, int searchButton)
{
    m_numberBox = box;
    m_lookUp = std::move(lookUp);
    m_searchButton = searchButton;
    box->installEventFilter(this);
}

void AdviceWindow::setTabChain(const QList<QWidget *> &chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

bool AdviceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_numberBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1 && m_searchButton > 0) {
            button(m_searchButton)->trigger();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_lookUp();
            return false; // the shared Enter moves on
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool AdviceWindow::postNote(const std::function<void()> &write)
{
    // The note posts its journal rows, which name it and its list when the answer to the COMMIT is lost.
    return RegisterWindow::saving(this, [&] {
        AdviceBusy busy;
        write();
    });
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
