#include "invoices/invoicewidgets.h"

#include "core/dberror.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace InvoiceWidgets {

namespace {

class EnterKey : public QObject
{
public:
    EnterKey(QLineEdit *box, std::function<void()> action) : QObject(box), m_action(std::move(action)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

QLabel *valueLabel(const QString &objectName, QWidget *parent, int widthTwips)
{
    QLabel *l = RegisterWindow::makeReadOnlyLabel(objectName, parent);
    l->setMinimumWidth(twips(widthTwips));
    return l;
}

void onEnter(QLineEdit *box, std::function<void()> action)
{
    box->installEventFilter(new EnterKey(box, std::move(action)));
}

bool read(const std::function<void()> &reading)
{
    try {
        RegisterWindow::BusyCursor busy;
        reading();
        return true;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return false;
    }
}

QLabel *ValueLabels::add(const QString &objectName, QWidget *parent, int widthTwips)
{
    QLabel *l = valueLabel(objectName, parent, widthTwips);
    m_labels.insert(objectName, l);
    return l;
}

QString ValueLabels::text(const QString &objectName) const
{
    const QLabel *l = m_labels.value(objectName);
    return l ? l->text().trimmed() : QString();
}

void ValueLabels::set(const QString &objectName, const QString &value) const
{
    if (QLabel *l = m_labels.value(objectName))
        l->setText(' ' + value.trimmed());
}

void ValueLabels::clear(const QString &objectName) const
{
    if (QLabel *l = m_labels.value(objectName))
        l->clear();
}

} // namespace InvoiceWidgets
